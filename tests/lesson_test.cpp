// A prepared lesson from the command line (the page's address gives the same options): the
// distributions and the step it opens on, the lines that refuse bad ones, and the command line
// that L writes for what is shown, which opens the same picture again.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app.h"
#include "demo/demo_math.h"
#include "demo/demo_screen.h"
#include "demo/lesson_text.h"
#include "options.h"
#include "support/demo_driver.h"
#include "support/fingerprint.h"
#include "support/test_app.h"

namespace {

// Tests for the command-line lesson, run end to end. parse_options turns an argument list into
// Options carrying an English and a Russian error line, and parse_distribution and
// distribution_text convert between weight text and column heights. apply_options then puts a
// parsed lesson onto an App that has run no frame yet. Most tests go in the same order: parse,
// check the error, apply to a fresh app, run a frame or two, then inspect the DemoScreen. words
// splits a printed line on whitespace, so the round-trip tests rely on the printed line putting no
// blank inside a value.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> split;
    for (std::string word; in >> word;) split.push_back(word);
    return split;
}

// Every refused command line names the option and quotes what is wrong, in both languages, and
// leaves nothing of the lesson to apply.
TEST(Lesson, EveryBadInputIsRefusedByOneLineThatNamesIt) {
    // The first pass appends "1" and every later pass appends ",1". That gives 400 weights, one
    // over the 399 limit.
    std::string four_hundred;
    for (int i = 0; i < 400; ++i) four_hundred += i ? ",1" : "1";
    // 399 weights sit exactly at the limit and are checked at the end as still accepted.
    std::string three_ninety_nine;
    for (int i = 0; i < 399; ++i) three_ninety_nine += i ? ",1" : "1";
    // An empty line means the arguments are expected to be accepted. The loop then skips every
    // refusal check for that case.
    struct Case {
        std::vector<std::string> args;
        std::string line;
    };
    // The cases show this hint on some lone values ('x', 'e5', 'gauss', '1:6'). A bad item inside
    // a list, such as '1,x', gets only "is not a number".
    const std::string no_template =
        "is not a number nor a template: uniform:N, bernoulli, striped, toothed";
    // In the refusals below, a list is quoted whole ('1,,1'), while a bad number inside a list is
    // quoted alone ('+2'). Quotes of over-long lists stop after twenty weights with an ellipsis.
    const Case cases[] = {
        // Malformed weights.
        {{"--left", "x", "--right", "1"}, "--left: 'x' " + no_template},
        {{"--left", "1,x"}, "--left: 'x' is not a number"},
        {{"--right", "1,2,three"}, "--right: 'three' is not a number"},
        {{"--left", "1.2.3"}, "--left: '1.2.3' is not a number"},
        {{"--left", "1..2"}, "--left: '1..2' is not a number"},
        {{"--left", "."}, "--left: '.' is not a number"},
        {{"--left", "1e"}, "--left: '1e' is not a number"},
        {{"--left", "e5"}, "--left: 'e5' " + no_template},
        {{"--left", "1e+"}, "--left: '1e+' is not a number"},
        {{"--left", "+1"}, "--left: '+1' is not a number"},
        {{"--left", "1,+2"}, "--left: '+2' is not a number"},
        {{"--left", "--1"}, "--left: '--1' is not a number"},
        {{"--left", "1-2"}, "--left: '1-2' is not a number"},
        {{"--left", "0x10"}, "--left: '0x10' is not a number"},
        {{"--left", "1,inf"}, "--left: 'inf' is not a number"},
        {{"--left", "1,nan"}, "--left: 'nan' is not a number"},
        {{"--left", "1,2 3"}, "--left: '2 3' is not a number"},
        {{"--left", "1;2"}, "--left: '1;2' is not a number"},
        {{"--left", "1_000"}, "--left: '1_000' is not a number"},
        {{"--left", "½"}, "--left: '½' is not a number"},
        {{"--left", "1/"}, "--left: '1/' is not a number"},
        {{"--left", "/6"}, "--left: '/6' is not a number"},
        {{"--left", "1/6/2"}, "--left: '1/6/2' is not a number"},
        {{"--left", "1/x"}, "--left: '1/x' is not a number"},
        {{"--left", "a/6"}, "--left: 'a/6' is not a number"},
        {{"--left", "1/-6"}, "--left: '1/-6' is not a number"},
        {{"--left", "0,1%"}, "--left: '1%' is not a number"},
        {{"--left", "0.5,0,5x"}, "--left: '5x' is not a number"},
        {{"--right", "1,1,1,1,1,1,"}, "--right: '1,1,1,1,1,1,' has an empty weight"},
        {{"--left", ",1"}, "--left: ',1' has an empty weight"},
        {{"--left", "1,,1"}, "--left: '1,,1' has an empty weight"},
        {{"--left", ","}, "--left: ',' has an empty weight"},
        {{"--left", "1, ,1"}, "--left: '1, ,1' has an empty weight"},
        {{"--left", "1/0"}, "--left: '1/0' divides by zero"},
        {{"--left", "1,2/0.0"}, "--left: '2/0.0' divides by zero"},
        {{"--left", "0/0"}, "--left: '0/0' divides by zero"},
        {{"--left", "1e999"}, "--left: '1e999' is too large"},
        {{"--left", "1,1e309"}, "--left: '1e309' is too large"},
        {{"--left", "1e300/1e-300"}, "--left: '1e300/1e-300' is too large"},
        // Negative weights.
        {{"--left", "-1"}, "--left: '-1' is negative"},
        {{"--left", "1,-0.5"}, "--left: '-0.5' is negative"},
        {{"--right", "0.9,-0.1"}, "--right: '-0.1' is negative"},
        {{"--left", "-1/6"}, "--left: '-1/6' is negative"},
        {{"--left", "-1e-3"}, "--left: '-1e-3' is negative"},
        // All zeros.
        {{"--left", "0"}, "--left: '0' has no weight above 0"},
        {{"--left", "0,0,0"}, "--left: '0,0,0' has no weight above 0"},
        {{"--left", "0.0,0e5"}, "--left: '0.0,0e5' has no weight above 0"},
        {{"--left", "-0,0"}, "--left: '-0,0' has no weight above 0"},
        {{"--left", "0/5,0"}, "--left: '0/5,0' has no weight above 0"},
        // More than 399 values.
        {{"--left", four_hundred},
         "--left: '1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,…' has more than 399 weights"},
        {{"--right", four_hundred + ",1"},
         "--right: '1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,…' has more than 399 weights"},
        {{"--left", "uniform:400"},
         "--left: 'uniform:400' needs a number of values from 1 to 399: uniform:N"},
        // Templates unknown, or without their count.
        {{"--left", "gauss"}, "--left: 'gauss' " + no_template},
        {{"--left", "bernouli"}, "--left: 'bernouli' " + no_template},
        {{"--left", "bernoulli "}, ""},  // blanks around a name are no fault (see below)
        {{"--left", "stripes"}, "--left: 'stripes' " + no_template},
        {{"--right", "toothy"}, "--right: 'toothy' " + no_template},
        {{"--left", "normal:5"}, "--left: 'normal:5' " + no_template},
        {{"--left", "binomial:10"}, "--left: 'binomial:10' " + no_template},
        {{"--left", "striped:3"}, "--left: 'striped:3' " + no_template},
        {{"--left", "uniform"},
         "--left: 'uniform' needs a number of values from 1 to 399: uniform:N"},
        {{"--left", "uniform:"},
         "--left: 'uniform:' needs a number of values from 1 to 399: uniform:N"},
        {{"--left", "uniform:0"},
         "--left: 'uniform:0' needs a number of values from 1 to 399: uniform:N"},
        {{"--left", "uniform:-3"},
         "--left: 'uniform:-3' needs a number of values from 1 to 399: uniform:N"},
        {{"--left", "uniform:6.5"},
         "--left: 'uniform:6.5' needs a number of values from 1 to 399: uniform:N"},
        {{"--left", "uniform:six"},
         "--left: 'uniform:six' needs a number of values from 1 to 399: uniform:N"},
        {{"--left", "uniform6"},
         "--left: 'uniform6' needs a number of values from 1 to 399: uniform:N"},
        {{"--left", "uniform=6"},
         "--left: 'uniform=6' needs a number of values from 1 to 399: uniform:N"},
        {{"--left", "uniform:99999999999999999999"},
         "--left: 'uniform:99999999999999999999' needs a number of values from 1 to 399: "
         "uniform:N"},
        {{"--left", ":6"}, "--left: ':6' " + no_template},
        {{"--left", "1:6"}, "--left: '1:6' " + no_template},
        // Missing or empty distributions, and one given twice.
        {{"--left"}, "--left: a distribution is missing: weights such as 1,1,1, or a template"},
        {{"--left", "1", "--right"},
         "--right: a distribution is missing: weights such as 1,1,1, or a template"},
        {{"--left", ""}, "--left: a distribution is missing: weights such as 1,1,1, or a template"},
        {{"--left", "   "},
         "--left: a distribution is missing: weights such as 1,1,1, or a template"},
        {{"--left", "1", "--left", "2"}, "--left is given twice"},
        {{"--right", "1", "--right", "1"}, "--right is given twice"},
        // Steps under 1, over the limit, malformed, or without both distributions.
        {{"--left", "1", "--right", "1", "--step", "0"}, "--step: '0' is under 1"},
        {{"--left", "1", "--right", "1", "--step", "000"}, "--step: '000' is under 1"},
        {{"--left", "1", "--right", "1", "--step", "-1"}, "--step: '-1' is under 1"},
        {{"--left", "1", "--right", "1", "--step", "-20"}, "--step: '-20' is under 1"},
        {{"--left", "1,1,1,1,1,1", "--right", "1,1,1,1,1,1", "--step", "34"},
         "--step: '34' is over the limit of 33 steps for these distributions"},
        {{"--left", "bernoulli", "--right", "bernoulli", "--step", "101"},
         "--step: '101' is over the limit of 100 steps for these distributions"},
        {{"--left", "striped", "--right", "bernoulli", "--step", "21"},
         "--step: '21' is over the limit of 20 steps for these distributions"},
        {{"--left", "toothed", "--right", "uniform:399", "--step", "2"},
         "--step: '2' is over the limit of 1 steps for these distributions"},
        {{"--left", "1", "--right", "1", "--step", "201"},
         "--step: '201' is over the limit of 200 steps for these distributions"},
        {{"--left", "1", "--right", "1", "--step", "99999999999999999999"},
         "--step: '99999999999999999999' is over the limit of 200 steps for these "
         "distributions"},
        {{"--left", "1", "--right", "1", "--step", "x"}, "--step: 'x' is not a whole number"},
        {{"--left", "1", "--right", "1", "--step", "2.5"}, "--step: '2.5' is not a whole number"},
        {{"--left", "1", "--right", "1", "--step", "+2"}, "--step: '+2' is not a whole number"},
        {{"--left", "1", "--right", "1", "--step", " 2"}, "--step: ' 2' is not a whole number"},
        {{"--left", "1", "--right", "1", "--step", ""}, "--step: '' is not a whole number"},
        {{"--left", "1", "--right", "1", "--step", "-"}, "--step: '-' is not a whole number"},
        {{"--left", "1", "--right", "1", "--step", "1e1"}, "--step: '1e1' is not a whole number"},
        {{"--left", "1", "--right", "1", "--step"}, "--step: a step number is missing"},
        {{"--left", "1", "--right", "1", "--step", "2", "--step", "2"}, "--step is given twice"},
        {{"--step", "2"}, "--step needs both --left and --right"},
        {{"--step", "2", "--left", "1"}, "--step needs both --left and --right"},
        {{"--right", "1", "--step", "1"}, "--step needs both --left and --right"},
        {{"--step", "x"}, "--step: 'x' is not a whole number"},
        // The first fault is the one said, and the other options' faults stay theirs.
        {{"--left", "x,y", "--right", "-1"}, "--left: 'x' is not a number"},
        {{"--left", "1", "--right", "1", "--bell", "--slow", "3"}, "--slow takes 2 or 4, not '3'"},
        {{"--left", "1", "--right", "1", "--nonsense"}, "unknown argument '--nonsense'"},
        {{"--left=1"}, "unknown argument '--left=1'"},
    };
    // Counts refusals only; the accepted "bernoulli " case is left out of the printed total.
    int refused = 0;
    for (const Case& c : cases) {
        std::string shown;
        // Each argument is cut to 30 characters so the 400-weight case does not flood the trace.
        for (const std::string& a : c.args) shown += "[" + a.substr(0, 30) + "]";
        SCOPED_TRACE(shown);
        // Options is returned for every input; error stays empty when the line is accepted.
        const Options options = parse_options(c.args);
        EXPECT_EQ(options.error, c.line);
        // Accepted cases have no refusal properties to check.
        if (c.line.empty()) continue;
        ++refused;
        // A Russian line is required only for distribution and step faults. The --slow,
        // unknown-argument and --left=1 refusals are not checked for one.
        if (c.line.starts_with("--left") || c.line.starts_with("--right") ||
            c.line.starts_with("--step")) {
            EXPECT_FALSE(options.error_russian.empty());
        }
        // A refusal must fit on one line, so no newline may appear anywhere in it.
        EXPECT_EQ(options.error.find('\n'), std::string::npos);
        // Nothing half-applied: a refused line gives no lesson at all.
        EXPECT_FALSE(options.left || options.right || options.step) << options.error;
    }
    std::printf("%d bad command lines, each refused by its line\n", refused);
    // The largest number of weights still goes.
    EXPECT_EQ(parse_options({"--left", three_ninety_nine}).error, "");
}

