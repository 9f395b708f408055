#include "demo/draws.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "demo/demo_math.h"

namespace {

// The exact distribution of the terms' sum over its columns 0, 1, ..., M, by the program's own
// convolution.
std::vector<double> exact_sum(const std::vector<DrawnTerm>& terms) {
    std::vector<double> sum = terms[0].heights;
    for (std::size_t t = 1; t < terms.size(); ++t) {
        const std::map<int, double> made = sum_distribution(sum, terms[t].heights);
        sum.assign(sum.size() + terms[t].heights.size() - 1, 0);
        for (const auto& [s, p] : made) sum[s] = p;
    }
    return sum;
}

std::vector<DrawnTerm> copies(const std::vector<double>& heights, int count, int first_value = 0) {
    return std::vector<DrawnTerm>(count, DrawnTerm{heights, first_value});
}

const std::vector<double> die(6, 1.0 / 6);

}  // namespace

TEST(AliasTable, GivesEveryColumnItsProbability) {
    std::mt19937_64 engine(7);
    std::vector<double> many(400);
    for (double& h : many) h = unit_interval(engine()) < 0.2 ? 0 : unit_interval(engine());
    const struct Case {
        const char* name;
        std::vector<double> heights;
    } cases[] = {
        {"a die", die},
        {"Bernoulli", template_distribution(Template::bernoulli).heights},
        {"striped", template_distribution(Template::striped).heights},
        {"toothed", template_distribution(Template::toothed).heights},
        {"thirds and a zero", {1.0 / 3, 0, 1.0 / 3, 1.0 / 3}},
        {"one column", {1}},
        {"all on the last", {0, 0, 0, 1}},
        {"counts, not shares", {3, 1, 0, 4}},
        {"400 columns, a fifth empty", many},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AliasTable table(c.heights);
        double sum = 0;
        for (double h : c.heights) sum += h;
        for (std::size_t i = 0; i < c.heights.size(); ++i) {
            EXPECT_NEAR(table.probability(i), c.heights[i] / sum, 1e-12) << "column " << i;
            EXPECT_GE(table.keep[i], 0);
            EXPECT_LE(table.keep[i], 1);
            // A column that cannot come is neither kept nor anyone's alias.
            if (c.heights[i] == 0) {
                EXPECT_EQ(table.keep[i], 0) << "column " << i;
                for (std::size_t j = 0; j < table.size(); ++j) EXPECT_NE(table.alias[j], i);
            }
        }
    }
}

TEST(AliasTable, GivesExactRationalsExactly) {
    // Sixths, quarters and eighths: the parts of each column add up to the fraction itself,
    // without rounding, where the fraction is a binary one.
    const AliasTable quarters({0.25, 0.5, 0.125, 0.125});
    EXPECT_EQ(quarters.probability(0), 0.25);
    EXPECT_EQ(quarters.probability(1), 0.5);
    EXPECT_EQ(quarters.probability(2), 0.125);
    EXPECT_EQ(quarters.probability(3), 0.125);
}

TEST(UnitInterval, StaysBelowOne) {
    EXPECT_EQ(unit_interval(0), 0.0);
    EXPECT_LT(unit_interval(~std::uint64_t{0}), 1.0);
    EXPECT_EQ(unit_interval(std::uint64_t{1} << 63), 0.5);
}

TEST(Draws, RoundsGrowTenfoldToTheLast) {
    const struct {
        long drawn, next;
    } cases[] = {{0, 1},        {1, 10},         {10, 100},   {7, 10},    {999, 1000},
                 {1000, 10000}, {10000, 100000}, {100000, 0}, {250000, 0}};
    for (const auto& c : cases) EXPECT_EQ(next_round(c.drawn), c.next) << c.drawn;
}

TEST(Draws, ShowTheirFirstTermsAndAddThemUp) {
    Draws draws(copies(die, 3, 1));
    std::mt19937_64 engine(41);
    draws.draw(1, engine);
    ASSERT_EQ(draws.shown.size(), 1u);
    draws.draw(99, engine);
    ASSERT_EQ(draws.shown.size(), Draws::SHOWN);
    EXPECT_EQ(draws.total, 100);
    for (const std::vector<int>& terms : draws.shown) {
        ASSERT_EQ(terms.size(), 3u);
        for (int column : terms) {
            EXPECT_GE(column, 0);
            EXPECT_LE(column, 5);
        }
    }
    long counted = 0;
    for (long c : draws.counts) counted += c;
    EXPECT_EQ(counted, 100);
    EXPECT_EQ(draws.first_value(), 3);
    EXPECT_EQ(Draws({{{1}, -2}, {{0, 1}, 3}}).first_value(), 1);
    // A negative term in brackets.
    Draws negative({{{1}, -2}, {{1}, 3}});
    negative.draw(1, engine);
    EXPECT_EQ(negative.shown_text(0), "(-2) + 3 = 1");
}

