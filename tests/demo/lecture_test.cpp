// A lecturer's keys and what they show: the curve's key, slow motion and its pace, End, going
// back a step, the values; and the open list that takes its own presses.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app.h"
#include "demo/demo_math.h"
#include "demo/demo_screen.h"
#include "platform/font.h"
#include "platform/text.h"
#include "screens/menu_screen.h"
#include "support/demo_driver.h"
#include "support/fingerprint.h"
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

// The exact distribution of the sum of two histograms, indexed by the value of the sum.
std::vector<double> convolution(const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<double> c(a.size() + b.size() - 1, 0.0);
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (std::size_t j = 0; j < b.size(); ++j) c[i + j] += a[i] * b[j];
    }
    return c;
}

// The step shown is one that was: its sum is the exact sum of its two histograms.
void expect_a_step_that_was(const DemoScreen& demo, int step) {
    EXPECT_EQ(demo.step, step);
    EXPECT_FALSE(demo.active_summing);
    ASSERT_TRUE(demo.result_graph.has_value());
    const std::vector<double> exact =
        convolution(demo.left_graph.columns_height, demo.right_graph.columns_height);
    const std::vector<double>& sum = demo.result_graph->columns_height;
    // The sum histogram ends at the largest sum with a product; the convolution of histograms
    // padded with zeros runs on.
    for (std::size_t s = 0; s < std::max(sum.size(), exact.size()); ++s) {
        EXPECT_NEAR(s < sum.size() ? sum[s] : 0, s < exact.size() ? exact[s] : 0, 1e-12) << s;
    }
}

// Going back brings a step as its pass made it, whatever happened to the histograms shown
// after the pass, and also when Next step cut the pass short.
TEST(Lecture, GoingBackRestoresOnlyStepsThatWere) {
    {
        SCOPED_TRACE("a press where the duplicate box stood, after the pass");
        test::DemoDriver driver(1600);
        DemoScreen& demo = driver.demo();
        driver.choose(DemoControl::left_templates, Template::uniform);
        driver.choose(DemoControl::right_templates, Template::bernoulli);
        driver.frame();
        test::push_key(SDLK_END);
        driver.frame();
        const std::vector<double> bernoulli = demo.right_graph.columns_height;
        driver.press_checkbox();  // not drawn, but ticked: the second shows a copy of the first
        ASSERT_TRUE(demo.checkbox.active);
        ASSERT_NE(demo.right_graph.columns_height, bernoulli);
        driver.press_button(DemoControl::next_step);
        test::push_key(SDLK_PAGEUP);
        driver.frame();
        expect_a_step_that_was(demo, 1);
        EXPECT_EQ(demo.right_graph.columns_height, bernoulli);
    }
    {
        SCOPED_TRACE("Next step while the pass holds between 0.99 and 1");
        test::DemoDriver driver(1600);
        DemoScreen& demo = driver.demo();
        driver.enter_count(DemoControl::left_count, "11");
        driver.choose(DemoControl::left_templates, Template::uniform);
        driver.choose(DemoControl::right_templates, Template::uniform);
        ASSERT_TRUE(driver.pass_frames_until(
            [&] { return demo.result_graph && total(demo.result_graph->columns_height) >= 0.99; },
            100000, "a sum of 0.99"));
        ASSERT_LT(total(demo.result_graph->columns_height), 1 - 1e-9);
        driver.press_button(DemoControl::next_step);
        ASSERT_EQ(demo.step, 2);
        test::push_key(SDLK_PAGEUP);
        driver.frame();
        expect_a_step_that_was(demo, 1);
    }
    {
        SCOPED_TRACE("the duplicate box ticked, back from a paused pass");
        test::DemoDriver driver(1600);
        DemoScreen& demo = driver.demo();
        driver.choose(DemoControl::left_templates, Template::uniform);
        driver.choose(DemoControl::right_templates, Template::toothed);
        driver.finish_pass();
        const std::vector<double> toothed = demo.right_graph.columns_height;
        driver.press_checkbox();
        driver.press_button(DemoControl::next_step);
        ASSERT_TRUE(driver.pass_frames_until(
            [&] { return demo.result_graph && total(demo.result_graph->columns_height) > 0; },
            100000, "the first stop of step 2"));
        driver.press_button(DemoControl::pause);
        test::push_key(SDLK_LEFT);
        driver.frame();
        expect_a_step_that_was(demo, 1);
        EXPECT_EQ(demo.right_graph.columns_height, toothed);
    }
}

