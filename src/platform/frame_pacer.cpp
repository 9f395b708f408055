#include "platform/frame_pacer.h"

#include "platform/clock.h"

namespace platform {

FramePacer::FramePacer(int frames_per_second)
    : period(frames_per_second > 0 ? 1.0 / frames_per_second : 0), deadline(wall_time()) {}

void FramePacer::wait_for_next_frame() {
    if (period == 0) return;
    const double now = wall_time();
    deadline += period;
    if (now - deadline > period) {
        // Far behind (a hold's at-once present, the second before a pass, a stalled machine):
        // the frames missed are not made up.
        deadline = now;
    } else if (now < deadline) {
        sleep_seconds(deadline - now);
    }
}

bool FramePacer::frame_due() {
    if (period == 0) return true;
    const double now = wall_time();
    const double next = deadline + period;
    // Refreshes keep a clock of their own: the one that comes a little before the deadline is
    // the one to take, or a display that refreshes at the pace itself would get every other.
    if (now < next - period / 4) return false;
    deadline = now - next > period ? now : next;
    return true;
}

}  // namespace platform
