#pragma once

#include <functional>

namespace platform {

// Wall-clock seconds with a fraction.
double wall_time();
// Blocks the whole program for `seconds`; in a browser, which must never be blocked, sets a
// hold instead (see hold_end).
void sleep_seconds(double seconds);
#ifdef __EMSCRIPTEN__
// The wall time until which the browser calls no frame and shows no new picture: what a sleep
// is to the desktop build. Earlier than now when there is no hold.
double hold_end();
#endif

// While one exists, wall_time reads `now` and sleep_seconds advances it instead of waiting,
// so that holds and sleeps can be tested without real time passing.
class ManualClock {
  public:
    explicit ManualClock(double start = 1000.0);
    ~ManualClock();
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    void advance(double seconds) { now += seconds; }

    double now;
    double slept = 0;  // total of all sleeps asked for
    // Called at each sleep, after the clock has advanced: what happens while the program sleeps.
    std::function<void()> during_sleep;
};

}  // namespace platform