// Going back shows the earlier step's curve and readout, and stops a pass that runs.
TEST(Lecture, GoingBackShowsTheEarlierCurveAndStopsThePass) {
    {
        test::DemoDriver driver(1600);
        DemoScreen& demo = driver.demo();
        driver.app->show_bell = true;
        start_uniform_pass(driver);
        driver.finish_pass();
        driver.press_button(DemoControl::next_step);
        driver.frame();
        test::push_key(SDLK_END);
        driver.frame();
        ASSERT_TRUE(demo.bell.has_value());
        EXPECT_DOUBLE_EQ(demo.bell->sum.variance, 24.75);
        test::push_key(SDLK_PAGEUP);
        driver.frame();
        ASSERT_TRUE(demo.bell.has_value());
        EXPECT_DOUBLE_EQ(demo.bell->sum.variance, 16.5);
    }
    {
        test::DemoDriver driver(1600);
        DemoScreen& demo = driver.demo();
        driver.choose(DemoControl::left_templates, Template::bernoulli);
        driver.choose(DemoControl::right_templates, Template::bernoulli);
        driver.finish_pass();
        driver.press_button(DemoControl::next_step);
        ASSERT_TRUE(driver.pass_frames_until(
            [&] { return demo.result_graph && total(demo.result_graph->columns_height) > 0; },
            100000, "the first stop of step 2"));
        test::push_key(SDLK_PAGEUP);
        driver.frame();
        EXPECT_FALSE(demo.active_summing);
        for (int i = 0; i < 50; ++i) {
            driver.clock.advance(2);
            driver.frame();
        }
        EXPECT_EQ(demo.step, 1);
        const std::vector<double> sum = demo.result_graph->columns_height;
        ASSERT_EQ(sum.size(), 3u);
        EXPECT_NEAR(sum[0], 0.81, 1e-12);
        EXPECT_NEAR(sum[1], 0.18, 1e-12);
        EXPECT_NEAR(sum[2], 0.01, 1e-12);
    }
}

// With the values on, each of the mirrored second histogram's stands over its own column: the
// tall columns of a Bernoulli distribution stand at the right end once mirrored.
TEST(Lecture, ValuesOfTheMirroredHistogramStandOverTheirColumns) {
    test::DemoDriver driver(1600);
    DemoScreen& demo = driver.demo();
    driver.app->show_values = true;
    driver.choose(DemoControl::left_templates, Template::uniform);
    driver.choose(DemoControl::right_templates, Template::bernoulli);
    driver.finish_pass();
    driver.frame();
    const Graph& right = demo.right_graph;
    ASSERT_TRUE(right.reversed);
    const std::size_t n = right.columns_height.size();
    ASSERT_EQ(n, 10u);
    const int line =
        platform::Font::open(demo.font, static_cast<int>(18 * demo.scale), false).line_height();
    for (std::size_t k = 0; k < n; ++k) {
        const platform::Rect column = right.column_rect(k);
        // A label stands over its column, or inside its top where the column is too tall; the
        // column's outline and the axis below it are no label.
        const int top = std::max(column.y - line, 0);
        const int bottom = column.h > 2 ? column.y + std::min(line, column.h - 1) : column.y;
        int dark = 0;
        for (int y = top; y < bottom; ++y) {
            if (y == column.y) continue;
            for (int x = column.x + 3; x < column.x + column.w - 3; ++x) {
                const platform::Color c = demo.screen.pixel({x, y});
                if (c.r < 80 && c.g < 80 && c.b < 80) ++dark;
            }
        }
        const bool carries = right.columns_height[n - 1 - k] > 0;
        EXPECT_EQ(dark > 0, carries) << "column " << k << " from the left";
    }
}

// The pixels over and beside the sum's plot, where the products line stands: nothing else there
// changes while the pass stands still.
std::vector<platform::Color> around_the_sum(const DemoScreen& demo) {
    const Graph& sum = *demo.result_graph;
    const platform::Rect plot = platform::truncated_rect(sum.position, sum.size);
    const int top = std::max(plot.y - static_cast<int>(40 * demo.scale), 0);
    const int right =
        std::min(plot.x + plot.w + static_cast<int>(150 * demo.scale), demo.screen.width());
    std::vector<platform::Color> pixels;
    for (int y = top; y < plot.y + plot.h; ++y) {
        for (int x = plot.x; x < right; ++x) pixels.push_back(demo.screen.pixel({x, y}));
    }
    return pixels;
}

