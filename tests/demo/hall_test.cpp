// The lecture hall's sizes (H, --hall) on the demonstration: every text a lesson reads large
// enough for the back rows and clear of the controls and the plots, at each window size; the
// key; and the design's frame back, pixel for pixel, when they are off again.
//
// SUMDEMO_HALL_SHOTS=DIR saves each window of the size table as DIR/hall-WIDTH-STATE.bmp, to be
// looked at.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app.h"
#include "demo/demo_math.h"
#include "demo/demo_screen.h"
#include "demo/hall_layout.h"
#include "platform/font.h"
#include "screens/menu_screen.h"
#include "support/demo_driver.h"
#include "support/fingerprint.h"
#include "support/platform_probe.h"
#include "support/test_app.h"

namespace {

bool overlap(platform::Rect a, platform::Rect b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool inside(platform::Rect r, const platform::Surface& window) {
    return r.x >= 0 && r.y >= 0 && r.x + r.w <= window.width() && r.y + r.h <= window.height();
}

// Whether every pixel of the picture's ink (all but its white paper) shows on the window at
// `corner`: the histograms' titles and arrowheads may pass over its blank edge.
::testing::AssertionResult ink_shows(const platform::Surface& window,
                                     const platform::Surface& image, platform::Point corner) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const platform::Color ink = image.pixel({x, y});
            if (ink.r > 200 && ink.g > 200 && ink.b > 200) continue;
            const platform::Color seen = window.pixel({corner.x + x, corner.y + y});
            if (seen.r != ink.r || seen.g != ink.g || seen.b != ink.b) {
                return ::testing::AssertionFailure()
                       << "covered at picture pixel (" << x << ", " << y << ")";
            }
        }
    }
    return ::testing::AssertionSuccess();
}

void save_shot(const App& app, const std::string& name) {
    const char* dir = std::getenv("SUMDEMO_HALL_SHOTS");
    if (dir == nullptr) return;
    const std::string path = std::string(dir) + "/hall-" + name + ".bmp";
    EXPECT_EQ(SDL_SaveBMP(app.screen.raw(), path.c_str()), 0) << path;
}

// The plot areas of the histograms shown.
std::vector<platform::Rect> plots(const DemoScreen& demo) {
    std::vector<platform::Rect> rects;
    for (const Graph* graph : {&demo.left_graph, &demo.right_graph}) {
        rects.push_back(platform::truncated_rect(graph->position, graph->size));
    }
    if (demo.result_graph) {
        rects.push_back(
            platform::truncated_rect(demo.result_graph->position, demo.result_graph->size));
    }
    return rects;
}

// The numbers beside the histograms' axes, as the present size draws them: the y labels of
// each one shown, and its x labels.
std::vector<platform::Rect> axis_numbers(const DemoScreen& demo) {
    std::vector<platform::Rect> rects;
    for (const Graph* graph :
         {&demo.left_graph, &demo.right_graph, demo.result_graph ? &*demo.result_graph : nullptr}) {
        if (!graph) continue;
        const std::vector<platform::Rect> numbers = graph->number_rects();
        rects.insert(rects.end(), numbers.begin(), numbers.end());
    }
    return rects;
}

// The axes' numbers at the hall's sizes: their digits' height (the ink of "0", a capital's
// height in these letters) at least the hall's share, inside the window, and none covering
// another, of its own histogram or of another; returns the smallest digits' heights of the x
// and the y numbers.
std::pair<int, int> check_axis_numbers(const DemoScreen& demo) {
    const int required_cap = static_cast<int>(std::ceil(0.025 * demo.screen.height()));
    std::vector<platform::Rect> all;
    int x_digits = 1 << 20;
    int y_digits = 1 << 20;
    for (const Graph* graph :
         {&demo.left_graph, &demo.right_graph, demo.result_graph ? &*demo.result_graph : nullptr}) {
        if (!graph) continue;
        SCOPED_TRACE(graph->name);
        EXPECT_GE(graph->hall_font().cap_height(), required_cap);
        const std::vector<Graph::Placed> xs = graph->hall_x_labels();
        EXPECT_FALSE(xs.empty());
        for (const Graph::Placed& label : xs) x_digits = std::min(x_digits, label.rect.h);
        for (const Graph::Placed& label : graph->hall_y_labels()) {
            y_digits = std::min(y_digits, label.rect.h);
        }
        for (const platform::Rect& r : graph->number_rects()) {
            EXPECT_TRUE(inside(r, demo.screen)) << r.x << ", " << r.y;
            for (const platform::Rect& other : all) {
                EXPECT_FALSE(overlap(r, other)) << "a number at " << r.x << ", " << r.y
                                                << " on one at " << other.x << ", " << other.y;
            }
        }
        const std::vector<platform::Rect> mine = graph->number_rects();
        all.insert(all.end(), mine.begin(), mine.end());
    }
    EXPECT_GE(x_digits, required_cap);
    EXPECT_GE(y_digits, required_cap);
    return {x_digits, y_digits};
}

