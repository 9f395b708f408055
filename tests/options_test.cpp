#include "options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Options, FrameRateFrom0To1000AndFullScreen) {
    struct Case {
        std::vector<std::string> args;
        int frame_rate;  // when accepted
        bool accepted;
        bool full_screen = false;
    };
    const Case cases[] = {
        {{}, 60, true},
        {{"--frame-rate", "0"}, 0, true},
        {{"--frame-rate", "1"}, 1, true},
        {{"--frame-rate", "30"}, 30, true},
        {{"--frame-rate", "1000"}, 1000, true},
        {{"--frame-rate", "1001"}, 0, false},
        {{"--frame-rate", "-1"}, 0, false},
        {{"--frame-rate", "+5"}, 0, false},
        {{"--frame-rate", "60.5"}, 0, false},
        {{"--frame-rate", "abc"}, 0, false},
        {{"--frame-rate", ""}, 0, false},
        {{"--frame-rate", " 60"}, 0, false},
        {{"--frame-rate", "99999999999999999999"}, 0, false},
        {{"--frame-rate"}, 0, false},
        {{"--frame"}, 0, false},
        {{"60"}, 0, false},
        {{"--fullscreen"}, 60, true, true},
        {{"--fullscreen", "--frame-rate", "30"}, 30, true, true},
        {{"--frame-rate", "0", "--fullscreen"}, 0, true, true},
        {{"--fullscreen", "--fullscreen"}, 60, true, true},
        {{"--full-screen"}, 0, false},
        {{"--fullscreen", "--frame-rate"}, 0, false},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& a : c.args) shown += "[" + a + "]";
        SCOPED_TRACE(shown);
        const Options options = parse_options(c.args);
        EXPECT_EQ(options.error.empty(), c.accepted) << options.error;
        if (c.accepted) {
            EXPECT_EQ(options.frame_rate, c.frame_rate);
            EXPECT_EQ(options.full_screen, c.full_screen);
        }
    }
}

// --help names every option that the command line takes.
TEST(Options, UsageListsEveryOption) {
    for (const char* option : {"--frame-rate N", "--fullscreen", "--help", "--version"}) {
        EXPECT_NE(std::string(usage).find(std::string("  ") + option), std::string::npos) << option;
    }
}

}  // namespace
