// The arithmetic of the distribution function and the lattice: the Kolmogorov distance, its
// continuity-corrected form, the Berry–Esseen bound and the lattice step, with plain numbers;
// and the bound against the distance over every template and step a lecture can reach.
#include "demo/demo_math.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

std::vector<double> dense(const std::map<int, double>& sums) {
    std::vector<double> heights(static_cast<std::size_t>(sums.rbegin()->first + 1), 0.0);
    for (const auto& [s, p] : sums) heights[static_cast<std::size_t>(s)] = p;
    return heights;
}

std::vector<double> convolve(const std::vector<double>& a, const std::vector<double>& b) {
    return dense(sum_distribution(a, b));
}

const std::vector<double> die = uniform_heights(6);

// sup |F - Φ| by brute force: F and Φ compared on a fine grid of x and on both sides of each
// jump, from far below the first value to far above the last.
double distance_on_a_grid(const std::vector<double>& sum, Moments bell) {
    const double sigma = std::sqrt(bell.variance);
    auto F = [&](double x) {
        double f = 0;
        for (std::size_t s = 0; s < sum.size() && static_cast<double>(s) <= x; ++s) f += sum[s];
        return f;
    };
    double largest = 0;
    const double n = static_cast<double>(sum.size());
    // From a whole number, so that the grid meets every jump, and just before each.
    for (double x = std::floor(-10 * sigma); x <= n + 10 * sigma; x += 1.0 / 64) {
        for (const double at : {x, x - 1e-9}) {
            largest = std::max(largest, std::abs(F(at) - normal_cdf((at - bell.mean) / sigma)));
        }
    }
    return largest;
}

}  // namespace

TEST(DemoMath, KolmogorovDistanceAndBerryEsseenBoundOfTwoDice) {
    const std::vector<double> two = convolve(die, die);
    const Moments m = moments(two);
    // The jump of 6/36 at the mean 7 stands across Φ = 1/2: half of it, 1/12, is the distance.
    EXPECT_NEAR(kolmogorov_distance(two, m), 1.0 / 12, 1e-12);
    EXPECT_NEAR(kolmogorov_distance(two, m), distance_on_a_grid(two, m), 1e-6);

    const Term terms[] = {{die, 2}};
    const std::optional<BerryEsseen> be = berry_esseen(terms);
    ASSERT_TRUE(be);
    EXPECT_EQ(be->constant, 0.4748);
    // ρ = E|X - 3.5|³ = 6.375 and σ² = 35/12 for one die.
    EXPECT_NEAR(be->bound, 0.4748 * 2 * 6.375 / std::pow(2 * 35.0 / 12, 1.5), 1e-12);
    EXPECT_NEAR(be->bound, 0.430, 0.0005);
    // The same two dice given as two terms of one copy each, one of them shifted: still alike.
    std::vector<double> shifted = die;
    shifted.insert(shifted.begin(), 0.0);
    const Term apart[] = {{die, 1}, {shifted, 1}};
    EXPECT_EQ(berry_esseen(apart)->constant, 0.4748);
    EXPECT_NEAR(berry_esseen(apart)->bound, be->bound, 1e-12);
}

