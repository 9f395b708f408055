// Long runs of random input over the whole program, reproducible from their seed:
//   sumdemo_fuzz SEED EVENTS [compare]
// Runs headless on SDL's dummy video driver, in the folder of the program's pictures, on a test
// clock. Prints what it did, or what broke and exits with status 1. With `compare`, runs the
// same input again with frame reuse and the text cache off and compares the window's pixels
// after every frame.

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "app.h"
#include "platform/clock.h"
#include "platform/draw.h"
#include "platform/process_state.h"
#include "platform/text.h"
#include "support/event_fuzzer.h"

namespace {

// One run; false when something broke. `pictures` receives the window's fingerprints when given.
bool run(unsigned seed, long events, bool caches, std::vector<std::uint64_t>* pictures) {
    platform::use_text_cache(caches);
    platform::use_frame_reuse(caches);
    const auto started = std::chrono::steady_clock::now();
    platform::ManualClock clock;
    App app(1600);
    std::mt19937 random(seed);
    test::EventFuzzer fuzzer(app, clock,
                             [&](std::uint32_t n) { return n == 0 ? 0 : random() % n; });
    fuzzer.keep_pictures = pictures != nullptr;
    while (fuzzer.events < events) {
        const std::string broken = fuzzer.frame();
        if (!broken.empty()) {
            std::fprintf(stderr, "sumdemo_fuzz: seed %u, frame %ld: %s\n", seed, fuzzer.frames,
                         broken.c_str());
            return false;
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("seed %u%s: %ld events in %ld frames, %ld passes ended exact, %.0f s\n", seed,
                caches ? "" : " (reuse and caches off)", fuzzer.events, fuzzer.frames,
                fuzzer.passes_ended, seconds);
    std::fflush(stdout);  // before any leak report at exit
    if (pictures != nullptr) *pictures = std::move(fuzzer.pictures);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const bool compare = argc == 4 && std::strcmp(argv[3], "compare") == 0;
    if (argc != 3 && !compare) {
        std::fprintf(stderr, "usage: sumdemo_fuzz SEED EVENTS [compare]\n");
        return 2;
    }
    const unsigned seed = static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10));
    const long events = std::strtol(argv[2], nullptr, 10);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (chdir(SUMDEMO_ASSETS_DIR) != 0) return 1;

    std::vector<std::uint64_t> reused, afresh;
    if (!run(seed, events, true, compare ? &reused : nullptr)) return 1;
    if (!compare) return 0;
    if (!run(seed, events, false, &afresh)) return 1;
    if (reused.size() != afresh.size()) {
        std::fprintf(stderr,
                     "sumdemo_fuzz: seed %u: %zu frames with reuse and caches, %zu without\n", seed,
                     reused.size(), afresh.size());
        return 1;
    }
    for (std::size_t i = 0; i < reused.size(); ++i) {
        if (reused[i] != afresh[i]) {
            std::fprintf(stderr,
                         "sumdemo_fuzz: seed %u, frame %zu: other pixels with reuse and caches "
                         "(%016llx) than without (%016llx)\n",
                         seed, i + 1, static_cast<unsigned long long>(reused[i]),
                         static_cast<unsigned long long>(afresh[i]));
            return 1;
        }
    }
    std::printf(
        "seed %u: the window's pixels agree in all %zu frames with and without reuse and "
        "caches\n",
        seed, reused.size());
    return 0;
}
