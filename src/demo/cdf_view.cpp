/*
 * Draws the sum's distribution function as grey steps on a standardised z axis, with the normal
 * curve Φ laid over it and a text readout beside it. The constructor renders everything that never
 * changes: the title, the axis name and numbers, and Φ as an image. draw rebuilds the steps only
 * when the sum's column heights differ from those last stepped. It rebuilds the readout only when
 * the language, the ended or corrected flags, or the hall size differ from those it was made for.
 * line_corners gives the readout's places, one per line.
 */
#include "demo/cdf_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "app.h"
#include "demo/bell.h"
#include "demo/graph.h"
#include "demo/hall_layout.h"
#include "demo/number_text.h"
#include "platform/draw.h"
#include "platform/text.h"

namespace {

const platform::Color black{0, 0, 0};

// Three significant digits, a last zero kept: a distance of 0.430 is known to the third digit.
std::string three_digits(double value) {
    // Zero, negative, NaN and infinite values go to significant_text unchanged.
    if (!(value > 0) || !std::isfinite(value)) return significant_text(value, 3);
    char buffer[64];
    // Rounding to three significant digits comes first, so the decimals count the rounded value:
    // 0.09996 becomes 1.00e-01, so decimals = 2 − (−1) = 3 and the text is "0.100".
    std::snprintf(buffer, sizeof buffer, "%.2e", value);
    const double rounded = std::strtod(buffer, nullptr);
    // For 0.430, log10 is about −0.37 and its floor is −1, giving 3 decimals. From 100 up none are
    // kept: 1234 rounds to 1230 and prints "1230".
    const int decimals = std::max(0, 2 - static_cast<int>(std::floor(std::log10(rounded))));
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, rounded);
    return buffer;
}

// Each term adds its mean and variance once per copy, since means and variances of independent
// terms add.
Moments added_moments(const std::vector<Term>& terms) {
    Moments sum;
    for (const Term& term : terms) {
        const Moments m = moments(term.heights);
        sum.mean += term.copies * m.mean;
        sum.variance += term.copies * m.variance;
    }
    return sum;
}

}  // namespace

// sum is built from the member terms, which is already filled because it is declared before sum.
// terms_ has been moved from by then. A lattice of zero or less becomes 1.
CdfView::CdfView(App& app_, const Graph& sum_graph, std::vector<Term> terms_, int lattice_)
    : app(&app_),
      terms(std::move(terms_)),
      sum(added_moments(terms)),
      lattice(std::max(lattice_, 1)),
      bound(berry_esseen(terms)),
      plot(platform::truncated_rect(sum_graph.position, sum_graph.size)) {
    const bool ru = app_.russian;
    const double scale = app_.scale;
    title = platform::render_solid(sum_graph.little_font,
                                   ru ? "F(z) суммы и Φ(z)" : "F(z) of sum and Φ(z)", black);
    // The axis's own name, in the upper left of the plot: no distribution function with this
    // mean and variance comes near it, since P(Z ≤ z) ≤ 1/(1 + z²) for z < 0 (Cantelli).
    z_name =
        platform::render_solid(platform::Font::open("corbel", static_cast<int>(24 * scale), false),
                               ru ? "z = (s − E[S]) / √D[S]" : "z = (s − E[S]) / √Var[S]", black);
    // Seven labels for z = −3 … 3, with a true minus sign rather than a hyphen.
    for (int z = -3; z <= 3; ++z) {
        const std::string text = z < 0 ? "−" + std::to_string(-z) : std::to_string(z);
        z_labels.push_back(platform::render_solid(sum_graph.graph_font, text, black));
    }
    // As the histograms' y labels are, with the tick mark beside the axis.
    for (int i = 0; i <= 5; ++i) {
        // Six labels 0, 0.2, …, 1, the "-" standing as the tick.
        y_labels.push_back(
            platform::render_solid(sum_graph.little_font, real_text(round2(i / 5.0)) + "-", black));
    }
    phi = Bell::curve_image(
        plot.w, plot.h,
        [&](double at) {
            // Maps an image column to z: 0 gives −4, plot.w/2 gives 0 and plot.w gives 4.
            const double z = (at / plot.w * 2 - 1) * Z_REACH;
            // Image rows count from the top, so Φ = 0 lies on the bottom row and Φ = 1 on the top.
            return plot.h - normal_cdf(z) * plot.h;
        },
        scale);
}