TEST(DemoMath, DistancesAgainstTheirDefinitionsAndTheCorrection) {
    struct Case {
        const char* name;
        std::vector<double> sum;
    };
    const std::vector<double> bernoulli = template_distribution(Template::bernoulli).heights;
    std::vector<double> six_bernoulli = bernoulli;
    for (int i = 1; i < 6; ++i) six_bernoulli = convolve(six_bernoulli, bernoulli);
    std::vector<double> twenty_dice = die;
    for (int i = 1; i < 20; ++i) twenty_dice = convolve(twenty_dice, die);
    const Case cases[] = {{"two dice", convolve(die, die)},
                          {"six Bernoulli", six_bernoulli},
                          {"twenty dice", twenty_dice},
                          {"leading zeros", {0, 0, 0.5, 0.5}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Moments m = moments(c.sum);
        const double d = kolmogorov_distance(c.sum, m);
        EXPECT_NEAR(d, distance_on_a_grid(c.sum, m), 1e-6);
        // A step function stays at least half its largest jump away from a continuous Φ.
        EXPECT_GE(d, *std::max_element(c.sum.begin(), c.sum.end()) / 2 - 1e-12);
        // The half-step correction only brings F nearer.
        EXPECT_LT(corrected_distance(c.sum, m), d);
    }
    // Two dice: F(s) against Φ((s + 1/2 - 7)/σ), the largest at s = 3 and 11 and thereabouts.
    const std::vector<double> two = convolve(die, die);
    const Moments m = moments(two);
    double expected = 0;
    double f = 0;
    for (int s = -1; s <= 10; ++s) {
        if (s >= 0) f += two[static_cast<std::size_t>(s)];
        expected = std::max(expected,
                            std::abs(f - normal_cdf((s + 0.5 - m.mean) / std::sqrt(m.variance))));
    }
    EXPECT_NEAR(corrected_distance(two, m), expected, 1e-15);
    // Below the first value: Bernoulli's two terms put 0.81 on 0, and Φ one step below it counts.
    const std::vector<double> b2 = convolve(bernoulli, bernoulli);
    const Moments mb = moments(b2);
    EXPECT_GE(corrected_distance(b2, mb), normal_cdf((-0.5 - mb.mean) / std::sqrt(mb.variance)));
    // An unfilled sum, as a pass leaves it halfway: F stops short of 1, and the distance sees it.
    EXPECT_GE(kolmogorov_distance({0.25, 0.25}, Moments{0.5, 0.25}), 0.5);
    // No spread, no distance.
    EXPECT_EQ(kolmogorov_distance({0, 1}, Moments{1, 0}), 0);
    EXPECT_EQ(corrected_distance({0, 1}, Moments{1, 0}), 0);
}

TEST(DemoMath, LatticeStep) {
    struct Case {
        const char* name;
        std::vector<double> heights;
        int step;
    };
    const Case cases[] = {
        {"ten uniform values", uniform_heights(10), 1},
        {"striped", template_distribution(Template::striped).heights, 3},
        {"toothed", template_distribution(Template::toothed).heights, 1},
        {"even values from 2", {0, 0, 0.5, 0, 0.25, 0, 0, 0, 0.25}, 2},
        {"steps of 4 and 6 give 2", {0.5, 0, 0, 0, 0.25, 0, 0, 0, 0, 0, 0.25}, 2},
        {"a single value", {0, 0, 1, 0}, 0},
        {"nothing", {0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lattice_step(c.heights), c.step);
    }
    const std::vector<double> striped = template_distribution(Template::striped).heights;
    EXPECT_EQ(sum_lattice_step(striped, striped), 3);
    EXPECT_EQ(sum_lattice_step(striped, uniform_heights(10)), 1);
    EXPECT_EQ(sum_lattice_step(striped, {0, 0, 1}), 3) << "a single value shifts the lattice";
    EXPECT_EQ(sum_lattice_step({0, 1}, {1}), 0);
}

// The local limit theorem on the lattice: two striped distributions at step 3 (four terms) are
// 3.7 % from 3·f(s), and 0.9 % at step 19; measured as if on every value, the bars stand three
// times the curve and the gap looks like 189 %.
TEST(DemoMath, GapOnTheLattice) {
    const std::vector<double> striped = template_distribution(Template::striped).heights;
    std::vector<double> sum = striped;
    std::map<int, double> percent;
    for (int step = 1; step <= 19; ++step) {
        sum = convolve(sum, striped);
        const Moments m = moments(sum);
        ASSERT_EQ(lattice_step(sum), 3);
        percent[step] = bell_gap(sum, m, 3) * 100;
        if (step == 3) {
            EXPECT_NEAR(bell_gap(sum, m) * 100, 189, 0.5);
        }
    }
    EXPECT_NEAR(percent[3], 3.7, 0.05);
    EXPECT_NEAR(percent[19], 0.9, 0.05);
    // Off the lattice nothing changes: step 1 measures every value.
    const std::vector<double> two = convolve(die, die);
    EXPECT_EQ(bell_gap(two, moments(two), 1), bell_gap(two, moments(two)));
}

// The theorem holds: the Kolmogorov distance never exceeds the Berry–Esseen bound, for every
// pair of templates (uniform of 2, 6 and 10 values among them) at every step up to the limit,
// the terms as a lecture adds them: the second distribution once, the first once a step.
TEST(DemoMath, DistanceNeverExceedsTheBerryEsseenBound) {
    struct Named {
        const char* name;
        std::vector<double> heights;
    };
    const std::vector<Named> templates = {
        {"uniform 2", uniform_heights(2)},
        {"uniform 6", uniform_heights(6)},
        {"uniform 10", uniform_heights(10)},
        {"Bernoulli", template_distribution(Template::bernoulli).heights},
        {"striped", template_distribution(Template::striped).heights},
        {"toothed", template_distribution(Template::toothed).heights},
    };
    int cases = 0;
    double closest = 1e9;  // the smallest bound ÷ distance met
    std::string where;
    for (const Named& first : templates) {
        for (const Named& second : templates) {
            const int limit =
                step_limit(static_cast<int>(std::max(first.heights.size(), second.heights.size())));
            std::vector<double> sum = second.heights;
            for (int step = 1; step <= limit; ++step) {
                sum = convolve(sum, first.heights);
                const Term terms[] = {{second.heights, 1}, {first.heights, step}};
                const std::optional<BerryEsseen> be = berry_esseen(terms);
                ASSERT_TRUE(be);
                EXPECT_EQ(be->constant, first.heights == second.heights ? 0.4748 : 0.5600);
                const Moments m = moments(sum);
                const double d = kolmogorov_distance(sum, m);
                ++cases;
                EXPECT_LE(d, be->bound) << first.name << " + " << second.name << ", step " << step;
                if (be->bound / d < closest) {
                    closest = be->bound / d;
                    where = std::string(first.name) + " + " + second.name + ", step " +
                            std::to_string(step);
                }
            }
        }
    }
    std::printf("d <= Berry-Esseen bound: %d cases; nearest, bound = %.2f d (%s)\n", cases, closest,
                where.c_str());
}
