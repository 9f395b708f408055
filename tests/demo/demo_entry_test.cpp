#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo/demo_math.h"
#include "demo/demo_screen.h"
#include "support/demo_driver.h"
#include "support/platform_probe.h"
#include "support/test_app.h"

namespace {

using platform::Color;
using platform::Vec2;

const Color green{0, 250, 0, 10};
const Color red{250, 0, 0, 10};

// Whether `graph` is a histogram of its side as the screen makes them, with these values.
void expect_side_graph(const DemoScreen& demo, const Graph& graph, bool right,
                       const std::vector<int>& values) {
    const double s = demo.scale;
    EXPECT_EQ(graph.xticks, values);
    EXPECT_EQ(graph.number_of_values, static_cast<int>(values.size()));
    EXPECT_EQ(graph.columns_x.size(), values.size());
    EXPECT_EQ(graph.position, (right ? Vec2{1000, 150} : Vec2{150, 150}) * s);
    EXPECT_EQ(graph.size, (Vec2{650, 300} * s));
    EXPECT_EQ(graph.name, right ? "2" : "1");
    EXPECT_EQ(graph.color, right ? red : green);
    EXPECT_EQ(graph.xticks_color, right ? (Color{150, 0, 0}) : (Color{0, 150, 0}));
    EXPECT_EQ(graph.height, 1);
}

TEST(DemoEntry, ACountMakesAnEmptyHistogram) {
    struct Case {
        const char* what;
        bool ticked;
        DemoControl::EntryName box;
        const char* text;
        int left;
        int right;
    };
    const Case cases[] = {
        {"5 on the left", false, DemoControl::left_count, "5", 5, 10},
        {"5 on the left, duplicated", true, DemoControl::left_count, "5", 5, 5},
        {"3 on the right", false, DemoControl::right_count, "3", 10, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::DemoDriver driver;
        DemoScreen& demo = driver.demo();
        if (c.ticked) driver.press_checkbox();
        driver.enter_count(c.box, c.text);

        expect_side_graph(demo, demo.left_graph, false, first_values(c.left));
        expect_side_graph(demo, demo.right_graph, true, first_values(c.right));
        for (const Graph* g : {&demo.left_graph, &demo.right_graph}) {
            EXPECT_TRUE(g->active_filling);
            EXPECT_EQ(g->columns_height, std::vector<double>(g->xticks.size(), 0.0));
        }
        EXPECT_EQ(demo.input_boxes[c.box].text, "");
        EXPECT_FALSE(demo.active_summing);
    }
}

TEST(DemoEntry, OnlyWholeCountsFrom1To399AreAccepted) {
    test::DemoDriver driver;
    DemoScreen& demo = driver.demo();
    driver.press_column(demo.left_graph, 3, 0.4);
    driver.press_column(demo.right_graph, 1, 0.2);
    const std::vector<double> left = demo.left_graph.columns_height;
    const std::vector<double> right = demo.right_graph.columns_height;
    ASSERT_GT(left[3], 0);
    ASSERT_GT(right[1], 0);

    const std::string refused[] = {
        "", "0", "-5", "abc", "1.5", "+7", "400", "99999999999999999999", "١٢", "1 2", "0x10"};
    for (const std::string& text : refused) {
        for (const auto box : {DemoControl::left_count, DemoControl::right_count}) {
            driver.enter_count(box, text);
            EXPECT_EQ(demo.input_boxes[box].text, "") << text;
        }
        EXPECT_EQ(demo.left_graph.columns_height, left) << text;
        EXPECT_EQ(demo.right_graph.columns_height, right) << text;
        EXPECT_TRUE(demo.left_graph.active_filling && demo.right_graph.active_filling);
    }

    // A very long text, put into the box as its owner could, then confirmed.
    InputBox& box = demo.input_boxes[DemoControl::left_count];
    box.text = std::string(10000, '1');
    driver.enter_count(DemoControl::left_count, "");
    EXPECT_EQ(box.text, "");
    EXPECT_EQ(demo.left_graph.columns_height, left);

    const struct {
        const char* text;
        int count;
    } accepted[] = {{"1", 1}, {"399", 399}, {" 7 ", 7}, {"007", 7}};
    for (const auto& c : accepted) {
        driver.enter_count(DemoControl::left_count, c.text);
        EXPECT_EQ(demo.left_graph.number_of_values, c.count) << c.text;
        EXPECT_EQ(demo.right_graph.columns_height, right) << c.text;
    }
}

// A height typed for a column reads as the double of the decimal or the fraction written: a
// comma as a point, a fraction as one double divided by the other.
TEST(DemoEntry, TypedHeightsReadAsDecimalsOrFractions) {
    const struct {
        const char* text;
        double height;
    } read[] = {{"0.25", 0.25}, {".5", 0.5},        {"0,25", 0.25}, {"1", 1},
                {"1.", 1},      {" 1/6 ", 1.0 / 6}, {"1/2", 0.5},   {"2/3", 2.0 / 3},
                {"0.1", 0.1},   {"007,5", 7.5},     {"3/4", 0.75},  {"0", 0}};
    for (const auto& c : read) {
        ASSERT_TRUE(parse_height(c.text).has_value()) << c.text;
        EXPECT_EQ(*parse_height(c.text), c.height) << c.text;
    }
    const char* refused[] = {"",     ".",     ",",     "/",     "1/0",   "1/",   "/6",
                             "1//2", "1/2/3", "1.2.3", "0,2,5", "0.5/2", "1e-3", "-0.5",
                             "+0.5", "0x1",   "1 /2",  "½",     "0.2.",  ". 5"};
    for (const char* text : refused) EXPECT_FALSE(parse_height(text).has_value()) << text;

    // Up and Down: by the step, a decimal's rounding dropped, never below 0.
    const struct {
        double from, by;
        bool up;
        double to;
    } steps[] = {{0.1, 0.01, true, 0.11},
                 {0.29, 0.01, true, 0.3},
                 {0.3, 0.1, false, 0.2},
                 {0.05, 0.1, false, 0},
                 {0, 0.01, false, 0},
                 {0.7, 0.1, true, 0.8},
                 {1.0 / 6, 0.01, true, 1.0 / 6 + 0.01}};
    for (const auto& c : steps) {
        EXPECT_EQ(stepped_height(c.from, c.by, c.up), c.to)
            << c.from << (c.up ? " + " : " - ") << c.by;
    }
    double h = 0;
    for (int i = 0; i < 100; ++i) h = stepped_height(h, 0.01, true);
    EXPECT_EQ(h, 1) << "a hundred hundredths";
}

TEST(DemoEntry, TemplatesGiveTheirExactHeights) {
    const double seventh = 1.0 / 7;
    struct Case {
        int choice;
        std::vector<int> values;
        std::vector<double> heights;
    };
    const Case cases[] = {
        // Uniform keeps the histogram's own values: here seven, from a count.
        {Template::uniform, first_values(7), std::vector<double>(7, seventh)},
        {Template::bernoulli, {0, 1}, {0.9, 0.1}},
        {Template::striped, first_values(10), {0.25, 0, 0, 0.25, 0, 0, 0.25, 0, 0, 0.25}},
        {Template::toothed, {0, 1, 2, 3}, {0.47, 0.03, 0.03, 0.47}},
    };
    for (const Case& c : cases) {
        for (const bool right : {false, true}) {
            SCOPED_TRACE("choice " + std::to_string(c.choice) + (right ? " right" : " left"));
            test::DemoDriver driver(1600);
            DemoScreen& demo = driver.demo();
            const auto box = right ? DemoControl::right_templates : DemoControl::left_templates;
            driver.enter_count(right ? DemoControl::right_count : DemoControl::left_count, "7");
            driver.choose(box, c.choice);

            const Graph& graph = right ? demo.right_graph : demo.left_graph;
            const Graph& other = right ? demo.left_graph : demo.right_graph;
            expect_side_graph(demo, graph, right, c.values);
            EXPECT_EQ(graph.columns_height, c.heights);
            EXPECT_FALSE(graph.active_filling);
            EXPECT_TRUE(other.active_filling);
            EXPECT_EQ(demo.option_boxes[box].selected, c.choice);
            EXPECT_FALSE(demo.active_summing);
        }
    }
}

TEST(DemoEntry, TemplatesOnBothSidesStartThePassInTheFrameOfTheSecond) {
    test::DemoDriver driver(1600);
    DemoScreen& demo = driver.demo();
    driver.choose(DemoControl::left_templates, Template::uniform);
    EXPECT_FALSE(demo.active_summing);
    const OptionBox& right_box = demo.option_boxes[DemoControl::right_templates];
    driver.press(right_box.rect.center());
    EXPECT_FALSE(demo.active_summing);
    driver.press(right_box.option_rect(1).center());
    EXPECT_TRUE(demo.active_summing);
    // The pass step of the same frame has already given both ten values; the pass itself
    // waits for the hold since the screen was made.
    EXPECT_EQ(demo.right_graph.columns_height,
              (std::vector<double>{0.9, 0.1, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(demo.resize);
    EXPECT_FALSE(demo.result_graph);
}

TEST(DemoEntry, TickingCopiesTheLeftHistogram) {
    struct Case {
        const char* what;
        int left_count;             // 0: ten values as made
        int left_template;          // the caption: none
        bool complete;              // the copy leaves entry mode and the pass begins
        std::vector<double> right;  // the right histogram's heights after the tick
    };
    const Case cases[] = {
        {"four values against ten", 4, Template::caption, false, {0.5, 0, 0, 0.25}},
        {"a complete left histogram", 0, Template::toothed, true, {0.47, 0.03, 0.03, 0.47}},
        {"bernoulli", 0, Template::bernoulli, true, {0.9, 0.1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::DemoDriver driver;
        DemoScreen& demo = driver.demo();
        if (c.left_count > 0) {
            driver.enter_count(DemoControl::left_count, std::to_string(c.left_count));
            driver.press_column(demo.left_graph, 0, 0.5);
            driver.press_column(demo.left_graph, 3, 0.25);
        }
        if (c.left_template != Template::caption)
            driver.choose(DemoControl::left_templates, c.left_template);
        ASSERT_EQ(demo.right_graph.number_of_values, 10);

        driver.press_checkbox();
        EXPECT_TRUE(demo.checkbox.active);
        expect_side_graph(demo, demo.right_graph, true, demo.left_graph.xticks);
        EXPECT_EQ(demo.right_graph.columns_height, c.right);
        EXPECT_EQ(demo.right_graph.active_filling, !c.complete);
        EXPECT_EQ(demo.active_summing, c.complete);
    }
}

TEST(DemoEntry, WhileTickedTheRightFollowsTheLeftEveryFrame) {
    test::DemoDriver driver;
    DemoScreen& demo = driver.demo();
    driver.press_checkbox();
    EXPECT_TRUE(test::labelled(demo.checkbox, "✓"));

    driver.press_column(demo.left_graph, 2, 0.5);
    EXPECT_EQ(demo.right_graph.columns_height, demo.left_graph.columns_height);
    // A press on the right has no lasting effect: the copy of the same frame replaces it.
    driver.press_column(demo.right_graph, 7, 0.3);
    EXPECT_EQ(demo.right_graph.columns_height, demo.left_graph.columns_height);
    // A count for the left gives the right the same count.
    driver.enter_count(DemoControl::left_count, "6");
    EXPECT_EQ(demo.right_graph.number_of_values, 6);
    // "Зубчатое" on the left: at the end of the same frame the right holds it too, and the
    // pass begins.
    driver.choose(DemoControl::left_templates, Template::toothed);
    EXPECT_EQ(demo.right_graph.columns_height, (std::vector<double>{0.47, 0.03, 0.03, 0.47}));
    EXPECT_FALSE(demo.right_graph.active_filling);
    EXPECT_TRUE(demo.active_summing);
}

TEST(DemoEntry, UntickingKeepsTheCopy) {
    test::DemoDriver driver;
    DemoScreen& demo = driver.demo();
    driver.press_checkbox();
    driver.press_column(demo.left_graph, 2, 0.5);
    const std::vector<double> copy = demo.right_graph.columns_height;
    driver.press_checkbox();
    EXPECT_FALSE(demo.checkbox.active);
    EXPECT_EQ(demo.right_graph.columns_height, copy);
    driver.press_column(demo.left_graph, 4, 0.2);
    EXPECT_EQ(demo.right_graph.columns_height, copy);
    EXPECT_NE(demo.left_graph.columns_height, copy);
}

TEST(DemoEntry, TheCopyIsCompleteFromNineHundredNinetyNineThousandths) {
    // With the box ticked, the left histogram nearly full; then a press completes it.
    struct Case {
        double second;  // the height of column 1; column 0 holds 0.5
        bool copy_complete;
    };
    const Case cases[] = {
        {0.495, false},          // 0.995: the copy still follows, and gets the completing press
        {0.4995, true},          // 0.9995: the copy is complete and keeps what it holds
        {0.499755859375, true},  // 0.999755859375, exactly
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(0.5 + c.second);
        test::DemoDriver driver;
        DemoScreen& demo = driver.demo();
        driver.press_checkbox();
        demo.left_graph.columns_height = {0.5, c.second, 0, 0, 0, 0, 0, 0, 0, 0};
        driver.frame();
        const std::vector<double> copy = demo.right_graph.columns_height;
        ASSERT_EQ(copy, demo.left_graph.columns_height);
        ASSERT_TRUE(demo.left_graph.active_filling);
        EXPECT_EQ(demo.right_graph.active_filling, !c.copy_complete);
        EXPECT_FALSE(demo.active_summing);

        driver.press_column(demo.left_graph, 6, 0.9);  // takes the rest
        ASSERT_FALSE(demo.left_graph.active_filling);
        EXPECT_EQ(demo.left_graph.columns_height[6], 1 - (0.5 + c.second));
        EXPECT_EQ(demo.right_graph.columns_height,
                  c.copy_complete ? copy : demo.left_graph.columns_height);
        EXPECT_FALSE(demo.right_graph.active_filling);
        EXPECT_TRUE(demo.active_summing);
    }
}

TEST(DemoEntry, ARightTemplateIsAppliedAgainAfterEveryCopy) {
    const std::vector<double> striped{0.25, 0, 0, 0.25, 0, 0, 0.25, 0, 0, 0.25};
    test::DemoDriver driver;
    DemoScreen& demo = driver.demo();
    driver.press_checkbox();
    driver.choose(DemoControl::right_templates, Template::striped);
    EXPECT_EQ(demo.right_graph.columns_height, striped);

    for (int column : {0, 4, 8}) {
        driver.press_column(demo.left_graph, column, 0.2);
        EXPECT_EQ(demo.right_graph.columns_height, striped) << column;
        EXPECT_FALSE(demo.right_graph.active_filling);
        EXPECT_FALSE(demo.active_summing);
    }
    // Completing the left: the right is not in entry mode, no copy is made, and the pass
    // begins with the template as the second distribution.
    driver.press_column(demo.left_graph, 5, 0.9);
    ASSERT_FALSE(demo.left_graph.active_filling);
    EXPECT_EQ(demo.right_graph.columns_height, striped);
    EXPECT_TRUE(demo.active_summing);
}

// Not as designed, where the press served both: the open list covers the box.
TEST(DemoEntry, AnOpenTemplateRowOverTheCheckBoxTakesThePressAlone) {
    test::DemoDriver driver;
    DemoScreen& demo = driver.demo();
    const OptionBox& right_box = demo.option_boxes[DemoControl::right_templates];
    driver.press(right_box.rect.center());
    ASSERT_TRUE(right_box.draw_menu);
    // Inside the first row and the check box's square alike.
    const platform::Point overlap{1490, 700};
    ASSERT_TRUE(right_box.option_rect(0).contains(overlap));
    ASSERT_TRUE(demo.checkbox.rect.contains(overlap));

    driver.press(overlap);
    EXPECT_FALSE(demo.checkbox.active);
    EXPECT_EQ(right_box.selected, Template::uniform);
    EXPECT_EQ(demo.right_graph.columns_height, std::vector<double>(10, 0.1));
    EXPECT_FALSE(demo.right_graph.active_filling);
}

TEST(DemoEntry, WhileAPassRunsTheCheckBoxUnticksButDoesNotTick) {
    for (const bool ticked : {false, true}) {
        SCOPED_TRACE(ticked ? "ticked before the pass" : "not ticked");
        test::DemoDriver driver;
        DemoScreen& demo = driver.demo();
        driver.enter_count(DemoControl::left_count, "4");
        if (ticked) driver.press_checkbox();
        // With the box ticked, the copy completes the right one too.
        driver.choose(DemoControl::left_templates, Template::uniform);
        if (!ticked) driver.choose(DemoControl::right_templates, Template::bernoulli);
        ASSERT_TRUE(demo.active_summing);
        ASSERT_TRUE(driver.frames_until([&] { return driver.added_pairs() > 0; }, 5000,
                                        "the first alignment"));
        const std::vector<double> right = demo.right_graph.columns_height;
        const std::vector<double> sum = demo.result_graph->columns_height;

        // A tick is ignored: its copy would change the histogram the pass sized its sum for.
        // An untick acts as always.
        driver.press_checkbox();
        EXPECT_FALSE(demo.checkbox.active);
        EXPECT_TRUE(test::labelled(demo.checkbox, "✖"));
        EXPECT_EQ(demo.right_graph.columns_height, right);
        EXPECT_EQ(demo.result_graph->columns_height, sum);
        EXPECT_TRUE(demo.active_summing);

        // After Reload the right histogram is entered on its own.
        driver.press_button(DemoControl::reload);
        driver.press_column(demo.left_graph, 2, 0.5);
        EXPECT_EQ(demo.right_graph.columns_height, std::vector<double>(10, 0.0));
        EXPECT_FALSE(demo.checkbox.active);
    }
}

// From the moment a pass is requested until its sum is made (the hold since the screen was made
// has not run out), a tick still copies: the pass then takes the copy as the second
// distribution.
TEST(DemoEntry, ATickBeforeThePassHasItsSumCopies) {
    test::DemoDriver driver;
    DemoScreen& demo = driver.demo();
    driver.choose(DemoControl::left_templates, Template::uniform);
    driver.choose(DemoControl::right_templates, Template::bernoulli);
    ASSERT_TRUE(demo.active_summing);
    ASSERT_FALSE(demo.result_graph);
    driver.press_checkbox();
    EXPECT_TRUE(demo.checkbox.active);
    EXPECT_EQ(demo.right_graph.columns_height, std::vector<double>(10, 0.1));
    EXPECT_TRUE(demo.active_summing);
    driver.clock.advance(3);
    driver.frame();
    driver.finish_pass();
    ASSERT_TRUE(demo.result_graph);
    EXPECT_EQ(demo.result_graph->number_of_values, 19);
    EXPECT_NEAR(demo.result_graph->columns_height[9], 0.1, 1e-12);
}

}  // namespace
