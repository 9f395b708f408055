// Random sums on the demonstration: R's rounds, the terms of the step's sum as it was built,
// --samples and --seed, and the draws forgotten with the step.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app.h"
#include "demo/demo_math.h"
#include "demo/demo_screen.h"
#include "demo/draws.h"
#include "options.h"
#include "platform/font.h"
#include "support/demo_driver.h"
#include "support/fingerprint.h"
#include "support/platform_probe.h"
#include "support/test_app.h"

namespace {

void press_r(test::DemoDriver& driver) {
    test::push_key(SDLK_r, "r");
    driver.frame();
}

void start_pass(test::DemoDriver& driver, int choice) {
    driver.choose(DemoControl::left_templates, choice);
    driver.choose(DemoControl::right_templates, choice);
}

long drawn(const DemoScreen& demo) {
    return demo.draws ? demo.draws->total : 0;
}

}  // namespace

// R draws nothing until the sum is finished, then rounds of 1, 10 ... 100 000 in all; the
// draws are of the step's terms and pass the chi-square test against the sum shown; Next step,
// going back and Reload forget them.
TEST(DemoDraws, RoundsOfTheStepsTermsFitTheSumShown) {
    test::DemoDriver driver(1600);
    DemoScreen& demo = driver.demo();
    press_r(driver);
    EXPECT_FALSE(demo.draws) << "no sum yet";
    start_pass(driver, Template::bernoulli);
    driver.frame();
    ASSERT_TRUE(demo.active_summing);
    press_r(driver);
    EXPECT_FALSE(demo.draws) << "while the pass runs";
    driver.finish_pass();

    for (long total : {1L, 10L, 100L, 1000L, 10000L, 100000L, 1L}) {
        press_r(driver);
        EXPECT_EQ(drawn(demo), total);
    }
    press_r(driver);
    EXPECT_EQ(demo.draws_texts.at(0), "Случайных сумм: N = 10");
    // The first draws shown term by term, under the count and the distance.
    ASSERT_EQ(demo.draws_texts.size(), 2 + Draws::SHOWN);
    EXPECT_EQ(demo.draws_texts[2], demo.draws->shown_text(0));

    // On to step 10, each step's pass finished; each Next step forgets the draws.
    for (int k = 2; k <= 10; ++k) {
        press_r(driver);
        ASSERT_TRUE(demo.draws);
        driver.press_button(DemoControl::next_step);
        driver.frame();
        EXPECT_FALSE(demo.draws) << "step " << k;
        driver.finish_pass();
    }
    ASSERT_EQ(demo.step, 10);
    ASSERT_EQ(demo.drawn_terms().size(), 11u);
    for (int round = 0; round < 5; ++round) press_r(driver);
    ASSERT_EQ(drawn(demo), 10000);
    const ChiSquare fit = chi_square(demo.draws->counts, demo.result_graph->columns_height);
    EXPECT_LT(fit.statistic, chi_square_critical(fit.degrees_of_freedom, 0.001));
    EXPECT_NEAR(demo.draws_distance(), 0, 0.02);

    test::push_key(SDLK_PAGEUP);
    driver.frame();
    EXPECT_EQ(demo.step, 9);
    EXPECT_FALSE(demo.draws) << "going back";
    press_r(driver);
    EXPECT_EQ(demo.draws->terms.size(), 10u);
    driver.press_button(DemoControl::reload);
    driver.frame();
    EXPECT_FALSE(demo.draws) << "Reload";
}

// Two hand-entered distributions: the terms are what was entered, left then right.
TEST(DemoDraws, TermsOfHandEnteredDistributions) {
    test::DemoDriver driver(1600);
    DemoScreen& demo = driver.demo();
    driver.enter_count(DemoControl::left_count, "3");
    driver.frame();
    driver.press_column(demo.left_graph, 0, 0.5);
    driver.frame();
    driver.press_column(demo.left_graph, 2, 0.5);
    driver.frame();
    driver.choose(DemoControl::right_templates, Template::bernoulli);
    driver.frame();
    driver.finish_pass();
    ASSERT_TRUE(demo.pass_made);
    const std::vector<DrawnTerm> terms = demo.drawn_terms();
    ASSERT_EQ(terms.size(), 2u);
    EXPECT_EQ(terms[0].heights, demo.left_graph.columns_height);
    EXPECT_EQ(terms[1].heights, demo.pass_made->right.columns_height);
    for (int round = 0; round < 6; ++round) press_r(driver);
    const ChiSquare fit = chi_square(demo.draws->counts, demo.result_graph->columns_height);
    EXPECT_LT(fit.statistic, chi_square_critical(fit.degrees_of_freedom, 0.001));
}

