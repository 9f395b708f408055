// Long runs of random input over the whole program, reproducible from their seed:
//   sumdemo_fuzz SEED EVENTS
// Runs headless on SDL's dummy video driver, in the folder of the program's pictures, on a test
// clock. Prints what it did, or what broke and exits with status 1.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "app.h"
#include "platform/clock.h"
#include "support/event_fuzzer.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: sumdemo_fuzz SEED EVENTS\n");
        return 2;
    }
    const unsigned seed = static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10));
    const long events = std::strtol(argv[2], nullptr, 10);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (chdir(SUMDEMO_ASSETS_DIR) != 0) return 1;

    const auto started = std::chrono::steady_clock::now();
    platform::ManualClock clock;
    App app(1600);
    std::mt19937 random(seed);
    test::EventFuzzer fuzzer(app, clock,
                             [&](std::uint32_t n) { return n == 0 ? 0 : random() % n; });
    while (fuzzer.events < events) {
        const std::string broken = fuzzer.frame();
        if (!broken.empty()) {
            std::fprintf(stderr, "sumdemo_fuzz: seed %u, frame %ld: %s\n", seed, fuzzer.frames,
                         broken.c_str());
            return 1;
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("seed %u: %ld events in %ld frames, %ld passes ended exact, %.0f s\n", seed,
                fuzzer.events, fuzzer.frames, fuzzer.passes_ended, seconds);
    std::fflush(stdout);  // before any leak report at exit
    return 0;
}
