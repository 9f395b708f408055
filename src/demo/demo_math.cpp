#include "demo/demo_math.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <optional>

#include "demo/number_text.h"

namespace {

bool all_digits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Digits with at most one point or comma among them, and at least one digit: the double nearest
// to the decimal written. Read as a whole number over a power of ten, both exact as doubles for
// the few digits a height has, so that the one division rounds once, as a decimal's reading
// does: "0.1" is the double 0.1.
std::optional<double> decimal(std::string_view text) {
    const std::size_t mark = text.find_first_of(".,");
    const std::string_view whole = text.substr(0, mark);
    const std::string_view part =
        mark == std::string_view::npos ? std::string_view() : text.substr(mark + 1);
    if (!all_digits(whole) || !all_digits(part) || whole.size() + part.size() == 0) {
        return std::nullopt;
    }
    if (whole.size() + part.size() > 15) return std::nullopt;
    double digits = 0;
    for (const char c : whole) digits = digits * 10 + (c - '0');
    double power = 1;
    for (const char c : part) {
        digits = digits * 10 + (c - '0');
        power *= 10;
    }
    return digits / power;
}

}  // namespace

std::optional<double> parse_height(std::string_view text) {
    text = trimmed(text);
    const std::size_t bar = text.find('/');
    if (bar == std::string_view::npos) return text.empty() ? std::nullopt : decimal(text);
    const std::string_view over = text.substr(0, bar);
    const std::string_view under = text.substr(bar + 1);
    if (over.empty() || under.empty() || !all_digits(over) || !all_digits(under)) {
        return std::nullopt;
    }
    const std::optional<double> a = decimal(over);
    const std::optional<double> b = decimal(under);
    if (!a || !b || *b == 0) return std::nullopt;
    return *a / *b;
}

double stepped_height(double height, double step, bool up) {
    const double moved = height + (up ? step : -step);
    const double hundredths = std::round(moved * 100);
    const double cleaned = std::abs(moved * 100 - hundredths) < 1e-6 ? hundredths / 100 : moved;
    return std::max(cleaned, 0.0);
}

std::optional<int> parse_count(std::string_view text) {
    text = trimmed(text);
    if (text.empty()) return std::nullopt;
    int count = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        count = count * 10 + (c - '0');
        // Stops before any integer type could overflow, however long the text.
        if (count > MAX_COUNT) return std::nullopt;
    }
    if (count < 1) return std::nullopt;
    return count;
}

std::vector<int> first_values(int n) {
    std::vector<int> values(static_cast<std::size_t>(std::max(n, 0)));
    std::iota(values.begin(), values.end(), 0);
    return values;
}

double total(const std::vector<double>& heights) {
    return std::accumulate(heights.begin(), heights.end(), 0.0);
}

Distribution template_distribution(int choice) {
    switch (choice) {
        case Template::bernoulli:
            return {first_values(2), {0.9, 0.1}};
        case Template::striped:
            return {first_values(10), {0.25, 0, 0, 0.25, 0, 0, 0.25, 0, 0, 0.25}};
        case Template::toothed:
            return {first_values(4), {0.47, 0.03, 0.03, 0.47}};
        default:
            return {};
    }
}

std::vector<double> uniform_heights(int n) {
    return std::vector<double>(static_cast<std::size_t>(std::max(n, 0)), 1.0 / n);
}

int step_limit(int larger_number_of_values) {
    return static_cast<int>(round_half_even(200.0 / larger_number_of_values));
}

double speed_for(int choice, int step, int limit) {
    if (choice < Speed::x2) return 0.25;
    // x2, x4 and x8 by their place in the box: 1.5, 2 and 2.5 at the start.
    return (choice + 1) / 2.0 * (1.3 - static_cast<double>(step) / std::max(limit, 1));
}

double hold_time(double speed) {
    return std::min(2.0, 0.25 / (speed * speed));
}

std::map<int, double> sum_distribution(const std::vector<double>& left,
                                       const std::vector<double>& right) {
    std::map<int, double> sums;
    for (std::size_t i = 0; i < left.size(); ++i) {
        for (std::size_t j = 0; j < right.size(); ++j) {
            const double p = left[i] * right[j];
            if (p == 0) continue;
            sums[static_cast<int>(i + j)] += p;
        }
    }
    return sums;
}

