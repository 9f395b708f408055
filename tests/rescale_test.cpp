// App::rescale, which the browser build calls when its page's picture changes its size in device
// pixels: the work stays, and the frames are those of an App made at the new size.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "demo/demo_math.h"
#include "demo/demo_screen.h"
#include "platform/clock.h"
#include "screens/authors_screen.h"
#include "screens/menu_screen.h"
#include "screens/theory_screen.h"
#include "support/demo_driver.h"
#include "support/platform_probe.h"
#include "support/test_app.h"

namespace {

// The colours of a band of rows of the window, from `top` down.
std::vector<platform::Color> rows_from(const platform::Surface& window, int top) {
    std::vector<platform::Color> pixels;
    for (int y = top; y < window.height(); ++y) {
        for (int x = 0; x < window.width(); ++x) pixels.push_back(window.pixel({x, y}));
    }
    return pixels;
}

::testing::AssertionResult same_pixels(const std::vector<platform::Color>& got,
                                       const std::vector<platform::Color>& want, int width) {
    if (got.size() != want.size()) {
        return ::testing::AssertionFailure() << got.size() << " pixels, not " << want.size();
    }
    std::size_t differ = 0, first = 0;
    for (std::size_t i = 0; i < got.size(); ++i) {
        if (got[i].r == want[i].r && got[i].g == want[i].g && got[i].b == want[i].b) continue;
        if (differ++ == 0) first = i;
    }
    if (differ == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << differ << " pixels differ, the first at (" << first % static_cast<std::size_t>(width)
           << ", " << first / static_cast<std::size_t>(width) << ") of the band";
}

void press(App& app, platform::Point at) {
    test::click(app, at);
    app.run_frame();
}

void key(App& app, SDL_Keycode code, const std::string& typed = "") {
    test::push_key(code, typed);
    app.run_frame();
}

DemoScreen& open_demonstration(App& app) {
    press(app, app.menu_screen->buttons[MenuControl::demonstration].rect.center());
    return *app.demo_screen;
}

void choose(App& app, DemoControl::BoxName box, int choice) {
    press(app, app.demo_screen->option_boxes[box].rect.center());
    press(app, app.demo_screen->option_boxes[box].option_rect(choice - 1).center());
}

// Work done the same way at any scale, through the controls as they stand at that scale.
struct Work {
    const char* what;
    std::function<void(App&)> done;
    // The rows compared, in design units from the top: 0 for the whole window. After a pass the
    // first two histograms stand where the slide left them, which depends on the scale; the sum
    // and the controls below them do not.
    double compared_from;
    // More work, after the rescale.
    std::function<void(App&)> then = [](App&) {};
};

const Work works[] = {
    {"the title, the focus on its third button",
     [](App& app) {
         for (int i = 0; i < 3; ++i) key(app, SDLK_TAB);
     },
     0},
    {"theory page 3 in English",
     [](App& app) {
         press(app, app.menu_screen->buttons[MenuControl::language].rect.center());
         press(app, app.menu_screen->buttons[MenuControl::theory].rect.center());
         key(app, SDLK_PAGEDOWN);
         key(app, SDLK_PAGEDOWN);
     },
     0},
    {"the credits",
     [](App& app) { press(app, app.menu_screen->buttons[MenuControl::authors].rect.center()); }, 0},
    {"half an entry: a uniform, a count of 7, then 3 half typed, the focus on a list",
     [](App& app) {
         DemoScreen& demo = open_demonstration(app);
         choose(app, DemoControl::left_templates, Template::uniform);
         press(app, demo.input_boxes[DemoControl::right_count].rect.center());
         test::type_text("7");
         app.run_frame();
         test::type_text("3", false);
         app.run_frame();
         for (int i = 0; i < 2; ++i) key(app, SDLK_TAB);
     },
     0},
    {"a finished sum with the curve, the values, the formula and the Gauss box, paused",
     [](App& app) {
         DemoScreen& demo = open_demonstration(app);
         key(app, SDLK_g, "g");
         key(app, SDLK_v, "v");
         choose(app, DemoControl::left_templates, Template::toothed);
         choose(app, DemoControl::right_templates, Template::uniform);
         key(app, SDLK_END);
         key(app, SDLK_f, "f");
         key(app, SDLK_p, "p");
         press(app, demo.checkbox_2.rect.center());
     },
     600},
    {"step 1 again after two steps, in English",
     [](App& app) {
         open_demonstration(app);
         choose(app, DemoControl::left_templates, Template::bernoulli);
         choose(app, DemoControl::right_templates, Template::striped);
         key(app, SDLK_END);
         press(app, app.demo_screen->buttons[DemoControl::language].rect.center());
         key(app, SDLK_PAGEDOWN);
         key(app, SDLK_END);
         key(app, SDLK_PAGEUP);
     },
     600},
    {"step 2, then back to step 1 at the new size",
     [](App& app) {
         open_demonstration(app);
         choose(app, DemoControl::left_templates, Template::toothed);
         choose(app, DemoControl::right_templates, Template::bernoulli);
         key(app, SDLK_END);
         key(app, SDLK_PAGEDOWN);
         key(app, SDLK_END);
     },
     600, [](App& app) { key(app, SDLK_PAGEUP); }},
    {"a finished sum at the lecture hall's sizes",
     [](App& app) {
         open_demonstration(app);
         key(app, SDLK_h, "h");
         choose(app, DemoControl::left_templates, Template::uniform);
         choose(app, DemoControl::right_templates, Template::uniform);
         key(app, SDLK_END);
     },
     600},
};

// Made at one width, worked on, rescaled, drawn: the frame, or the part of it that does not
// depend on where the slide left the histograms, is the one an App made at the new width with
// the same work draws. Growing and shrinking, from and to widths at which the design's scale
// gives no whole numbers; and as in a browser page zoomed to twice its pixel ratio, where the
// theory pages keep their size in CSS pixels.
struct Widths {
    int from, to;
    double ratio_after = 1;
};
void PrintTo(const Widths& widths, std::ostream* os) {
    *os << widths.from << " to " << widths.to << " at ratio " << widths.ratio_after;
}
class RescaledFrames : public testing::TestWithParam<Widths> {};

TEST_P(RescaledFrames, AreThoseOfAnAppMadeAtTheNewSize) {
    const Widths widths = GetParam();
    for (const Work& work : works) {
        SCOPED_TRACE(work.what);
        const int top = static_cast<int>(work.compared_from * widths.to / 1920.0);
        // No hold runs out and no pass begins unless the work asks for it.
        platform::ManualClock clock;
        std::vector<platform::Color> rescaled;
        {
            platform::pretend_pixel_ratio(1);
            auto app = test::make_app(widths.from);
            work.done(*app);
            platform::pretend_pixel_ratio(widths.ratio_after);
            app->rescale(widths.to);
            work.then(*app);
            app->run_frame();
            ASSERT_EQ(app->screen.width(), widths.to);
            ASSERT_EQ(app->screen.height(), static_cast<int>(1080 * (widths.to / 1920.0)));
            rescaled = rows_from(app->screen, top);
        }
        auto made = test::make_app(widths.to);
        work.done(*made);
        work.then(*made);
        made->run_frame();
        EXPECT_TRUE(same_pixels(rescaled, rows_from(made->screen, top), widths.to));
    }
}

INSTANTIATE_TEST_SUITE_P(GrowingShrinkingZoomed, RescaledFrames,
                         testing::Values(Widths{1366, 1920}, Widths{1600, 1280},
                                         Widths{1024, 2048, 2}),
                         [](const testing::TestParamInfo<Widths>& param) {
                             return std::to_string(param.param.from) + "_to_" +
                                    std::to_string(param.param.to) + "_at_ratio_" +
                                    std::to_string(static_cast<int>(param.param.ratio_after));
                         });

// Everything a user did stays: the screen shown, the language, the viewer's settings, the focus,
// and on the demonstration the steps, the history, the pass running and the controls' states.
// The work then goes on from there at the new size.
TEST(Rescale, KeepsTheWorkAndTheFocus) {
    {
        SCOPED_TRACE("a pass running at step 3, paused, with the viewer's settings");
        platform::ManualClock clock;
        auto app = test::make_app(1600);
        open_demonstration(*app);
        key(*app, SDLK_g, "g");
        key(*app, SDLK_s, "s");
        key(*app, SDLK_v, "v");
        key(*app, SDLK_o, "o");
        press(*app, app->demo_screen->buttons[DemoControl::language].rect.center());
        choose(*app, DemoControl::left_templates, Template::toothed);
        choose(*app, DemoControl::right_templates, Template::uniform);
        key(*app, SDLK_END);
        key(*app, SDLK_PAGEDOWN);
        key(*app, SDLK_END);
        key(*app, SDLK_PAGEDOWN);
        choose(*app, DemoControl::speed_box, Speed::x4);
        for (int i = 0; i < 40; ++i) {
            clock.advance(2);
            app->run_frame();
        }
        key(*app, SDLK_p, "p");
        key(*app, SDLK_f, "f");
        for (int i = 0; i < 9; ++i) key(*app, SDLK_TAB);
        key(*app, SDLK_5, "5");
        const DemoScreen& was = *app->demo_screen;
        ASSERT_TRUE(was.active_summing && was.pause);
        ASSERT_EQ(was.step, 3);
        const std::vector<double> left = was.left_graph.columns_height;
        const std::vector<double> right = was.right_graph.columns_height;
        const std::vector<double> sum = was.result_graph->columns_height;
        const std::vector<double> step_2 = was.history.back().sum.columns_height;
        const double slide = (was.right_graph.position.x - was.left_graph.position.x) / was.scale;
        const std::optional<int> focused = was.focus.at;
        const int speed_chosen = was.option_boxes[DemoControl::speed_box].selected;

        app->rescale(1024);
        const DemoScreen& demo = *app->demo_screen;
        EXPECT_NE(&demo, &was);
        EXPECT_EQ(app->active_screen, ActiveScreen(app->demo_screen.get()));
        EXPECT_EQ(demo.scale, 1024 / 1920.0);
        EXPECT_FALSE(app->russian);
        EXPECT_TRUE(app->show_bell && app->show_values);
        EXPECT_EQ(app->slow_motion, 2);
        EXPECT_EQ(app->first_value, 1);
        EXPECT_EQ(demo.step, 3);
        EXPECT_EQ(demo.history.size(), 2U);
        EXPECT_TRUE(demo.active_summing && demo.pause && demo.show_formula);
        EXPECT_TRUE(demo.buttons[DemoControl::pause].active);
        EXPECT_EQ(demo.left_graph.columns_height, left);
        EXPECT_EQ(demo.right_graph.columns_height, right);
        EXPECT_EQ(demo.result_graph->columns_height, sum);
        EXPECT_EQ(demo.result_graph->first_value, 4);  // values from 1, at step 3
        EXPECT_TRUE(demo.right_graph.reversed);
        EXPECT_NEAR((demo.right_graph.position.x - demo.left_graph.position.x) / demo.scale, slide,
                    1e-9);
        EXPECT_EQ(demo.option_boxes[DemoControl::speed_box].selected, speed_chosen);
        EXPECT_EQ(demo.typed_step, "5");
        EXPECT_EQ(demo.focus.at, focused);
        EXPECT_TRUE(demo.focus.focused(demo.controls()) != nullptr);

        // On from there: Page Up still finds step 2 as it ended.
        key(*app, SDLK_PAGEUP);
        EXPECT_EQ(app->demo_screen->step, 2);
        EXPECT_EQ(app->demo_screen->result_graph->columns_height, step_2);
    }
    {
        SCOPED_TRACE("half an entry: a count half typed, a list open, a column chosen");
        platform::ManualClock clock;
        auto app = test::make_app(1920);
        DemoScreen& was = open_demonstration(*app);
        press(*app, was.input_boxes[DemoControl::left_count].rect.center());
        test::type_text("1", false);
        app->run_frame();
        press(*app, was.checkbox.rect.center());  // duplicate the first into the second
        ASSERT_TRUE(was.checkbox.active);
        press(*app, was.option_boxes[DemoControl::right_templates].rect.center());
        ASSERT_TRUE(was.option_boxes[DemoControl::right_templates].draw_menu);
        for (int i = 0; i < 5; ++i) key(*app, SDLK_TAB);  // the first histogram
        key(*app, SDLK_RIGHT);
        key(*app, SDLK_RIGHT);
        key(*app, SDLK_UP);
        const double raised = was.left_graph.columns_height[2];
        ASSERT_GT(raised, 0);

        app->rescale(1280);
        DemoScreen& demo = *app->demo_screen;
        EXPECT_EQ(demo.input_boxes[DemoControl::left_count].text, "1");
        EXPECT_TRUE(demo.checkbox.active);
        EXPECT_TRUE(demo.option_boxes[DemoControl::right_templates].draw_menu);
        EXPECT_EQ(demo.chosen_column[0], 2U);
        EXPECT_EQ(demo.left_graph.columns_height[2], raised);
        EXPECT_EQ(demo.right_graph.columns_height[2], raised);
        ASSERT_TRUE(demo.focus.focused(demo.controls()) != nullptr);
        EXPECT_EQ(demo.focus.focused(demo.controls())->id, DemoControl::focus_left_graph);

        // The keys go on with the focused column, at the new size's grid.
        key(*app, SDLK_UP);
        EXPECT_GT(demo.left_graph.columns_height[2], raised);
        // A click starts typing in the box again: the count goes on from what was typed.
        press(*app, demo.input_boxes[DemoControl::left_count].rect.center());
        test::type_text("2");
        app->run_frame();
        EXPECT_EQ(demo.left_graph.number_of_values, 12);
    }
    {
        SCOPED_TRACE("a press of the pointer that rested on a button through the rescale");
        auto app = test::make_app(1920);
        const platform::Point theory = app->menu_screen->buttons[MenuControl::theory].rect.center();
        test::move_pointer(*app, theory);
        app->run_frame();
        app->rescale(1024);
        // Where the system still puts the pointer, below the smaller window.
        test::push_mouse_down(theory);
        app->run_frame();
        EXPECT_EQ(app->active_screen, ActiveScreen(app->theory_screen.get()));
    }
}

// A pass rescaled midway goes on from the same place of its slide, each stop still puts the
// columns it adds over each other, and it ends with the exact sum of its two histograms.
TEST(Rescale, APassRescaledMidwayEndsWithTheExactSum) {
    struct Case {
        int from;
        std::vector<int> to;  // one width after another, a few stops apart
    };
    const Case cases[] = {{1600, {800}}, {960, {1920}}, {1920, {700, 1500}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.from));
        test::DemoDriver driver(c.from);
        driver.choose(DemoControl::left_templates, Template::toothed);
        driver.choose(DemoControl::right_templates, Template::bernoulli);
        driver.choose(DemoControl::speed_box, Speed::x2);
        driver.frame();
        std::size_t pairs = 0;
        for (const int width : c.to) {
            pairs += 3;
            ASSERT_TRUE(driver.pass_frames_until([&] { return driver.added_pairs() >= pairs; },
                                                 100000, "a few stops"));
            const DemoScreen& was = driver.demo();
            const double slide =
                (was.right_graph.position.x - was.left_graph.position.x) / was.scale;
            const std::size_t added = driver.added_pairs();
            driver.app->rescale(width);
            const DemoScreen& demo = driver.demo();
            ASSERT_TRUE(demo.active_summing);
            EXPECT_NEAR((demo.right_graph.position.x - demo.left_graph.position.x) / demo.scale,
                        slide, 1e-9);
            EXPECT_EQ(driver.added_pairs(), added);
        }
        for (const test::DemoDriver::Alignment& stop : driver.finish_pass()) {
            EXPECT_LE(stop.misalignment, 1) << "sum " << stop.sums.front();
        }
        const DemoScreen& demo = driver.demo();
        ASSERT_FALSE(demo.active_summing);
        const std::map<int, double> exact = demo.build_distribution();
        const std::vector<double>& sum = demo.result_graph->columns_height;
        for (std::size_t s = 0; s < sum.size(); ++s) {
            const auto it = exact.find(static_cast<int>(s));
            EXPECT_NEAR(sum[s], it == exact.end() ? 0.0 : it->second, 1e-12) << "sum " << s;
        }
    }
}

}  // namespace
