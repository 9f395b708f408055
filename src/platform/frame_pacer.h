#pragma once

namespace platform {

// Paces the main loop at a fixed number of frames a second. Each frame is due one period after
// the one before, so the pace does not drift; a frame that starts late does not shift the ones
// after it, unless it overran by more than a whole period: then the pace starts again from now
// instead of rushing frames out to catch up. Between frames the thread sleeps.
class FramePacer {
  public:
    // 0 frames a second: no pacing at all, every frame starts at once.
    explicit FramePacer(int frames_per_second);

    // Returns when the next frame is due: at once when it already is.
    void wait_for_next_frame();
    // For a loop that something else calls at each refresh of a display (a browser's): whether
    // the next frame is due at this refresh, taking it when it is. Never waits.
    bool frame_due();

    double period;    // seconds from one frame to the next; 0 when unpaced
    double deadline;  // when the frame now running was due
};

}  // namespace platform