// What the last frame shows of the lesson's texts, checked against the window, the controls,
// the plots, the axes' numbers and each other; returns them by kind, the smallest cap height
// of each.
std::map<std::string, int> check_lesson_texts(const DemoScreen& demo) {
    const int required_cap = static_cast<int>(std::ceil(0.025 * demo.screen.height()));
    const std::vector<FocusItem> shown = demo.controls();
    EXPECT_GE(shown.size(), 7u) << "the buttons, the speed box and the Gauss box at least";
    std::map<std::string, int> caps;
    const auto& texts = demo.lesson_texts;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const DemoScreen::LessonText& t = texts[i];
        SCOPED_TRACE(std::string(t.what) + " at " + std::to_string(t.rect.x) + ", " +
                     std::to_string(t.rect.y) + ", " + std::to_string(t.rect.w) + " × " +
                     std::to_string(t.rect.h));
        caps[t.what] = caps.count(t.what) ? std::min(caps[t.what], t.cap_height) : t.cap_height;
        EXPECT_GE(t.cap_height, required_cap);
        EXPECT_TRUE(inside(t.rect, demo.screen));
        for (const FocusItem& control : shown) {
            if (control.role == ControlRole::histogram) continue;  // the plots, below
            EXPECT_FALSE(overlap(t.rect, control.rect)) << control.name;
        }
        for (const platform::Rect& number : axis_numbers(demo)) {
            EXPECT_FALSE(overlap(t.rect, number))
                << "an axis's number at " << number.x << ", " << number.y;
        }
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            EXPECT_FALSE(overlap(t.rect, texts[j].rect)) << texts[j].what;
        }
        // The values and the bands' shares stand on the plots, as designed; every other text
        // keeps off them.
        const std::string what = t.what;
        if (what == "value" || what == "pointed value" || what == "band share") continue;
        for (const platform::Rect& plot : plots(demo)) EXPECT_FALSE(overlap(t.rect, plot));
    }
    return caps;
}

void start_uniform_pass(test::DemoDriver& driver) {
    driver.choose(DemoControl::left_templates, Template::uniform);
    driver.choose(DemoControl::right_templates, Template::uniform);
}

