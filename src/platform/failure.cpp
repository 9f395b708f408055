#include "platform/failure.h"

#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/image_file.h"
#include "platform/system.h"

#ifdef __EMSCRIPTEN__
#include "platform/browser.h"
#endif

namespace platform {

namespace {

// Set while the process starts, which is on its main thread.
const std::thread::id main_thread = std::this_thread::get_id();

}  // namespace

void fail(const std::string& message) {
    // Off the main thread it would wait for the decoding threads, its own among them, for ever:
    // a decoding thread hands its errors back instead. Not being able to, it stops hard.
    if (std::this_thread::get_id() != main_thread) {
        std::fprintf(stderr, "sumdemo: %s (off the main thread)\n", message.c_str());
        std::abort();
    }
    std::fprintf(stderr, "sumdemo: %s\n", message.c_str());
    // No thread may be decoding a picture when the process goes.
    wait_for_decoding();
    end_graphics();
#ifdef __EMSCRIPTEN__
    end_in_browser(1);
#endif
    std::exit(1);
}

}  // namespace platform
