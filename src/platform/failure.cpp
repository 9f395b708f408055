#include "platform/failure.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "platform/image_file.h"

#ifdef __EMSCRIPTEN__
#include "platform/browser.h"
#endif

namespace platform {

void end_process(int status) {
    wait_for_decoding();
    std::fflush(stdout);
    SDL_Quit();
#ifdef __EMSCRIPTEN__
    end_in_browser(status);
#endif
    std::exit(status);
}

void fail(const std::string& message) {
    std::fprintf(stderr, "sumdemo: %s\n", message.c_str());
    end_process(1);
}

}  // namespace platform
