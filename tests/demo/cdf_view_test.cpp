// The sum as its distribution function (C, --cdf): the readout's distance and bound as a lecture
// reaches them, the terms the bound counts, F growing during a pass, Φ where it belongs, the key,
// and the design's histogram back, pixel for pixel, when it is off.
//
// SUMDEMO_CDF_SHOTS=DIR saves the windows of the readout table as DIR/cdf-NAME.bmp, to be looked
// at.
#include "demo/cdf_view.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app.h"
#include "demo/bell.h"
#include "demo/demo_math.h"
#include "demo/demo_screen.h"
#include "support/demo_driver.h"
#include "support/fingerprint.h"
#include "support/test_app.h"

namespace {

void save_shot(const App& app, const std::string& name) {
    const char* dir = std::getenv("SUMDEMO_CDF_SHOTS");
    if (dir == nullptr) return;
    const std::string path = std::string(dir) + "/cdf-" + name + ".bmp";
    EXPECT_EQ(SDL_SaveBMP(app.screen.raw(), path.c_str()), 0) << path;
}

// Both histograms entered (`count` values where the template keeps the count), the first pass
// and `next_steps` more, each to its end.
void lesson(test::DemoDriver& driver, int count, int choice, int next_steps) {
    if (count > 0) {
        driver.enter_count(DemoControl::left_count, std::to_string(count));
        driver.enter_count(DemoControl::right_count, std::to_string(count));
    }
    driver.choose(DemoControl::left_templates, choice);
    driver.choose(DemoControl::right_templates, choice);
    driver.finish_pass();
    for (int i = 0; i < next_steps; ++i) {
        driver.press_button(DemoControl::next_step);
        driver.finish_pass();
    }
    driver.frame();
}

bool colour_is(platform::Color a, platform::Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// The readout after a pass, as a lecturer reads it out: the bound always, the lattice where
// there is one, the distance once the pass has ended, and with the curve on the corrected
// distance. Two dice: d = 1/12 against a bound of 0.430.
TEST(CdfView, ReadoutAfterAPass) {
    struct Case {
        const char* name;
        int count, choice, next_steps;
        bool russian, curve;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"two-dice",
         6,
         Template::uniform,
         0,
         true,
         false,
         {"Берри–Эссеен: d ≤ 0.430", "Колмогоров: d = 0.0833"}},
        {"two-dice-en-curve",
         6,
         Template::uniform,
         0,
         false,
         true,
         {"Berry–Esseen: d ≤ 0.430", "Kolmogorov: d = 0.0833", "Continuity-corrected: d = 0.0164"}},
        {"bernoulli-step-5",
         0,
         Template::bernoulli,
         4,
         false,
         false,
         {"Berry–Esseen: d ≤ 0.530", "Kolmogorov: d = 0.324"}},
        {"striped-step-3",
         0,
         Template::striped,
         2,
         true,
         true,
         {"Берри–Эссеен: d ≤ 0.297", "на решётке с шагом 3", "Колмогоров: d = 0.0867",
          "С поправкой на ½: d = 0.00665"}},
    };
    for (const int width : {1920, 1280}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(width));
            test::DemoDriver driver(width, c.russian);
            DemoScreen& demo = driver.demo();
            driver.app->show_cdf = true;
            driver.app->show_bell = c.curve;
            lesson(driver, c.count, c.choice, c.next_steps);
            ASSERT_TRUE(demo.cdf);
            EXPECT_EQ(demo.cdf->texts, c.texts);
            ASSERT_TRUE(demo.cdf->distance && demo.cdf->bound);
            EXPECT_LE(*demo.cdf->distance, demo.cdf->bound->bound);
            // Every line inside the window, left of the buttons' column.
            const std::vector<platform::Point> corners = demo.cdf->line_corners();
            for (std::size_t i = 0; i < demo.cdf->lines.size(); ++i) {
                EXPECT_LE(corners[i].x + demo.cdf->lines[i].width(),
                          demo.buttons[DemoControl::pause].rect.x)
                    << demo.cdf->texts[i];
            }
            save_shot(*driver.app, std::string(c.name) + "-" + std::to_string(width));
        }
    }
}

