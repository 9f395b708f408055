// libFuzzer's entry: the input's bytes choose the events. Built with clang only:
//   CXX=clang++ cmake -S . -B build/fuzz -DSUMDEMO_LIBFUZZER=ON && cmake --build build/fuzz
//   build/fuzz/tests/sumdemo_libfuzzer -max_total_time=600

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app.h"
#include "demo/demo_screen.h"
#include "platform/clock.h"
#include "screens/authors_screen.h"
#include "screens/menu_screen.h"
#include "support/event_fuzzer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static platform::ManualClock* clock = new platform::ManualClock;
    static App* app = [] {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        if (chdir(SUMDEMO_ASSETS_DIR) != 0) std::abort();
        return new App(1600);
    }();
    // Each input starts on the title screen with new screens, as after a start.
    app->russian = true;
    app->authors_screen = std::make_unique<AuthorsScreen>(*app);
    app->demo_screen = std::make_unique<DemoScreen>(*app);
    app->active_screen = app->menu_screen.get();

    std::size_t at = 0;
    test::EventFuzzer fuzzer(*app, *clock, [&](std::uint32_t n) -> std::uint32_t {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = (v << 8) | (at < size ? data[at++] : 0);
        return n == 0 ? 0 : v % n;
    });
    while (at < size && fuzzer.frames < 300) {
        const std::string broken = fuzzer.frame();
        if (!broken.empty()) {
            std::fprintf(stderr, "sumdemo_libfuzzer: frame %ld: %s\n", fuzzer.frames,
                         broken.c_str());
            std::abort();
        }
    }
    return 0;
}