// Russian lines quote the value in « » where English uses ' '. The step limit moves to the end of
// the sentence, after a colon.
TEST(Lesson, TheRussianLinesQuoteAsTheEnglishOnesDo) {
    const struct {
        std::vector<std::string> args;
        std::string russian;
    } cases[] = {
        {{"--left", "1,x"}, "--left: «x» — не число"},
        {{"--right", "-1"}, "--right: «-1» — отрицательное число"},
        {{"--left", "0,0"}, "--left: «0,0» — все веса равны нулю"},
        {{"--left", "foo"},
         "--left: «foo» — не число и не шаблон: uniform:N, bernoulli, striped, toothed"},
        {{"--left", "1", "--right", "1", "--step", "0"}, "--step: «0» меньше 1"},
        {{"--left", "bernoulli", "--right", "bernoulli", "--step", "101"},
         "--step: «101» больше предела для этих распределений: 100"},
        {{"--step", "3"}, "--step: нужны и --left, и --right"},
    };
    // Only error_russian is compared here; the English lines are covered by the test above.
    for (const auto& c : cases) {
        EXPECT_EQ(parse_options(c.args).error_russian, c.russian);
    }
}

// Weights are divided by their total unless they already make a complete distribution; the
// templates are the template boxes' own.
TEST(Lesson, DistributionsAsWritten) {
    // Heights are compared with exact double equality. Weights written by hand are expected to
    // come back as Template::caption, and names are expected as their template.
    const struct {
        const char* text;
        int choice;
        std::vector<double> heights;
    } cases[] = {
        {"1,1,1,1,1,1", Template::caption, uniform_heights(6)},
        {"1/6,1/6,1/6,1/6,1/6,1/6", Template::caption, std::vector<double>(6, 1.0 / 6)},
        {"0.9,0.1", Template::caption, {0.9, 0.1}},
        {" 0.9 , 0.1 ", Template::caption, {0.9, 0.1}},
        {"1,3", Template::caption, {0.25, 0.75}},
        {"2,0,2", Template::caption, {0.5, 0, 0.5}},
        {"5", Template::caption, {1}},
        {"1e-3,3e-3", Template::caption, {0.25, 0.75}},
        {"1e308,1e308", Template::caption, {0.5, 0.5}},
        {"0.5,0.4995", Template::caption, {0.5, 0.4995}},
        {"-0,1", Template::caption, {0, 1}},
        {"uniform:6", Template::uniform, uniform_heights(6)},
        {"Uniform:1", Template::uniform, {1}},
        {"bernoulli", Template::bernoulli, {0.9, 0.1}},
        {"STRIPED", Template::striped, template_distribution(Template::striped).heights},
        {"toothed", Template::toothed, {0.47, 0.03, 0.03, 0.47}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The result is a variant: either a WrittenDistribution or a Refusal whose English text is
        // shown when the assertion fails.
        const auto read = parse_distribution(c.text);
        ASSERT_TRUE(std::holds_alternative<WrittenDistribution>(read))
            << std::get<Refusal>(read).english;
        const WrittenDistribution& d = std::get<WrittenDistribution>(read);
        EXPECT_EQ(d.choice, c.choice);
        // count must match the number of heights, for both templates and written lists.
        EXPECT_EQ(d.count, static_cast<int>(c.heights.size()));
        EXPECT_EQ(d.heights, c.heights);
        // -0 == 0 holds in doubles, so the heights comparison alone would accept a written -0. The
        // sign-bit check makes sure '-0,1' comes back as +0.
        EXPECT_FALSE(std::signbit(d.heights[0]));
    }
}

// What the program writes reads back exactly: a template by its name, other heights by the
// shortest digits of each double.
TEST(Lesson, WrittenHeightsReadBackExactly) {
    // Includes long shortest forms such as 0.34666666666666668, a 1e-17 height, and remainders
    // computed as one minus the others. Any rounding on writing or dividing on reading would break
    // exact equality.
    const std::vector<std::vector<double>> cases = {
        uniform_heights(6),
        uniform_heights(399),
        {0.9, 0.1},
        template_distribution(Template::striped).heights,
        template_distribution(Template::toothed).heights,
        {0.1, 0.2, 0.7},
        {1.0 / 3, 1.0 / 3, 1 - 2.0 / 3},
        {0.34666666666666668, 0.12, 1e-17, 1 - 0.34666666666666668 - 0.12 - 1e-17},
        {0.5, 0.4995},
        {0, 0, 1},
    };
    for (const std::vector<double>& heights : cases) {
        // Heights equal to a template's are written as its name, as the three checks after the
        // loop show.
        const std::string text = distribution_text(heights);
        SCOPED_TRACE(text.substr(0, 80));
        const auto read = parse_distribution(text);
        ASSERT_TRUE(std::holds_alternative<WrittenDistribution>(read));
        // Reading must give back the very doubles written, with no rescaling.
        EXPECT_EQ(std::get<WrittenDistribution>(read).heights, heights);
    }
    EXPECT_EQ(distribution_text(uniform_heights(6)), "uniform:6");
    EXPECT_EQ(distribution_text({0.9, 0.1}), "bernoulli");
    EXPECT_EQ(distribution_text({0.1, 0.2, 0.7}), "0.1,0.2,0.7");
}

// The must-show lesson: three dice at once, the curve over them, the first step kept.
TEST(Lesson, TwoDiceThenStepTwoOpensOnThreeDiceWithTheCurve) {
    // 1600 is passed on to the helper; this test reads only the demo state, not pixels.
    std::unique_ptr<App> app = test::make_app_before_first_frame(1600);
    const Options options =
        parse_options({"--left", "1,1,1,1,1,1", "--right", "1,1,1,1,1,1", "--step", "2", "--bell"});
    ASSERT_EQ(options.error, "");
    // Applying a lesson creates the demo screen and makes it the active one, as the next two
    // assertions require.
    apply_options(options, *app);
    ASSERT_NE(app->demo_screen, nullptr);
    ASSERT_EQ(app->active_screen, ActiveScreen(app->demo_screen.get()));
    const DemoScreen& demo = *app->demo_screen;
    // Step 2 here is the sum of three dice: left plus right makes step 1, and one more die makes
    // step 2.
    EXPECT_EQ(demo.step, 2);
    // With a step given, the screen opens on the finished result rather than a running pass.
    EXPECT_FALSE(demo.active_summing);
    ASSERT_TRUE(demo.result_graph);
    // Without this entry Page Up would have nothing to go back to.
    ASSERT_EQ(demo.history.size(), 1u) << "step 1 is kept for Page Up";
    // The sum of three dice on the values 0..15: 27 ways of 216 to make 7 or 8.
    const std::map<int, double> three = demo.build_distribution();
    EXPECT_EQ(three.size(), 16u);
    EXPECT_NEAR(three.at(7), 27.0 / 216, 1e-12);
    EXPECT_NEAR(demo.result_graph->columns_height[7], 27.0 / 216, 1e-12);
    // The bell is checked only after two frames have run.
    app->run_frame();
    app->run_frame();
    ASSERT_TRUE(demo.bell.has_value());
    // One die has variance 35/12, and three independent dice add to 3 * 35/12 = 8.75.
    EXPECT_NEAR(demo.bell->sum.variance, 3 * 35.0 / 12, 1e-9);
    // Weights given as 1,1,1,1,1,1 are written back as uniform:6, because the heights match that
    // template.
    EXPECT_EQ(command_line(demo.lesson_options()),
              "sumdemo --left uniform:6 --right uniform:6 --step 2 --bell");
}

// Without a step the first pass begins at once, as after a pick; one distribution alone is
// entered and the other waits.
TEST(Lesson, WithoutAStepTheFirstPassBeginsAndOneSideAloneWaits) {
    {
        std::unique_ptr<App> app = test::make_app_before_first_frame(1600);
        // No --step, so the pass runs and no result graph exists yet.
        apply_options(parse_options({"--left", "bernoulli", "--right", "toothed"}), *app);
        const DemoScreen& demo = *app->demo_screen;
        EXPECT_TRUE(demo.active_summing);
        EXPECT_FALSE(demo.result_graph);
        EXPECT_EQ(demo.option_boxes[DemoControl::left_templates].selected, Template::bernoulli);
        EXPECT_EQ(demo.option_boxes[DemoControl::right_templates].selected, Template::toothed);
        // Toothed heights are compared exactly with the template's 0.47,0.03,0.03,0.47.
        EXPECT_EQ(demo.right_graph.columns_height, (std::vector<double>{0.47, 0.03, 0.03, 0.47}));
    }
    {
        std::unique_ptr<App> app = test::make_app_before_first_frame(1600);
        // Only --right is given, so the left graph is still being filled and summing cannot start.
        apply_options(parse_options({"--right", "0.2,0.8", "--first-value", "1"}), *app);
        const DemoScreen& demo = *app->demo_screen;
        EXPECT_TRUE(demo.left_graph.active_filling);
        EXPECT_FALSE(demo.right_graph.active_filling);
        EXPECT_FALSE(demo.active_summing);
        EXPECT_EQ(demo.right_graph.first_value, 1);
        // The missing left side is left out of the line, and 0.2,0.8 matches no template, so it
        // stays as written.
        EXPECT_EQ(command_line(demo.lesson_options()), "sumdemo --right 0.2,0.8 --first-value 1");
    }
    {
        // Without a lesson the program opens on its title, as designed.
        std::unique_ptr<App> app = test::make_app_before_first_frame(1600);
        // --bell alone carries no distribution, so no demonstration is opened.
        apply_options(parse_options({"--bell"}), *app);
        EXPECT_EQ(app->demo_screen, nullptr);
    }
}

// L writes what is shown as one line; that line, run, opens the same picture, pixel for pixel:
// for every template, and for a distribution entered by hand.
TEST(Lesson, TheLineThatLWritesOpensTheSamePicture) {
    struct Case {
        const char* what;
        // Enters the two distributions on the demonstration.
        std::function<void(test::DemoDriver&)> enter;
        const char* step;  // typed, then End; "" for none
        // Say which of G, V and H are pushed before the first frame.
        bool bell, values, hall;
        const char* expected;  // the line, where it is known beforehand
    };
    // Builds an enter function that picks the given template on each side's template box.
    auto templates = [](int left, int right) {
        return [=](test::DemoDriver& d) {
            d.choose(DemoControl::left_templates, left);
            d.choose(DemoControl::right_templates, right);
        };
    };
    const Case cases[] = {
        {"uniform", templates(Template::uniform, Template::uniform), "2", true, false, false,
         "sumdemo --left uniform:10 --right uniform:10 --step 2 --bell"},
        {"bernoulli", templates(Template::bernoulli, Template::bernoulli), "5", false, true, false,
         "sumdemo --left bernoulli --right bernoulli --step 5 --values"},
        {"striped", templates(Template::striped, Template::striped), "3", true, false, true,
         "sumdemo --left striped --right striped --step 3 --bell --hall"},
        {"toothed", templates(Template::toothed, Template::bernoulli), "1", false, false, false,
         "sumdemo --left toothed --right bernoulli --step 1"},
        {"by hand",
         [](test::DemoDriver& d) {
             d.enter_count(DemoControl::left_count, "3");
             d.press_column(d.demo().left_graph, 0, 0.3);
             d.press_column(d.demo().left_graph, 2, 0.55);
             d.press_column(d.demo().left_graph, 1, 0.99);  // what remains
             d.choose(DemoControl::right_templates, Template::striped);
         },
         "2", true, true, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string line;
        std::uint64_t shown = 0;
        {
            // The driver lives only in this block; the printed line and the screen fingerprint are
            // copied out before it ends.
            test::DemoDriver driver(1280);
            c.enter(driver);
            // Both sides entered, so the pass must already be running before any key is sent.
            ASSERT_TRUE(driver.demo().active_summing);
            if (c.bell) test::push_key(SDLK_g, "g");
            if (c.values) test::push_key(SDLK_v, "v");
            if (c.hall) test::push_key(SDLK_h, "h");
            driver.frame();
            // The typed step number and then End move the demonstration to that step. The expected
            // lines carry the same --step.
            test::type_text(c.step, false);
            test::push_key(SDLK_END);
            driver.frame();
            driver.frame();
            // Capture covers only the frame that takes L, so output from earlier frames does not
            // get into line.
            testing::internal::CaptureStdout();
            test::push_key(SDLK_l, "l");
            driver.frame();
            line = testing::internal::GetCapturedStdout();
            // The fingerprint is taken after the same frame that printed the line.
            shown = test::fingerprint(driver.app->screen);
        }
        ASSERT_FALSE(line.empty());
        EXPECT_EQ(line.back(), '\n');
        // The only newline is the final one.
        EXPECT_EQ(line.find('\n'), line.size() - 1) << "one line";
        line.pop_back();
        if (c.expected) {
            EXPECT_EQ(line, c.expected);
        }
        std::printf("%s: %s\n", c.what, line.c_str());

        // The first word must be the program name, which parse_options does not take.
        const std::vector<std::string> args = words(line);
        ASSERT_EQ(args.front(), "sumdemo");
        const Options options = parse_options({args.begin() + 1, args.end()});
        ASSERT_EQ(options.error, "") << line;
        // The fresh app uses the same 1280 as the driver, since the fingerprints must match pixel
        // for pixel.
        std::unique_ptr<App> app = test::make_app_before_first_frame(1280);
        apply_options(options, *app);
        // Two frames run here, as the driver ran two after End before L was pressed.
        app->run_frame();
        app->run_frame();
        EXPECT_EQ(test::fingerprint(app->screen), shown) << line;
        // Reopening the line and writing it again must give the same text, so the line is a fixed
        // point.
        EXPECT_EQ(command_line(app->demo_screen->lesson_options()), line);
    }
}

// L writes only when pressed, never while a count box takes the keys, and only the line.
TEST(Lesson, LWritesOnlyWhenPressed) {
    test::DemoDriver driver(1280);
    testing::internal::CaptureStdout();
    // Five idle frames must print nothing.
    for (int i = 0; i < 5; ++i) driver.frame();
    // With the count box focused, L is typed into the box instead of writing a line.
    driver.press(driver.demo().input_boxes[DemoControl::left_count].rect.center());
    test::push_key(SDLK_l, "l");
    driver.frame();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(driver.demo().input_boxes[DemoControl::left_count].text, "l");
    // After reload nothing is entered, so L writes the bare program name.
    driver.press_button(DemoControl::reload);
    testing::internal::CaptureStdout();
    test::push_key(SDLK_l, "l");
    // The key is pushed again marked as held; it must not print a second line.
    test::push_key(SDLK_l, "l", true);  // held down: once
    driver.frame();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "sumdemo\n");
}

// The README's lecture plan: each link, read as the page reads its address, opens as the table
// says.
TEST(Lesson, TheLecturePlanOpensAsDescribed) {
    // The page's way: each name=value of the query is --name value, a name alone a switch.
    auto from_query = [](const std::string& query) {
        std::vector<std::string> args;
        std::istringstream in(query);
        // Splits on '&'. For "bell" find gives npos, so substr takes the whole part and no value
        // is pushed: "step=2" gives --step 2, "bell" gives --bell.
        for (std::string part; std::getline(in, part, '&');) {
            const std::size_t equals = part.find('=');
            args.push_back("--" + part.substr(0, equals));
            if (equals != std::string::npos) args.push_back(part.substr(equals + 1));
        }
        return args;
    };
    struct Case {
        std::string query;
        std::function<void(const DemoScreen&)> shows;
    };
    // Compares the sum's heights with a bell of the same moments; smaller means closer to the
    // curve.
    auto gap_of = [](const Graph& sum) {
        return bell_gap(sum.columns_height, moments(sum.columns_height));
    };
    const Case plan[] = {
        {"left=uniform:6&right=uniform:6&first-value=1",
         [](const DemoScreen& demo) {
             EXPECT_TRUE(demo.active_summing) << "the pass runs";
             EXPECT_EQ(demo.step, 1);
             EXPECT_EQ(demo.left_graph.first_value, 1);
         }},
        {"left=uniform:6&right=uniform:6&step=2&bell&first-value=1",
         [](const DemoScreen& demo) {
             // Three dice starting at first-value 1 give sums from 3; the 0-based mean 7.5 plus 3
             // is 10.5.
             EXPECT_EQ(demo.result_graph->first_value, 3);
             EXPECT_EQ(demo.result_graph->number_of_values, 16);  // 3 to 18
             const Moments m = moments(demo.result_graph->columns_height);
             EXPECT_NEAR(m.mean + 3, 10.5, 1e-9);
             EXPECT_NEAR(m.variance, 8.75, 1e-9);
             // The bell switch reaches the app's own show_bell flag.
             EXPECT_TRUE(demo.app.show_bell);
         }},
        {"left=uniform:6&right=uniform:6&step=9&bell&first-value=1",
         [&](const DemoScreen& demo) {
             // Step 9 sums ten dice: 10 to 60 is 51 values, and ten dice already come within 2% of
             // the bell.
             EXPECT_EQ(demo.result_graph->first_value, 10);
             EXPECT_EQ(demo.result_graph->number_of_values, 51);  // 10 to 60
             EXPECT_LT(gap_of(*demo.result_graph), 0.02);
         }},
        {"left=bernoulli&right=bernoulli&step=20&bell",
         [&](const DemoScreen& demo) {
             EXPECT_EQ(demo.step, 20);
             // Twenty-one Bernoulli 0.9,0.1 throws have mean 2.1, so over 90% of the mass lies in
             // 0..4. The gap above 5% shows this sum still far from the bell.
             EXPECT_EQ(demo.result_graph->number_of_values, 22);  // 21 throws: 0 to 21
             const std::vector<double>& p = demo.result_graph->columns_height;
             EXPECT_GT(p[0] + p[1] + p[2] + p[3] + p[4], 0.9);
             EXPECT_GT(gap_of(*demo.result_graph), 0.05);
         }},
        {"left=striped&right=striped&step=3&bell",
         [](const DemoScreen& demo) {
             // Four striped distributions summed give 0..36, 37 values.
             EXPECT_EQ(demo.result_graph->number_of_values, 37);  // four of 0 to 9
             const std::vector<double>& p = demo.result_graph->columns_height;
             for (std::size_t s = 0; s < p.size(); ++s) {
                 // Requires nonzero height exactly at 0, 3, 6, ... 36 and zero everywhere else.
                 EXPECT_EQ(p[s] > 0, s % 3 == 0) << s;
             }
         }},
    };
    for (const Case& c : plan) {
        SCOPED_TRACE(c.query);
        const Options options = parse_options(from_query(c.query));
        ASSERT_EQ(options.error, "");
        std::unique_ptr<App> app = test::make_app_before_first_frame(1280);
        apply_options(options, *app);
        app->run_frame();
        ASSERT_TRUE(app->demo_screen);
        // Only lessons with a step are checked for a finished result and kept history.
        if (options.step) {
            ASSERT_TRUE(app->demo_screen->result_graph);
            EXPECT_FALSE(app->demo_screen->active_summing);
            EXPECT_EQ(app->demo_screen->step, options.step);
            // Every step before the shown one is kept, so step 20 keeps 19.
            EXPECT_EQ(app->demo_screen->history.size(), static_cast<std::size_t>(options.step - 1));
            // The gap is printed for each stepped plan entry as a percentage.
            std::printf("%s: gap to the bell %.1f %%\n", c.query.c_str(),
                        100 * gap_of(*app->demo_screen->result_graph));
        }
        // Runs the entry's own checks after the common ones.
        c.shows(*app->demo_screen);
    }
}

}  // namespace
