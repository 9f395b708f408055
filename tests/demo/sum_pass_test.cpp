#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "demo/demo_math.h"
#include "demo/demo_screen.h"
#include "platform/text.h"
#include "support/demo_driver.h"
#include "support/platform_probe.h"
#include "support/test_app.h"

namespace {

using platform::Color;
using platform::Vec2;

// The exact distribution of the sum, computed directly.
std::vector<double> convolution(const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<double> c(a.size() + b.size() - 1, 0.0);
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (std::size_t j = 0; j < b.size(); ++j) c[i + j] += a[i] * b[j];
    }
    while (c.size() > 1 && c.back() == 0) c.pop_back();
    return c;
}

// Starts a pass with a template on each side; the frame that completes the second one
// equalises the histograms.
void start_with_templates(test::DemoDriver& driver, int left, int right) {
    driver.choose(DemoControl::left_templates, left);
    driver.choose(DemoControl::right_templates, right);
    ASSERT_TRUE(driver.demo().active_summing);
}

TEST(SumPass, AlignmentsFillTheSumFromItsRightEnd) {
    struct Case {
        const char* what;
        int left;
        int right;
        double h;  // the common height scale of both histograms
        std::vector<int> order;
        std::function<double(int)> value;  // of the sum s
    };
    std::vector<int> from_18, from_12, from_10, from_2{2, 1, 0};
    for (int s = 18; s >= 0; --s) from_18.push_back(s);
    for (int s = 10; s >= 0; --s) from_10.push_back(s);
    for (int s = 12; s >= 0; --s) from_12.push_back(s);
    const Case cases[] = {
        {"uniform twice", Template::uniform, Template::uniform, 0.1, from_18,
         [](int s) { return (s <= 9 ? s + 1 : 19 - s) / 100.0; }},
        {"bernoulli twice", Template::bernoulli, Template::bernoulli, 0.9, from_2,
         [](int s) {
             return std::vector<double>{0.81, 0.18, 0.01}[static_cast<std::size_t>(s)];
         }},
        // The taller histogram on the right gives the common height scale.
        {"uniform and bernoulli", Template::uniform, Template::bernoulli, 0.9, from_10,
         [](int s) { return (s <= 9 ? 0.09 : 0) + (s >= 1 ? 0.01 : 0); }},
        // The zeros added to "toothed" make no stop: the sums 18 to 13 slide past.
        {"toothed and uniform", Template::toothed, Template::uniform, 0.47, from_12,
         [](int s) {
             double p = 0;
             const double toothed[] = {0.47, 0.03, 0.03, 0.47};
             for (int i = 0; i < 4; ++i) {
                 if (s - i >= 0 && s - i < 10) p += toothed[i] * 0.1;
             }
             return p;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::DemoDriver driver;
        DemoScreen& demo = driver.demo();
        start_with_templates(driver, c.left, c.right);
        EXPECT_EQ(demo.left_graph.number_of_values, c.left == Template::bernoulli ? 2 : 10);
        EXPECT_EQ(demo.left_graph.number_of_values, demo.right_graph.number_of_values);

        const auto alignments = driver.finish_pass();
        ASSERT_TRUE(demo.result_graph);
        const Graph& sum = *demo.result_graph;
        EXPECT_NEAR(demo.left_graph.height, c.h, 1e-15);
        EXPECT_EQ(demo.right_graph.height, demo.left_graph.height);
        // Every column stands inside its box, and the tallest of either reaches its top.
        int tallest_bar = 0;
        for (const Graph* g : {&demo.left_graph, &demo.right_graph}) {
            for (std::size_t k = 0; k < g->columns_height.size(); ++k) {
                const platform::Rect bar = g->column_rect(k);
                EXPECT_LE(bar.h, g->size.y) << g->name << ", slot " << k;
                tallest_bar = std::max(tallest_bar, bar.h);
            }
        }
        EXPECT_GE(tallest_bar, demo.left_graph.size.y - 1);
        EXPECT_EQ(sum.number_of_values, c.order.front() + 1);
        EXPECT_EQ(sum.position, (Vec2{150, 700}));
        EXPECT_EQ(sum.color, DemoScreen::SUM_COLOR);
        EXPECT_EQ(sum.name, "суммы");

        ASSERT_EQ(alignments.size(), c.order.size());
        double tallest = 0;
        for (std::size_t a = 0; a < alignments.size(); ++a) {
            const int s = c.order[a];
            EXPECT_EQ(alignments[a].sums, std::vector<int>{s}) << "alignment " << a;
            EXPECT_NEAR(alignments[a].added.at(0), c.value(s), 1e-15) << "sum " << s;
            tallest = std::max(tallest, c.value(s));
        }
        EXPECT_NEAR(sum.height, tallest, 1e-15);
    }
}

TEST(SumPass, AtScaleOneAndAQuarterPixelTheColumnsMeetExactly) {
    test::DemoDriver driver;
    DemoScreen& demo = driver.demo();
    start_with_templates(driver, Template::uniform, Template::uniform);
    ASSERT_EQ(demo.speed, 0.25);
    // Every alignment comes at a gap of exactly 0: the left histogram moves by the speed in
    // every moving frame and never jumps.
    double left_x = demo.left_graph.position.x;
    int moves = 0;
    for (int frame = 0; frame < 10000 && demo.active_summing; ++frame) {
        driver.clock.advance(2);
        demo.summing_process();
        if (demo.left_graph.position.x == left_x) continue;
        ASSERT_EQ(demo.left_graph.position.x - left_x, 0.25) << "frame " << moves;
        left_x = demo.left_graph.position.x;
        ++moves;
    }
    ASSERT_FALSE(demo.active_summing) << "the pass has not ended after 10000 frames";
    EXPECT_EQ(demo.left_graph.position.x, 1000.25);
    EXPECT_EQ(demo.right_graph.position.x, 149.75);
    EXPECT_TRUE(demo.right_graph.reversed);
    EXPECT_FALSE(demo.left_graph.reversed);
}

// The frame shows the second histogram's x labels 40 x scale lower than the others' while a pass
// runs, and with them before it and after it.
TEST(SumPass, TheSecondHistogramsLabelsStandLowerWhileItRuns) {
    for (const int desktop : {1920, 1366}) {
        SCOPED_TRACE(desktop);
        test::DemoDriver driver(desktop);
        DemoScreen& demo = driver.demo();
        // Whether the window shows the first x label of `g` `drop` design pixels under the
        // place where the labels of a histogram at rest stand.
        auto label_lowered_by = [&](const Graph& g, double drop) {
            const platform::Surface& image =
                g.xticks_surfaces[g.reversed ? g.xticks_surfaces.size() - 1 : 0];
            const double top = g.position.y + g.size.y + 15 + drop * demo.scale;
            return test::shows(driver.app->screen, image,
                               platform::truncated(Vec2{g.xtick_corner(0).x, top}));
        };
        driver.frame();
        EXPECT_TRUE(label_lowered_by(demo.right_graph, 0)) << "before the pass";

        start_with_templates(driver, Template::uniform, Template::uniform);
        ASSERT_TRUE(driver.frames_until([&] { return demo.right_graph.reversed; }, 100,
                                        "the second histogram mirrored"));
        // Paused, a frame draws the histograms where they stand after it.
        driver.press_button(DemoControl::pause);
        driver.frame();
        EXPECT_TRUE(label_lowered_by(demo.right_graph, 40)) << "during the pass";
        EXPECT_TRUE(label_lowered_by(demo.left_graph, 0)) << "during the pass";
        ASSERT_TRUE(demo.result_graph);
        EXPECT_TRUE(label_lowered_by(*demo.result_graph, 0)) << "during the pass";

        driver.press_button(DemoControl::pause);
        driver.finish_pass();
        driver.frame();
        EXPECT_TRUE(label_lowered_by(demo.right_graph, 0)) << "after the pass";
    }
}

TEST(SumPass, HoldsAfterAnAlignment) {
    struct Case {
        double speed;
        double hold;
    };
    const Case cases[] = {{0.25, 2}, {0.5, 1}, {1.875, 0.25 / (1.875 * 1.875)}, {3.125, 0.0256}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        test::DemoDriver driver;
        DemoScreen& demo = driver.demo();
        start_with_templates(driver, Template::uniform, Template::uniform);
        // The first pass begins at once: the screen was made more than the hold ago.
        driver.clock.advance(2);
        demo.summing_process();
        ASSERT_TRUE(demo.result_graph);
        EXPECT_EQ(driver.clock.slept, 1);  // the one-second pause when a pass begins
        ASSERT_TRUE(driver.pass_frames_until([&] { return demo.time_check == driver.clock.now; },
                                             5000, "the first alignment"));

        demo.speed = c.speed;
        const double x = demo.right_graph.position.x;
        driver.clock.advance(c.hold - 1e-9);
        demo.summing_process();
        EXPECT_EQ(demo.right_graph.position.x, x);
        driver.clock.advance(2e-9);
        demo.summing_process();
        EXPECT_EQ(demo.right_graph.position.x, x - c.speed);
    }
}

TEST(SumPass, DuringAHoldTheAddedColumnsStandOverEachOther) {
    // Below scale 1 and above a pixel a frame: a stop made before the frame's motion, or a jump
    // by the wrong amount, leaves the columns a pixel or more apart.
    struct Case {
        const char* what;
        int desktop;
        int speed_choice;
        int left;
        int right;
        int stops;
    };
    const Case cases[] = {
        {"scale 0.5, x8, uniform twice", 960, Speed::x8, Template::uniform, Template::uniform, 19},
        {"scale 0.83, x4, toothed and uniform", 1600, Speed::x4, Template::toothed,
         Template::uniform, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::DemoDriver driver(c.desktop);
        DemoScreen& demo = driver.demo();
        driver.choose(DemoControl::speed_box, c.speed_choice);
        start_with_templates(driver, c.left, c.right);
        ASSERT_LT(demo.scale, 1);
        ASSERT_GT(demo.speed, 1);
        const double hold = 0.25 / (demo.speed * demo.speed);
        int stops = 0;
        int frame = 0;
        for (; frame < 5000 && demo.active_summing; ++frame) {
            const double held_since = demo.time_check;
            const std::vector<double> before =
                demo.result_graph ? demo.result_graph->columns_height : std::vector<double>();
            driver.clock.advance(2);
            driver.frame();
            if (demo.time_check == held_since) continue;
            ++stops;
            const std::vector<double>& after = demo.result_graph->columns_height;
            int shown = 0;
            while (shown < static_cast<int>(after.size()) &&
                   after[static_cast<std::size_t>(shown)] ==
                       (before.empty() ? 0 : before[static_cast<std::size_t>(shown)])) {
                ++shown;
            }
            const Vec2 left = demo.left_graph.position;
            const Vec2 right = demo.right_graph.position;
            // Whole frames inside the hold: nothing moves, and the columns whose products the
            // stop added are drawn over each other.
            for (int f = 0; f < 3; ++f) {
                driver.clock.advance(hold / 4);
                driver.frame();
                ASSERT_EQ(demo.left_graph.position, left) << "sum " << shown;
                ASSERT_EQ(demo.right_graph.position, right) << "sum " << shown;
            }
            const int n = demo.left_graph.number_of_values;
            for (int i = 0; i < n; ++i) {
                const int r = shown - i;
                if (r < 0 || r >= n) continue;
                const auto li = static_cast<std::size_t>(i);
                const auto ri = static_cast<std::size_t>(r);
                if (demo.left_graph.columns_height[li] * demo.right_graph.columns_height[ri] == 0)
                    continue;
                const int left_x = demo.left_graph.column_rect(li).x;
                const int right_x =
                    demo.right_graph.column_rect(static_cast<std::size_t>(n - 1 - r)).x;
                EXPECT_LE(std::abs(left_x - right_x), 1)
                    << "sum " << shown << ", left column " << i << " at " << left_x
                    << ", right value " << r << " at " << right_x;
            }
        }
        ASSERT_FALSE(demo.active_summing) << "the pass has not ended after " << frame << " frames";
        EXPECT_EQ(stops, c.stops);
    }
}

TEST(SumPass, PauseHoldsEverythingAndAddsNothingTwice) {
    test::DemoDriver driver(960);
    DemoScreen& demo = driver.demo();
    start_with_templates(driver, Template::uniform, Template::uniform);
    ASSERT_TRUE(
        driver.frames_until([&] { return driver.added_pairs() >= 30; }, 5000, "30 added pairs"));

    driver.press_button(DemoControl::pause);
    EXPECT_TRUE(demo.pause);
    EXPECT_EQ(demo.buttons[DemoControl::pause].button_color, (Color{100, 200, 255}));
    const Vec2 left = demo.left_graph.position;
    const Vec2 right = demo.right_graph.position;
    const std::vector<double> sum = demo.result_graph->columns_height;
    const std::size_t added = driver.added_pairs();
    for (int i = 0; i < 300; ++i) {
        driver.clock.advance(2);
        driver.frame();
    }
    EXPECT_EQ(demo.left_graph.position, left);
    EXPECT_EQ(demo.right_graph.position, right);
    EXPECT_EQ(demo.result_graph->columns_height, sum);
    EXPECT_EQ(driver.added_pairs(), added);
    EXPECT_TRUE(demo.active_summing);

    driver.press_button(DemoControl::pause);
    EXPECT_FALSE(demo.pause);
    EXPECT_EQ(demo.buttons[DemoControl::pause].button_color, (Color{230, 230, 230}));
    EXPECT_TRUE(test::labelled(demo.buttons[DemoControl::pause], "Пауза"));
    driver.finish_pass();
    const std::vector<double> uniform(10, 0.1);
    const std::vector<double> exact = convolution(uniform, uniform);
    ASSERT_EQ(demo.result_graph->columns_height.size(), exact.size());
    for (std::size_t s = 0; s < exact.size(); ++s) {
        EXPECT_NEAR(demo.result_graph->columns_height[s], exact[s], 1e-15) << s;
    }
}

TEST(SumPass, ReloadInMidPassStopsItAndKeepsTheViewSettings) {
    test::DemoDriver driver(960);
    DemoScreen& demo = driver.demo();
    test::click(*driver.app, demo.input_boxes[DemoControl::left_count].rect.center());
    test::type_text("7", false);
    driver.frame();
    driver.press_checkbox();
    // The copy completes the right one too.
    driver.choose(DemoControl::left_templates, Template::uniform);
    ASSERT_TRUE(demo.active_summing);
    driver.choose(DemoControl::speed_box, Speed::x8);
    driver.press_button(DemoControl::formula);
    driver.press_checkbox_2();
    ASSERT_TRUE(
        driver.frames_until([&] { return driver.added_pairs() >= 10; }, 5000, "10 added pairs"));
    driver.press_button(DemoControl::pause);
    const double held_since = demo.time_check;

    driver.press_button(DemoControl::reload);
    EXPECT_FALSE(demo.active_summing);
    EXPECT_FALSE(demo.result_graph);
    EXPECT_TRUE(demo.resize);
    EXPECT_EQ(demo.step, 1);
    EXPECT_EQ(demo.limit, 20);
    EXPECT_EQ(demo.speed, 0.25);
    for (const OptionBox& box : demo.option_boxes) EXPECT_EQ(box.selected, 0);
    for (const Graph* g : {&demo.left_graph, &demo.right_graph}) {
        EXPECT_EQ(g->xticks, first_values(10));
        EXPECT_TRUE(g->active_filling);
        EXPECT_FALSE(g->reversed);
        EXPECT_EQ(g->columns_height, std::vector<double>(10, 0.0));
    }
    EXPECT_EQ(demo.right_graph.name, "2");
    EXPECT_EQ(demo.left_graph.position, (Vec2{150, 150} * demo.scale));
    EXPECT_EQ(demo.right_graph.position, (Vec2{1000, 150} * demo.scale));
    // Kept: pause with its button, formula, Gauss picture and box, duplicate box, typed text.
    EXPECT_TRUE(demo.pause);
    EXPECT_TRUE(demo.buttons[DemoControl::pause].active);
    EXPECT_EQ(demo.buttons[DemoControl::pause].button_color, (Color{100, 200, 255}));
    EXPECT_TRUE(demo.show_formula);
    EXPECT_TRUE(demo.show_norm && demo.checkbox_2.active);
    EXPECT_TRUE(demo.checkbox.active);
    EXPECT_EQ(demo.input_boxes[DemoControl::left_count].text, "7");
    EXPECT_EQ(demo.time_check, held_since);

    // Still paused: the next pass does not move.
    driver.choose(DemoControl::left_templates, Template::bernoulli);
    ASSERT_TRUE(demo.active_summing);
    for (int i = 0; i < 5; ++i) {
        driver.clock.advance(2);
        driver.frame();
    }
    ASSERT_TRUE(demo.result_graph);
    EXPECT_EQ(demo.left_graph.position, (Vec2{150, 150} * demo.scale));
}

// Reload after Next step starts again at step 1: the next session shows "Шаг: 1" and has all
// its steps.
TEST(SumPass, ReloadAfterNextStepStartsAgainAtStepOne) {
    test::DemoDriver driver;
    DemoScreen& demo = driver.demo();
    start_with_templates(driver, Template::bernoulli, Template::bernoulli);
    driver.frame();
    driver.finish_pass();
    driver.press_button(DemoControl::next_step);
    ASSERT_EQ(demo.step, 2);
    driver.press_button(DemoControl::reload);
    EXPECT_EQ(demo.step, 1);

    start_with_templates(driver, Template::uniform, Template::uniform);
    driver.frame();
    driver.finish_pass();
    driver.frame();
    auto text = [&](const std::string& t) {
        return platform::render_solid(demo.little_font, t, {0, 0, 0});
    };
    EXPECT_TRUE(test::shows(driver.app->screen, text("Шаг: 1"), driver.at({1600, 20})));
    EXPECT_TRUE(test::shows(driver.app->screen, text("Шагов доступно: 19"), driver.at({1600, 60})));
}

TEST(SumPass, NextStepMakesTheSumTheSecondDistribution) {
    test::DemoDriver driver;
    DemoScreen& demo = driver.demo();
    start_with_templates(driver, Template::bernoulli, Template::bernoulli);
    // Before any sum exists, Next step does nothing.
    driver.press_button(DemoControl::next_step);
    EXPECT_EQ(demo.step, 1);
    // Up to the last alignment: the sum is complete while the pass still runs.
    ASSERT_TRUE(driver.pass_frames_until([&] { return driver.added_pairs() >= 4; }, 5000,
                                         "the last alignment"));
    ASSERT_TRUE(demo.active_summing);
    EXPECT_EQ(demo.limit, 100);

    driver.press_button(DemoControl::next_step);
    EXPECT_EQ(demo.step, 2);
    EXPECT_FALSE(demo.result_graph);
    const Graph& right = demo.right_graph;
    const Graph& left = demo.left_graph;
    EXPECT_EQ(right.xticks, first_values(3));
    EXPECT_NEAR(right.columns_height[0], 0.81, 1e-15);
    EXPECT_NEAR(right.columns_height[1], 0.18, 1e-15);
    EXPECT_NEAR(right.columns_height[2], 0.01, 1e-15);
    EXPECT_EQ(right.name, "суммы");
    EXPECT_EQ(right.color, DemoScreen::RIGHT_COLOR);
    EXPECT_FALSE(right.reversed || right.active_filling);
    EXPECT_EQ(right.position, (Vec2{1000, 150}));
    EXPECT_EQ(right.height, 1);
    EXPECT_EQ(left.xticks, first_values(3));
    EXPECT_EQ(left.columns_height, (std::vector<double>{0.9, 0.1, 0}));
    EXPECT_EQ(left.name, "1");
    EXPECT_EQ(left.position, (Vec2{150, 150}));
    EXPECT_FALSE(left.active_filling);
    EXPECT_EQ(demo.limit, 100);
    EXPECT_FALSE(demo.resize);

    // The next pass is under way; it begins once the last alignment's hold has run out.
    EXPECT_TRUE(demo.active_summing);
    driver.clock.advance(2 - 1e-9);
    driver.frame();
    EXPECT_FALSE(demo.result_graph);
    driver.clock.advance(2e-9);
    driver.frame();
    ASSERT_TRUE(demo.result_graph);
    EXPECT_EQ(demo.result_graph->number_of_values, 4);  // the left value 2 has 0
}

TEST(SumPass, NextStepTakesASumOfAtLeastNinetyNineHundredths) {
    // The first stop adds the sum 1, the second the sum 0; Next step is pressed in between.
    struct Case {
        double first;
        bool accepted;
    };
    for (const Case& c : {Case{0.985, false}, Case{0.995, true}}) {
        SCOPED_TRACE(c.first);
        test::DemoDriver driver;
        DemoScreen& demo = driver.demo();
        driver.enter_count(DemoControl::left_count, "2");
        driver.enter_count(DemoControl::right_count, "2");
        demo.left_graph.columns_height = {1 - c.first, c.first};
        demo.right_graph.columns_height = {1, 0};
        demo.left_graph.active_filling = demo.right_graph.active_filling = false;
        driver.clock.advance(2);
        driver.frame();
        ASSERT_TRUE(demo.result_graph);
        ASSERT_TRUE(driver.pass_frames_until([&] { return driver.added_pairs() >= 1; }, 5000,
                                             "the first alignment"));
        ASSERT_EQ(total(demo.result_graph->columns_height), c.first);

        driver.press_button(DemoControl::next_step);
        EXPECT_EQ(demo.step, c.accepted ? 2 : 1);
        // Either way the hold of the first stop still runs: no pass moves or begins.
        EXPECT_EQ(demo.result_graph.has_value(), !c.accepted);
        EXPECT_TRUE(demo.active_summing);
        if (c.accepted) {
            EXPECT_EQ(demo.right_graph.columns_height, (std::vector<double>{0, c.first}));
            EXPECT_FALSE(demo.right_graph.reversed);
        } else {
            EXPECT_TRUE(demo.right_graph.reversed);
            EXPECT_EQ(demo.right_graph.columns_height, (std::vector<double>{1, 0}));
        }
    }
}

TEST(SumPass, AStopTakesTheDueDiagonalsAndAlignsTheLast) {
    struct Case {
        const char* what;
        std::vector<int> waiting;
        double separation;
        double width;
        double speed;
        std::size_t caught;
        double jump;
    };
    const Case cases[] = {
        {"not yet within the speed", {-1, 0}, 65.5, 65, 0.25, 0, 0},
        {"on the edge of the speed", {-1, 0}, 65.25, 65, 0.25, 1, 0.25},
        {"just past: back by less than the motion", {-1, 0}, 64.8, 65, 0.25, 1, -0.2},
        // A faster speed carried the gap far past; the jump to the left pushes the next
        // diagonal, within the speed before it, out again.
        {"late after a raise", {0, 1}, -5, 7, 3, 1, -5},
        // Columns narrower than the speed: each jump brings the next within the speed, but only
        // those due before any jump are taken.
        {"narrow columns", {0, 1, 2, 3, 4}, -0.6, 0.5, 1, 4, 0.9},
        // The waiting list holds only diagonals with a product.
        {"a diagonal without a product between", {-3, 0}, 30, 10, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Stop stop = due_diagonals(c.waiting, c.separation, c.width, c.speed);
        EXPECT_EQ(stop.caught, c.caught);
        EXPECT_NEAR(stop.jump, c.jump, 1e-12);
    }
}

// The stops of one pass, summed up for the sweep's table.
struct StopSummary {
    double misalignment = 0;        // of the sum a stop aligns, the largest, in pixels
    double worst_misalignment = 0;  // of any sum of a stop, the largest, in pixels
    double jump = 0;                // the largest, in pixels
    double jump_in_speeds = 0;
};

// What the stops of a pass must show, at every width, count and speed: every sum with a
// non-zero product added at exactly one stop, from the largest down; one sum a stop, and so
// one stop a sum, while the columns are wider than the separation's motion in a frame; the
// columns of the sum a stop aligns over each other within a pixel during its hold, and those of
// the sums due before it in the same stop (narrow columns) within three times the speed; and a jump
// of the left histogram within the speed where the design's rule (a gap within the speed)
// would have caught that sum on time, and within twice the speed anywhere.
StopSummary expect_stop_rules(const std::vector<test::DemoDriver::Alignment>& stops,
                              const std::map<int, double>& sums, double width, double top_speed) {
    StopSummary summary;
    std::map<int, int> added;
    int previous = sums.empty() ? 0 : sums.rbegin()->first + 1;
    for (std::size_t a = 0; a < stops.size(); ++a) {
        const test::DemoDriver::Alignment& stop = stops[a];
        SCOPED_TRACE("stop " + std::to_string(a));
        if (stop.sums.empty()) {
            ADD_FAILURE() << "a stop that adds nothing";
            continue;
        }
        for (int s : stop.sums) ++added[s];
        EXPECT_LT(stop.sums.back(), previous) << "the sum fills from its right end";
        previous = stop.sums.front();
        const double jump = std::abs(stop.jump);
        EXPECT_LE(stop.misalignment, 1) << "sum " << stop.sums.front();
        EXPECT_LE(stop.worst_misalignment, 3 * stop.speed + 1e-9) << "sum " << stop.sums.back();
        EXPECT_LE(jump, 2 * stop.speed + 1e-9) << "sum " << stop.sums.front();
        if (std::abs(stop.gap) <= stop.speed) {
            EXPECT_LE(jump, stop.speed + 1e-9)
                << "sum " << stop.sums.front() << " at a gap of " << stop.gap;
        }
        summary.misalignment = std::max(summary.misalignment, stop.misalignment);
        summary.worst_misalignment = std::max(summary.worst_misalignment, stop.worst_misalignment);
        summary.jump = std::max(summary.jump, jump);
        summary.jump_in_speeds = std::max(summary.jump_in_speeds, jump / stop.speed);
    }
    for (const auto& [s, p] : sums) EXPECT_EQ(added[s], 1) << "sum " << s;
    EXPECT_EQ(added.size(), sums.size()) << "sums without a product were added";
    if (width > 2 * top_speed) {
        EXPECT_EQ(stops.size(), sums.size()) << "one stop a sum";
    }
    return summary;
}

std::string fixed(double x, int digits) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", digits, x);
    return text;
}

// One line of the sweep's table, kept with the test's results (--gtest_output=xml).
void record(const std::string& key, std::size_t stops, std::size_t sums,
            const StopSummary& summary) {
    ::testing::Test::RecordProperty(
        key, std::to_string(stops) + " stops for " + std::to_string(sums) + " sums; " +
                 fixed(summary.misalignment, 3) + " px apart at most (" +
                 fixed(summary.worst_misalignment, 3) + " for a sum due earlier); jump " +
                 fixed(summary.jump, 3) + " px, " + fixed(summary.jump_in_speeds, 2) +
                 " speeds at most");
}

TEST(SumPass, StepsUpToTheLimit) {
    struct Case {
        int desktop;
        int speed_choice;
    };
    // Ten values: 20 steps, the columns narrowing to 181 a histogram while the speed falls.
    for (const Case& c : {Case{960, Speed::x8}, Case{1920, Speed::x4}}) {
        SCOPED_TRACE(std::to_string(c.desktop) + " px, speed choice " +
                     std::to_string(c.speed_choice));
        test::DemoDriver driver(c.desktop);
        DemoScreen& demo = driver.demo();
        driver.choose(DemoControl::speed_box, c.speed_choice);
        start_with_templates(driver, Template::uniform, Template::uniform);
        StopSummary worst;
        std::size_t stops = 0;
        std::size_t sums = 0;
        for (int step = 1; step <= 20; ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            const std::map<int, double> exact = demo.build_distribution();
            const double width = demo.left_graph.size.x / demo.left_graph.number_of_values;
            const auto alignments = driver.finish_pass();
            const StopSummary summary = expect_stop_rules(alignments, exact, width, demo.speed);
            worst.misalignment = std::max(worst.misalignment, summary.misalignment);
            worst.worst_misalignment =
                std::max(worst.worst_misalignment, summary.worst_misalignment);
            worst.jump = std::max(worst.jump, summary.jump);
            worst.jump_in_speeds = std::max(worst.jump_in_speeds, summary.jump_in_speeds);
            stops += alignments.size();
            sums += exact.size();
            ASSERT_TRUE(demo.result_graph);
            EXPECT_NEAR(total(demo.result_graph->columns_height), 1, 1e-12);
            EXPECT_EQ(demo.result_graph->number_of_values, 9 * step + 10);
            driver.press_button(DemoControl::next_step);
        }
        record("steps_1_to_20_at_" + std::to_string(c.desktop) + "_x" +
                   std::to_string(1 << (c.speed_choice - 1)),
               stops, sums, worst);
        // Step 20 of 20: the last press did nothing.
        EXPECT_EQ(demo.step, 20);
        EXPECT_TRUE(demo.result_graph);
        EXPECT_EQ(demo.right_graph.number_of_values, 181);
        driver.frame();
        auto text = [&](const std::string& t) {
            return platform::render_solid(demo.little_font, t, {0, 0, 0});
        };
        EXPECT_TRUE(test::shows(driver.app->screen, text("Шаг: 20"), driver.at({1600, 20})));
        EXPECT_TRUE(
            test::shows(driver.app->screen, text("Шагов доступно: 0"), driver.at({1600, 60})));
    }
}

// Heights with zeros among them, adding up to 1 up to rounding.
std::vector<double> uneven(int n, int seed) {
    std::vector<double> heights(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const int w = (i * 7919 + seed * 104729) % 97;
        heights[static_cast<std::size_t>(i)] = (i % 5 == 3 && n > 4) ? 0 : 1 + w;
    }
    const double sum = total(heights);
    for (double& h : heights) h /= sum;
    return heights;
}

// For every speed, and a speed raised in mid-pass, the finished sum is the exact convolution
// and every stop keeps the stop rules, however narrow the columns.
const int raised = -1;                        // "x1", and "x8" from about halfway on
using SweepCase = std::tuple<int, int, int>;  // count, desktop width, speed choice
class ExactSum : public ::testing::TestWithParam<SweepCase> {};

TEST_P(ExactSum, AtEverySpeed) {
    const auto [count, desktop, choice] = GetParam();
    const std::vector<double> a = uneven(count, 1);
    const std::vector<double> b = uneven(count, 2);
    const std::vector<double> exact = convolution(a, b);
    test::DemoDriver driver(desktop);
    DemoScreen& demo = driver.demo();
    driver.enter_count(DemoControl::left_count, std::to_string(count));
    driver.enter_count(DemoControl::right_count, std::to_string(count));
    demo.left_graph.columns_height = a;
    demo.right_graph.columns_height = b;
    demo.left_graph.active_filling = demo.right_graph.active_filling = false;
    demo.option_boxes[DemoControl::speed_box].selected = choice == raised ? Speed::x1 : choice;
    driver.clock.advance(2);
    driver.frame();
    ASSERT_TRUE(demo.result_graph);
    const std::map<int, double> sums = demo.build_distribution();
    const double width = demo.left_graph.size.x / count;

    // About halfway, the separation of the two histograms has shrunk to 0.
    const double halfway = 850 * demo.scale;
    double top_speed = demo.speed;
    const auto stops = driver.finish_pass([&] {
        if (choice == raised &&
            demo.right_graph.position.x - demo.left_graph.position.x < halfway - 300 * demo.scale) {
            demo.speed = speed_for(Speed::x8, demo.step, demo.limit);
        }
        top_speed = std::max(top_speed, demo.speed);
    });
    ASSERT_FALSE(demo.active_summing);
    const std::vector<double>& sum = demo.result_graph->columns_height;
    ASSERT_EQ(sum.size(), exact.size());
    for (std::size_t s = 0; s < exact.size(); ++s) {
        ASSERT_NEAR(sum[s], exact[s], 1e-12) << "sum " << s;
    }
    EXPECT_NEAR(total(sum), 1, 1e-12);
    const StopSummary summary = expect_stop_rules(stops, sums, width, top_speed);
    record("stops", stops.size(), sums.size(), summary);

    // Next step acts: by its button while steps remain, by itself at the limit of 1.
    if (demo.step < demo.limit) {
        driver.press_button(DemoControl::next_step);
    } else {
        demo.start_new_lap();
    }
    EXPECT_EQ(demo.step, 2);
    EXPECT_EQ(demo.right_graph.number_of_values, static_cast<int>(exact.size()));
}

std::string case_name(const ::testing::TestParamInfo<SweepCase>& param) {
    const auto [count, desktop, choice] = param.param;
    const char* const speeds[] = {"caption", "x1", "x2", "x4", "x8"};
    return std::to_string(count) + "_values_at_" + std::to_string(desktop) + "_" +
           (choice == raised ? "x1_raised_to_x8" : speeds[static_cast<std::size_t>(choice)]);
}

INSTANTIATE_TEST_SUITE_P(CountsScalesAndSpeeds, ExactSum,
                         ::testing::Combine(::testing::Values(2, 10, 37, 100, 133, 250, 399),
                                            ::testing::Values(640, 800, 960, 1600, 1920),
                                            ::testing::Values(Speed::caption, Speed::x1, Speed::x2,
                                                              Speed::x4, Speed::x8, raised)),
                         case_name);

}  // namespace