// The bound counts the terms as the steps add them: the second distribution once, the first
// once a step; alike, the constant of identically distributed terms, else the general one.
TEST(CdfView, TheBoundCountsEveryTermOfTheSum) {
    test::DemoDriver driver(1600);
    DemoScreen& demo = driver.demo();
    driver.app->show_cdf = true;
    driver.choose(DemoControl::left_templates, Template::uniform);
    driver.choose(DemoControl::right_templates, Template::bernoulli);
    driver.finish_pass();
    for (int i = 0; i < 2; ++i) {
        driver.press_button(DemoControl::next_step);
        driver.finish_pass();
    }
    driver.frame();
    ASSERT_EQ(demo.step, 3);
    const std::vector<double> uniform = uniform_heights(10);
    const std::vector<double> bernoulli = template_distribution(Template::bernoulli).heights;
    const Term terms[] = {{bernoulli, 1}, {uniform, 3}};
    ASSERT_TRUE(demo.cdf && demo.cdf->bound);
    EXPECT_EQ(demo.cdf->bound->constant, 0.5600);
    EXPECT_NEAR(demo.cdf->bound->bound, berry_esseen(terms)->bound, 1e-12);
    EXPECT_NEAR(demo.cdf->sum.variance, moments(demo.result_graph->columns_height).variance, 1e-9);

    // Back a step: one copy of the first fewer.
    test::push_key(SDLK_PAGEUP);
    driver.frame();
    ASSERT_EQ(demo.step, 2);
    const Term two_steps[] = {{bernoulli, 1}, {uniform, 2}};
    ASSERT_TRUE(demo.cdf && demo.cdf->bound);
    EXPECT_NEAR(demo.cdf->bound->bound, berry_esseen(two_steps)->bound, 1e-12);
    // The duplicate box copies the first over the second after the pass; the sum shown, and
    // its terms, stay.
    driver.press_checkbox();
    driver.frame();
    EXPECT_NEAR(demo.cdf->bound->bound, berry_esseen(two_steps)->bound, 1e-12);
}

// During a pass F grows with each stop, from nothing to 1 at the plot's right edge, and Φ is
// there all along, crossing one half at z = 0; no distance is claimed before the pass has ended.
TEST(CdfView, FGrowsDuringThePassUnderAFixedPhi) {
    test::DemoDriver driver(1600);
    DemoScreen& demo = driver.demo();
    driver.app->show_cdf = true;
    driver.choose(DemoControl::left_templates, Template::uniform);
    driver.choose(DemoControl::right_templates, Template::uniform);
    driver.frames_until([&] { return demo.result_graph.has_value(); }, 5, "the sum histogram");
    const Graph& sum = *demo.result_graph;
    const platform::Rect plot = platform::truncated_rect(sum.position, sum.size);
    const platform::Surface& screen = driver.app->screen;
    // The highest row of F's grey in the plot's last pixel column but one: F there is all
    // the sum has so far.
    auto f_top = [&] {
        const int x = plot.x + plot.w - 2;
        for (int y = plot.y; y < plot.y + plot.h; ++y) {
            if (colour_is(screen.pixel({x, y}), CdfView::STEPS_COLOR)) return y;
        }
        return plot.y + plot.h;
    };
    int last = f_top();
    EXPECT_EQ(last, plot.y + plot.h) << "nothing added yet";
    int rises = 0;
    while (demo.active_summing) {
        const double before = total(demo.result_graph->columns_height);
        if (!driver.frames_until(
                [&] {
                    return !demo.active_summing ||
                           total(demo.result_graph->columns_height) > before;
                },
                20000, "the next stop")) {
            break;
        }
        driver.frame();
        const int now = f_top();
        EXPECT_LE(now, last) << "F fell";
        rises += now < last;
        last = now;
        if (demo.active_summing) {
            EXPECT_FALSE(demo.cdf->distance) << "a distance mid-pass";
        }
    }
    EXPECT_GT(rises, 10);
    // Its edge and Φ's stroke, near 1 there too, lie over its top rows.
    EXPECT_LE(last, plot.y + 6) << "F reaches 1";
    ASSERT_TRUE(demo.cdf->distance);

    // Φ(0) = 1/2 in the middle of the plot, in the curve's colour; no curve pixel off the plot.
    const int middle = plot.x + plot.w / 2;
    bool crosses = false;
    for (int y = plot.y + plot.h / 2 - 3; y <= plot.y + plot.h / 2 + 3; ++y) {
        crosses = crosses || colour_is(screen.pixel({middle, y}), Bell::CURVE_COLOR);
    }
    EXPECT_TRUE(crosses);
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            if (colour_is(screen.pixel({x, y}), Bell::CURVE_COLOR)) {
                ASSERT_TRUE(plot.contains({x, y})) << x << ", " << y;
            }
        }
    }
}

