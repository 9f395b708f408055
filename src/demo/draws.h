#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

// Random sums beside the exact one: each draw takes one value from every term's histogram and
// adds them, and the frequencies of many draws settle onto the sum's exact columns. Free of any
// drawing; the demonstration shows what it holds.

// A uniform number in [0, 1) from the top 53 bits of a 64-bit word. The standard library's
// distributions may differ between the desktop's library and the browser's; this does not, so
// one seed gives the same draws in both.
inline double unit_interval(std::uint64_t bits) {
    return static_cast<double>(bits >> 11) * 0x1p-53;
}

// The alias method (Walker, Vose): one column of a histogram drawn with a single word of
// randomness, in a time that does not grow with the number of columns. Column i is kept with
// probability keep[i] once chosen among all columns alike, and gives way to alias[i] otherwise.
class AliasTable {
  public:
    // Heights of the columns, in any units; a column of height 0 is never drawn. At least one
    // height must be above 0.
    explicit AliasTable(const std::vector<double>& heights);
    // In the header: the draws' inner loop calls it once a term.
    std::size_t draw(std::uint64_t bits) const {
        const double u = unit_interval(bits) * static_cast<double>(keep.size());
        const std::size_t i = std::min(static_cast<std::size_t>(u), keep.size() - 1);
        return u - static_cast<double>(i) < keep[i] ? i : alias[i];
    }
    // The probability the table gives column i, put together from its parts.
    double probability(std::size_t i) const;
    std::size_t size() const { return keep.size(); }

    std::vector<double> keep;
    std::vector<std::uint32_t> alias;
};

// One term of a sum: its histogram's heights, and the value of its first column.
struct DrawnTerm {
    std::vector<double> heights;
    int first_value = 0;
};

// The totals the draws of a step reach press by press: 1, 10, 100, 1 000, 10 000, 100 000.
constexpr long MAX_DRAWS = 100000;
// How many draws there are in all after one more press, when there are `drawn` now; 0 after the
// last round, which the press then starts anew.
long next_round(long drawn);

// The draws of one step: the terms of its sum, how often each sum came, and the first few
// draws term by term.
class Draws {
  public:
    // How many of the first draws keep their terms to be shown.
    static constexpr std::size_t SHOWN = 3;

    explicit Draws(std::vector<DrawnTerm> terms);
    // `count` more sums drawn with `engine`.
    void draw(long count, std::mt19937_64& engine);
    // The share of the draws that gave the sum's column s (its value: first_value() + s).
    double frequency(std::size_t s) const;
    // The largest |frequency − P(S = s)| over the sum's columns, `exact` their probabilities.
    double distance(const std::vector<double>& exact) const;
    // The value of the sum's first column: the terms' first values added.
    int first_value() const;
    // A shown draw as it reads: "3 + 5 + 1 = 9".
    std::string shown_text(std::size_t i) const;

    std::vector<DrawnTerm> terms;
    std::vector<AliasTable> tables;
    // How often each column of the sum (the terms' column indices added) came.
    std::vector<long> counts;
    long total = 0;
    // The first SHOWN draws: each term's column, in the terms' order (its value: the term's
    // first value added, as shown now).
    std::vector<std::vector<int>> shown;
};

// Pearson's chi-square of `counts` against the probabilities `exact`, neighbouring columns
// pooled until each cell expects 5 or more; infinite where a column of probability 0 came.
struct ChiSquare {
    double statistic = 0;
    int degrees_of_freedom = 0;
};
ChiSquare chi_square(const std::vector<long>& counts, const std::vector<double>& exact);
// The value a chi-square variable of `df` degrees of freedom exceeds with probability `level`.
double chi_square_critical(int df, double level);