// A lesson in the hall's sizes at each window size: after its first pass (the readout's gap),
// then paused at an alignment of the next (the products and the paused sign), then with the
// formula; every text the lesson reads is large enough and where nothing else is. Prints the
// cap heights.
TEST(Hall, EveryTextOfALessonIsLargeAndClearAtEverySize) {
    struct Case {
        int width;
        int height;  // of the window the program makes on that desktop
        bool russian;
    };
    const Case cases[] = {{1920, 1080, true}, {1920, 1080, false}, {1280, 720, true},
                          {1280, 720, false}, {1024, 576, true},   {1024, 576, false}};
    std::printf(
        "cap heights in the hall's sizes, px and %% of the window's height (the axes'\n"
        "numbers by the height of their digits' ink):\n");
    std::printf(
        "window     language  readout       gap's name    products      step texts    "
        "titles        x numbers     y numbers\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + (c.russian ? " ru" : " en"));
        test::DemoDriver driver(c.width, c.russian);
        App& app = *driver.app;
        DemoScreen& demo = driver.demo();
        ASSERT_EQ(demo.screen.height(), c.height);
        app.show_bell = true;
        app.show_values = true;
        test::push_key(SDLK_h, "h");
        driver.frame();
        ASSERT_TRUE(app.hall);
        start_uniform_pass(driver);
        driver.finish_pass();
        driver.frame();
        const std::string shot = std::to_string(c.width) + (c.russian ? "-ru" : "-en");
        save_shot(app, shot + "-ended");
        std::map<std::string, int> caps = check_lesson_texts(demo);
        for (const char* what : {"step", "steps left", "readout", "gap", "value", "title"}) {
            EXPECT_TRUE(caps.count(what)) << what << " after the pass";
        }
        const auto [x_digits, y_digits] = check_axis_numbers(demo);
        // The readout with its names: every line begins with one, the gap's in a line of its
        // own where the panel is narrow for the whole.
        ASSERT_TRUE(demo.bell && demo.bell->gap);
        const std::vector<std::string>& readout = demo.bell->texts;
        ASSERT_GE(readout.size(), 4u);
        EXPECT_EQ(readout[0].rfind("E[S] = ", 0), 0u) << readout[0];
        EXPECT_EQ(readout[1].rfind(c.russian ? "D[S] = " : "Var[S] = ", 0), 0u) << readout[1];
        EXPECT_EQ(readout[2].rfind(c.russian ? "√D[S] = " : "√Var[S] = ", 0), 0u) << readout[2];
        const std::string gap_name = c.russian ? "Отклонение от кривой:" : "Gap to the bell:";
        EXPECT_EQ(readout[3].rfind(gap_name, 0), 0u) << readout[3];
        EXPECT_NE(readout.back().find("Δ = "), std::string::npos) << readout.back();
        const int gap_cap = caps["gap"];

        // Paused during the hold of an alignment of step 2.
        driver.press_button(DemoControl::next_step);
        driver.frames_until(
            [&] { return demo.result_graph && total(demo.result_graph->columns_height) > 0; },
            20000, "the first alignment of step 2");
        driver.frame();
        test::push_key(SDLK_SPACE, " ");
        driver.frame();
        driver.clock.advance(3);
        driver.frame();
        ASSERT_TRUE(demo.pause);
        ASSERT_TRUE(demo.products_shown());
        save_shot(app, shot + "-paused");
        caps = check_lesson_texts(demo);
        for (const char* what : {"step", "steps left", "paused", "readout", "products", "title"}) {
            EXPECT_TRUE(caps.count(what)) << what << " at the alignment";
        }
        check_axis_numbers(demo);
        const double height = c.height;
        auto cap = [&](const char* what) {
            char text[32];
            std::snprintf(text, sizeof text, "%2d (%.2f %%)", caps[what],
                          100 * caps[what] / height);
            return std::string(text);
        };
        auto px = [&](int value) {
            char text[32];
            std::snprintf(text, sizeof text, "%2d (%.2f %%)", value, 100 * value / height);
            return std::string(text);
        };
        std::printf("%4d×%-4d  %-8s  %s  %s  %s  %s  %s  %s  %s\n", c.width, c.height,
                    c.russian ? "ru" : "en", cap("readout").c_str(), px(gap_cap).c_str(),
                    cap("products").c_str(), cap("step").c_str(), cap("title").c_str(),
                    px(x_digits).c_str(), px(y_digits).c_str());

        // The formula at the hall's sizes, in its corner, clear of the controls and plots.
        test::push_key(SDLK_f, "f");
        driver.frame();
        const platform::Surface& picture = demo.formula_hall_image.shown();
        const platform::Rect formula{platform::truncated(hall::FORMULA_WITH_SUM * demo.scale).x,
                                     platform::truncated(hall::FORMULA_WITH_SUM * demo.scale).y,
                                     picture.width(), picture.height()};
        EXPECT_TRUE(ink_shows(demo.screen, picture, {formula.x, formula.y}));
        EXPECT_TRUE(inside(formula, demo.screen));
        for (const FocusItem& control : demo.controls()) {
            EXPECT_FALSE(overlap(formula, control.rect)) << control.name;
        }
        for (const platform::Rect& plot : plots(demo)) EXPECT_FALSE(overlap(formula, plot));
        for (const DemoScreen::LessonText& t : demo.lesson_texts) {
            const std::string what = t.what;
            if (what == "value") continue;
            EXPECT_FALSE(overlap(formula, t.rect)) << what;
        }
        save_shot(app, shot + "-formula");
    }
}

