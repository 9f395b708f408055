/*
 * Tests what the language button does on the demonstration screen, through a DemoDriver that
 * builds the app at a given desktop width and language. The table test counts presses from the
 * language the screen was made in and checks where the template boxes, entry boxes and check box
 * land, and how the templates and captions are spelt. The second test sets up a working screen,
 * switches once, and checks what is reset and what is kept. The third switches three times in the
 * middle of a summing pass, then checks that the pass ends on the exact convolution.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app.h"
#include "demo/demo_math.h"
#include "demo/demo_screen.h"
#include "platform/text.h"
#include "screens/authors_screen.h"
#include "support/demo_driver.h"
#include "support/platform_probe.h"
#include "support/test_app.h"

namespace {

using platform::Color;
using platform::Rect;

// Multiplies each design value by the screen scale and passes the products to
// platform::truncated_rect, so expected rects are rounded the way the screen's own are; with s =
// 0.5, x = 500 becomes 250.
Rect design_rect(double x, double y, double w, double h, double s) {
    return platform::truncated_rect(x * s, y * s, w * s, h * s);
}

// Where the switch puts the controls, and how the last template is spelt, by the language of
// the screen's making and the number of switches since.
TEST(DemoLanguage, ControlsStandWhereTheLanguageAndTheirMakingPutThem) {
    // made_russian is the language the driver builds the screen in, switches is how many language
    // presses follow, and russian is the language expected after them; the x arrays give the
    // design x of the left and right boxes.
    struct Case {
        const char* what;
        bool made_russian;
        int switches;
        bool russian;
        double templates_x[2];
        const char* toothed;
        double inputs_x[2];
        double checkbox_x;
    };
    // Two switches restore the made-in-Russian positions, but a screen made in English and
    // switched twice keeps its English entry boxes while its template boxes move from 500/1350 to
    // 400/1250 and the fifth template becomes "Toothed".
    const Case cases[] = {
        {"made in Russian", true, 0, true, {500, 1350}, "\"Зубчатое\"", {700, 1550}, 1460},
        {"switched to English", true, 1, false, {400, 1250}, "\"Toothed\"", {600, 1450}, 1330},
        {"switched back", true, 2, true, {500, 1350}, "\"Зубчатое\"", {700, 1550}, 1460},
        {"made in English", false, 0, false, {500, 1350}, "\"toothed\"", {600, 1450}, 1330},
        {"made in English, switched twice",
         false,
         2,
         false,
         {400, 1250},
         "\"Toothed\"",
         {600, 1450},
         1330},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::DemoDriver driver(1600, c.made_russian);
        DemoScreen& demo = driver.demo();
        // Each press flips app->russian, and the assert checks that parity before any position is
        // compared.
        for (int i = 0; i < c.switches; ++i) driver.press_button(DemoControl::language);
        ASSERT_EQ(driver.app->russian, c.russian);
        // Expected rects are built from the screen's own scale, so the table stays in design
        // units.
        const double s = demo.scale;

        for (int i : {0, 1}) {
            // Indices 0 and 1 pair the left and right template boxes with the left and right entry
            // boxes.
            const OptionBox& box = demo.option_boxes[static_cast<std::size_t>(i)];
            EXPECT_EQ(box.rect, design_rect(c.templates_x[i], 600, 200, 60, s));
            EXPECT_EQ(box.option_list.at(4), c.toothed);
            EXPECT_EQ(box.option_list.at(0), c.russian ? "Шаблоны" : "Templates");
            const InputBox& input = demo.input_boxes[static_cast<std::size_t>(i)];
            EXPECT_EQ(input.rect, design_rect(c.inputs_x[i], 515, 140, 50, s));
        }
        // The speed box and the second check box keep one place in both languages.
        EXPECT_EQ(demo.option_boxes[DemoControl::speed_box].rect,
                  design_rect(1600, 800, 250, 70, s));
        EXPECT_EQ(demo.option_boxes[DemoControl::speed_box].option_list.at(0),
                  c.russian ? "Скорость" : "Speed");
        EXPECT_EQ(demo.checkbox.rect, design_rect(c.checkbox_x, 685, 60, 60, s));
        EXPECT_EQ(demo.checkbox_2.rect, design_rect(1100, 620, 60, 60, s));
        EXPECT_TRUE(test::labelled(demo.buttons[DemoControl::back], c.russian ? "Назад" : "Back"));
        EXPECT_TRUE(test::labelled(demo.buttons[DemoControl::next_step],
                                   c.russian ? "Следующий шаг" : "Next step"));
        // Captions are compared by the width of their little_font rendering, which differs between
        // the Russian and English texts.
        const auto caption = [&](const char* ru, const char* en) {
            return platform::render_solid(demo.little_font, c.russian ? ru : en, {0, 0, 0});
        };
        EXPECT_EQ(demo.distr_text.width(),
                  caption("Типовые распределения:", "Typical distributions:").width());
        EXPECT_EQ(
            demo.checkbox_text.width(),
            caption("Дублировать 1-е распределение:", "Duplicate 1-st distribution:").width());
        EXPECT_EQ(demo.checkbox2_text.width(),
                  caption("Показать распределение Гаусса:", "Show Gauss distribution:").width());
        // The histograms being entered keep their names.
        EXPECT_EQ(demo.left_graph.name, "1");
        EXPECT_EQ(demo.right_graph.name, "2");
        // Both histograms are still in entry mode after any number of switches.
        EXPECT_TRUE(demo.left_graph.active_filling && demo.right_graph.active_filling);
    }
}

TEST(DemoLanguage, SwitchStartsTheControlsAfreshAndKeepsTheWork) {
    test::DemoDriver driver(1600);
    DemoScreen& demo = driver.demo();
    // A click focuses the right entry box, the typed "12" arrives as text, and the frame takes it
    // in.
    test::click(*driver.app, demo.input_boxes[DemoControl::right_count].rect.center());
    test::type_text("12", false);
    driver.frame();
    // The duplicate box makes the right histogram follow the left, so the column pressed next
    // lands in both; the assert below checks this.
    driver.press_checkbox();
    driver.press_column(demo.left_graph, 1, 0.3);
    driver.choose(DemoControl::speed_box, Speed::x8);
    driver.press_button(DemoControl::pause);
    driver.press_button(DemoControl::formula);
    driver.press_checkbox_2();
    const std::vector<double> copy = demo.right_graph.columns_height;
    ASSERT_EQ(copy, demo.left_graph.columns_height);

    // The credits screen's address is kept to show that the switch does not rebuild other screens.
    const AuthorsScreen* credits = driver.app->authors_screen.get();
    driver.press_button(DemoControl::language);
    EXPECT_FALSE(driver.app->russian);
    // Nothing but its own controls is made anew.
    EXPECT_EQ(driver.app->demo_screen.get(), &demo);
    EXPECT_EQ(driver.app->authors_screen.get(), credits);
    // The switch empties and deactivates every entry box and unticks the duplicate box.
    for (const InputBox& box : demo.input_boxes) {
        EXPECT_EQ(box.text, "");
        EXPECT_FALSE(box.active);
    }
    EXPECT_FALSE(demo.checkbox.active);
    EXPECT_TRUE(test::labelled(demo.checkbox, "✖"));
    // Every option box goes back to its caption, entry 0, and the speed reads 0.25, the value
    // SpeedRule gives for the caption at step 1.
    for (const OptionBox& box : demo.option_boxes) EXPECT_EQ(box.selected, 0);
    EXPECT_EQ(demo.speed, 0.25);
    EXPECT_TRUE(demo.show_formula);
    EXPECT_TRUE(demo.show_norm && demo.checkbox_2.active);
    EXPECT_TRUE(test::labelled(demo.checkbox_2, "✓"));
    // Still paused behind a released button: the next press keeps it paused, the one after
    // lets it go.
    EXPECT_TRUE(demo.pause);
    // The pause flag survives, but its button is drawn released in grey.
    EXPECT_FALSE(demo.buttons[DemoControl::pause].active);
    EXPECT_EQ(demo.buttons[DemoControl::pause].button_color, (Color{240, 240, 240}));
    // The first press after the switch keeps pause on and lights the button blue, now labelled in
    // English.
    driver.press_button(DemoControl::pause);
    EXPECT_TRUE(demo.pause);
    EXPECT_EQ(demo.buttons[DemoControl::pause].button_color, (Color{100, 200, 255}));
    EXPECT_TRUE(test::labelled(demo.buttons[DemoControl::pause], "Pause"));
    driver.press_button(DemoControl::pause);
    EXPECT_FALSE(demo.pause);
    EXPECT_EQ(demo.buttons[DemoControl::pause].button_color, (Color{230, 230, 230}));

    // The right histogram keeps its copy and no longer follows the left one.
    EXPECT_EQ(demo.right_graph.columns_height, copy);
    // With the duplicate box off, a change to the left histogram leaves the right one at its copy.
    driver.press_column(demo.left_graph, 4, 0.2);
    EXPECT_EQ(demo.right_graph.columns_height, copy);
    EXPECT_NE(demo.left_graph.columns_height, copy);
}

TEST(DemoLanguage, TheSumIsRenamedAndAPassGoesOnToAnExactEnd) {
    test::DemoDriver driver(960);
    DemoScreen& demo = driver.demo();
    driver.choose(DemoControl::left_templates, Template::bernoulli);
    driver.choose(DemoControl::right_templates, Template::bernoulli);
    driver.finish_pass();
    driver.press_button(DemoControl::next_step);  // the sum becomes the right histogram
    ASSERT_EQ(demo.step, 2);
    ASSERT_TRUE(demo.result_graph);  // the next pass has begun
    const std::vector<double> right = demo.right_graph.columns_height;
    const std::vector<double> left = demo.left_graph.columns_height;
    // Convolves the left and right heights directly, c[i + j] += left[i]·right[j], over left +
    // right − 1 places; {0.5, 0.5} with {0.5, 0.5} gives {0.25, 0.5, 0.25}.
    const std::vector<double> exact = [&] {
        std::vector<double> c(left.size() + right.size() - 1, 0.0);
        for (std::size_t i = 0; i < left.size(); ++i) {
            for (std::size_t j = 0; j < right.size(); ++j) c[i + j] += left[i] * right[j];
        }
        while (c.back() == 0) c.pop_back();
        return c;
    }();
    // Runs up to 5000 frames until at least two pairs are added, so the switches fall in the
    // middle of the pass.
    ASSERT_TRUE(
        driver.frames_until([&] { return driver.added_pairs() >= 2; }, 5000, "two added pairs"));

    struct Case {
        bool russian;
        const char* sum_name;
    };
    // The screen is made in Russian, so three presses give English, Russian and English in turn,
    // and the sum names follow.
    for (const Case& c : {Case{false, "of sum"}, Case{true, "суммы"}, Case{false, "of sum"}}) {
        driver.press_button(DemoControl::language);
        EXPECT_EQ(driver.app->russian, c.russian);
        EXPECT_EQ(demo.right_graph.name, c.sum_name);
        EXPECT_EQ(demo.result_graph->name, c.sum_name);
        EXPECT_EQ(demo.left_graph.name, "1");
        EXPECT_TRUE(demo.active_summing);
        EXPECT_EQ(demo.step, 2);
    }
    // The title of the result graph stays in English after the last switch.
    EXPECT_EQ(demo.result_graph->title_text(), "Histogram of sum");
    EXPECT_EQ(demo.speed, 0.25);

    // Once the pass ends, every column of the sum matches the direct convolution within 1e-15.
    driver.finish_pass();
    const std::vector<double>& sum = demo.result_graph->columns_height;
    ASSERT_EQ(sum.size(), exact.size());
    for (std::size_t s = 0; s < exact.size(); ++s) EXPECT_NEAR(sum[s], exact[s], 1e-15) << s;
}

}  // namespace
