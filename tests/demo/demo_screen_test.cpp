/*
 * Tests the demonstration screen as it is built and drawn, through a DemoDriver at a chosen
 * desktop width and language. One table test checks the starting layout in Russian and English:
 * buttons, option boxes, entry boxes, check boxes, the two entry histograms, fonts and pictures,
 * and then the first frame. Frame tests read the rendered app screen with test::shows and the
 * local blank helper to see which controls and captions appear, depending on entry mode and on
 * whether a sum histogram exists. The pure rules step_limit and speed_for are checked from tables,
 * then checked again on screen. A last test leaves for the menu, comes back, and finds the same
 * screen with its state.
 */
#include "demo/demo_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app.h"
#include "demo/demo_math.h"
#include "platform/image_file.h"
#include "platform/text.h"
#include "screens/menu_screen.h"
#include "support/demo_driver.h"
#include "support/test_app.h"

namespace {

using platform::Color;
using platform::Point;
using platform::Rect;
using platform::Vec2;

// The background colour that blank looks for.
const Color black{0, 0, 0};
const Color white{255, 255, 255};
// The fill of the option boxes and of an unticked check box, checked one pixel inside the border.
const Color box_grey{240, 240, 240};

// Multiplies the design values by the screen scale and truncates them through
// platform::truncated_rect, as the screen places its controls.
Rect scaled_rect(double x, double y, double w, double h, double s) {
    return platform::truncated_rect(x * s, y * s, w * s, h * s);
}

// Whether nothing but the background lies in `area`.
bool blank(const platform::Surface& screen, Rect area) {
    // Stops at the first pixel that is not white; an area of zero width or height counts as blank.
    for (int y = area.y; y < area.y + area.h; ++y) {
        for (int x = area.x; x < area.x + area.w; ++x) {
            if (screen.pixel({x, y}) != white) return false;
        }
    }
    return true;
}

// The table covers the same Russian layout at two widths, then English at 1920.
TEST(DemoScreen, NewScreenInEachLanguage) {
    struct Case {
        int desktop;
        bool russian;
        std::vector<std::string> buttons;
        std::vector<std::string> templates;
        std::string speed_caption;
        double input_x[2];
        double checkbox_x;
        std::vector<std::string> texts;  // count caption, template caption, duplicate caption
    };
    const std::vector<std::string> ru_buttons{"Назад", "Следующий шаг", "Перезапустить",
                                              "Пауза", "Формула",       "RUS/ENG"};
    const std::vector<std::string> ru_templates{"Шаблоны", "Равномерное", "Бернулли, p=0.1",
                                                "\"Полосатое\"", "\"Зубчатое\""};
    const std::vector<std::string> ru_texts{
        "Кол-во значений случайной величины:", "Типовые распределения:",
        "Дублировать 1-е распределение:"};
    // Only the entry boxes and the duplicate box move with the language: design x 700/1550 and
    // 1460 in Russian, 600/1450 and 1330 in English.
    const Case cases[] = {
        {1920, true, ru_buttons, ru_templates, "Скорость", {700, 1550}, 1460, ru_texts},
        {1600, true, ru_buttons, ru_templates, "Скорость", {700, 1550}, 1460, ru_texts},
        // Made in English: entry boxes and check box move, the template boxes do not, and the
        // fourth template begins with a small letter.
        {1920,
         false,
         {"Back", "Next step", "Reload", "Pause", "Formula", "RUS/ENG"},
         {"Templates", "Uniform", "Bernulli, p=0.1", "\"Striped\"", "\"toothed\""},
         "Speed",
         {600, 1450},
         1330,
         {"Number of random variable values:", "Typical distributions:",
          "Duplicate 1-st distribution:"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.desktop) + (c.russian ? " ru" : " en"));
        test::DemoDriver driver(c.desktop, c.russian);
        const DemoScreen& demo = driver.demo();
        const double s = demo.scale;

        // Design positions in button order: back, next step, reload, pause, formula, language; the
        // language button at index 5 is 170 wide instead of 250.
        const Vec2 button_places[] = {{1300, 900}, {1300, 800}, {1600, 900},
                                      {1600, 700}, {1600, 600}, {1680, 1000}};
        ASSERT_EQ(demo.buttons.size(), 6u);
        for (std::size_t i = 0; i < 6; ++i) {
            const Button& b = demo.buttons[i];
            const double w = i == 5 ? 170 : 250;
            EXPECT_EQ(b.rect, scaled_rect(button_places[i].x, button_places[i].y, w, 70, s));
            EXPECT_TRUE(test::labelled(b, c.buttons[i]));
            // Font sizes are the design size times the scale, truncated to an int.
            EXPECT_EQ(b.font.size(), static_cast<int>(30 * s));
        }

        ASSERT_EQ(demo.option_boxes.size(), 3u);
        EXPECT_EQ(demo.option_boxes[DemoControl::left_templates].rect,
                  scaled_rect(500, 600, 200, 60, s));
        EXPECT_EQ(demo.option_boxes[DemoControl::right_templates].rect,
                  scaled_rect(1350, 600, 200, 60, s));
        EXPECT_EQ(demo.option_boxes[DemoControl::speed_box].rect,
                  scaled_rect(1600, 800, 250, 70, s));
        for (int i : {0, 1}) {
            const OptionBox& box = demo.option_boxes[static_cast<std::size_t>(i)];
            EXPECT_EQ(box.option_list, c.templates);
            EXPECT_EQ(box.font.size(), static_cast<int>(25 * s));
            // Only the speed box has back set; both template boxes do not.
            EXPECT_FALSE(box.back);
        }
        const OptionBox& speed_box = demo.option_boxes[DemoControl::speed_box];
        EXPECT_EQ(speed_box.option_list,
                  (std::vector<std::string>{c.speed_caption, "x1", "x2", "x4", "x8"}));
        EXPECT_TRUE(speed_box.back);
        // All three boxes start on their caption, entry 0, grey with a blue highlight.
        for (const OptionBox& box : demo.option_boxes) {
            EXPECT_EQ(box.selected, 0);
            EXPECT_EQ(box.color, box_grey);
            EXPECT_EQ(box.highlight_color, (Color{100, 200, 255}));
        }

        ASSERT_EQ(demo.input_boxes.size(), 2u);
        for (int i : {0, 1}) {
            const InputBox& box = demo.input_boxes[static_cast<std::size_t>(i)];
            EXPECT_EQ(box.rect, scaled_rect(c.input_x[i], 515, 140, 50, s));
            EXPECT_EQ(box.text, "");
            EXPECT_FALSE(box.active);
        }
        EXPECT_EQ(demo.checkbox.rect, scaled_rect(c.checkbox_x, 685, 60, 60, s));
        EXPECT_EQ(demo.checkbox_2.rect, scaled_rect(1100, 620, 60, 60, s));
        for (const Button* box : {&demo.checkbox, &demo.checkbox_2}) {
            EXPECT_TRUE(test::labelled(*box, "✖"));
            EXPECT_FALSE(box->active);
        }

        struct GraphCase {
            const Graph& graph;
            Vec2 position;
            const char* name;
            Color color;
            Color labels;
        };
        // The left histogram sits at design x 150 and the right at 1000, each 650 by 300, with its
        // own bar and tick colours.
        const GraphCase graphs[] = {
            {demo.left_graph, {150, 150}, "1", {0, 250, 0, 10}, {0, 150, 0}},
            {demo.right_graph, {1000, 150}, "2", {250, 0, 0, 10}, {150, 0, 0}},
        };
        for (const GraphCase& g : graphs) {
            // Each starts with the first ten values as ticks, all columns zero, in entry mode, at
            // height 1.
            EXPECT_EQ(g.graph.xticks, first_values(10));
            EXPECT_EQ(g.graph.columns_height, std::vector<double>(10, 0.0));
            EXPECT_EQ(g.graph.position, g.position * s);
            EXPECT_EQ(g.graph.size, (Vec2{650, 300} * s));
            EXPECT_TRUE(g.graph.active_filling);
            EXPECT_EQ(g.graph.name, g.name);
            EXPECT_EQ(g.graph.color, g.color);
            EXPECT_EQ(g.graph.xticks_color, g.labels);
            EXPECT_EQ(g.graph.height, 1);
        }
        // Before the first frame there is no sum histogram, the speed is 0.5 and the limit 200.
        EXPECT_FALSE(demo.result_graph);
        EXPECT_EQ(demo.speed, 0.5);
        EXPECT_EQ(demo.step, 1);
        EXPECT_EQ(demo.limit, 200);
        EXPECT_FALSE(demo.active_summing || demo.pause || demo.show_formula || demo.show_norm);
        // resize set means the next frame recomputes the limit from the histograms.
        EXPECT_TRUE(demo.resize);
        // time_check starts at the driver clock's current time.
        EXPECT_EQ(demo.time_check, driver.clock.now);
        EXPECT_EQ(demo.little_font.size(), static_cast<int>(35 * s));
        // Its pictures are no title screen's: they are decoded after the first frame.
        platform::finish_loading_images();
        // Picture sizes scale with the screen: formula width 380 and Gauss height 300 in design
        // units.
        EXPECT_EQ(demo.formula_image.width(), static_cast<int>(380 * s));
        EXPECT_EQ(demo.norm_img.height(), static_cast<int>(300 * s));

        // The first frame: the entry controls of both histograms, no step texts, no Gauss box.
        driver.frame();
        // The first frame sets the limit to 20, which is step_limit(10) for the ten-column
        // histograms.
        EXPECT_EQ(demo.limit, 20);
        const auto& screen = driver.app->screen;
        auto text = [&](const std::string& t) {
            return platform::render_solid(demo.little_font, t, black);
        };
        // The count and template captions appear over both halves, at design x 100 and 950; the
        // duplicate caption appears only over the right half.
        EXPECT_TRUE(test::shows(screen, text(c.texts[0]), driver.at({100, 520})));
        EXPECT_TRUE(test::shows(screen, text(c.texts[0]), driver.at({950, 520})));
        EXPECT_TRUE(test::shows(screen, text(c.texts[1]), driver.at({100, 610})));
        EXPECT_TRUE(test::shows(screen, text(c.texts[1]), driver.at({950, 610})));
        EXPECT_TRUE(test::shows(screen, text(c.texts[2]), driver.at({950, 700})));
        for (const InputBox& box : demo.input_boxes) {
            // The entry boxes show a black border at their top-left pixel.
            EXPECT_EQ(screen.pixel({box.rect.x, box.rect.y}), black);
        }
        for (const OptionBox& box : demo.option_boxes) {
            EXPECT_EQ(screen.pixel({box.rect.x + 1, box.rect.y + 1}), box_grey);
        }
        EXPECT_EQ(screen.pixel({demo.checkbox.rect.x + 1, demo.checkbox.rect.y + 1}), box_grey);
        // The Gauss box is not drawn before a sum histogram exists, so its inside is not grey.
        EXPECT_NE(screen.pixel({demo.checkbox_2.rect.x + 1, demo.checkbox_2.rect.y + 1}), box_grey);
        // The top-right area where the step texts go is empty.
        EXPECT_TRUE(blank(screen, scaled_rect(1600, 20, 300, 50, s)));
    }
}

// Entry controls are drawn only for a histogram in entry mode, as the frame finds it.
TEST(DemoScreen, FrameDropsTheControlsOfACompletedHistogram) {
    test::DemoDriver driver(1600);
    DemoScreen& demo = driver.demo();
    const auto& screen = driver.app->screen;
    const InputBox& left_box = demo.input_boxes[DemoControl::left_count];
    const InputBox& right_box = demo.input_boxes[DemoControl::right_count];

    // The left histogram completed by a template: its controls are gone in that very frame.
    driver.choose(DemoControl::left_templates, Template::bernoulli);
    // Choosing a template fills the left histogram and ends its entry mode.
    EXPECT_FALSE(demo.left_graph.active_filling);
    EXPECT_EQ(screen.pixel({left_box.rect.x, left_box.rect.y}), white);
    EXPECT_EQ(screen.pixel({right_box.rect.x, right_box.rect.y}), black);
    // The template caption disappears over the left half but stays over the right.
    EXPECT_FALSE(test::shows(screen, demo.distr_text, driver.at({100, 610})));
    EXPECT_TRUE(test::shows(screen, demo.distr_text, driver.at({950, 610})));

    // Both complete: no entry controls, and nothing of a sum yet.
    driver.choose(DemoControl::right_templates, Template::bernoulli);
    EXPECT_EQ(screen.pixel({right_box.rect.x, right_box.rect.y}), white);
    // With both histograms filled, the duplicate caption is gone, and the Gauss box area is still
    // blank while there is no sum.
    EXPECT_FALSE(test::shows(screen, demo.checkbox_text, driver.at({950, 700})));
    EXPECT_TRUE(blank(screen, demo.checkbox_2.rect));
}

// With a sum histogram: the step texts, and the Gauss box with its caption placed by the
// language.
TEST(DemoScreen, FrameWithASumShowsStepsAndTheGaussBox) {
    struct Case {
        bool russian;
        int step;
        int limit;
        const char* step_text;
        const char* left_text;
        Vec2 caption;
    };
    // Steps available is limit − step floored at 0: 100 − 1 = 99, 20 − 20 = 0, and 20 − 21 gives
    // 0. The Gauss caption sits at x 600 in Russian and 750 in English.
    const Case cases[] = {
        {true, 1, 100, "Шаг: 1", "Шагов доступно: 99", {600, 630}},
        {false, 20, 20, "Step: 20", "Steps available: 0", {750, 630}},
        // Never a negative number of steps.
        {true, 21, 20, "Шаг: 21", "Шагов доступно: 0", {600, 630}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step_text);
        test::DemoDriver driver(1600, c.russian);
        DemoScreen& demo = driver.demo();
        const double s = demo.scale;
        driver.choose(DemoControl::left_templates, Template::bernoulli);
        driver.choose(DemoControl::right_templates, Template::bernoulli);
        // As when a pass has ended.
        demo.result_graph = Graph(/*app=*/*driver.app, /*values=*/first_values(3),
                                  /*position=*/Vec2{150, 700} * s, /*size=*/Vec2{1000, 300} * s,
                                  /*active_filling=*/false, /*name=*/"суммы",
                                  /*color=*/Color{100, 100, 100}, /*height=*/0.81,
                                  /*right=*/false, /*result=*/true);
        // With summing off, the frame only draws and does not advance the pass.
        demo.active_summing = false;
        demo.resize = false;  // keeps the limit set here
        // Step and limit are set directly to reach the ends of the table, including a step past
        // the limit.
        demo.step = c.step;
        demo.limit = c.limit;
        driver.frame();

        const auto& screen = driver.app->screen;
        auto text = [&](const std::string& t) {
            return platform::render_solid(demo.little_font, t, black);
        };
        // The step texts are drawn at design (1600, 20) and (1600, 60).
        EXPECT_TRUE(test::shows(screen, text(c.step_text), driver.at({1600, 20})));
        EXPECT_TRUE(test::shows(screen, text(c.left_text), driver.at({1600, 60})));
        EXPECT_TRUE(test::shows(screen, demo.checkbox2_text, driver.at(c.caption)));
        // With a sum histogram present, the Gauss box is drawn in grey.
        EXPECT_EQ(screen.pixel({demo.checkbox_2.rect.x + 1, demo.checkbox_2.rect.y + 1}), box_grey);
    }
}

TEST(DemoScreen, PicturesAndTheirControls) {
    test::DemoDriver driver(1600);
    DemoScreen& demo = driver.demo();
    const auto& screen = driver.app->screen;

    // The Gauss box takes presses also while it is not drawn (there is no sum histogram).
    driver.press_checkbox_2();
    EXPECT_TRUE(demo.checkbox_2.active);
    EXPECT_TRUE(demo.show_norm);
    EXPECT_TRUE(test::labelled(demo.checkbox_2, "✓"));
    // While show_norm is on, the Gauss picture is drawn at design (440, 700).
    EXPECT_TRUE(test::shows(screen, demo.norm_img, driver.at({440, 700})));
    EXPECT_NE(screen.pixel({demo.checkbox_2.rect.x + 1, demo.checkbox_2.rect.y + 1}), box_grey);

    driver.press_checkbox_2();
    EXPECT_FALSE(demo.checkbox_2.active || demo.show_norm);
    EXPECT_TRUE(test::labelled(demo.checkbox_2, "✖"));
    EXPECT_FALSE(test::shows(screen, demo.norm_img, driver.at({440, 700})));

    // The right template box would lie over the formula while the right histogram is entered.
    driver.choose(DemoControl::right_templates, Template::bernoulli);
    // The formula picture appears at design (1220, 585) and goes away on the next press.
    driver.press_button(DemoControl::formula);
    EXPECT_TRUE(demo.show_formula);
    EXPECT_TRUE(test::shows(screen, demo.formula_image, driver.at({1220, 585})));
    driver.press_button(DemoControl::formula);
    EXPECT_FALSE(demo.show_formula);
}

TEST(DemoScreen, StepLimitFollowsTheLargerHistogram) {
    struct Case {
        int larger;
        int limit;
    };
    // Pairs of the larger value count and the expected step limit; 133 still gives 2, 134 gives 1,
    // and 400 or more gives 0.
    const Case cases[] = {{1, 200}, {2, 100}, {4, 50},  {10, 20}, {16, 12}, {24, 8},
                          {80, 2},  {133, 2}, {134, 1}, {399, 1}, {400, 0}, {1000, 0}};
    for (const Case& c : cases) EXPECT_EQ(step_limit(c.larger), c.limit) << c.larger;

    // On the screen, from the counts entered while the histograms are being entered.
    test::DemoDriver driver(1600);
    DemoScreen& demo = driver.demo();
    for (const Case& c : cases) {
        // Only counts up to MAX_COUNT are typed into the entry boxes.
        if (c.larger > MAX_COUNT) continue;
        // Both boxes get the same count, so it is the larger one.
        driver.enter_count(DemoControl::left_count, std::to_string(c.larger));
        driver.enter_count(DemoControl::right_count, std::to_string(c.larger));
        EXPECT_EQ(demo.limit, c.limit) << c.larger;
    }
    // The larger of the two counts.
    driver.enter_count(DemoControl::left_count, "16");
    driver.enter_count(DemoControl::right_count, "10");
    EXPECT_EQ(demo.limit, 12);
}

TEST(DemoScreen, SpeedRule) {
    struct Case {
        int choice;
        int step;
        int limit;
        double speed;
    };
    // The caption and x1 both give 0.25. At step 1 of 20, x2, x4 and x8 give 1.875, 2.5 and 3.125;
    // at step 20 each is 0.24 times that: 0.45, 0.6 and 0.75.
    const Case cases[] = {
        {Speed::caption, 1, 20, 0.25},
        {Speed::x1, 1, 20, 0.25},
        {Speed::x2, 1, 20, 1.875},
        {Speed::x4, 1, 20, 2.5},
        {Speed::x8, 1, 20, 3.125},
        {Speed::caption, 20, 20, 0.25},
        {Speed::x1, 20, 20, 0.25},
        {Speed::x2, 20, 20, 0.45},
        {Speed::x4, 20, 20, 0.6},
        {Speed::x8, 20, 20, 0.75},
        // A limit of 0 (400 values or more) is taken as 1 rather than divided by.
        {Speed::x8, 1, 0, 2.5 * 0.3},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(speed_for(c.choice, c.step, c.limit), c.speed, 1e-12)
            << c.choice << " at " << c.step << " of " << c.limit;
    }

    // A choice made in a frame sets the speed from the next frame on.
    test::DemoDriver driver(1600);
    DemoScreen& demo = driver.demo();
    // The first frame brings the speed from 0.5 to 0.25, the caption's value.
    driver.frame();
    EXPECT_EQ(demo.speed, 0.25);
    // The choice is recorded at once, but the speed only changes on the following frame.
    driver.choose(DemoControl::speed_box, Speed::x8);
    EXPECT_EQ(demo.option_boxes[DemoControl::speed_box].selected, Speed::x8);
    EXPECT_EQ(demo.speed, 0.25);
    driver.frame();
    EXPECT_DOUBLE_EQ(demo.speed, 3.125);
}

TEST(DemoScreen, BackAndDemonstrationKeepEverything) {
    test::DemoDriver driver(1600);
    DemoScreen& demo = driver.demo();
    // Builds up state to carry across the visit: a raised column, a typed count, a template and a
    // speed.
    driver.press_column(demo.left_graph, 2, 0.5);
    test::click(*driver.app, demo.input_boxes[DemoControl::left_count].rect.center());
    test::type_text("12", false);
    driver.frame();
    driver.choose(DemoControl::right_templates, Template::striped);
    driver.choose(DemoControl::speed_box, Speed::x2);
    const std::vector<double> left_heights = demo.left_graph.columns_height;
    const std::vector<double> right_heights = demo.right_graph.columns_height;
    ASSERT_GT(left_heights[2], 0);

    // Back switches the active screen to the menu.
    driver.press_button(DemoControl::back);
    ASSERT_TRUE(std::holds_alternative<MenuScreen*>(driver.app->active_screen));
    driver.press(driver.app->menu_screen->buttons[MenuControl::demonstration]
                     .rect.center());  // "Демонстрация"
    // Returning through the menu gives back the same DemoScreen object, not a new one.
    ASSERT_TRUE(std::holds_alternative<DemoScreen*>(driver.app->active_screen));
    EXPECT_EQ(std::get<DemoScreen*>(driver.app->active_screen), &demo);

    // Typed text, choices, column heights and the left histogram's entry mode all survive the
    // visit.
    EXPECT_EQ(demo.input_boxes[DemoControl::left_count].text, "12");
    EXPECT_EQ(demo.option_boxes[DemoControl::right_templates].selected, Template::striped);
    EXPECT_EQ(demo.option_boxes[DemoControl::speed_box].selected, Speed::x2);
    EXPECT_EQ(demo.left_graph.columns_height, left_heights);
    EXPECT_EQ(demo.right_graph.columns_height, right_heights);
    EXPECT_TRUE(demo.left_graph.active_filling);
}

}  // namespace