// While a pass slides the two upper histograms past each other, their titles and axes' numbers
// stay apart and every text of the lesson clear, frame after frame: at step 1 (ten values
// each) and step 2 (the second the former sum, nineteen values), where the titles once printed
// over each other ("Histdisgram 1").
TEST(Hall, TheSlideKeepsTitlesAndNumbersApart) {
    struct Case {
        int width;
        bool russian;
    };
    for (const Case c : {Case{1920, true}, Case{1280, false}, Case{1024, true}}) {
        SCOPED_TRACE(std::to_string(c.width) + (c.russian ? " ru" : " en"));
        test::DemoDriver driver(c.width, c.russian);
        App& app = *driver.app;
        DemoScreen& demo = driver.demo();
        app.show_bell = true;
        app.show_values = true;
        app.hall = true;
        start_uniform_pass(driver);
        driver.frame();
        for (const int step : {1, 2}) {
            SCOPED_TRACE("step " + std::to_string(step));
            if (step == 2) {
                driver.press_button(DemoControl::next_step);
                driver.frame();
            }
            int checked = 0;
            bool raised_above = false;
            const auto failures = [] {
                return ::testing::UnitTest::GetInstance()
                    ->current_test_info()
                    ->result()
                    ->total_part_count();
            };
            const int before = failures();
            // Every 16th frame of the slide, paused for a frame so that the histograms stand
            // where that frame drew them; the first frame that fails tells enough.
            for (int frame = 0; frame < 40000 && demo.active_summing; ++frame) {
                driver.clock.advance(5);
                driver.frame();
                if (frame % 16 != 0 || !demo.active_summing || failures() > before) continue;
                demo.pause = true;
                driver.frame();
                demo.pause = false;
                SCOPED_TRACE("frame " + std::to_string(frame));
                const std::map<std::string, int> caps = check_lesson_texts(demo);
                EXPECT_TRUE(caps.count("title"));
                check_axis_numbers(demo);
                const platform::Rect left = demo.left_graph.hall_title().rect;
                const platform::Rect right = demo.right_graph.hall_title().rect;
                raised_above = raised_above || right.y + right.h <= left.y;
                ++checked;
                if (checked == 40) {
                    save_shot(app, std::to_string(c.width) + "-slide-" + std::to_string(step));
                }
            }
            EXPECT_FALSE(demo.active_summing) << "the pass has not ended";
            EXPECT_GT(checked, 40) << "frames of the slide checked";
            EXPECT_TRUE(raised_above) << "the second histogram's title in the row above";
        }
    }
}

// Steps in one go to `step`, both histograms of template `choice`, the curve, the values and the
// Gauss box's bands on.
void lesson_at_step(test::DemoDriver& driver, int choice, int step) {
    driver.app->show_bell = true;
    driver.app->show_values = true;
    driver.press_checkbox_2();  // ticked before there is a sum: the box takes presses
    driver.choose(DemoControl::left_templates, choice);
    driver.choose(DemoControl::right_templates, choice);
    test::type_text(std::to_string(step), false);
    test::push_key(SDLK_END);
    driver.frame();
    driver.frame();
    ASSERT_EQ(driver.demo().step, step);
}