bool same(const std::vector<platform::Color>& a, const std::vector<platform::Color>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](auto p, auto q) { return p.r == q.r && p.g == q.g && p.b == q.b; });
}

// Paused during a hold, the stop's products stay beside the new column after the hold's time is
// over, until the pass moves again; unpaused they go when the hold ends.
TEST(Lecture, APauseDuringAHoldKeepsTheProducts) {
    for (const bool paused : {true, false}) {
        SCOPED_TRACE(paused ? "paused" : "running");
        test::DemoDriver driver(1600);
        DemoScreen& demo = driver.demo();
        driver.app->show_values = true;
        start_uniform_pass(driver);
        driver.frames_until([&] { return !demo.last_stop.empty(); }, 20000, "the first stop");
        // The hold's first frame: the stop's own frame is drawn before its hold begins.
        driver.frame();
        ASSERT_TRUE(demo.active_summing);
        ASSERT_TRUE(demo.products_shown());
        const std::vector<platform::Color> at_the_stop = around_the_sum(demo);
        if (paused) driver.press_button(DemoControl::pause);  // within the hold
        driver.clock.advance(3);                              // longer than any hold
        driver.frame();
        driver.frame();
        EXPECT_EQ(demo.products_shown(), paused);
        EXPECT_EQ(same(around_the_sum(demo), at_the_stop), paused)
            << "the products line, as the stop showed it";
        if (!paused) continue;
        // Released: the slide moves on in this very frame, and the products go with it.
        driver.press_button(DemoControl::pause);
        EXPECT_FALSE(demo.products_shown());
        EXPECT_FALSE(same(around_the_sum(demo), at_the_stop));
    }
}

// N while paused moves the pass to its next stop: after k presses the sum, the histograms'
// places and the products shown are those of the k-th stop of the same pass running; one press
// more ends the pass where the slide ends; more do nothing. Unpaused, N does nothing.
TEST(Lecture, NextAlignmentStepsAPausedPassStopByStop) {
    struct Case {
        const char* name;
        int left, right;
        int speed;
    };
    const Case cases[] = {
        {"uniform, slowest", Template::uniform, Template::uniform, Speed::x1},
        {"toothed and uniform, x8", Template::toothed, Template::uniform, Speed::x8}};
    struct Seen {
        std::vector<double> sum;
        double left_x, right_x;
        int products_sum;
    };
    auto seen = [](const DemoScreen& demo) {
        return Seen{demo.result_graph->columns_height, demo.left_graph.position.x,
                    demo.right_graph.position.x,
                    demo.last_stop.empty() ? -1 : demo.last_stop.back().sum};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Seen> running;
        Seen end{};
        {
            test::DemoDriver driver(1600);
            DemoScreen& demo = driver.demo();
            driver.choose(DemoControl::speed_box, c.speed);
            driver.choose(DemoControl::left_templates, c.left);
            driver.choose(DemoControl::right_templates, c.right);
            test::push_key(SDLK_n, "n");  // not paused: nothing
            driver.frame();
            for (int frame = 0; frame < 100000 && demo.active_summing; ++frame) {
                const double held_since = demo.time_check;
                driver.clock.advance(2);
                driver.frame();
                if (demo.time_check != held_since) running.push_back(seen(demo));
            }
            ASSERT_FALSE(demo.active_summing) << "the running pass has not ended";
            end = seen(demo);
        }
        ASSERT_GT(running.size(), 3u);

        test::DemoDriver driver(1600);
        DemoScreen& demo = driver.demo();
        driver.app->show_values = true;
        driver.choose(DemoControl::speed_box, c.speed);
        driver.press_button(DemoControl::pause);
        driver.choose(DemoControl::left_templates, c.left);
        driver.choose(DemoControl::right_templates, c.right);
        for (std::size_t k = 0; k < running.size(); ++k) {
            SCOPED_TRACE("stop " + std::to_string(k + 1));
            test::push_key(SDLK_n, "n");
            driver.frame();
            ASSERT_TRUE(demo.active_summing);
            EXPECT_TRUE(demo.pause);
            const Seen now = seen(demo);
            EXPECT_EQ(now.sum, running[k].sum);
            EXPECT_EQ(now.left_x, running[k].left_x);
            EXPECT_EQ(now.right_x, running[k].right_x);
            EXPECT_EQ(now.products_sum, running[k].products_sum);
            // Past the hold's time the pause keeps the stop's products on the screen.
            driver.clock.advance(3);
            driver.frame();
            EXPECT_TRUE(demo.products_shown());
            EXPECT_EQ(demo.result_graph->columns_height, running[k].sum) << "moved while paused";
        }
        // No stop left: the slide's end, as the pass reaches it.
        test::push_key(SDLK_n, "n");
        driver.frame();
        EXPECT_FALSE(demo.active_summing);
        ASSERT_TRUE(demo.pass_made.has_value());
        EXPECT_EQ(demo.result_graph->columns_height, end.sum);
        EXPECT_EQ(demo.left_graph.position.x, end.left_x);
        EXPECT_EQ(demo.right_graph.position.x, end.right_x);
        EXPECT_TRUE(demo.pause);
        test::push_key(SDLK_n, "n");
        driver.frame();
        EXPECT_EQ(demo.result_graph->columns_height, end.sum);
        EXPECT_EQ(demo.step, 1);
        driver.press_button(DemoControl::next_step);
        EXPECT_EQ(demo.step, 2) << "the pass stepped through is one Next step takes";
    }
}