// C switches it, by its place in a Cyrillic layout too; off, the frame is the design's
// histogram, pixel for pixel, as if it had never been on.
TEST(CdfView, TheKeyAndTheDesignsFrameBack) {
    std::uint64_t design = 0;
    {
        test::DemoDriver plain(1600);
        lesson(plain, 0, Template::toothed, 1);
        design = test::fingerprint(plain.app->screen);
    }

    test::DemoDriver driver(1600);
    App& app = *driver.app;
    test::push_key(SDLK_c, "c");
    driver.frame();
    EXPECT_TRUE(app.show_cdf);
    lesson(driver, 0, Template::toothed, 1);
    ASSERT_TRUE(driver.demo().cdf);
    EXPECT_NE(test::fingerprint(app.screen), design);
    // In a Cyrillic layout C sends "с".
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.scancode = SDL_SCANCODE_C;
    event.key.keysym.sym = 0x0441;
    SDL_PushEvent(&event);
    driver.frame();
    EXPECT_FALSE(app.show_cdf);
    driver.frame();
    EXPECT_EQ(test::fingerprint(app.screen), design);
}

}  // namespace

namespace {

bool overlap(platform::Rect a, platform::Rect b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// In the hall's sizes the lattice's line and the distribution function's readout stand in the
// readout's column, in the hall's letters, clear of each other and of every control.
TEST(CdfView, HallReadoutsClear) {
    for (const int width : {1920, 1280, 1024}) {
        for (const bool cdf : {false, true}) {
            SCOPED_TRACE(std::to_string(width) + (cdf ? " distribution function" : " curve"));
            test::DemoDriver driver(width, false);
            App& app = *driver.app;
            DemoScreen& demo = driver.demo();
            app.hall = true;
            app.show_bell = true;
            app.show_cdf = cdf;
            lesson(driver, 0, Template::striped, 2);
            const int required_cap = static_cast<int>(std::ceil(0.025 * demo.screen.height()));
            const auto& texts = demo.lesson_texts;
            int readout = 0;
            for (std::size_t i = 0; i < texts.size(); ++i) {
                SCOPED_TRACE(texts[i].what);
                readout += std::string(texts[i].what) == "readout";
                EXPECT_GE(texts[i].cap_height, required_cap);
                for (std::size_t j = i + 1; j < texts.size(); ++j) {
                    EXPECT_FALSE(overlap(texts[i].rect, texts[j].rect)) << texts[j].what;
                }
                for (const FocusItem& control : demo.controls()) {
                    if (control.role == ControlRole::histogram) continue;
                    EXPECT_FALSE(overlap(texts[i].rect, control.rect)) << control.name;
                }
            }
            EXPECT_GE(readout, cdf ? 4 : 3);
            save_shot(app,
                      std::string(cdf ? "hall-cdf-" : "hall-lattice-") + std::to_string(width));
        }
    }
}

}  // namespace
