#include "platform/failure.h"

#include <cstdio>
#include <cstdlib>

#include "platform/image_file.h"
#include "platform/system.h"

#ifdef __EMSCRIPTEN__
#include "platform/browser.h"
#endif

namespace platform {

void fail(const std::string& message) {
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