// A step as the screen shows it and as its history keeps it.
struct StepSeen {
    int step;
    std::vector<double> left, right, sum;
    double left_x, right_x;
    bool operator==(const StepSeen&) const = default;
};

StepSeen step_seen(const DemoScreen::PastStep& past) {
    return {past.step,
            past.left.columns_height,
            past.right.columns_height,
            past.sum.columns_height,
            past.left.position.x,
            past.right.position.x};
}

StepSeen step_seen(const DemoScreen& demo) {
    return step_seen(
        DemoScreen::PastStep{demo.left_graph, demo.right_graph, *demo.result_graph, demo.step});
}

void push_shift_end() {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = SDLK_END;
    event.key.keysym.scancode = SDL_SCANCODE_END;
    event.key.keysym.mod = KMOD_LSHIFT;
    SDL_PushEvent(&event);
}

// Digits then End go from step 2 to step 8 in one frame, each step made and kept exactly as six
// rounds of Next step and End make them, at a speed that changes with the step; Page Up then
// goes back to step 7; digits below the step go back; Shift+End goes to the limit and no further.
TEST(Lecture, StepsInOneGoAreThoseOfNextStepAndEnd) {
    auto to_step_2 = [](test::DemoDriver& driver) {
        driver.choose(DemoControl::speed_box, Speed::x4);
        driver.choose(DemoControl::left_templates, Template::toothed);
        driver.choose(DemoControl::right_templates, Template::uniform);
        test::push_key(SDLK_END);
        driver.frame();
        driver.press_button(DemoControl::next_step);
        test::push_key(SDLK_END);
        driver.frame();
        ASSERT_EQ(driver.demo().step, 2);
    };
    std::vector<StepSeen> by_hand;  // steps 1 to 8
    std::optional<StepSeen> back_by_hand;
    {
        test::DemoDriver driver(1600);
        DemoScreen& demo = driver.demo();
        to_step_2(driver);
        for (int round = 0; round < 6; ++round) {
            test::push_key(SDLK_PAGEDOWN);
            driver.frame();
            test::push_key(SDLK_END);
            driver.frame();
        }
        ASSERT_EQ(demo.step, 8);
        for (const DemoScreen::PastStep& past : demo.history) by_hand.push_back(step_seen(past));
        by_hand.push_back(step_seen(demo));
        test::push_key(SDLK_PAGEUP);
        driver.frame();
        back_by_hand = step_seen(demo);
    }
    ASSERT_EQ(by_hand.size(), 8u);

    test::DemoDriver driver(1600);
    DemoScreen& demo = driver.demo();
    to_step_2(driver);
    test::push_key(SDLK_8, "8");
    driver.frame();
    EXPECT_EQ(demo.typed_step, "8");
    EXPECT_EQ(demo.step, 2) << "digits alone wait for End";
    test::push_key(SDLK_END);
    driver.frame();
    EXPECT_EQ(demo.typed_step, "");
    ASSERT_EQ(demo.step, 8);
    EXPECT_FALSE(demo.active_summing);
    ASSERT_EQ(demo.history.size(), 7u);
    for (std::size_t k = 0; k < demo.history.size(); ++k) {
        EXPECT_TRUE(step_seen(demo.history[k]) == by_hand[k]) << "step " << k + 1 << " kept";
    }
    EXPECT_TRUE(step_seen(demo) == by_hand[7]) << "step 8 shown";
    test::push_key(SDLK_PAGEUP);
    driver.frame();
    EXPECT_EQ(demo.step, 7);
    EXPECT_TRUE(step_seen(demo) == *back_by_hand);

    // Back by digits; a digit taken back by Backspace; a click forgets the digits.
    for (const auto& [typed, key] : {std::pair{"3", SDLK_3}, std::pair{"9", SDLK_9}}) {
        test::push_key(key, typed);
    }
    test::push_key(SDLK_BACKSPACE);
    test::push_key(SDLK_END);
    driver.frame();
    EXPECT_EQ(demo.step, 3);
    EXPECT_TRUE(step_seen(demo) == by_hand[2]);
    test::push_key(SDLK_5, "5");
    driver.frame();
    driver.press(driver.at({20, 1050}));
    EXPECT_EQ(demo.typed_step, "");

    // To the limit, and not a step further.
    push_shift_end();
    driver.frame();
    EXPECT_EQ(demo.step, demo.limit);
    EXPECT_EQ(demo.limit, 20);
    EXPECT_NEAR(total(demo.result_graph->columns_height), 1, 1e-9);
    EXPECT_EQ(demo.history.size(), 19u);
    // Each in a frame of its own, so that one cannot hide what the other did.
    test::push_key(SDLK_9, "9");
    test::push_key(SDLK_9, "9");
    test::push_key(SDLK_END);
    driver.frame();
    EXPECT_EQ(demo.step, 20) << "99 and End";
    EXPECT_EQ(demo.history.size(), 19u);
    push_shift_end();
    driver.frame();
    EXPECT_EQ(demo.step, 20) << "Shift+End at the limit";
    EXPECT_EQ(demo.history.size(), 19u);
}