std::vector<platform::Point> CdfView::line_corners() const {
    return Bell::readout_corners(*app, lines.size(),
                                 std::max(font.line_height(), Bell::tallest_line(lines)));
}

// The inverse of the curve's mapping, in window pixels; z beyond ±Z_REACH falls outside the plot,
// and callers clamp it.
double CdfView::_x_of(double z) const {
    return plot.x + (z / Z_REACH + 1) / 2 * plot.w;
}

// The heights are recorded before the early return, so a sum without spread is not restepped every
// frame; its surface just stays empty.
void CdfView::_make_steps(const std::vector<double>& heights) {
    _stepped_heights = heights;
    _steps_made = true;
    steps = platform::Surface::create_transparent(plot.w, plot.h);
    if (!(sum.variance > 0)) return;
    const double sigma = std::sqrt(sum.variance);
    // One step from each jump to the next, at the height F has between them; the last reaches
    // the plot's right edge.
    std::vector<std::size_t> jumps;
    // A column's index is its value s, and only columns with positive height make F jump.
    for (std::size_t s = 0; s < heights.size(); ++s) {
        if (heights[s] > 0) jumps.push_back(s);
    }
    // f is F's running total up to and including the current jump.
    double f = 0;
    for (std::size_t j = 0; j < jumps.size(); ++j) {
        f += heights[jumps[j]];
        // For example, with mean 10, σ 2 and jumps at 10 and 12, the step runs from z 0 to z 1,
        // that is from the middle to 5/8 of the width.
        const double from = _x_of((static_cast<double>(jumps[j]) - sum.mean) / sigma) - plot.x;
        const double to =
            j + 1 < jumps.size()
                ? _x_of((static_cast<double>(jumps[j + 1]) - sum.mean) / sigma) - plot.x
                : plot.w;
        const int left = static_cast<int>(std::floor(std::clamp(from, 0.0, 1.0 * plot.w)));
        const int right = static_cast<int>(std::floor(std::clamp(to, 0.0, 1.0 * plot.w)));
        // min caps a total that rounding has pushed past 1.
        const int top = static_cast<int>(std::lround(plot.h - std::min(f, 1.0) * plot.h));
        // A step lying wholly left or right of the plot clamps to zero width and is skipped.
        if (right <= left) continue;
        const platform::Rect step{left, top, right - left, plot.h - top};
        platform::fill(steps, step, STEPS_COLOR);
        // Steps narrower than their edges would be edge alone.
        if (step.w >= 3) platform::outline(steps, step, black, 1);
    }
}