// --samples draws as soon as each pass has finished, and --seed fixes what they are: the same
// first draws as the arithmetic alone gives for that seed (DrawsTest's, which the browser test
// holds the page to).
TEST(DemoDraws, SamplesAndSeedFromTheCommandLine) {
    test::DemoDriver driver(1600);
    DemoScreen& demo = driver.demo();
    const Options options =
        parse_options({"--samples", "1000", "--seed", "41", "--first-value", "1"});
    ASSERT_EQ(options.error, "");
    apply_options(options, *driver.app);
    driver.enter_count(DemoControl::left_count, "6");
    driver.enter_count(DemoControl::right_count, "6");
    driver.frame();
    start_pass(driver, Template::uniform);
    driver.finish_pass();
    driver.frame();
    ASSERT_EQ(drawn(demo), 1000);
    EXPECT_EQ(demo.draws->shown_text(0), "6 + 6 = 12");
    EXPECT_EQ(demo.draws->shown_text(1), "3 + 3 = 6");
    EXPECT_EQ(demo.draws->shown_text(2), "6 + 5 = 11");
    // Values from 0: the same draws, read anew.
    test::push_key(SDLK_o, "o");
    driver.frame();
    EXPECT_EQ(demo.draws->shown_text(0), "5 + 5 = 10");
    // A round after --samples goes on from there.
    press_r(driver);
    EXPECT_EQ(drawn(demo), 10000);

    const struct {
        std::vector<std::string> args;
        std::string error;
    } refused[] = {
        {{"--samples", "0"}, "--samples takes a whole number from 1 to 100000, not '0'"},
        {{"--samples", "100001"}, "--samples takes a whole number from 1 to 100000, not '100001'"},
        {{"--samples"}, "--samples takes a whole number from 1 to 100000, not ''"},
        {{"--seed", "-1"}, "--seed takes a whole number from 0 to 18446744073709551615, not '-1'"},
        {{"--seed", "18446744073709551616"},
         "--seed takes a whole number from 0 to 18446744073709551615, not '18446744073709551616'"},
    };
    for (const auto& c : refused) EXPECT_EQ(parse_options(c.args).error, c.error);
    EXPECT_EQ(parse_options({"--seed", "18446744073709551615"}).seed, UINT64_MAX);
}

// Until R the picture is the design's; after it, frames at rest open no font, keep the
// readout's images and draw the same picture; a rescale keeps the draws and makes the readout
// anew at the new size.
TEST(DemoDraws, FramesAtRestMakeNothingAnewAndARescaleKeepsThem) {
    test::DemoDriver driver(1600);
    App& app = *driver.app;
    start_pass(driver, Template::uniform);
    driver.finish_pass();
    driver.frame();
    const std::uint64_t design = test::fingerprint(app.screen);
    press_r(driver);
    press_r(driver);
    const DemoScreen& demo = driver.demo();
    ASSERT_EQ(drawn(demo), 10);
    EXPECT_NE(test::fingerprint(app.screen), design) << "the bars and the readout show";
    const SDL_Surface* line = demo.draws_lines.front().raw();
    const std::size_t fonts = platform::opened_font_count();
    const std::uint64_t picture = test::fingerprint(app.screen);
    for (int i = 0; i < 20; ++i) driver.frame();
    EXPECT_EQ(platform::opened_font_count(), fonts);
    EXPECT_EQ(demo.draws_lines.front().raw(), line);
    EXPECT_EQ(test::fingerprint(app.screen), picture);

    const std::vector<long> counts = demo.draws->counts;
    const std::vector<std::string> texts = demo.draws_texts;
    app.rescale(1280);
    driver.frame();
    const DemoScreen& after = driver.demo();
    ASSERT_TRUE(after.draws);
    EXPECT_EQ(after.draws->counts, counts);
    EXPECT_EQ(after.draws_texts, texts);
}