// Not the design's rule, on purpose. That rule takes a pair while |gap| <= speed, the gap
// measured column by column: a two-sided window exactly as wide as the separation's motion in a
// frame. A frame steps over it when anything else moves the histograms (a jump, a speed raised
// mid-pass) or when columns are narrower than the window, and those products are lost; and the
// rounding of single columns' positions splits one diagonal across the window's edge, so one
// sum fills in two stops with two holds. Instead:
// - one gap per diagonal, from the histograms' positions: a diagonal is never split;
// - a frontier, not a window: every waiting diagonal whose gap has come down to the speed is
//   due, so one that a frame stepped over is added late, in its order, instead of lost;
// - a jump by the signed gap of the last diagonal added, which puts its columns over each
//   other. On time it is within the speed, so the frame's motion and the jump together never
//   take the left histogram back; late, it stays under twice the speed, since every waiting
//   gap stands above 0 after a frame.
// Only diagonals due before the jump are taken, and only while the jump leaves them within the
// speed: so a stop adds one sum while columns are wider than twice the speed, and narrow columns
// do not chain a whole pass into one stop.
// The limit of the 1-px promise: the jump aligns the last sum of a stop within a pixel; a sum due
// earlier in the same stop (columns no wider than the speed) stays off by the distance between
// the two diagonals. Every caught gap lies above minus twice the speed (waiting gaps stand above
// 0 after a stop, and a frame closes them by twice the speed) and at most the speed, so that
// distance stays under three times the speed: 1.36 px for 399 values at "x8" on an 800-px
// desktop, 3.26 px for 133 values on a 640-px one. A stop for each of them would add a hold for
// each, and the waiting diagonals would fall ever further behind the frontier.
Stop due_diagonals(std::span<const int> waiting, double separation, double width, double speed) {
    Stop stop;
    for (int d : waiting) {
        const double gap = separation + d * width;
        if (gap > speed || gap - stop.jump > speed) break;
        ++stop.caught;
        stop.jump = gap;
    }
    return stop;
}

long slide_frames_at_most(double distance, double speed, std::size_t stops) {
    if (!(speed > 0)) return 0;
    // Counted as if a frame closed it by the speed alone: twice what it takes, a margin over
    // the rounding of the positions.
    const double frames = std::ceil(std::max(distance, 0.0) / speed);
    return static_cast<long>(std::min(frames, 1e15)) + static_cast<long>(stops) + 1;
}

Moments moments(const std::vector<double>& heights) {
    Moments m;
    for (std::size_t k = 0; k < heights.size(); ++k) m.mean += static_cast<double>(k) * heights[k];
    // Around the mean rather than E[X²] - E[X]², which loses the digits of a narrow variable far
    // from 0.
    for (std::size_t k = 0; k < heights.size(); ++k) {
        const double d = static_cast<double>(k) - m.mean;
        m.variance += d * d * heights[k];
    }
    return m;
}

double normal_density(double x, Moments bell) {
    const double z = x - bell.mean;
    return std::exp(-z * z / (2 * bell.variance)) / std::sqrt(2 * std::numbers::pi * bell.variance);
}

namespace {

// The first value of positive probability, or none.
std::optional<std::size_t> first_positive(const std::vector<double>& heights) {
    for (std::size_t s = 0; s < heights.size(); ++s) {
        if (heights[s] > 0) return s;
    }
    return std::nullopt;
}

// The heights from the first positive one to the last: the shape of a distribution, whatever
// value it starts at.
std::vector<double> trimmed_heights(const std::vector<double>& heights) {
    const std::optional<std::size_t> first = first_positive(heights);
    if (!first) return {};
    std::size_t last = heights.size();
    while (last > *first && !(heights[last - 1] > 0)) --last;
    return {heights.begin() + static_cast<std::ptrdiff_t>(*first),
            heights.begin() + static_cast<std::ptrdiff_t>(last)};
}

}  // namespace

int lattice_step(const std::vector<double>& heights) {
    const std::optional<std::size_t> first = first_positive(heights);
    if (!first) return 0;
    std::size_t step = 0;
    for (std::size_t s = *first + 1; s < heights.size(); ++s) {
        if (heights[s] > 0) step = std::gcd(step, s - *first);
    }
    return static_cast<int>(step);
}

int sum_lattice_step(const std::vector<double>& left, const std::vector<double>& right) {
    // The sum's values are the pairs' sums, so their differences are those of the operands': the
    // gcd of the two steps, a single value adding none.
    return std::gcd(lattice_step(left), lattice_step(right));
}

