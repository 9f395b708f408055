#include "platform/frame_pacer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clock.h"
#include "screens/menu_screen.h"
#include "screens/theory_screen.h"
#include "support/test_app.h"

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

// A browser calls at each refresh of the display, at its own rate and with some jitter; the
// pacer takes the frames among them at its pace, never two at one refresh, and after a stretch
// without refreshes (a hidden page, a hold) it does not rush to catch up.
TEST(FramePacer, PicksItsFramesAmongADisplaysRefreshes) {
    struct Case {
        const char* name;
        double refresh_hz;
        double jitter;  // seconds, alternately early and late
        int frames;     // taken in the two seconds
    };
    const Case cases[] = {
        {"60 Hz, as the pace", 60, 0, 120},
        {"60 Hz with a millisecond of jitter", 60, 0.001, 120},
        {"120 Hz", 120, 0, 120},
        {"144 Hz", 144, 0, 120},
        {"75 Hz", 75, 0.0005, 120},
        {"50 Hz, slower than the pace: every refresh", 50, 0, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::ManualClock clock(100.0);
        platform::FramePacer pacer(60);
        const auto refreshes = [&](double seconds) {
            int taken = 0;
            const int n = static_cast<int>(seconds * c.refresh_hz + 0.5);
            const double start = clock.now;
            for (int i = 1; i <= n; ++i) {
                clock.now = start + i / c.refresh_hz + (i % 2 == 0 ? c.jitter : -c.jitter);
                if (pacer.frame_due()) ++taken;
            }
            clock.now = start + n / c.refresh_hz;
            return taken;
        };
        EXPECT_NEAR(refreshes(2.0), c.frames, 1);
        clock.advance(1.0);  // no refreshes for a second
        EXPECT_NEAR(refreshes(2.0), c.frames, 1);
    }
    platform::ManualClock clock;
    platform::FramePacer unpaced(0);
    EXPECT_TRUE(unpaced.frame_due());
    EXPECT_TRUE(unpaced.frame_due());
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
    const platform::Point theory = app->menu_screen->buttons[MenuControl::theory].rect.center();
    clock.during_sleep = [&] { test::click(*app, theory); };
    pacer.wait_for_next_frame();
    clock.during_sleep = nullptr;
    ASSERT_GT(clock.slept, 0);
    app->run_frame();
    EXPECT_TRUE(std::holds_alternative<TheoryScreen*>(app->active_screen));
}
}  // namespace