// The Gauss box with the curve off shows the normal picture: at the hall's sizes its own version,
// whose letters the back rows read, where the design's stands, over the sum and clear of the
// controls; the design's picture again when the hall's sizes are off.
TEST(Hall, TheNormalPictureIsTheHallsOwn) {
    for (const int width : {1920, 1280}) {
        SCOPED_TRACE(width);
        test::DemoDriver driver(width, true);
        DemoScreen& demo = driver.demo();
        start_uniform_pass(driver);
        driver.finish_pass();
        driver.press_checkbox_2();
        test::push_key(SDLK_h, "h");
        driver.frame();
        ASSERT_TRUE(driver.app->hall && demo.show_norm);
        const platform::Surface& picture = demo.norm_hall_image.shown();
        ASSERT_EQ(picture.width(), static_cast<int>(1000 * demo.scale));
        const platform::Point corner = platform::truncated(hall::NORM * demo.scale);
        const platform::Rect place{corner.x, corner.y, picture.width(), picture.height()};
        EXPECT_TRUE(inside(place, demo.screen));
        for (const FocusItem& control : demo.controls()) {
            EXPECT_FALSE(overlap(place, control.rect)) << control.name;
        }
        // Its opaque ink (the texts' letters, the curve) shows as drawn; then the design's.
        auto opaque_ink_shows = [&](const platform::Surface& image, platform::Point at) {
            int opaque = 0;
            for (int y = 0; y < image.height(); y += 2) {
                for (int x = 0; x < image.width(); x += 2) {
                    const platform::Color ink = image.pixel({x, y});
                    if (ink.a != 255 || ink.r > 200) continue;
                    ++opaque;
                    const platform::Color seen = demo.screen.pixel({at.x + x, at.y + y});
                    if (seen.r != ink.r || seen.g != ink.g || seen.b != ink.b) return -1;
                }
            }
            return opaque;
        };
        EXPECT_GT(opaque_ink_shows(picture, corner), 1000);
        test::push_key(SDLK_h, "h");
        driver.frame();
        ASSERT_FALSE(driver.app->hall);
        EXPECT_GT(opaque_ink_shows(demo.norm_img,
                                   platform::truncated(platform::Vec2{440, 700} * demo.scale)),
                  100);
    }
}

// With the values and the bands' shares on, no text covers another, nor the axes' numbers:
// with the pointer on each column of each histogram in turn, and with H pressed once the
// lesson has come to its step as well as from the start (the shares placed before H are
// placed anew in the hall's letters). Two Bernoulli variables at step 12 put a "0.1" on
// "99.7 %", and the first column's value on the sum's y labels.
TEST(Hall, NoTextCoversAnotherWhereverThePointerIs) {
    struct Case {
        const char* name;
        int choice;
        int step;
        bool hall_first;
    };
    const Case cases[] = {{"Bernoulli, step 12, H then", Template::bernoulli, 12, false},
                          {"uniform, step 3, H first", Template::uniform, 3, true}};
    for (const int width : {1920, 1366}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(width));
            test::DemoDriver driver(width);
            App& app = *driver.app;
            DemoScreen& demo = driver.demo();
            app.hall = c.hall_first;
            lesson_at_step(driver, c.choice, c.step);
            if (!c.hall_first) {
                test::push_key(SDLK_h, "h");
                driver.frame();
            }
            ASSERT_TRUE(app.hall);
            ASSERT_TRUE(demo.bell && !demo.bell->band_labels.empty());
            std::vector<platform::Point> pointers;
            for (const Graph* graph : {&demo.left_graph, &demo.right_graph, &*demo.result_graph}) {
                for (std::size_t k = 0; k < graph->columns_x.size(); ++k) {
                    const platform::Rect column = graph->column_rect(k);
                    pointers.push_back({column.x + column.w / 2, column.y + column.h / 2 - 1});
                }
            }
            std::map<std::string, int> kinds;
            // The first frame that fails tells enough of a case.
            const auto failures = [] {
                return ::testing::UnitTest::GetInstance()
                    ->current_test_info()
                    ->result()
                    ->total_part_count();
            };
            const int before = failures();
            for (const platform::Point at : pointers) {
                SCOPED_TRACE("the pointer at " + std::to_string(at.x) + ", " +
                             std::to_string(at.y));
                test::move_pointer(app, at);
                driver.frame();
                const std::map<std::string, int> caps = check_lesson_texts(demo);
                kinds.insert(caps.begin(), caps.end());
                if (failures() > before) break;
            }
            for (const char* what : {"band share", "pointed value", "readout", "gap"}) {
                EXPECT_TRUE(kinds.count(what)) << what;
            }
        }
    }
}

