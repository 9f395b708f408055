#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/clock.h"
#include "platform/draw.h"
#include "platform/process_state.h"
#include "platform/text.h"
#include "support/event_fuzzer.h"
#include "support/test_app.h"

namespace {

// A short, seeded run of random input over all screens; `sumdemo_fuzz` runs long ones.
TEST(Fuzz, RandomInputBreaksNothingThatMustHold) {
    for (unsigned seed : {1u, 2u, 3u}) {
        platform::ManualClock clock;
        auto app = test::make_app(1600);
        std::mt19937 random(seed);
        test::EventFuzzer fuzzer(*app, clock,
                                 [&](std::uint32_t n) { return n == 0 ? 0 : random() % n; });
        while (fuzzer.events < 4000) {
            ASSERT_LT(fuzzer.frames, 100000) << "seed " << seed << ": too few events a frame";
            const std::string broken = fuzzer.frame();
            ASSERT_EQ(broken, "") << "seed " << seed << ", frame " << fuzzer.frames;
        }
    }
}

// The window's pixels after every frame of one seeded run: frame reuse and the text cache on or
// off.
std::vector<std::uint64_t> pictures_of_a_run(unsigned seed, long events, bool caches) {
    platform::use_text_cache(caches);
    platform::use_frame_reuse(caches);
    platform::ManualClock clock;
    auto app = test::make_app(1600);
    std::mt19937 random(seed);
    test::EventFuzzer fuzzer(*app, clock,
                             [&](std::uint32_t n) { return n == 0 ? 0 : random() % n; });
    fuzzer.keep_pictures = true;
    while (fuzzer.events < events) {
        if (fuzzer.frames >= 100000) {
            ADD_FAILURE() << "seed " << seed << ": too few events a frame";
            break;
        }
        const std::string broken = fuzzer.frame();
        EXPECT_EQ(broken, "") << "seed " << seed << ", frame " << fuzzer.frames;
        if (!broken.empty()) break;
    }
    return fuzzer.pictures;
}

// Random input where the session of the frame test does not go: the same pixels in every frame.
// This seed's thousand events make some seven thousand frames, among them one just after another
// program resized the window.
TEST(Fuzz, FrameReuseAndCachesChangeNoPixelUnderRandomInput) {
    const unsigned seed = 4;
    const std::vector<std::uint64_t> reused = pictures_of_a_run(seed, 1000, true);
    const std::vector<std::uint64_t> afresh = pictures_of_a_run(seed, 1000, false);
    ASSERT_EQ(reused.size(), afresh.size());
    for (std::size_t i = 0; i < reused.size(); ++i) {
        ASSERT_EQ(reused[i], afresh[i]) << "seed " << seed << ", frame " << i + 1;
    }
}

}  // namespace
