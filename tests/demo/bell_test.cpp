// The normal curve over the sum and its readout: the moments, the gap, and the pixels.
#include "demo/bell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "demo/demo_math.h"
#include "demo/demo_screen.h"
#include "demo/number_text.h"
#include "support/demo_driver.h"
#include "support/test_app.h"

namespace {

std::vector<double> template_heights(int choice) {
    return choice == Template::uniform ? uniform_heights(10)
                                       : template_distribution(choice).heights;
}

// The n-fold sum of a template, the way a lecture reaches it with Next step.
std::vector<double> n_fold(const std::vector<double>& p, int n) {
    std::vector<double> sum = p;
    for (int k = 1; k < n; ++k) {
        const std::map<int, double> next = sum_distribution(p, sum);
        sum.assign(static_cast<std::size_t>(next.rbegin()->first + 1), 0.0);
        for (const auto& [s, q] : next) sum[static_cast<std::size_t>(s)] = q;
    }
    return sum;
}

TEST(Bell, MomentsOfTheTemplatesAndOfTheirSums) {
    struct Case {
        int choice;
        const char* name;
        double mean, variance;
    };
    const Case cases[] = {
        {Template::uniform, "ten uniform values", 4.5, 8.25},
        {Template::bernoulli, "Bernoulli, p=0.1", 0.1, 0.09},
        {Template::striped, "striped", 4.5, 11.25},
        {Template::toothed, "toothed", 1.5, 2.13},
    };
    std::printf("| template | E | D | E after a pass | D | E after Next step | D |\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Moments m = moments(template_heights(c.choice));
        EXPECT_NEAR(m.mean, c.mean, 1e-12);
        EXPECT_NEAR(m.variance, c.variance, 1e-12);

        // After one pass the sum of two copies, after Next step of three: what the readout adds
        // up is what the sum itself has.
        test::DemoDriver driver(1600);
        DemoScreen& demo = driver.demo();
        driver.choose(DemoControl::left_templates, c.choice);
        driver.choose(DemoControl::right_templates, c.choice);
        driver.finish_pass();
        const Moments two = moments(demo.result_graph->columns_height);
        EXPECT_NEAR(two.mean, 2 * c.mean, 1e-9);
        EXPECT_NEAR(two.variance, 2 * c.variance, 1e-9);
        driver.press_button(DemoControl::next_step);
        driver.finish_pass();
        ASSERT_EQ(demo.step, 2);
        const Moments three = moments(demo.result_graph->columns_height);
        EXPECT_NEAR(three.mean, 3 * c.mean, 1e-9);
        EXPECT_NEAR(three.variance, 3 * c.variance, 1e-9);
        std::printf("| %-18s | %.4g | %.4g | %.4g | %.4g | %.4g | %.4g |\n", c.name, m.mean,
                    m.variance, two.mean, two.variance, three.mean, three.variance);
    }
}

// The gap measured directly from its definition, here written out once more: on the values
// that are multiples of `lattice` (the striped sums start at 0), against lattice × f.
double direct_gap(const std::vector<double>& sum, double mean, double variance, int lattice) {
    const double sigma = std::sqrt(variance);
    auto f = [&](double s) {
        const double z = (s - mean) / sigma;
        return lattice * std::exp(-z * z / 2) / (sigma * std::sqrt(2 * std::numbers::pi));
    };
    double largest = 0;
    for (std::size_t s = 0; s < sum.size(); s += static_cast<std::size_t>(lattice)) {
        largest = std::max(largest, std::abs(sum[s] - f(static_cast<double>(s))));
    }
    return largest / f(mean);
}

// The readout's gap after a pass. Striped sums stay on every third value: measured there
// against three times the density, as the local limit theorem has it, they are near the curve
// (as if on every value, they would be far from it).
TEST(Bell, GapAfterAPassAgainstItsDefinition) {
    struct Case {
        int choice;
        const char* name;
        int lattice;
        double low, high;  // where the gap must lie
    };
    const Case cases[] = {{Template::uniform, "uniform", 1, 0.0, 0.1},
                          {Template::striped, "striped", 3, 0.0, 0.1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::DemoDriver driver(1600);
        DemoScreen& demo = driver.demo();
        driver.app->show_bell = true;
        driver.choose(DemoControl::left_templates, c.choice);
        driver.choose(DemoControl::right_templates, c.choice);
        driver.finish_pass();
        driver.frame();
        ASSERT_TRUE(demo.bell && demo.bell->gap);
        const Moments one = moments(template_heights(c.choice));
        EXPECT_EQ(demo.bell->lattice, c.lattice);
        const double expected = direct_gap(demo.result_graph->columns_height, 2 * one.mean,
                                           2 * one.variance, c.lattice);
        EXPECT_NEAR(*demo.bell->gap, expected, 1e-12);
        EXPECT_GT(expected, c.low);
        EXPECT_LT(expected, c.high);
        EXPECT_EQ(demo.bell->lines.size(), 4u);
    }
    // The figures that theory page 6 prints for the toothed sums of 8 and 20 terms.
    const std::vector<double> toothed = template_distribution(Template::toothed).heights;
    for (const auto& [n, percent] : {std::pair{8, 85.0}, std::pair{20, 28.0}}) {
        const std::vector<double> sum = n_fold(toothed, n);
        EXPECT_NEAR(bell_gap(sum, moments(sum)) * 100, percent, 0.5) << n << " terms";
    }
    // No width, no bell and no gap.
    EXPECT_EQ(bell_gap({0, 1}, Moments{1, 0}), 0);
}

// Both histograms from one template, that pass and `next_steps` more, each to its end.
void run_steps(test::DemoDriver& driver, int choice, int next_steps) {
    driver.choose(DemoControl::left_templates, choice);
    driver.choose(DemoControl::right_templates, choice);
    driver.finish_pass();
    for (int i = 0; i < next_steps; ++i) {
        driver.press_button(DemoControl::next_step);
        driver.finish_pass();
    }
    driver.frame();
}

// What the readout says after a pass, in the words and digits a lecturer reads out: the sum's
// spread named as the root of its variance, the gap named Δ, and no digit beyond the third
// (an exact half goes to the even digit, as everywhere in the program: 11.25 reads 11.2).
TEST(Bell, ReadoutTexts) {
    struct Case {
        int choice;
        int next_steps;
        bool russian;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {Template::uniform,
         0,
         true,
         {"E[S] = 4.5 + 4.5 = 9.0", "D[S] = 8.25 + 8.25 = 16.5", "√D[S] = 4.06",
          "Отклонение от кривой: Δ = 7.89 %"}},
        {Template::uniform,
         0,
         false,
         {"E[S] = 4.5 + 4.5 = 9.0", "Var[S] = 8.25 + 8.25 = 16.5", "√Var[S] = 4.06",
          "Gap to the bell: Δ = 7.89 %"}},
        {Template::toothed,
         2,
         true,
         {"E[S] = 1.5 + 4.5 = 6.0", "D[S] = 2.13 + 6.39 = 8.52", "√D[S] = 2.92",
          "Отклонение от кривой: Δ = 118 %"}},
        {Template::striped,
         2,
         false,
         {"E[S] = 4.5 + 13.5 = 18.0", "Var[S] = 11.2 + 33.8 = 45.0",
          "√Var[S] = 6.71, on a lattice of step 3", "Gap to the bell: Δ = 3.66 %"}},
        {Template::striped,
         0,
         true,
         {"E[S] = 4.5 + 4.5 = 9.0", "D[S] = 11.2 + 11.2 = 22.5",
          "√D[S] = 4.74, на решётке с шагом 3", "Отклонение от кривой: Δ = 8.24 %"}},
        {Template::bernoulli,
         0,
         true,
         {"E[S] = 0.1 + 0.1 = 0.2", "D[S] = 0.09 + 0.09 = 0.18", "√D[S] = 0.424",
          "Отклонение от кривой: Δ = 3.34 %"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texts.back());
        test::DemoDriver driver(1600, c.russian);
        DemoScreen& demo = driver.demo();
        driver.app->show_bell = true;
        run_steps(driver, c.choice, c.next_steps);
        ASSERT_TRUE(demo.bell);
        EXPECT_EQ(demo.bell->texts, c.texts);
        EXPECT_EQ(demo.bell->lines.size(), c.texts.size());
    }
}

bool is_curve(platform::Color c) {
    return c.r == Bell::CURVE_COLOR.r && c.g == Bell::CURVE_COLOR.g && c.b == Bell::CURVE_COLOR.b;
}

// Two uniform distributions of ten values at 1600 px, halfway through the pass and at its end.
TEST(Bell, CurveStandsOnTheColumnsScaleInsideThePlot) {
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "bell on" : "bell off");
        test::DemoDriver driver(1600);
        DemoScreen& demo = driver.demo();
        driver.app->show_bell = on;
        driver.choose(DemoControl::left_templates, Template::uniform);
        driver.choose(DemoControl::right_templates, Template::uniform);
        driver.frames_until([&] { return demo.result_graph.has_value(); }, 5, "the sum histogram");
        for (const char* moment : {"start", "halfway", "end"}) {
            SCOPED_TRACE(moment);
            if (std::string(moment) == "halfway") {
                driver.frames_until([&] { return demo.result_graph->columns_height[9] > 0; }, 20000,
                                    "the middle column");
            } else if (std::string(moment) == "end") {
                driver.frames_until([&] { return !demo.active_summing; }, 20000, "the end");
            }
            driver.frame();
            const Graph& sum = *demo.result_graph;
            const platform::Rect plot = platform::truncated_rect(sum.position, sum.size);
            int top = 1 << 30, top_x = 0, count = 0;
            const platform::Surface& screen = driver.app->screen;
            for (int y = 0; y < screen.height(); ++y) {
                for (int x = 0; x < screen.width(); ++x) {
                    if (!is_curve(screen.pixel({x, y}))) continue;
                    ++count;
                    ASSERT_TRUE(plot.contains({x, y})) << "a curve pixel at " << x << ", " << y;
                    if (y < top) top = y, top_x = x;
                }
            }
            if (!on) {
                EXPECT_EQ(count, 0);
                continue;
            }
            // At least one stroke in every pixel column of the plot.
            EXPECT_GE(count, plot.w);
            const double slot = sum.size.x / sum.number_of_values;
            const double mean_column = sum.position.x + 9 * slot;  // the mean 9 of the sum
            EXPECT_GE(top_x, mean_column - 2);
            EXPECT_LE(top_x, mean_column + slot + 2);
            const double peak = 1 / (std::sqrt(16.5) * std::sqrt(2 * std::numbers::pi));
            const double expected = sum.position.y + sum.size.y - peak / sum.height * sum.size.y;
            EXPECT_NEAR(top, expected - 1, 2);  // the stroke's upper edge, 3 px thick
        }
    }
}

// The curve's pixels on the screen: how many, and the highest row they reach.
struct CurveSeen {
    int count = 0;
    int top = 1 << 30;
};

CurveSeen curve_on_screen(const platform::Surface& screen) {
    CurveSeen seen;
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            if (!is_curve(screen.pixel({x, y}))) continue;
            ++seen.count;
            seen.top = std::min(seen.top, y);
        }
    }
    return seen;
}