// Digits before there is a sum choose no step: they wait for nothing.
TEST(Lecture, DigitsChooseAStepOnlyOnceThereIsASum) {
    test::DemoDriver driver(1600);
    DemoScreen& demo = driver.demo();
    test::push_key(SDLK_4, "4");
    driver.frame();
    EXPECT_EQ(demo.typed_step, "");
    driver.choose(DemoControl::left_templates, Template::uniform);
    test::push_key(SDLK_4, "4");
    push_shift_end();
    driver.frame();
    EXPECT_EQ(demo.typed_step, "");
    EXPECT_EQ(demo.step, 1);
}

// Whether the hall's "Paused" sign was drawn in the last frame.
bool paused_sign_shown(const DemoScreen& demo) {
    return std::any_of(
        demo.lesson_texts.begin(), demo.lesson_texts.end(),
        [](const DemoScreen::LessonText& t) { return std::string(t.what) == "paused"; });
}

// Steps in one go from a paused pass finish it and make the steps on the way with no pause: the
// pause ends with them, so Pause shows released and the hall's sign goes, and the next pass
// moves. On, back, and to the last step.
TEST(Lecture, StepsInOneGoEndThePause) {
    struct Case {
        const char* name;
        const char* typed;
        bool shift;
        int step;
    };
    const Case cases[] = {{"on to step 4", "4", false, 4},
                          {"back to step 1", "1", false, 1},
                          {"Shift+End to the last", "", true, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::DemoDriver driver(1600);
        App& app = *driver.app;
        DemoScreen& demo = driver.demo();
        app.hall = true;
        driver.choose(DemoControl::speed_box, Speed::x8);
        start_uniform_pass(driver);
        test::push_key(SDLK_END);
        driver.frame();
        driver.press_button(DemoControl::next_step);
        driver.frames_until([&] { return demo.result_graph && !demo.last_stop.empty(); }, 20000,
                            "a stop of step 2");
        test::push_key(SDLK_SPACE, " ");
        driver.frame();
        ASSERT_TRUE(demo.pause && demo.active_summing);
        ASSERT_TRUE(paused_sign_shown(demo));

        if (c.shift) {
            push_shift_end();
        } else {
            test::type_text(c.typed, false);
            test::push_key(SDLK_END);
        }
        driver.frame();
        EXPECT_EQ(demo.step, c.step);
        EXPECT_FALSE(demo.active_summing);
        EXPECT_FALSE(demo.pause);
        const Button& pause = demo.buttons[DemoControl::pause];
        EXPECT_FALSE(pause.active);
        EXPECT_EQ(pause.button_color, (platform::Color{230, 230, 230}));
        EXPECT_FALSE(paused_sign_shown(demo));
        if (c.step == demo.limit) continue;

        driver.press_button(DemoControl::next_step);
        const double home = demo.left_graph.position.x;
        driver.frames_until([&] { return demo.left_graph.position.x != home; }, 200,
                            "the next pass moving");
    }
}

// Whether `graph` labels its columns with the values `first`, `first` + 1, ..., as a label of
// that text would show.
::testing::AssertionResult labels_from(const Graph& graph, int first) {
    for (std::size_t k = 0; k < graph.labels.size(); ++k) {
        const int value = first + graph.labels[k];
        const platform::Surface want = platform::turned_clockwise(
            platform::render_solid(graph.graph_font, std::to_string(value), graph.xticks_color));
        const platform::Surface& got = graph.xticks_surfaces[k];
        bool same_pixels = want.width() == got.width() && want.height() == got.height();
        for (int y = 0; same_pixels && y < want.height(); ++y) {
            for (int x = 0; same_pixels && x < want.width(); ++x) {
                same_pixels = want.pixel({x, y}) == got.pixel({x, y});
            }
        }
        if (!same_pixels) {
            return ::testing::AssertionFailure() << "label " << k << " does not read " << value;
        }
    }
    return ::testing::AssertionSuccess();
}

// Two dice from 1 (O before they are entered): 1 to 6 on each, 2 to 12 on the sum, P(S = 7) =
// 1/6 and E[S] = 7 in the readout; the next step's sum of three runs 3 to 18; going back and O
// again follow with every label and the readout.
TEST(Lecture, ValuesFromOneGiveTwoDiceTheirOwnNumbers) {
    test::DemoDriver driver(1600, false);
    DemoScreen& demo = driver.demo();
    driver.app->show_bell = true;
    test::push_key(SDLK_o, "o");
    driver.frame();
    EXPECT_EQ(driver.app->first_value, 1);
    driver.enter_count(DemoControl::left_count, "6");
    driver.enter_count(DemoControl::right_count, "6");
    EXPECT_TRUE(labels_from(demo.left_graph, 1));
    driver.choose(DemoControl::left_templates, Template::uniform);
    driver.choose(DemoControl::right_templates, Template::uniform);
    test::push_key(SDLK_END);
    driver.frame();
    const Graph& sum = *demo.result_graph;
    ASSERT_EQ(sum.number_of_values, 11);
    EXPECT_TRUE(labels_from(demo.left_graph, 1));
    EXPECT_TRUE(labels_from(demo.right_graph, 1));
    EXPECT_TRUE(labels_from(sum, 2));
    EXPECT_NEAR(sum.columns_height[static_cast<std::size_t>(7 - sum.first_value)], 1.0 / 6, 1e-12);
    ASSERT_TRUE(demo.bell.has_value());
    EXPECT_EQ(demo.bell->texts[0], "E[S] = 3.5 + 3.5 = 7.0");

    driver.press_button(DemoControl::next_step);
    test::push_key(SDLK_END);
    driver.frame();
    EXPECT_TRUE(labels_from(demo.right_graph, 2));
    EXPECT_TRUE(labels_from(*demo.result_graph, 3));
    EXPECT_EQ(demo.result_graph->number_of_values, 16);
    EXPECT_EQ(demo.bell->texts[0], "E[S] = 3.5 + 7.0 = 10.5");

    test::push_key(SDLK_o, "o");  // from 0 again, also for the step kept
    driver.frame();
    EXPECT_TRUE(labels_from(demo.left_graph, 0));
    EXPECT_TRUE(labels_from(demo.right_graph, 0));
    EXPECT_TRUE(labels_from(*demo.result_graph, 0));
    EXPECT_EQ(demo.bell->texts[0], "E[S] = 2.5 + 5.0 = 7.5");
    test::push_key(SDLK_PAGEUP);
    driver.frame();
    EXPECT_TRUE(labels_from(*demo.result_graph, 0));
    EXPECT_EQ(demo.bell->texts[0], "E[S] = 2.5 + 2.5 = 5.0");
    test::push_key(SDLK_o, "o");
    driver.frame();
    EXPECT_TRUE(labels_from(demo.right_graph, 1));
    EXPECT_TRUE(labels_from(*demo.result_graph, 2));
    EXPECT_EQ(demo.bell->texts[0], "E[S] = 3.5 + 3.5 = 7.0");
}

// O pressed at a later step numbers each histogram from its own operands: at step k the second
// is a sum of k dice and starts from k, the sum from k + 1, and the readout adds their means;
// going back a step follows. (At step 1 every first value is 1, whatever it is made of.)
TEST(Lecture, ValuesFromOneAtALaterStepFollowTheOperands) {
    struct Case {
        int step;
        const char* readout;
        const char* readout_a_step_back;
    };
    const Case cases[] = {{2, "E[S] = 3.5 + 7.0 = 10.5", "E[S] = 3.5 + 3.5 = 7.0"},
                          {3, "E[S] = 3.5 + 10.5 = 14.0", "E[S] = 3.5 + 7.0 = 10.5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.step));
        test::DemoDriver driver(1600, false);
        DemoScreen& demo = driver.demo();
        driver.app->show_bell = true;
        driver.enter_count(DemoControl::left_count, "6");
        driver.enter_count(DemoControl::right_count, "6");
        driver.choose(DemoControl::left_templates, Template::uniform);
        driver.choose(DemoControl::right_templates, Template::uniform);
        test::push_key(SDLK_END);
        driver.frame();
        for (int step = 2; step <= c.step; ++step) {
            driver.press_button(DemoControl::next_step);
            test::push_key(SDLK_END);
            driver.frame();
            ASSERT_EQ(demo.step, step) << "Next step did not act";
        }
        test::push_key(SDLK_o, "o");
        driver.frame();
        EXPECT_EQ(driver.app->first_value, 1);
        EXPECT_TRUE(labels_from(demo.left_graph, 1));
        EXPECT_TRUE(labels_from(demo.right_graph, c.step));
        ASSERT_TRUE(demo.result_graph.has_value());
        EXPECT_TRUE(labels_from(*demo.result_graph, c.step + 1));
        ASSERT_TRUE(demo.bell.has_value());
        EXPECT_EQ(demo.bell->texts[0], c.readout);

        test::push_key(SDLK_PAGEUP);
        driver.frame();
        EXPECT_TRUE(labels_from(demo.right_graph, c.step - 1));
        EXPECT_TRUE(labels_from(*demo.result_graph, c.step));
        EXPECT_EQ(demo.bell->texts[0], c.readout_a_step_back);
    }
}

// With the values from 0, as designed, every frame is the one drawn without the setting: O
// pressed twice leaves no pixel changed, in entry, through a pass and after Next step.
TEST(Lecture, ValuesFromZeroDrawTheDesignsPictures) {
    std::vector<std::uint64_t> frames[2];
    for (const bool pressed : {false, true}) {
        test::DemoDriver driver(1600);
        if (pressed) {
            test::push_key(SDLK_o, "o");
            driver.frame();
            test::push_key(SDLK_o, "o");
            driver.frame();
        }
        ASSERT_EQ(driver.app->first_value, 0);
        auto seen = [&] {
            driver.frame();
            frames[pressed].push_back(test::fingerprint(driver.app->screen));
        };
        seen();
        driver.choose(DemoControl::left_templates, Template::toothed);
        seen();
        driver.choose(DemoControl::right_templates, Template::striped);
        driver.pass_frames_until(
            [&] { return driver.demo().result_graph && !driver.demo().last_stop.empty(); }, 20000,
            "the first stop");
        seen();
        test::push_key(SDLK_END);
        seen();
        driver.press_button(DemoControl::next_step);
        test::push_key(SDLK_END);
        seen();
    }
    EXPECT_EQ(frames[0], frames[1]);
}

// The keys act on nothing while an entry box takes the keys.
TEST(Lecture, KeysTypeIntoAnActiveBox) {
    test::DemoDriver driver(1600);
    DemoScreen& demo = driver.demo();
    driver.press(demo.input_boxes[DemoControl::right_count].rect.center());
    for (const SDL_Keycode key :
         {SDLK_g, SDLK_s, SDLK_v, SDLK_END, SDLK_PAGEUP, SDLK_LEFT, SDLK_n}) {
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