double bell_gap(const std::vector<double>& sum, Moments bell, int lattice) {
    if (!(bell.variance > 0)) return 0;
    const std::size_t h = static_cast<std::size_t>(std::max(lattice, 1));
    const std::size_t start = h > 1 ? first_positive(sum).value_or(0) % h : 0;
    double gap = 0;
    for (std::size_t s = start; s < sum.size(); s += h) {
        const double curve = static_cast<double>(h) * normal_density(static_cast<double>(s), bell);
        gap = std::max(gap, std::abs(sum[s] - curve));
    }
    return gap / (static_cast<double>(h) * normal_density(bell.mean, bell));
}

double normal_cdf(double z) {
    return 0.5 * std::erfc(-z / std::numbers::sqrt2);
}

double kolmogorov_distance(const std::vector<double>& sum, Moments bell) {
    if (!(bell.variance > 0)) return 0;
    const double sigma = std::sqrt(bell.variance);
    double below = 0;  // F(s-), the heights before s
    double distance = 0;
    for (std::size_t s = 0; s < sum.size(); ++s) {
        const double phi = normal_cdf((static_cast<double>(s) - bell.mean) / sigma);
        const double at = below + sum[s];
        distance = std::max({distance, std::abs(below - phi), std::abs(at - phi)});
        below = at;
    }
    // Past the last value F stays at what the heights add up to, and Φ goes on to 1.
    return std::max(distance, std::abs(1 - below));
}

double corrected_distance(const std::vector<double>& sum, Moments bell, int lattice) {
    if (!(bell.variance > 0)) return 0;
    const double sigma = std::sqrt(bell.variance);
    const double h = std::max(lattice, 1);
    const std::optional<std::size_t> first = first_positive(sum);
    if (!first) return 0;
    std::vector<double> below(sum.size() + 1, 0.0);  // below[s]: F(s - 1)
    for (std::size_t s = 0; s < sum.size(); ++s) below[s + 1] = below[s] + sum[s];
    double distance = 0;
    for (double s = static_cast<double>(*first) - h; s < static_cast<double>(sum.size()); s += h) {
        const double f = s < 0 ? 0 : below[static_cast<std::size_t>(s) + 1];
        distance = std::max(distance, std::abs(f - normal_cdf((s + h / 2 - bell.mean) / sigma)));
    }
    return distance;
}

double third_absolute_moment(const std::vector<double>& heights) {
    const double mean = moments(heights).mean;
    double rho = 0;
    for (std::size_t k = 0; k < heights.size(); ++k) {
        rho += std::pow(std::abs(static_cast<double>(k) - mean), 3) * heights[k];
    }
    return rho;
}

std::optional<BerryEsseen> berry_esseen(std::span<const Term> terms) {
    double rho = 0;
    double variance = 0;
    bool alike = true;
    std::optional<std::vector<double>> first_shape;
    for (const Term& term : terms) {
        if (term.copies <= 0) continue;
        rho += term.copies * third_absolute_moment(term.heights);
        variance += term.copies * moments(term.heights).variance;
        std::vector<double> shape = trimmed_heights(term.heights);
        if (!first_shape) {
            first_shape = std::move(shape);
        } else if (shape != *first_shape) {
            alike = false;
        }
    }
    if (!(variance > 0)) return std::nullopt;
    BerryEsseen made;
    made.constant = alike ? 0.4748 : 0.5600;
    made.bound = made.constant * rho / std::pow(variance, 1.5);
    return made;
}

double Pace::seconds(int frames_per_second, bool to_last_stop) const {
    const long frames = to_last_stop ? frames_to_last_stop : moving_frames;
    const int holds = to_last_stop ? stops - 1 : stops;
    return 1 + static_cast<double>(frames) / frames_per_second + std::max(holds, 0) * hold;
}

Pace pass_pace(std::span<const int> diagonals, double scale, int n, double speed) {
    return pass_pace(diagonals, scale, n, speed, 150 * scale, 1000 * scale);
}

Pace pass_pace(std::span<const int> diagonals, double scale, int n, double speed, double left,
               double right) {
    Pace pace;
    pace.hold = hold_time(speed);
    // The two histograms' x, moved as the pass moves them, so that the sums come out the same.
    const double width = 650 * scale;
    std::size_t next = 0;
    const long most =
        slide_frames_at_most(right + width + 200 * scale - left, speed, diagonals.size());
    while (!(right + width + 200 * scale < left) && pace.moving_frames < most) {
        ++pace.moving_frames;
        right -= speed;
        left += speed;
        const Stop stop = due_diagonals(diagonals.subspan(next), right - left, width / n, speed);
        if (stop.caught == 0) continue;
        next += stop.caught;
        left += stop.jump;
        ++pace.stops;
        pace.frames_to_last_stop = pace.moving_frames;
    }
    pace.left_x = left;
    pace.right_x = right;
    return pace;
}