double tallest_sum(const DemoScreen& demo) {
    double h = 0;
    for (const auto& [value, p] : demo.build_distribution()) h = std::max(h, p);
    return h;
}

// Sums whose curve peaks above their tallest column: with the curve on, the sum's scale and its
// y labels reach over the peak, and the whole curve shows, its top clear of the plot's edge.
TEST(Bell, WholeCurveShowsWhereItPeaksAboveTheColumns) {
    struct Case {
        const char* name;
        int left_count, right_count;
        int choice;
        int next_steps;
    };
    const Case cases[] = {
        {"three dice", 6, 6, Template::uniform, 1},
        {"Bernoulli, p=0.1", 10, 10, Template::bernoulli, 0},
        {"10 and 6 uniform values", 10, 6, Template::uniform, 0},
    };
    for (const int width : {1920, 1366}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(width));
            test::DemoDriver driver(width);
            DemoScreen& demo = driver.demo();
            driver.app->show_bell = true;
            driver.enter_count(DemoControl::left_count, std::to_string(c.left_count));
            driver.enter_count(DemoControl::right_count, std::to_string(c.right_count));
            run_steps(driver, c.choice, c.next_steps);
            ASSERT_TRUE(demo.bell);
            const Graph& sum = *demo.result_graph;
            const double peak = normal_density(demo.bell->sum.mean, demo.bell->sum);
            ASSERT_GT(peak, tallest_sum(demo)) << "a case whose curve rises over its columns";
            EXPECT_GE(sum.height, peak);
            // The top label reads the new scale.
            EXPECT_EQ(sum.yticks.back(), real_text(round2(sum.height)));
            const platform::Rect plot = platform::truncated_rect(sum.position, sum.size);
            const CurveSeen seen = curve_on_screen(driver.app->screen);
            const double peak_y = sum.position.y + sum.size.y - peak / sum.height * sum.size.y;
            EXPECT_GT(seen.top, plot.y) << "the curve touches the top of the plot";
            EXPECT_NEAR(seen.top, peak_y - 1, 2) << "the peak is not where the curve's top is";
        }
    }
}

