#include <gtest/gtest.h>

#include <random>

#include "platform/clock.h"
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

}  // namespace
