/*
 * Checks the demo's number-to-text helpers against tables of values and the exact text or whole
 * number each must give. real_text must give the shortest text with a digit after the point.
 * round2 rounds the stored double to two decimals, and round_half_even rounds to a whole number
 * with halves going to the even side. significant_text keeps only the asked-for count of
 * significant digits.
 */
#include "demo/number_text.h"

#include <gtest/gtest.h>

namespace {

TEST(NumberText, RealTextIsShortestWithADigitAfterThePoint) {
    struct Case {
        double value;
        const char* text;
    };
    // Very small and very large values switch to exponent form (1e-05, 1e+16), while 0.0001 stays
    // positional, and -0.0 keeps its sign.
    const Case cases[] = {
        {0.2, "0.2"},
        {1.0, "1.0"},
        {0.05, "0.05"},
        {0.6000000000000001, "0.6000000000000001"},
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {12.0, "12.0"},
        {0.30000000000000004, "0.30000000000000004"},
        {0.09999999999999998, "0.09999999999999998"},
        {0.0001, "0.0001"},
        {1e-05, "1e-05"},
        {123456.5, "123456.5"},
        {1e16, "1e+16"},
        {-2.5, "-2.5"},
    };
    // Streaming the value after the check names the failing case in the test output.
    for (const Case& c : cases) EXPECT_EQ(real_text(c.value), c.text) << c.value;
}

TEST(NumberText, RoundingToTwoDecimalsIsExactOnTheStoredDouble) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0.6000000000000001, "0.6"},  // the y label of 3 × (1 ÷ 5)
        {0.125, "0.12"},              // an exact tie goes to the even neighbour
        {0.375, "0.38"},
        {2.675, "2.67"},  // stored just below the tie
        {0.47 / 5 * 4, "0.38"},
        {0.0, "0.0"},
        {0.25, "0.25"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(real_text(round2(c.value)), c.text) << c.value;
    }
}

TEST(NumberText, WholeRoundingSendsHalvesToEven) {
    struct Case {
        double value;
        long long whole;
    };
    // Halves go to the even neighbour (12.5 to 12, 13.5 to 14), while other values round to the
    // nearest whole.
    const Case cases[] = {{12.5, 12},
                          {2.5, 2},
                          {13.5, 14},
                          {0.5, 0},
                          {1.5, 2},
                          {8.333333333333334, 8},
                          {1.5037593984962405, 2},
                          {0.49, 0}};
    for (const Case& c : cases) EXPECT_EQ(round_half_even(c.value), c.whole) << c.value;
}

// The readout's and the values' rounding: the digits asked for, and never a digit more.
TEST(NumberText, SignificantTextKeepsOnlyTheDigitsAskedFor) {
    struct Case {
        double value;
        int digits;
        const char* text;
    };
    // Rounding may carry into a new digit (99.96 to "100"), whole-number places past the kept
    // digits become zeros (1234 to "1230"), and a whole result still shows ".0" when room remains
    // (9.0).
    const Case cases[] = {
        {117.79, 3, "118"},   {188.6, 3, "189"},     {7.894, 3, "7.89"},  {4.0620, 3, "4.06"},
        {16.5, 3, "16.5"},    {9.0, 3, "9.0"},       {1234.0, 3, "1230"}, {99.96, 3, "100"},
        {-117.79, 3, "-118"}, {0.0046, 2, "0.0046"}, {12.3, 2, "12"},     {0.17, 2, "0.17"},
        {2.5, 2, "2.5"},      {1e20, 3, "1e+20"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(significant_text(c.value, c.digits), c.text) << c.value << ", " << c.digits;
    }
}

}  // namespace
