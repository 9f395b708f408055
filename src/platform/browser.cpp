#include "platform/browser.h"

#include <emscripten.h>

#include <cstddef>
#include <utility>

#include "platform/clock.h"
#include "platform/frame_pacer.h"
#include "platform/image_file.h"
#include "platform/system.h"

// What the page itself is asked, in its own language. The page fits the picture (see index.html);
// without its word, the largest 16:9 rectangle of the page, at the device's pixels.
EM_JS(int, page_picture_width, (), {
    if (Module.pictureWidth) return Module.pictureWidth();
    const width = Math.min(window.innerWidth, window.innerHeight * 16 / 9);
    return Math.max(1, Math.round(width * (window.devicePixelRatio || 1)));
});
EM_JS(double, page_device_pixel_ratio, (), { return window.devicePixelRatio || 1; });
EM_JS(void, tell_page_first_frame, (), {
    if (Module.onFirstFrame) Module.onFirstFrame();
});
// The page keeps its twins' requests in Module.pageRequests, lines of text; the next is copied
// into `buffer` (`size` bytes with the closing zero). Its length, or -1 when none waits.
EM_JS(int, take_page_request, (char* buffer, int size), {
    const queue = Module.pageRequests;
    if (!queue || !queue.length) return -1;
    const line = queue.shift();
    stringToUTF8(line, buffer, size);
    return lengthBytesUTF8(line);
});
EM_JS(void, tell_page_description, (const char* json), {
    if (Module.onDescription) Module.onDescription(JSON.parse(UTF8ToString(json)));
});
EM_JS(void, tell_page_line, (const char* line, const char* language), {
    if (Module.onAnnounce) Module.onAnnounce(UTF8ToString(line), UTF8ToString(language));
});
EM_JS(void, tell_page_file_wanted, (const char* file), {
    if (Module.onFileWanted) Module.onFileWanted(UTF8ToString(file));
});
EM_JS(void, tell_page_link, (const char* query), {
    if (Module.onLink) Module.onLink(UTF8ToString(query));
});
EM_JS(void, tell_page_refusal, (const char* line), {
    if (Module.onRefusal) Module.onRefusal(UTF8ToString(line));
});
EM_JS(void, tell_page_program_ended, (int status), {
    if (Module.onProgramEnd) Module.onProgramEnd(status);
});

namespace platform {

namespace {

// The width page_width or new_page_width last gave, and the last one seen, since when.
int given_width = 0;
int seen_width = 0;
double seen_since = 0;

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
    // The pictures fetched after the first frame appear in the frame after they arrive, also
    // on a screen that was opened before they did.
    finish_loading_images();
    if (f.pacer.frame_due() && !f.frame()) end_normally();
}

}  // namespace

int page_width() {
    given_width = page_picture_width();
    return given_width;
}

std::optional<int> new_page_width() {
    const int width = page_picture_width();
    const double now = wall_time();
    if (width != seen_width) {
        seen_width = width;
        seen_since = now;
    }
    if (width == given_width || now - seen_since < PAGE_WIDTH_SETTLE) return std::nullopt;
    given_width = width;
    return width;
}

double page_pixel_ratio() {
    return page_device_pixel_ratio();
}

void run_in_browser(int frames_per_second, std::function<bool()> frame) {
    // Never destroyed: the browser calls the frames after this function has left.
    auto* frames = new Frames{FramePacer(frames_per_second), std::move(frame)};
    if (!frames->frame()) end_normally();
    // The page fetches what no first frame needs only now, so that the first frame's download
    // is small; finish_loading_images completes those pictures once it is there.
    tell_page_first_frame();
    // 0: at the page's refreshes (requestAnimationFrame); the pacer picks the frames among them.
    emscripten_set_main_loop_arg(&on_refresh, frames, 0, true);
    __builtin_unreachable();
}

std::optional<std::string> next_page_request() {
    // A request is a few numbers and at most a count's digits.
    char buffer[256];
    const int length = take_page_request(buffer, sizeof buffer);
    if (length < 0 || length >= static_cast<int>(sizeof buffer)) return std::nullopt;
    return std::string(buffer, static_cast<std::size_t>(length));
}

void publish_to_page(const std::string& description_json) {
    tell_page_description(description_json.c_str());
}

void announce_on_page(const std::string& line, const std::string& language) {
    tell_page_line(line.c_str(), language.c_str());
}

void ask_page_for_file(const std::string& file) {
    tell_page_file_wanted(file.c_str());
}

void copy_link_on_page(const std::string& query) {
    tell_page_link(query.c_str());
}

void refuse_on_page(const std::string& russian_line) {
    tell_page_refusal(russian_line.c_str());
}

void end_in_browser(int status) {
    emscripten_cancel_main_loop();
    tell_page_program_ended(status);
    emscripten_force_exit(status);
}

}  // namespace platform
