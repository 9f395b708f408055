/*
 * Checks parse_options and apply_options with table-driven cases, where each case gives
 * command-line words and either the Options fields expected or a refusal. A refusal shows only as
 * a non-empty error string, so fields are compared only for accepted cases. The usage text is then
 * read line by line, and each option it lists must have a case. Each case is applied to a fresh
 * test App, which must show that option's effect and no other case's.
 */
#include "options.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app.h"
#include "demo/demo_screen.h"
#include "support/test_app.h"

namespace {

// The cases cover both bounds, the default of 60 with no arguments, signs, decimals, a leading
// space, empty text, a number too large for an int, a missing value, misspelt options and a bare
// value. A repeated --fullscreen is still accepted.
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
        // Bracketing each argument makes empty or space-led values visible in a failing case's
        // trace, e.g. "[--frame-rate][ 60]".
        for (const std::string& a : c.args) shown += "[" + a + "]";
        SCOPED_TRACE(shown);
        const Options options = parse_options(c.args);
        // Field values of a refused case are not compared, because only acceptance is defined for
        // them.
        EXPECT_EQ(options.error.empty(), c.accepted) << options.error;
        if (c.accepted) {
            EXPECT_EQ(options.frame_rate, c.frame_rate);
            EXPECT_EQ(options.full_screen, c.full_screen);
        }
    }
}

// Speech is on or off when asked, and otherwise follows the desktop's screen reader; the last
// word counts.
TEST(Options, SpeechOnOffOrWithTheScreenReader) {
    struct Case {
        std::vector<std::string> args;
        // nullopt means neither option was given, which is distinct from an explicit off; an
        // unrelated option such as --bell between the two does not reset the choice.
        std::optional<bool> speech;
    };
    const Case cases[] = {{{}, std::nullopt},
                          {{"--speech"}, true},
                          {{"--no-speech"}, false},
                          {{"--speech", "--no-speech"}, false},
                          {{"--no-speech", "--bell", "--speech"}, true}};
    for (const Case& c : cases) {
        const Options options = parse_options(c.args);
        EXPECT_TRUE(options.error.empty()) << options.error;
        EXPECT_EQ(options.speech, c.speech) << ::testing::PrintToString(c.args);
    }
    // A near name is refused rather than read as --speech.
    EXPECT_FALSE(parse_options({"--speak"}).error.empty());
}

// What a lecturer may ask to see from the start; none of it touches the other options.
TEST(Options, BellSlowMotionValuesAndHall) {
    struct Case {
        std::vector<std::string> args;
        bool accepted;
        bool bell = false;
        int slow = 1;
        bool values = false;
        bool hall = false;
    };
    // Aggregate initialisation fills fields in declared order, so {{"--slow", "2"}, true, false,
    // 2} sets bell false and slow 2, and omitted fields keep their defaults. --slow takes only 2
    // or 4, so 1 is refused even though 1 is the default. Flags given as "=value" are refused.
    const Case cases[] = {
        {{}, true},
        {{"--hall"}, true, false, 1, false, true},
        {{"--values", "--hall", "--bell"}, true, true, 1, true, true},
        {{"--hall=1"}, false},
        {{"--bell"}, true, true},
        {{"--slow", "2"}, true, false, 2},
        {{"--slow", "4", "--bell", "--values"}, true, true, 4, true},
        {{"--values", "--frame-rate", "30"}, true, false, 1, true},
        {{"--slow"}, false},
        {{"--slow", "1"}, false},
        {{"--slow", "3"}, false},
        {{"--slow", "8"}, false},
        {{"--slow", "2.0"}, false},
        {{"--bell=1"}, false},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& a : c.args) shown += "[" + a + "]";
        SCOPED_TRACE(shown);
        const Options options = parse_options(c.args);
        EXPECT_EQ(options.error.empty(), c.accepted) << options.error;
        if (c.accepted) {
            EXPECT_EQ(options.bell, c.bell);
            EXPECT_EQ(options.slow, c.slow);
            EXPECT_EQ(options.values, c.values);
            EXPECT_EQ(options.hall, c.hall);
        }
    }
}

// Where an entered distribution's values start: -9 to 9, refused otherwise with the reason.
TEST(Options, FirstValue) {
    struct Case {
        std::vector<std::string> args;
        bool accepted;
        // 0 matches what an empty command line yields.
        int first_value = 0;
    };
    const Case cases[] = {
        {{}, true, 0},
        {{"--first-value", "1"}, true, 1},
        {{"--first-value", "0"}, true, 0},
        {{"--first-value", "-1", "--bell"}, true, -1},
        {{"--first-value", "9"}, true, 9},
        {{"--first-value", "-9"}, true, -9},
        {{"--first-value", "10"}, false},
        {{"--first-value", "-10"}, false},
        {{"--first-value", "+1"}, false},
        {{"--first-value", "1.0"}, false},
        {{"--first-value", "one"}, false},
        {{"--first-value", ""}, false},
        {{"--first-value"}, false},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& a : c.args) shown += "[" + a + "]";
        SCOPED_TRACE(shown);
        const Options options = parse_options(c.args);
        EXPECT_EQ(options.error.empty(), c.accepted) << options.error;
        if (c.accepted) {
            EXPECT_EQ(options.first_value, c.first_value);
        } else {
            // A refusal must give this exact reason, not just any error text.
            EXPECT_NE(options.error.find("--first-value takes a whole number from -9 to 9"),
                      std::string::npos)
                << options.error;
        }
    }
}

