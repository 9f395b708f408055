#include "platform/browser.h"

#include <emscripten.h>

#include <utility>

#include "platform/clock.h"
#include "platform/frame_pacer.h"
#include "platform/image_file.h"
#include "platform/system.h"

// What the page itself is asked, in its own language.
EM_JS(int, page_inner_width, (), { return window.innerWidth; });
EM_JS(void, tell_page_program_ended, (int status), {
    if (Module.onProgramEnd) Module.onProgramEnd(status);
});

namespace platform {

namespace {

struct Frames {
    FramePacer pacer;
    std::function<bool()> frame;
};

// The frames have quit: the program's objects are gone by now, the libraries go too.
void end_normally() {
    end_graphics();
    end_in_browser(0);
}

void on_refresh(void* frames) {
    auto& f = *static_cast<Frames*>(frames);
    // A hold is the desktop's sleep: nothing is drawn or handled until it ends; events wait.
    if (wall_time() < hold_end()) return;
    if (f.pacer.frame_due() && !f.frame()) end_normally();
}

}  // namespace

int page_width() {
    return page_inner_width();
}

void run_in_browser(int frames_per_second, std::function<bool()> frame) {
    // Never destroyed: the browser calls the frames after this function has left.
    auto* frames = new Frames{FramePacer(frames_per_second), std::move(frame)};
    if (!frames->frame()) end_normally();
    // As on the desktop: the pictures no first frame needs are decoded after it.
    finish_loading_images();
    // 0: at the page's refreshes (requestAnimationFrame); the pacer picks the frames among them.
    emscripten_set_main_loop_arg(&on_refresh, frames, 0, true);
    __builtin_unreachable();
}

void end_in_browser(int status) {
    emscripten_cancel_main_loop();
    tell_page_program_ended(status);
    emscripten_force_exit(status);
}

}  // namespace platform