// The bands' shares are written in the readout's letters: H makes them the hall's at once, and
// H again gives back the frame there was.
TEST(Hall, BandSharesFollowTheKeyAtOnce) {
    test::DemoDriver driver(1600);
    App& app = *driver.app;
    DemoScreen& demo = driver.demo();
    lesson_at_step(driver, Template::bernoulli, 1);
    ASSERT_TRUE(demo.bell && !demo.bell->band_labels.empty());
    const std::uint64_t before = test::fingerprint(app.screen);
    for (const bool hall : {true, false}) {
        SCOPED_TRACE(hall ? "H" : "H again");
        test::push_key(SDLK_h, "h");
        driver.frame();
        ASSERT_EQ(app.hall, hall);
        ASSERT_EQ(demo.bell->font.size(),
                  static_cast<int>((hall ? hall::TEXT_SIZE : 24) * demo.scale));
        ASSERT_FALSE(demo.bell->band_labels.empty());
        for (const Bell::BandLabel& label : demo.bell->band_labels) {
            EXPECT_EQ(label.rect.h, demo.bell->font.line_height()) << Bell::BAND_SHARES[label.band];
            EXPECT_TRUE(test::shows(app.screen, label.image, {label.rect.x, label.rect.y}));
        }
    }
    EXPECT_EQ(test::fingerprint(app.screen), before);
}

// A lesson paused at an alignment of its first pass, with the curve and the values on.
void pause_at_an_alignment(test::DemoDriver& driver) {
    DemoScreen& demo = driver.demo();
    driver.app->show_bell = true;
    driver.app->show_values = true;
    start_uniform_pass(driver);
    driver.frames_until([&] { return !demo.last_stop.empty(); }, 20000, "the first alignment");
    driver.frame();
    test::push_key(SDLK_SPACE, " ");
    driver.frame();
    driver.clock.advance(3);
    driver.frame();
    ASSERT_TRUE(demo.products_shown());
}

// H switches the hall's sizes on every screen, once for a key held down; twice, it gives back
// the design's frame exactly. On the demonstration the frame in between is another.
TEST(Hall, TheKeyOnEveryScreenAndTwiceTheDesignsFrame) {
    test::DemoDriver driver(1600);
    App& app = *driver.app;
    pause_at_an_alignment(driver);
    for (const bool formula : {false, true}) {
        SCOPED_TRACE(formula ? "with the formula" : "without the formula");
        driver.demo().show_formula = formula;
        driver.frame();
        const std::uint64_t design = test::fingerprint(app.screen);
        test::push_key(SDLK_h, "h");
        test::push_key(SDLK_h, "h", true);
        driver.frame();
        EXPECT_TRUE(app.hall);
        EXPECT_NE(test::fingerprint(app.screen), design);
        test::push_key(SDLK_h, "h");
        driver.frame();
        EXPECT_FALSE(app.hall);
        EXPECT_EQ(test::fingerprint(app.screen), design);
        EXPECT_TRUE(driver.demo().lesson_texts.empty());
    }

    const ActiveScreen others[] = {app.menu_screen.get(), app.theory_screen.get(),
                                   app.authors_screen.get()};
    for (const ActiveScreen& screen : others) {
        SCOPED_TRACE(screen.index());
        app.active_screen = screen;
        app.run_frame();
        const std::uint64_t design = test::fingerprint(app.screen);
        test::push_key(SDLK_h, "h");
        app.run_frame();
        EXPECT_TRUE(app.hall);
        EXPECT_EQ(app.active_screen, screen);
        test::push_key(SDLK_h, "h");
        app.run_frame();
        EXPECT_FALSE(app.hall);
        EXPECT_EQ(test::fingerprint(app.screen), design);
    }
}

// A count box that takes the keys takes H as a letter; in a Cyrillic layout H acts by its place.
TEST(Hall, TheKeyTypesIntoACountBoxAndActsByItsPlace) {
    test::DemoDriver driver(1600);
    App& app = *driver.app;
    DemoScreen& demo = driver.demo();
    driver.press(demo.input_boxes[DemoControl::left_count].rect.center());
    test::push_key(SDLK_h, "h");
    driver.frame();
    EXPECT_FALSE(app.hall);
    EXPECT_EQ(demo.input_boxes[DemoControl::left_count].text, "h");

    driver.press(demo.input_boxes[DemoControl::left_count].rect.center());  // no longer typing
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.scancode = SDL_SCANCODE_H;
    event.key.keysym.sym = 0x0440;  // "р"
    SDL_PushEvent(&event);
    driver.frame();
    EXPECT_TRUE(app.hall);
}

