#include "platform/clock.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace platform {

namespace {
ManualClock* manual_clock = nullptr;
#ifdef __EMSCRIPTEN__
double hold_until = 0;
#endif
}  // namespace

ManualClock::ManualClock(double start) : now(start) {
    manual_clock = this;
}
ManualClock::~ManualClock() {
    manual_clock = nullptr;
}

// Steady, not the calendar clock: a clock set back while the program runs would otherwise make
// a hold or the pace of frames last for as long as it was set back.
double wall_time() {
    if (manual_clock != nullptr) return manual_clock->now;
    using Seconds = std::chrono::duration<double>;
    return std::chrono::duration_cast<Seconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void sleep_seconds(double seconds) {
    if (manual_clock != nullptr) {
        manual_clock->now += seconds;
        manual_clock->slept += seconds;
        if (manual_clock->during_sleep) manual_clock->during_sleep();
        return;
    }
#ifdef __EMSCRIPTEN__
    hold_until = std::max(hold_until, wall_time() + seconds);
#else
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
#endif
}

#ifdef __EMSCRIPTEN__
double hold_end() {
    return hold_until;
}
#endif

}  // namespace platform