// The curve switched on halfway through a pass, and off again after it: the sum keeps every
// height it has added, its scale follows the curve, and off it is the design's scale again.
TEST(Bell, CurveSwitchedOnDuringAPassRescalesTheSum) {
    test::DemoDriver driver(1600);
    DemoScreen& demo = driver.demo();
    driver.enter_count(DemoControl::left_count, "6");
    driver.enter_count(DemoControl::right_count, "6");
    driver.choose(DemoControl::left_templates, Template::uniform);
    driver.choose(DemoControl::right_templates, Template::uniform);
    driver.frames_until(
        [&] { return demo.result_graph && demo.result_graph->columns_height[5] > 0; }, 20000,
        "the middle of the pass");
    ASSERT_TRUE(demo.active_summing);
    const double design = demo.result_graph->height;
    EXPECT_EQ(design, tallest_sum(demo));
    const std::vector<double> added = demo.result_graph->columns_height;

    driver.app->show_bell = true;
    driver.frame();
    ASSERT_TRUE(demo.bell);
    const double peak = normal_density(demo.bell->sum.mean, demo.bell->sum);
    EXPECT_GE(demo.result_graph->height, peak);
    EXPECT_EQ(demo.result_graph->columns_height, added);
    EXPECT_EQ(demo.result_graph->yticks.back(), real_text(round2(demo.result_graph->height)));
    // The curve drawn is the one on the new scale: its top at the peak.
    const Graph& sum = *demo.result_graph;
    const double peak_y = sum.position.y + sum.size.y - peak / sum.height * sum.size.y;
    EXPECT_NEAR(curve_on_screen(driver.app->screen).top, peak_y - 1, 2);

    driver.finish_pass();
    const std::map<int, double> exact = demo.build_distribution();
    for (const auto& [value, p] : exact) {
        EXPECT_NEAR(demo.result_graph->columns_height[static_cast<std::size_t>(value)], p, 1e-12)
            << "sum " << value;
    }

    driver.app->show_bell = false;
    driver.frame();
    EXPECT_EQ(demo.result_graph->height, design);
    EXPECT_EQ(curve_on_screen(driver.app->screen).count, 0);
}