void CdfView::_make_lines(bool ended, bool corrected, const std::vector<double>& heights) {
    const bool ru = app->russian;
    const bool large = app->hall;
    font = platform::Font::open(
        "corbel", static_cast<int>((large ? hall::TEXT_SIZE : 24) * app->scale), false);
    // Cleared first, so the readout of a pass that has not ended shows no distance.
    distance.reset();
    corrected_distance.reset();
    if (ended && sum.variance > 0) {
        distance = kolmogorov_distance(heights, sum);
        corrected_distance = ::corrected_distance(heights, sum, lattice);
    }
    // Each line with its name, and without it where the hall's letters leave no room.
    struct Line {
        std::string named;
        std::string bare;
    };
    std::vector<Line> made;
    if (bound) {
        const std::string value = "d ≤ " + three_digits(bound->bound);
        made.push_back({(ru ? "Берри–Эссеен: " : "Berry–Esseen: ") + value, value});
    }
    if (lattice > 1) {
        const std::string on =
            (ru ? "на решётке с шагом " : "on a lattice of step ") + std::to_string(lattice);
        made.push_back({on, on});
    }
    if (distance) {
        const std::string value = "d = " + three_digits(*distance);
        made.push_back({(ru ? "Колмогоров: " : "Kolmogorov: ") + value, value});
    }
    // The bare form "d½" keeps it apart from the Kolmogorov line's bare "d".
    if (corrected && corrected_distance) {
        const std::string value = "d = " + three_digits(*corrected_distance);
        made.push_back({(ru ? "С поправкой на ½: " : "Continuity-corrected: ") + value,
                        "d½ = " + three_digits(*corrected_distance)});
    }
    const int room = Bell::readout_room(*app);
    texts.clear();
    lines.clear();
    for (const Line& line : made) {
        platform::Surface image = platform::render_solid(font, line.named, black);
        // A named line wider than the room is rendered again in its bare form; texts and lines
        // stay index for index alike.
        const bool fits = image.width() <= room;
        texts.push_back(fits ? line.named : line.bare);
        lines.push_back(fits ? std::move(image) : platform::render_solid(font, line.bare, black));
    }
    // Recorded for draw's test of whether the readout must be remade.
    _made_russian = ru;
    _made_ended = ended;
    _made_corrected = corrected;
    _made_hall = large;
}

void CdfView::draw(const Graph& sum_graph, bool ended, bool corrected) {
    const std::vector<double>& heights = sum_graph.columns_height;
    // The whole height vector is compared each frame.
    if (!_steps_made || _stepped_heights != heights) _make_steps(heights);
    if (lines.empty() || _made_russian != app->russian || _made_ended != ended ||
        _made_corrected != corrected || _made_hall != app->hall) {
        _make_lines(ended, corrected, heights);
    }
    const platform::Surface& screen = app->screen;
    const double scale = app->scale;
    platform::blit(screen, title, platform::truncated(sum_graph.text_positions[0]));
    // The y labels where the histogram has them, for 0 to 1 in fifths.
    for (std::size_t i = 0; i < y_labels.size(); ++i) {
        // Right-aligned against the plot's left edge, at the histogram's tick height.
        const platform::Vec2 at = sum_graph.ytick_corner(i);
        platform::blit(
            screen, y_labels[i],
            {static_cast<int>(sum_graph.position.x - y_labels[i].width()), static_cast<int>(at.y)});
    }
    for (std::size_t k = 0; k < z_labels.size(); ++k) {
        // k = 0 gives z = −3.
        const double z = static_cast<double>(k) - 3;
        const platform::Surface& label = z_labels[k];
        platform::blit(screen, label,
                       {static_cast<int>(_x_of(z)) - label.width() / 2,
                        static_cast<int>(sum_graph.position.y + sum_graph.size.y + 15)});
    }
    // Steps go first, so Φ and the axis name lie over them.
    platform::blit(screen, steps, {plot.x, plot.y});
    platform::blit(screen, phi, {plot.x, plot.y});
    platform::blit(screen, z_name,
                   {plot.x + static_cast<int>(12 * scale), plot.y + static_cast<int>(8 * scale)});
    // The axes and their arrowheads, as the histogram draws them.
    for (std::size_t i = 0; i < sum_graph.arrow_surfaces.size(); ++i) {
        platform::blit(screen, sum_graph.arrow_surfaces[i],
                       platform::truncated(sum_graph.arrows_position[i]));
    }
    // The axes go last, over the steps' edges.
    platform::fill(screen, sum_graph.x_axis, black);
    platform::fill(screen, sum_graph.y_axis, black);

    const std::vector<platform::Point> corners = line_corners();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        platform::blit(screen, lines[i], corners[i]);
    }
}
