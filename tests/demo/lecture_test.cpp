// A lecturer's keys and what they show: the curve's key, slow motion and its pace, End, going
// back a step, the values; and the open list that takes its own presses.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "app.h"
#include "demo/demo_math.h"
#include "demo/demo_screen.h"
#include "screens/menu_screen.h"
#include "support/demo_driver.h"
#include "support/test_app.h"

namespace {

void start_uniform_pass(test::DemoDriver& driver) {
    driver.choose(DemoControl::left_templates, Template::uniform);
    driver.choose(DemoControl::right_templates, Template::uniform);
}

// G turns the curve on and off unless an entry box takes the keys; the setting is the viewer's
// and outlives Reload, Next step and the language switch on this screen and on another.
TEST(Lecture, TheCurveKeyAndWhereItsSettingLives) {
    test::DemoDriver driver(1600);
    App& app = *driver.app;
    DemoScreen& demo = driver.demo();
    test::push_key(SDLK_g, "g");
    driver.frame();
    EXPECT_TRUE(app.show_bell);
    test::push_key(SDLK_g, "g", true);  // held down: once
    driver.frame();
    EXPECT_TRUE(app.show_bell);

    driver.press(demo.input_boxes[DemoControl::left_count].rect.center());
    test::push_key(SDLK_g, "g");
    driver.frame();
    EXPECT_TRUE(app.show_bell) << "typed into the box";
    EXPECT_EQ(demo.input_boxes[DemoControl::left_count].text, "g");

    driver.press_button(DemoControl::reload);
    start_uniform_pass(driver);
    driver.finish_pass();
    driver.press_button(DemoControl::next_step);
    driver.press_button(DemoControl::language);
    EXPECT_TRUE(app.show_bell);
    driver.finish_pass();
    driver.frame();
    ASSERT_TRUE(demo.bell.has_value());
    EXPECT_EQ(demo.bell->lines.size(), 4u);
    EXPECT_NEAR(demo.bell->sum.variance, 3 * 8.25, 1e-9);

    // In a Cyrillic layout G sends "п"; its place decides.
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.scancode = SDL_SCANCODE_G;
    event.key.keysym.sym = 0x043f;
    SDL_PushEvent(&event);
    driver.frame();
    EXPECT_FALSE(app.show_bell);

    // A demonstration made anew by a switch on the title screen.
    app.show_bell = true;
    app.active_screen = app.menu_screen.get();
    test::click(app, app.menu_screen->buttons[MenuControl::language].rect.center());
    app.run_frame();
    EXPECT_TRUE(app.show_bell);
}

// Frames of motion per pass of ten uniform values at 1920, by the pass's own rule, for every
// speed and slow motion; and a real pass takes as many.
TEST(Lecture, PaceOfAPassBySpeedAndSlowMotion) {
    const std::map<int, double> sums = sum_distribution(uniform_heights(10), uniform_heights(10));
    std::vector<int> diagonals;
    for (auto it = sums.rbegin(); it != sums.rend(); ++it) diagonals.push_back(9 - it->first);
    struct Case {
        int choice;
        const char* name;
    };
    const Case speeds[] = {
        {Speed::x1, "x1"}, {Speed::x2, "x2"}, {Speed::x4, "x4"}, {Speed::x8, "x8"}};
    std::printf("ten uniform values at 1920, step 1 of 20, 60 frames a second:\n");
    std::printf("speed  slow  px/frame  moving frames  hold s  to last column s  whole pass s\n");
    for (const Case& c : speeds) {
        long frames_before = 0;
        for (const int slow : {1, 2, 4}) {
            const double speed = speed_for(c.choice, 1, 20) / slow;
            const Pace pace = pass_pace(diagonals, 1.0, 10, speed);
            std::printf("%-5s  1/%d   %8.4f  %13ld  %6.4f  %16.1f  %12.1f\n", c.name, slow, speed,
                        pace.moving_frames, pace.hold, pace.seconds(60, true), pace.seconds(60));
            EXPECT_EQ(pace.stops, 19) << c.name << " 1/" << slow;
            // Half the motion a frame, twice the frames, give or take the jumps of the stops.
            if (slow > 1) {
                EXPECT_NEAR(static_cast<double>(pace.moving_frames),
                            2 * static_cast<double>(frames_before), 19 + 2);
            }
            frames_before = pace.moving_frames;
            if (c.choice == Speed::x2 && slow == 2) {
                EXPECT_GE(pace.seconds(60), 20);
                EXPECT_LE(pace.seconds(60), 30);
            }
        }
    }

    // The rule against a pass run frame by frame, at x4 and at x2 in slow motion ½.
    for (const auto& [choice, slow] : {std::pair{Speed::x4, 1}, std::pair{Speed::x2, 2}}) {
        test::DemoDriver driver(1920);
        DemoScreen& demo = driver.demo();
        driver.app->slow_motion = slow;
        driver.choose(DemoControl::speed_box, choice);
        start_uniform_pass(driver);
        long moving = 0;
        int stops = 0;
        const std::vector<test::DemoDriver::Alignment> alignments =
            driver.finish_pass([&] { ++moving; });
        for (const auto& a : alignments) stops += a.sums.empty() ? 0 : 1;
        const Pace pace = pass_pace(diagonals, 1.0, 10, speed_for(choice, 1, 20) / slow);
        EXPECT_EQ(moving, pace.moving_frames) << choice << " 1/" << slow;
        EXPECT_EQ(stops, pace.stops);
        EXPECT_NEAR(demo.left_graph.position.x, pace.left_x, 1e-9);
        EXPECT_NEAR(demo.right_graph.position.x, pace.right_x, 1e-9);
    }
}

// S cycles the motion through ×1, ×½ and ×¼ and shows it on the speed box's header.
TEST(Lecture, SlowMotionKey) {
    test::DemoDriver driver(1600);
    DemoScreen& demo = driver.demo();
    driver.choose(DemoControl::speed_box, Speed::x2);
    const double full = speed_for(Speed::x2, 1, 20);
    struct Case {
        double speed;
        const char* note;
    };
    const Case cycle[] = {{full / 2, " · ½"}, {full / 4, " · ¼"}, {full, ""}};
    for (const Case& c : cycle) {
        test::push_key(SDLK_s, "s");
        driver.frame();
        driver.frame();  // the speed rule runs before the keys of the next frame
        EXPECT_DOUBLE_EQ(demo.speed, c.speed);
        EXPECT_EQ(demo.option_boxes[DemoControl::speed_box].header_note, c.note);
    }
}

// End: the same sum as a pass run to its end, with the histograms where that pass leaves them,
// and Next step takes it as usual; also before the pass has shown its first frame.
TEST(Lecture, EndFinishesThePassAsTheSlideWould) {
    auto start = [](test::DemoDriver& driver) {
        driver.choose(DemoControl::left_templates, Template::toothed);
        driver.choose(DemoControl::right_templates, Template::uniform);
    };
    std::vector<double> sum;
    double left_x = 0, right_x = 0;
    {
        test::DemoDriver slid(1600);
        start(slid);
        slid.finish_pass();
        sum = slid.demo().result_graph->columns_height;
        left_x = slid.demo().left_graph.position.x;
        right_x = slid.demo().right_graph.position.x;
    }
    for (const bool begun : {true, false}) {
        SCOPED_TRACE(begun ? "in mid-pass" : "before the pass begins");
        test::DemoDriver ended(1600);
        const DemoScreen& demo = ended.demo();
        start(ended);
        if (begun) {
            ended.pass_frames_until(
                [&] { return demo.result_graph && demo.result_graph->columns_height[8] > 0; },
                20000, "a few stops");
        }
        test::push_key(SDLK_END);
        ended.frame();
        EXPECT_FALSE(demo.active_summing);
        ASSERT_TRUE(demo.result_graph.has_value());
        EXPECT_EQ(demo.result_graph->columns_height, sum);
        EXPECT_NEAR(demo.left_graph.position.x, left_x, 1e-9);
        EXPECT_NEAR(demo.right_graph.position.x, right_x, 1e-9);
        EXPECT_TRUE(demo.right_graph.reversed);
        ended.press_button(DemoControl::next_step);
        EXPECT_EQ(demo.step, 2);
    }
}

// Page Up and Left go back through the steps to step 1, exactly as each ended; Reload forgets
// them.
TEST(Lecture, BackOneStepRestoresItsOperandsAndSum) {
    test::DemoDriver driver(1600);
    DemoScreen& demo = driver.demo();
    driver.choose(DemoControl::left_templates, Template::bernoulli);
    driver.choose(DemoControl::right_templates, Template::toothed);
    struct Seen {
        std::vector<double> left, right, sum;
    };
    std::vector<Seen> steps;
    for (int step = 1; step <= 3; ++step) {
        if (step > 1) driver.press_button(DemoControl::next_step);
        driver.finish_pass();
        steps.push_back({demo.left_graph.columns_height, demo.right_graph.columns_height,
                         demo.result_graph->columns_height});
    }
    ASSERT_EQ(demo.step, 3);
    for (const SDL_Keycode key : {SDLK_PAGEUP, SDLK_LEFT}) {
        test::push_key(key);
        driver.frame();
        const Seen& was = steps[static_cast<std::size_t>(demo.step - 1)];
        EXPECT_EQ(demo.left_graph.columns_height, was.left);
        EXPECT_EQ(demo.right_graph.columns_height, was.right);
        EXPECT_EQ(demo.result_graph->columns_height, was.sum);
        EXPECT_FALSE(demo.active_summing);
    }
    EXPECT_EQ(demo.step, 1);
    EXPECT_EQ(demo.right_graph.name, "2");
    test::push_key(SDLK_PAGEUP);  // nothing before step 1
    driver.frame();
    EXPECT_EQ(demo.step, 1);
    EXPECT_EQ(demo.result_graph->columns_height, steps[0].sum);

    // Forward again from step 1, back, then Reload: no way back any more.
    driver.press_button(DemoControl::next_step);
    driver.finish_pass();
    EXPECT_EQ(demo.result_graph->columns_height, steps[1].sum);
    driver.press_button(DemoControl::reload);
    test::push_key(SDLK_PAGEUP);
    driver.frame();
    EXPECT_EQ(demo.step, 1);
    EXPECT_FALSE(demo.result_graph.has_value());
    EXPECT_TRUE(demo.history.empty());
}

// The keys act on nothing while an entry box takes the keys.
TEST(Lecture, KeysTypeIntoAnActiveBox) {
    test::DemoDriver driver(1600);
    DemoScreen& demo = driver.demo();
    driver.press(demo.input_boxes[DemoControl::right_count].rect.center());
    for (const SDL_Keycode key : {SDLK_g, SDLK_s, SDLK_v, SDLK_END, SDLK_PAGEUP, SDLK_LEFT}) {
        test::push_key(key);
    }
    driver.frame();
    EXPECT_FALSE(driver.app->show_bell);
    EXPECT_FALSE(driver.app->show_values);
    EXPECT_EQ(driver.app->slow_motion, 1);
}

// With the list open, a row lying over a button or a box chooses and does nothing else.
TEST(Lecture, AnOpenListTakesThePressOnItsRows) {
    struct Case {
        int choice;
        DemoControl::ButtonName beneath;
    };
    const Case cases[] = {{Speed::x1, DemoControl::pause}, {Speed::x4, DemoControl::formula}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        test::DemoDriver driver(1600);
        DemoScreen& demo = driver.demo();
        const OptionBox& box = demo.option_boxes[DemoControl::speed_box];
        driver.press(box.rect.center());
        ASSERT_TRUE(box.draw_menu);
        const platform::Rect row = box.option_rect(c.choice - 1);
        const platform::Rect button = demo.buttons[c.beneath].rect;
        // Where the row and the button overlap.
        const platform::Point at{std::max(row.x, button.x) + 2, std::max(row.y, button.y) + 2};
        ASSERT_TRUE(row.contains(at) && button.contains(at));
        driver.press(at);
        EXPECT_EQ(box.selected, c.choice);
        EXPECT_FALSE(demo.pause);
        EXPECT_FALSE(demo.show_formula);
        // Closed, the same place is the button's again.
        driver.press(at);
        EXPECT_TRUE(c.beneath == DemoControl::pause ? demo.pause : demo.show_formula);
    }
}

}  // namespace