// A tick on the duplicate box after a pass copies the first histogram into the second; the curve
// switched on then is still the one of the sum shown, and so is its scale.
TEST(Bell, CurveAfterADuplicateCopyIsTheShownSums) {
    test::DemoDriver driver(1600);
    DemoScreen& demo = driver.demo();
    driver.choose(DemoControl::left_templates, Template::uniform);
    driver.choose(DemoControl::right_templates, Template::bernoulli);
    driver.finish_pass();
    driver.press_checkbox();
    ASSERT_EQ(demo.right_graph.columns_height, demo.left_graph.columns_height)
        << "the copy this test is about";

    driver.app->show_bell = true;
    driver.frame();
    ASSERT_TRUE(demo.bell);
    const Moments shown = moments(demo.result_graph->columns_height);
    EXPECT_NEAR(demo.bell->sum.mean, shown.mean, 1e-9);
    EXPECT_NEAR(demo.bell->sum.variance, shown.variance, 1e-9);
    EXPECT_GE(demo.result_graph->height, normal_density(shown.mean, shown));
}

// The curve has a light edge: wherever it crosses the grey columns of the sum, none of its
// pixels touches the grey, at the scales of a small and a large desktop.
TEST(Bell, CurveIsEdgedOverTheColumns) {
    for (const int width : {1024, 1920}) {
        SCOPED_TRACE(width);
        test::DemoDriver driver(width);
        DemoScreen& demo = driver.demo();
        driver.app->show_bell = true;
        driver.choose(DemoControl::left_templates, Template::uniform);
        driver.choose(DemoControl::right_templates, Template::uniform);
        driver.frames_until([&] { return demo.result_graph.has_value(); }, 5, "the sum histogram");
        driver.frames_until([&] { return !demo.active_summing; }, 20000, "the end");
        driver.frame();
        const platform::Surface& screen = driver.app->screen;
        auto grey = [](platform::Color c) {
            return c.r == Graph::SUM_COLOR.r && c.g == Graph::SUM_COLOR.g &&
                   c.b == Graph::SUM_COLOR.b;
        };
        int curve = 0, over_columns = 0;
        for (int y = 1; y + 1 < screen.height(); ++y) {
            for (int x = 1; x + 1 < screen.width(); ++x) {
                if (!is_curve(screen.pixel({x, y}))) continue;
                ++curve;
                const platform::Point around[] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
                for (const platform::Point p : around) {
                    ASSERT_FALSE(grey(screen.pixel(p))) << "curve on grey at " << x << ", " << y;
                    if (screen.pixel(p) == Bell::EDGE_COLOR) ++over_columns;
                }
            }
        }
        EXPECT_GT(curve, 0);
        EXPECT_GT(over_columns, 0);
    }
}

}  // namespace