// Switched on, the hall's letters and readout are made once: frames at rest open no font and
// keep the readout's images.
TEST(Hall, FramesAtRestMakeNothingAnew) {
    test::DemoDriver driver(1280);
    App& app = *driver.app;
    pause_at_an_alignment(driver);
    test::push_key(SDLK_h, "h");
    driver.frame();
    const DemoScreen& demo = driver.demo();
    ASSERT_TRUE(demo.bell.has_value());
    const SDL_Surface* line = demo.bell->lines.front().raw();
    const std::size_t fonts = platform::opened_font_count();
    const std::uint64_t picture = test::fingerprint(app.screen);
    for (int i = 0; i < 20; ++i) driver.frame();
    EXPECT_EQ(platform::opened_font_count(), fonts);
    EXPECT_EQ(demo.bell->lines.front().raw(), line);
    EXPECT_EQ(test::fingerprint(app.screen), picture);
}

// Where a column is too narrow for the hall's letters, its value shows for the one column the
// pointer is on, or the one the keyboard has chosen in a histogram being entered.
TEST(Hall, ValuesOfNarrowColumnsOneAtATime) {
    test::DemoDriver driver(1920);
    App& app = *driver.app;
    DemoScreen& demo = driver.demo();
    app.hall = true;
    app.show_values = true;
    start_uniform_pass(driver);
    driver.finish_pass();
    driver.frame();
    auto pointed = [&] {
        std::vector<platform::Rect> rects;
        for (const DemoScreen::LessonText& t : demo.lesson_texts) {
            if (std::string(t.what) == "pointed value") rects.push_back(t.rect);
        }
        return rects;
    };
    const Graph& sum = *demo.result_graph;
    for (const DemoScreen::LessonText& t : demo.lesson_texts) {
        const platform::Rect plot = platform::truncated_rect(sum.position, sum.size);
        EXPECT_FALSE(std::string(t.what) == "value" && overlap(t.rect, plot))
            << "a label wider than the sum's columns";
    }
    EXPECT_TRUE(pointed().empty());
    for (const std::size_t k : {std::size_t{0}, std::size_t{9}, std::size_t{18}}) {
        SCOPED_TRACE(k);
        const platform::Rect column = sum.column_rect(k);
        test::move_pointer(app, {column.x + column.w / 2, column.y + column.h / 2});
        driver.frame();
        const std::vector<platform::Rect> shown = pointed();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_TRUE(inside(shown[0], demo.screen));
        // Over its column, or inside its top where the plot has no room above it; as near as
        // the window and the texts beside it allow.
        EXPECT_LE(shown[0].x, column.x + column.w);
        EXPECT_GE(shown[0].x + shown[0].w, column.x);
        EXPECT_TRUE(shown[0].y + shown[0].h <= column.y + 1 || shown[0].y > column.y) << shown[0].y;
    }
    test::move_pointer(app, {5, 5});
    driver.frame();
    EXPECT_TRUE(pointed().empty());

    // Forty values being entered, the third chosen by the keys.
    driver.press_button(DemoControl::reload);
    driver.enter_count(DemoControl::left_count, "40");
    for (int i = 0; i < 20 && demo.focus.at != DemoControl::focus_left_graph; ++i) {
        test::push_key(SDLK_TAB);
        driver.frame();
    }
    ASSERT_EQ(demo.focus.at, DemoControl::focus_left_graph) << "the histogram takes no focus";
    test::push_key(SDLK_RIGHT);
    test::push_key(SDLK_RIGHT);
    test::push_key(SDLK_UP);
    driver.frame();
    const std::vector<platform::Rect> shown = pointed();
    ASSERT_EQ(shown.size(), 1u);
    const platform::Rect third = demo.left_graph.column_rect(2);
    EXPECT_LE(shown[0].x, third.x + third.w);
    EXPECT_GE(shown[0].x + shown[0].w, third.x);
}

}  // namespace
