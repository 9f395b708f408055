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

// A probability typed for a column: a decimal with a point or a comma ("0.25", ".5", "0,25",
// "1") or a fraction of whole numbers ("1/6", as the double 1.0 / 6), blanks at both ends
// aside. Anything else, and a fraction over 0, gives nothing; the range is the caller's.
std::optional<double> parse_height(std::string_view text);

// A column's height after Up or Down: `height` changed by `step`, the error of adding
// hundredths dropped where the result is one (0.1 + 0.01 gives 0.11), and never below 0.
double stepped_height(double height, double step, bool up);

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

// The hold after each stop of a pass at `speed` pixels a frame, in seconds: min(2, 0.25 / speed²),
// so that a slow slide holds longer, and never more than two seconds.
double hold_time(double speed);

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

// The most moving frames a slide can take to go `distance` more at `speed`, with up to `stops`
// stops on the way: a frame closes the separation by twice the speed, and one with a stop by
// more than nothing, since its jump stays under twice the speed. None without a speed: such a
// slide would never end, so it does not begin.
long slide_frames_at_most(double distance, double speed, std::size_t stops);

// The mean and the variance of a variable whose values are the column indices 0, 1, ..., n - 1
// of `heights`, its probabilities.
struct Moments {
    double mean = 0;
    double variance = 0;
};
Moments moments(const std::vector<double>& heights);

// The normal density with this mean and variance at x; the columns are one value wide, so at a
// value s it stands beside P(S = s).
double normal_density(double x, Moments bell);

// The step h of the lattice a + hZ on which every value of positive probability lies: the
// greatest common divisor of their differences. 0 for a single such value (or none), which lies
// on every lattice.
int lattice_step(const std::vector<double>& heights);
// The same for the sum of two independent variables whose values are their column indices.
int sum_lattice_step(const std::vector<double>& left, const std::vector<double>& right);

// How far the distribution of a sum (heights over the values 0, 1, ..., M) is from its bell:
// the largest |P(S = s) - f(s)| over those values, as a share of f's peak f(mean), f the normal
// density of `bell`. The theory pages print the same measure. 0 when the bell has no width.
// On a lattice of step h > 1 the local limit theorem says P(S = s) ≈ h·f(s) at its points, and
// nothing between them: then the largest |P(S = s) - h·f(s)| over the lattice points among
// 0, ..., M (those of the first value of positive probability), as a share of h·f(mean).
double bell_gap(const std::vector<double>& sum, Moments bell, int lattice = 1);

// The standard normal distribution function.
double normal_cdf(double z);
// The Kolmogorov distance between the distribution of a sum (heights over 0, 1, ..., M, which
// may still add up to less than 1 while a pass fills them) and the normal law of `bell`:
// sup over all real x of |F(x) - Φ((x - mean)/σ)|. F is a step function and Φ rises, so the
// sup is reached beside a jump, on one side of it or the other: the larger of |F(s) - Φ| and
// |F(s-) - Φ| over the values s. 0 when the bell has no width.
double kolmogorov_distance(const std::vector<double>& sum, Moments bell);
// The same with the continuity correction, for a variable on a lattice of step h (1 for the
// integers): F at each lattice point s against Φ half a step further, sup over the lattice points
// s = a + kh of |F(s) - Φ((s + h/2 - mean)/σ)|. Below the first value F is 0 and above the last
// it is 1, so the points from one step below the first value to the last one reach the sup.
// A discrete F cannot come nearer than half its largest jump to Φ without it; with it, the
// distance falls as fast as the bars approach h·f.
double corrected_distance(const std::vector<double>& sum, Moments bell, int lattice = 1);

// E|X - E X|³ of a variable on the column indices of `heights`.
double third_absolute_moment(const std::vector<double>& heights);
// The terms of a sum of independent variables: each distribution (over its column indices) and
// how many times it is added.
struct Term {
    std::vector<double> heights;
    int copies = 1;
};
// The Berry–Esseen bound on the Kolmogorov distance of the standardised sum from the normal law:
// C·Σρᵢ / (Σσᵢ²)^{3/2}, ρᵢ = E|Xᵢ - E Xᵢ|³ and σᵢ² = D[Xᵢ]. C = 0.4748 when every term has the
// same distribution (Shevtsova, 2011), 0.5600 otherwise (Shevtsova, 2010); terms that differ
// only by a shift of their values count as the same, since a shift moves neither the
// standardised sum nor the ρᵢ and σᵢ. Nothing when the sum has no spread.
struct BerryEsseen {
    double constant = 0;
    double bound = 0;
};
std::optional<BerryEsseen> berry_esseen(std::span<const Term> terms);

// How long a pass lasts by the pass's own rule: the separation starts at 850 × scale, every
// moving frame takes 2 × speed off it, a stop comes when due_diagonals says so and moves the
// left histogram by its jump, and the pass ends once the separation is below -(650 + 200) ×
// scale, or where it stands after slide_frames_at_most frames (none without a speed).
// `diagonals` are the pass's diagonals with a product, in the order it reaches them.
struct Pace {
    long moving_frames = 0;
    long frames_to_last_stop = 0;
    int stops = 0;
    double hold = 0;  // seconds after each stop: hold_time(speed)
    // Where the left and right histograms stand when the pass ends.
    double left_x = 0;
    double right_x = 0;
    // Wall-clock seconds at `frames_per_second`: the second that shows the empty sum, the
    // moving frames, and the holds; `to_last_stop`: until the last column of the sum is added.
    double seconds(int frames_per_second, bool to_last_stop = false) const;
};
Pace pass_pace(std::span<const int> diagonals, double scale, int n, double speed);
// The rest of a pass from where the histograms stand now, the diagonals still waiting given.
Pace pass_pace(std::span<const int> diagonals, double scale, int n, double speed, double left_x,
               double right_x);
