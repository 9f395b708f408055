#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// The arithmetic behind the demonstration, free of any drawing: counts, templates, the step
// limit and the speed.

// The largest number of values a typed count may ask for: from 400 values on the step limit
// would round to 0.
constexpr int MAX_COUNT = 399;

// A count typed by the user: the whole text, blanks at both ends aside, must be ASCII decimal
// digits giving 1 to MAX_COUNT. Anything else gives nothing.
std::optional<int> parse_count(std::string_view text);

// The values 0, 1, ..., n - 1.
std::vector<int> first_values(int n);

// Heights added in column order, the order in which completeness is always judged.
double total(const std::vector<double>& heights);

// The entries of a template box, in its order: the caption, then the templates.
struct Template {
    enum Choice : int { caption, uniform, bernoulli, striped, toothed };
};
// The entries of the speed box, in its order: the caption, then the speeds.
struct Speed {
    enum Choice : int { caption, x1, x2, x4, x8 };
};

// A ready distribution: its values and their probabilities.
struct Distribution {
    std::vector<int> values;
    std::vector<double> heights;
};

// The templates that replace the histogram: Bernoulli with p = 0.1, "striped" and "toothed".
// Any other choice gives an empty distribution.
Distribution template_distribution(int choice);
// The uniform template keeps the histogram's n values and gives each of them 1 / n.
std::vector<double> uniform_heights(int n);

// 200 steps' worth of values shared out over the larger histogram, halves to even.
int step_limit(int larger_number_of_values);

// Pixels per frame for a choice of the speed box: the caption and "x1" crawl, the others slow
// down as the steps advance. A limit below 1 counts as 1.
double speed_for(int choice, int step, int limit);

// The distribution of the sum of two independent variables whose values are their column
// indices: products added for each left value in order, and within it each right value in
// order. Only sums with a non-zero product appear.
std::map<int, double> sum_distribution(const std::vector<double>& left,
                                       const std::vector<double>& right);

// A sum pass pairs left column i with slot k = i + d of the mirrored right histogram, which
// shows the value n - 1 - k: all pairs of one diagonal d make the sum n - 1 - d, and they stand
// the same distance apart, separation + d * width, where the separation is the right
// histogram's x less the left one's.
//
// A stop: of the diagonals still waiting, in the order the pass reaches them, how many the stop
// adds (the first `caught`), and how far the left histogram then moves to put the last of them
// over each other (`jump`, negative to the left).
struct Stop {
    std::size_t caught = 0;
    double jump = 0;
};
Stop due_diagonals(std::span<const int> waiting, double separation, double width, double speed);
