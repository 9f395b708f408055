#include "platform/frame_pacer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu_screen.h"
#include "platform/clock.h"
#include "support/test_app.h"
#include "theory_screen.h"

namespace {

TEST(FramePacer, KeepsTheFramesOnTheirDeadlinesWithoutBursts) {
    struct Case {
        const char* name;
        int frames_per_second;
        std::vector<double> frame_cost;  // in periods, one a frame
        std::vector<double> sleeps;      // in periods, after each frame
        std::vector<double> starts;      // in periods from the start: when each next frame begins
    };
    const Case cases[] = {
        {"on time", 60, {0.25, 0.25, 0.25}, {0.75, 0.75, 0.75}, {1, 2, 3}},
        // The late frame does not shift the ones after it.
        {"late by half a period", 60, {1.5, 0, 0.25}, {0, 0.5, 0.75}, {1.5, 2, 3}},
        // Far behind: the pace starts again from now, without a burst of frames to catch up.
        {"late by three periods", 60, {4, 0, 0.25}, {0, 1, 0.75}, {4, 5, 6}},
        {"another rate, on time", 25, {0.5, 0.5}, {0.5, 0.5}, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::ManualClock clock(500.0);
        platform::FramePacer pacer(c.frames_per_second);
        const double period = 1.0 / c.frames_per_second;
        ASSERT_DOUBLE_EQ(pacer.period, period);
        for (std::size_t i = 0; i < c.frame_cost.size(); ++i) {
            SCOPED_TRACE("frame " + std::to_string(i));
            const double slept_before = clock.slept;
            clock.advance(c.frame_cost[i] * period);
            pacer.wait_for_next_frame();
            EXPECT_NEAR((clock.slept - slept_before) / period, c.sleeps[i], 1e-9);
            EXPECT_NEAR((clock.now - 500.0) / period, c.starts[i], 1e-9);
        }
    }
}

TEST(FramePacer, UnpacedNeverWaits) {
    platform::ManualClock clock;
    platform::FramePacer pacer(0);
    for (double cost : {0.0, 0.001, 0.5}) {
        clock.advance(cost);
        pacer.wait_for_next_frame();
    }
    EXPECT_EQ(clock.slept, 0);
}

TEST(FramePacer, AnEventThatComesDuringTheWaitIsHandledInTheNextFrame) {
    platform::ManualClock clock;
    auto app = test::make_app(1600);
    app->run_frame();
    platform::FramePacer pacer(60);
    // "Теория" on the title screen, pressed while the program sleeps between frames.
    const platform::Point theory = app->menu_screen->buttons[1].rect.center();
    clock.during_sleep = [&] { test::click(*app, theory); };
    pacer.wait_for_next_frame();
    clock.during_sleep = nullptr;
    ASSERT_GT(clock.slept, 0);
    app->run_frame();
    EXPECT_TRUE(std::holds_alternative<TheoryScreen*>(app->active_screen));
}
}  // namespace