// --help names every option that the command line takes.
TEST(Options, UsageListsEveryOption) {
    for (const char* option : {"--frame-rate N", "--fullscreen", "--bell", "--slow 2|4", "--values",
                               "--hall", "--first-value K", "--no-letter-keys", "--samples N",
                               "--seed K", "--help", "--version"}) {
        // Each option is looked for after two spaces, the indentation the usage text gives its
        // option entries.
        EXPECT_NE(std::string(usage).find(std::string("  ") + option), std::string::npos) << option;
    }
}

// Each option --help lists reaches the App through apply_options, which both the desktop's and
// the browser's start call, and touches nothing that another option sets; --help and --version
// end before an App is made, and the frame rate paces the loop that runs it.
TEST(Options, EveryOptionReachesTheAppAndOnlyItsOwnPart) {
    struct Case {
        std::vector<std::string> args;
        // The predicate checks this option's effect on an App. It also runs on every other case's
        // App, where it must be false.
        std::function<bool(const App&)> reached;
    };
    const std::map<std::string, Case> cases = {
        {"--fullscreen",
         {{"--fullscreen"}, [](const App& app) { return app.window.full_screen(); }}},
        {"--bell", {{"--bell"}, [](const App& app) { return app.show_bell; }}},
        {"--slow", {{"--slow", "4"}, [](const App& app) { return app.slow_motion == 4; }}},
        {"--values", {{"--values"}, [](const App& app) { return app.show_values; }}},
        {"--hall", {{"--hall"}, [](const App& app) { return app.hall; }}},
        {"--cdf", {{"--cdf"}, [](const App& app) { return app.show_cdf; }}},
        {"--contrast", {{"--contrast"}, [](const App& app) { return app.contrast; }}},
        {"--first-value",
         {{"--first-value", "-3"}, [](const App& app) { return app.first_value == -3; }}},
        {"--no-letter-keys",
         {{"--no-letter-keys"}, [](const App& app) { return !app.letter_keys; }}},
        // The lesson: one distribution alone waits for the other; both with a step go there.
        {"--left",
         {{"--left", "bernoulli"},
          [](const App& app) {
              return app.demo_screen && !app.demo_screen->left_graph.active_filling &&
                     app.demo_screen->right_graph.active_filling;
          }}},
        {"--step",
         {{"--left", "1", "--right", "1", "--step", "3"},
          [](const App& app) { return app.demo_screen && app.demo_screen->step == 3; }}},
        {"--samples", {{"--samples", "300"}, [](const App& app) { return app.samples == 300; }}},
        {"--seed",
         {{"--seed", "5"},
          [](const App& app) {
              // Copying draw_engine and comparing the copy with a fresh engine seeded with 5
              // checks the seed without drawing from the App's own engine.
              std::mt19937_64 seeded(5);
              return std::mt19937_64(app.draw_engine) == seeded;
          }}},
    };
    std::istringstream lines(usage);
    for (std::string line; std::getline(lines, line);) {
        // rfind with position 0 works as a starts-with test, so only lines opening with "  --"
        // count as option entries.
        if (line.rfind("  --", 0) != 0) continue;
        // The name runs from column 2 to the next space, so "  --slow 2|4" gives "--slow". When no
        // space follows, find returns npos and substr takes the rest of the line.
        const std::string option = line.substr(2, line.find(' ', 2) - 2);
        // Not the App's: the pace of its loop, and its voice beside it.
        if (option == "--help" || option == "--version" || option == "--frame-rate" ||
            option == "--speech") {
            continue;
        }
        // An option added to the usage text without a case here fails this check, unless it is one
        // of the four skipped above.
        EXPECT_TRUE(cases.count(option)) << option << " has no case here";
    }
    for (const auto& [option, c] : cases) {
        SCOPED_TRACE(option);
        // Each case gets a new App, so no earlier apply_options carries over into the cross-checks
        // below.
        auto app = test::make_app(1920);
        const Options options = parse_options(c.args);
        // ASSERT ends the whole test here, not only this case, when a case's words are refused.
        ASSERT_TRUE(options.error.empty()) << options.error;
        apply_options(options, *app);
        EXPECT_TRUE(c.reached(*app));
        // Every other case's predicate must be false on this App, which shows that the option set
        // only its own part.
        for (const auto& [other, o] : cases) {
            if (other != option) {
                EXPECT_FALSE(o.reached(*app)) << other;
            }
        }
    }
}

}  // namespace