// The draws a seed gives, which the browser build must give too (tests/web/web_test.js reads
// them from the page with ?seed=41&samples=1000 for two dice from 1). The engine's words are
// the standard's; only our own arithmetic turns them into values, so these stay put.
TEST(Draws, SameSeedSameDraws) {
    Draws draws(copies(die, 2, 1));
    std::mt19937_64 engine(41);
    draws.draw(1000, engine);
    const std::vector<double> exact = exact_sum(draws.terms);
    std::printf("seed 41, two dice from 1, 1000 draws: %s | %s | %s; distance %.4f\n",
                draws.shown_text(0).c_str(), draws.shown_text(1).c_str(),
                draws.shown_text(2).c_str(), draws.distance(exact));
    EXPECT_EQ(draws.shown_text(0), "6 + 6 = 12");
    EXPECT_EQ(draws.shown_text(1), "3 + 3 = 6");
    EXPECT_EQ(draws.shown_text(2), "6 + 5 = 11");
    std::string counts;
    for (long c : draws.counts) counts += std::to_string(c) + " ";
    std::printf("their counts for the sums 2 to 12: %s\n", counts.c_str());
    EXPECT_EQ(draws.counts, (std::vector<long>{27, 50, 71, 96, 146, 163, 160, 111, 89, 52, 35}));
    // The standard fixes the engine: its 10 000th word from the default seed.
    std::mt19937_64 standard;
    standard.discard(9999);
    EXPECT_EQ(standard(), 9981545732273789042ull);
}

TEST(Draws, FrequenciesPassChiSquareAgainstTheExactSum) {
    const std::vector<double> uniform10 = uniform_heights(10);
    const std::vector<double> bernoulli = template_distribution(Template::bernoulli).heights;
    const std::vector<double> striped = template_distribution(Template::striped).heights;
    const std::vector<double> toothed = template_distribution(Template::toothed).heights;
    const std::vector<double> hand_a{0.05, 0.15, 0.3, 0, 0.5};
    const std::vector<double> hand_b{1.0 / 3, 1.0 / 6, 0.5};
    // A die whose six is a little heavier than its one.
    const std::vector<double> loaded{0.14, 1.0 / 6, 1.0 / 6, 1.0 / 6, 1.0 / 6, 1.0 / 3 - 0.14};
    const struct Case {
        const char* name;
        std::vector<DrawnTerm> drawn;  // what the draws take
        std::vector<DrawnTerm> held;   // what they are held against
        bool passes;
    } cases[] = {
        {"uniform 10 + uniform 10", copies(uniform10, 2), copies(uniform10, 2), true},
        {"two dice", copies(die, 2, 1), copies(die, 2, 1), true},
        {"Bernoulli, 2 terms", copies(bernoulli, 2), copies(bernoulli, 2), true},
        {"Bernoulli, step 10", copies(bernoulli, 11), copies(bernoulli, 11), true},
        {"striped + striped", copies(striped, 2), copies(striped, 2), true},
        {"toothed + toothed", copies(toothed, 2), copies(toothed, 2), true},
        {"toothed, step 5", copies(toothed, 6), copies(toothed, 6), true},
        {"hand A + hand B", {{hand_a}, {hand_b}}, {{hand_a}, {hand_b}}, true},
        {"hand B, step 3", copies(hand_b, 4), copies(hand_b, 4), true},
        {"uniform 10, 20 terms", copies(uniform10, 20), copies(uniform10, 20), true},
        {"loaded dice held to fair", copies(loaded, 2), copies(die, 2), false},
    };
    std::printf("%-26s %4s %10s %10s %s\n", "distribution", "df", "chi2", "critical", "result");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Draws draws(c.drawn);
        std::mt19937_64 engine(2026);
        draws.draw(100000, engine);
        const ChiSquare fit = chi_square(draws.counts, exact_sum(c.held));
        const double critical = chi_square_critical(fit.degrees_of_freedom, 0.001);
        const bool passed = fit.statistic < critical;
        std::printf("%-26s %4d %10.2f %10.2f %s\n", c.name, fit.degrees_of_freedom, fit.statistic,
                    critical, passed ? "pass" : "fail");
        EXPECT_GE(fit.degrees_of_freedom, 1);
        EXPECT_EQ(passed, c.passes);
    }
}

TEST(ChiSquare, CriticalValuesAreTheTables) {
    // The 0.001 column of the chi-square tables.
    const struct {
        int df;
        double value;
    } cases[] = {{1, 10.828}, {2, 13.816}, {10, 29.588}, {30, 59.703}, {100, 149.449}};
    for (const auto& c : cases) EXPECT_NEAR(chi_square_critical(c.df, 0.001), c.value, 5e-3);
}

TEST(ChiSquare, PoolsSparseTailsAndRefusesTheImpossible) {
    // 100 draws over columns expecting 1, 98 and 1: the tails join the middle.
    const ChiSquare pooled = chi_square({1, 98, 1}, {0.01, 0.98, 0.01});
    EXPECT_EQ(pooled.degrees_of_freedom, 0);
    EXPECT_EQ(pooled.statistic, 0);
    // A sum the exact distribution says cannot come, and it came.
    EXPECT_EQ(chi_square({50, 49, 1}, {0.5, 0.5, 0}).statistic, INFINITY);
}
