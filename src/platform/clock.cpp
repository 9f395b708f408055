#include "platform/clock.h"

#include <chrono>
#include <thread>

namespace platform {

namespace {
ManualClock* manual_clock = nullptr;
}

ManualClock::ManualClock(double start) : now(start) {
    manual_clock = this;
}
ManualClock::~ManualClock() {
    manual_clock = nullptr;
}

double wall_time() {
    if (manual_clock != nullptr) return manual_clock->now;
    using Seconds = std::chrono::duration<double>;
    return std::chrono::duration_cast<Seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void sleep_seconds(double seconds) {
    if (manual_clock != nullptr) {
        manual_clock->now += seconds;
        manual_clock->slept += seconds;
        return;
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace platform
