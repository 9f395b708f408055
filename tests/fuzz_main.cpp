// Long runs of random input over the whole program, reproducible from their seed:
//   sumdemo_fuzz SEED EVENTS [compare | design-record FILE | design-check FILE]
// Runs headless on SDL's dummy video driver, in the folder of the program's pictures, on a test
// clock. Prints what it did, or what broke and exits with status 1. With `compare`, runs the
// same input again with frame reuse and the text cache off and compares the window's pixels
// after every frame. With `design-record`, runs only input whose meaning the design fixes (see
// EventFuzzer::design_input) and writes the fingerprint of every frame to FILE; `design-check`
// runs the same and compares with FILE, written by another build of the program: one from
// before the lecture's keys, the curve and the mends, to prove that with none of them asked
// for, every frame is the same. The pictures are read from SUMDEMO_FUZZ_ASSETS when it is set.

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
bool run(unsigned seed, long events, bool caches, std::vector<std::uint64_t>* pictures,
         bool design_input = false, std::vector<bool>* norm_shown = nullptr,
         std::vector<bool>* theory_shown = nullptr) {
    platform::use_text_cache(caches);
    platform::use_frame_reuse(caches);
    const auto started = std::chrono::steady_clock::now();
    platform::ManualClock clock;
    App app(1600);
    // The random sums come the same in both runs of a comparison; outside the design's input
    // each finished pass draws some, as --samples would.
    app.draw_engine.seed(seed);
    if (!design_input) app.samples = 100;
    std::mt19937 random(seed);
    test::EventFuzzer fuzzer(app, clock,
                             [&](std::uint32_t n) { return n == 0 ? 0 : random() % n; });
    fuzzer.keep_pictures = pictures != nullptr;
    fuzzer.design_input = design_input;
    // A few frames an event, and quiet spells of up to 2000 frames: a run far beyond that has
    // stopped making events, and ends rather than running on.
    const long most_frames = 100 * events + 100000;
    while (fuzzer.events < events) {
        if (fuzzer.frames >= most_frames) {
            std::fprintf(stderr, "sumdemo_fuzz: seed %u: %ld events after %ld frames, too few\n",
                         seed, fuzzer.events, fuzzer.frames);
            return false;
        }
        const std::string broken = fuzzer.frame();
        if (!broken.empty()) {
            std::fprintf(stderr, "sumdemo_fuzz: seed %u, frame %ld: %s\n", seed, fuzzer.frames,
                         broken.c_str());
            return false;
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf(
        "seed %u%s: %ld events in %ld frames, %ld passes ended exact, %ld with random "
        "sums, %.0f s\n",
        seed, caches ? "" : " (reuse and caches off)", fuzzer.events, fuzzer.frames,
        fuzzer.passes_ended, fuzzer.frames_with_draws, seconds);
    std::fflush(stdout);  // before any leak report at exit
    if (pictures != nullptr) *pictures = std::move(fuzzer.pictures);
    if (norm_shown != nullptr) *norm_shown = std::move(fuzzer.norm_shown);
    if (theory_shown != nullptr) *theory_shown = std::move(fuzzer.theory_shown);
    return true;
}

// The design's input only, against the fingerprints in `file`: written there (`record`), or
// compared with them.
int design_run(unsigned seed, long events, bool record, const char* file) {
    std::vector<std::uint64_t> pictures;
    std::vector<bool> norm_shown, theory_shown;
    if (!run(seed, events, true, &pictures, true, &norm_shown, &theory_shown)) return 1;
    if (record) {
        std::FILE* out = std::fopen(file, "w");
        if (out == nullptr) return 1;
        for (std::uint64_t p : pictures)
            std::fprintf(out, "%016llx\n", static_cast<unsigned long long>(p));
        std::fclose(out);
        std::printf("seed %u: %zu fingerprints written to %s\n", seed, pictures.size(), file);
        return 0;
    }
    std::vector<std::uint64_t> reference;
    if (std::FILE* in = std::fopen(file, "r")) {
        unsigned long long p = 0;
        while (std::fscanf(in, "%llx", &p) == 1) reference.push_back(p);
        std::fclose(in);
    }
    std::size_t differ = 0, differ_with_norm = 0, differ_on_theory = 0, first = 0;
    const std::size_t n = std::min(reference.size(), pictures.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (reference[i] == pictures[i]) continue;
        if (differ++ == 0) first = i + 1;
        if (norm_shown[i]) ++differ_with_norm;
        if (theory_shown[i]) ++differ_on_theory;
    }
    std::printf("seed %u: %zu frames here, %zu in %s; %zu differ", seed, pictures.size(),
                reference.size(), file, differ);
    if (differ > 0) {
        std::printf(
            " (the first is frame %zu), %zu of them showing the normal picture, %zu on the "
            "theory screen",
            first, differ_with_norm, differ_on_theory);
    }
    std::printf("\n");
    return differ == 0 && reference.size() == pictures.size() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const bool compare = argc == 4 && std::strcmp(argv[3], "compare") == 0;
    const bool record = argc == 5 && std::strcmp(argv[3], "design-record") == 0;
    const bool check = argc == 5 && std::strcmp(argv[3], "design-check") == 0;
    if (argc != 3 && !compare && !record && !check) {
        std::fprintf(stderr,
                     "usage: sumdemo_fuzz SEED EVENTS [compare | design-record FILE | "
                     "design-check FILE]\n");
        return 2;
    }
    const unsigned seed = static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10));
    const long events = std::strtol(argv[2], nullptr, 10);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    const char* assets = std::getenv("SUMDEMO_FUZZ_ASSETS");
    if (chdir(assets != nullptr ? assets : SUMDEMO_ASSETS_DIR) != 0) return 1;
    if (record || check) return design_run(seed, events, record, argv[4]);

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