namespace {

bool overlap(platform::Rect a, platform::Rect b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The readout covers no column, caption, box, button or design text, at the desktop widths a
// lecture meets and in both languages, with the formula shown and the longest numbers of the
// last steps.
TEST(Bell, ReadoutCoversNothingAtAnyWidth) {
    for (const int width : {1920, 1600, 1366, 960}) {
        for (const bool russian : {true, false}) {
            SCOPED_TRACE(std::to_string(width) + (russian ? " ru" : " en"));
            test::DemoDriver driver(width, russian);
            DemoScreen& demo = driver.demo();
            driver.app->show_bell = true;
            driver.choose(DemoControl::left_templates, Template::uniform);
            driver.choose(DemoControl::right_templates, Template::uniform);
            driver.press_button(DemoControl::formula);
            driver.finish_pass();
            driver.frame();
            ASSERT_TRUE(demo.bell && demo.bell->lines.size() == 4);
            // The widest figures a lecture can reach, 399 values on each side.
            Bell wide(*driver.app, uniform_heights(MAX_COUNT), uniform_heights(MAX_COUNT),
                      *demo.result_graph);
            Graph flat = *demo.result_graph;
            flat.columns_height.assign(19, 0.05);
            wide.draw(flat, true, false);
            const double scale = driver.app->scale;
            std::vector<platform::Rect> taken;
            for (const Button& b : demo.buttons) taken.push_back(b.rect);
            const OptionBox& speed = demo.option_boxes[DemoControl::speed_box];
            taken.push_back(speed.rect);
            for (int i = 0; i < speed.option_count(); ++i) taken.push_back(speed.option_rect(i));
            taken.push_back(demo.checkbox_2.rect);
            taken.push_back(platform::truncated_rect(platform::Vec2{1220, 585} * scale,
                                                     platform::Vec2{380, 100} * scale));
            const double caption_x = russian ? 600 : 750;
            taken.push_back(
                platform::truncated_rect(platform::Vec2{caption_x, 630} * scale,
                                         {static_cast<double>(demo.checkbox2_text.width()),
                                          static_cast<double>(demo.checkbox2_text.height())}));
            // The three histograms: title, y labels and plot; axes; arrowheads; x labels.
            for (const Graph* g : {&demo.left_graph, &demo.right_graph, &*demo.result_graph}) {
                const double left = std::min(g->position.x, g->yticks_position.front());
                const double right =
                    std::max(g->position.x + g->size.x, g->yticks_position.front() + 80 * scale);
                taken.push_back(platform::truncated_rect(left, g->position.y - 70, right - left,
                                                         g->size.y + 70));
                taken.push_back(g->x_axis);
                taken.push_back(g->y_axis);
                for (std::size_t i = 0; i < g->arrow_surfaces.size(); ++i) {
                    const platform::Point at = platform::truncated(g->arrows_position[i]);
                    taken.push_back(
                        {at.x, at.y, g->arrow_surfaces[i].width(), g->arrow_surfaces[i].height()});
                }
                for (std::size_t k = 0; k < g->xticks_surfaces.size(); ++k) {
                    const platform::Point at = platform::truncated(g->xtick_corner(k));
                    taken.push_back({at.x, at.y, g->xticks_surfaces[k].width(),
                                     g->xticks_surfaces[k].height()});
                }
            }
            // The step texts.
            taken.push_back(platform::truncated_rect(platform::Vec2{1600, 20} * scale,
                                                     platform::Vec2{320, 80} * scale));
            for (std::size_t i = 0; i < 8; ++i) {
                const platform::Surface& line = (i < 4 ? demo.bell->lines : wide.lines)[i % 4];
                const platform::Point at = platform::truncated(
                    platform::Vec2{
                        Bell::READOUT_POSITION.x,
                        Bell::READOUT_POSITION.y + Bell::LINE_STEP * static_cast<double>(i % 4)} *
                    scale);
                const platform::Rect r{at.x, at.y, line.width(), line.height()};
                EXPECT_LE(r.x + r.w, driver.app->screen.width());
                for (const platform::Rect& t : taken) {
                    EXPECT_FALSE(overlap(r, t))
                        << "line " << i << " (" << r.x << ", " << r.y << ", " << r.w << ", " << r.h
                        << ") on (" << t.x << ", " << t.y << ", " << t.w << ", " << t.h << ")";
                }
            }
        }
    }
}

}  // namespace

namespace {

// Which band a pixel of the bands image belongs to, by its see-through: -1 for none.
int band_of(platform::Color c) {
    for (std::size_t k = 0; k < Bell::BAND_COLORS.size(); ++k) {
        if (c.a == Bell::BAND_COLORS[k].a) return static_cast<int>(k);
    }
    return c.a == 0 ? -1 : -2;
}

// With the curve on, the Gauss box shows the bands of ±1, ±2 and ±3 standard deviations on the
// sum's own scale instead of the design's picture; with the curve off the picture, as designed.
// Two Bernoulli variables of p = 0.1: E[S] = 0.2, D[S] = 0.18.
TEST(Bell, GaussBoxShowsBandsOnTheSumsScale) {
    for (const int width : {1920, 1366}) {
        SCOPED_TRACE(width);
        test::DemoDriver driver(width);
        DemoScreen& demo = driver.demo();
        driver.app->show_bell = true;
        driver.choose(DemoControl::left_templates, Template::bernoulli);
        driver.choose(DemoControl::right_templates, Template::bernoulli);
        driver.finish_pass();
        driver.press_checkbox_2();
        driver.frame();
        ASSERT_TRUE(demo.show_norm);
        ASSERT_TRUE(demo.bell && demo.bell->bands);
        const platform::Point picture_at = driver.at({440, 700});
        EXPECT_FALSE(test::shows(driver.app->screen, demo.norm_img, picture_at))
            << "a second bell, of the picture's own scale";

        // Along the row over the axis, each edge at E[S] ± kσ within a pixel: inside it band
        // k - 1, outside it band k (none beyond 3σ).
        const Graph& sum = *demo.result_graph;
        const platform::Rect plot = platform::truncated_rect(sum.position, sum.size);
        const double slot = sum.size.x / sum.number_of_values;
        const double mean_x = sum.position.x + (0.2 + 0.5) * slot - plot.x;
        const double sigma_x = std::sqrt(0.18) * slot;
        const int row = plot.h - 1;
        int edges = 0;
        for (int k = 1; k <= 3; ++k) {
            for (const int side : {-1, 1}) {
                const double edge = mean_x + side * k * sigma_x;
                if (edge < 2 || edge > plot.w - 3) continue;
                ++edges;
                const int inside = static_cast<int>(std::lround(edge - side * 1.5));
                const int outside = static_cast<int>(std::lround(edge + side * 1.5));
                EXPECT_EQ(band_of(demo.bell->bands.pixel({inside, row})), k - 1)
                    << k << "σ at " << edge;
                EXPECT_EQ(band_of(demo.bell->bands.pixel({outside, row})), k < 3 ? k : -1)
                    << k << "σ at " << edge;
            }
        }
        EXPECT_EQ(edges, 4) << "E - σ and E - 2σ lie left of the plot";
        // The bands lie under the curve: nothing of them over its peak.
        EXPECT_EQ(band_of(demo.bell->bands.pixel({static_cast<int>(mean_x), 2})), -1);

        // Made once for the sum as it stands, not again in the next frame.
        ASSERT_FALSE(demo.bell->band_labels.empty());
        const SDL_Surface* made = demo.bell->band_labels[0].image.raw();
        driver.frame();
        EXPECT_EQ(demo.bell->band_labels[0].image.raw(), made);
        for (const Bell::BandLabel& label : demo.bell->band_labels) {
            EXPECT_TRUE(test::shows(driver.app->screen, label.image, {label.rect.x, label.rect.y}))
                << Bell::BAND_SHARES[label.band];
        }

        // The curve off: the design's picture, the box still ticked.
        driver.app->show_bell = false;
        driver.frame();
        EXPECT_TRUE(test::shows(driver.app->screen, demo.norm_img, picture_at));
    }
}

// The shares are written where they cover no column of the sum, in every frame of a pass while
// the columns grow, for sums narrow and wide; a share with no such place is left out.
TEST(Bell, BandSharesCoverNoColumn) {
    struct Case {
        const char* name;
        int choice;
        int next_steps;
    };
    const Case cases[] = {{"Bernoulli", Template::bernoulli, 0},
                          {"uniform", Template::uniform, 0},
                          {"toothed, step 3", Template::toothed, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::DemoDriver driver(1600);
        DemoScreen& demo = driver.demo();
        driver.app->show_bell = true;
        driver.press_checkbox_2();  // ticked before there is a sum: the box takes presses
        driver.choose(DemoControl::left_templates, c.choice);
        driver.choose(DemoControl::right_templates, c.choice);
        for (int i = 0; i < c.next_steps; ++i) {
            driver.finish_pass();
            driver.press_button(DemoControl::next_step);
        }
        driver.frame();
        std::size_t most = 0;
        auto check = [&] {
            if (!demo.bell || !demo.result_graph) return;
            const Graph& sum = *demo.result_graph;
            const platform::Rect plot = platform::truncated_rect(sum.position, sum.size);
            for (const Bell::BandLabel& label : demo.bell->band_labels) {
                const platform::Rect r = label.rect;
                ASSERT_TRUE(r.x >= plot.x && r.y >= plot.y && r.x + r.w <= plot.x + plot.w &&
                            r.y + r.h <= plot.y + plot.h)
                    << Bell::BAND_SHARES[label.band] << " outside the plot";
                for (std::size_t k = 0; k < sum.columns_height.size(); ++k) {
                    const platform::Rect column = sum.column_rect(k);
                    if (column.h == 0) continue;
                    ASSERT_FALSE(overlap(r, column))
                        << Bell::BAND_SHARES[label.band] << " on column " << k;
                }
            }
            most = std::max(most, demo.bell->band_labels.size());
        };
        driver.finish_pass(check);
        driver.frame();
        check();
        EXPECT_EQ(most, 3u) << "room for every share at some moment";
    }
}

}  // namespace
