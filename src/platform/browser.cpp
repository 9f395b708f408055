#include "platform/browser.h"

#include <emscripten.h>

#include <utility>

#include "platform/clock.h"
#include "platform/frame_pacer.h"

namespace platform {

namespace {

struct Frames {
    FramePacer pacer;
    std::function<void()> frame;
};

void on_refresh(void* frames) {
    auto& f = *static_cast<Frames*>(frames);
    // A hold is the desktop's sleep: nothing is drawn or handled until it ends; events wait.
    if (wall_time() < hold_end()) return;
    if (f.pacer.frame_due()) f.frame();
}

}  // namespace

int page_width() {
    return EM_ASM_INT({ return window.innerWidth; });
}

void run_in_browser(int frames_per_second, std::function<void()> frame) {
    // Never destroyed: the browser calls the frames after this function has left.
    auto* frames = new Frames{FramePacer(frames_per_second), std::move(frame)};
    frames->frame();
    // 0: at the page's refreshes (requestAnimationFrame); the pacer picks the frames among them.
    emscripten_set_main_loop_arg(&on_refresh, frames, 0, true);
    __builtin_unreachable();
}

void end_in_browser(int status) {
    emscripten_cancel_main_loop();
    EM_ASM(
        {
            if (Module.onProgramEnd) Module.onProgramEnd($0);
        },
        status);
    emscripten_force_exit(status);
}

}  // namespace platform
