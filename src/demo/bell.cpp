#include "demo/bell.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "app.h"
#include "demo/graph.h"
#include "demo/hall_layout.h"
#include "demo/number_text.h"
#include "platform/draw.h"
#include "platform/text.h"

namespace {

const platform::Color black{0, 0, 0};

std::string three_digits(double value) {
    return significant_text(value, 3);
}

// The curve over the plot area of `sum`, one stroke per pixel column, `thickness` pixels thick
// inside a light edge `edge` pixels wide, in an image of the plot's size, so that what falls
// outside the plot is cut off.
platform::Surface curve_image(const Graph& sum, Moments bell, int thickness, int edge) {
    const platform::Rect plot = platform::truncated_rect(sum.position, sum.size);
    platform::Surface image = platform::Surface::create_transparent(plot.w, plot.h);
    const double slot = sum.size.x / sum.number_of_values;
    // The height of the curve over the pixel edge at `edge` (from the plot's left), on the
    // columns' scale: value s has its column's centre at (s + 0.5) slots.
    auto y_at = [&](double at) {
        const double s = (plot.x + at - sum.position.x) / slot - 0.5;
        const double top =
            sum.position.y + sum.size.y - normal_density(s, bell) / sum.height * sum.size.y;
        return top - plot.y;
    };
    const int half = thickness / 2;
    auto stroke = [&](int px, int grow) {
        const double a = y_at(px);
        const double b = y_at(px + 1);
        const int top = static_cast<int>(std::floor(std::min(a, b))) - half - grow;
        const int bottom = static_cast<int>(std::ceil(std::max(a, b))) - half + thickness + grow;
        return platform::Rect{px - half - grow, top, thickness + 2 * grow, bottom - top};
    };
    // The whole edge first, so that no stroke's edge covers its neighbour's curve.
    for (int px = 0; px < plot.w; ++px) platform::fill(image, stroke(px, edge), Bell::EDGE_COLOR);
    for (int px = 0; px < plot.w; ++px) platform::fill(image, stroke(px, 0), Bell::CURVE_COLOR);
    return image;
}

}  // namespace

double Bell::peak_height(Moments sum) {
    if (sum.variance <= 0) return 0;
    // The stroke stands half its thickness above the peak; 5 % of the plot (15 px × scale)
    // keeps it and its edge clear of the top at every scale.
    return normal_density(sum.mean, sum) * 1.05;
}

Bell::Bell(App& app_, const std::vector<double>& left_heights,
           const std::vector<double>& right_heights, const Graph& sum_graph)
    : app(&app_),
      left(moments(left_heights)),
      right(moments(right_heights)),
      sum{left.mean + right.mean, left.variance + right.variance},
      curve_corner(platform::truncated(sum_graph.position)) {
    // σ = 0: a single value of probability 1, no curve to draw.
    if (sum.variance > 0) {
        curve =
            curve_image(sum_graph, sum, std::max(1, static_cast<int>(std::lround(3 * app_.scale))),
                        std::max(1, static_cast<int>(std::lround(2 * app_.scale))));
    }
}

void Bell::_make_lines(bool ended, const std::vector<double>& sum_heights) {
    const bool ru = app->russian;
    const bool large = app->hall;
    font = platform::Font::open(
        "corbel", static_cast<int>((large ? hall::TEXT_SIZE : 24) * app->scale), false);
    // The hall's column is narrow for its letters: there the quantities go without "[S]", and a
    // line still too wide gives the sum alone.
    const std::string s = large ? "" : "[S]";
    const std::string d = (ru ? "D" : "Var") + s;
    const auto added = [](const std::string& name, double a, double b, double total) {
        return name + " = " + three_digits(a) + " + " + three_digits(b) + " = " +
               three_digits(total);
    };
    texts = {added("E" + s, left.mean, right.mean, sum.mean),
             added(d, left.variance, right.variance, sum.variance),
             // The sum's own spread: σ names one term's on the pages.
             "√" + d + " = " + three_digits(std::sqrt(sum.variance))};
    gap.reset();
    if (ended && sum.variance > 0) {
        gap = bell_gap(sum_heights, sum);
        // The theory pages call the gap Δ; the readout names it so, and the hall by that alone.
        const std::string percent = "Δ = " + three_digits(*gap * 100) + " %";
        if (large) {
            texts.push_back(percent);
        } else {
            texts.push_back(ru ? "Отклонение от кривой: " + percent
                               : "Gap to the bell: " + percent);
        }
    }
    lines.clear();
    for (const std::string& text : texts)
        lines.push_back(platform::render_solid(font, text, black));
    if (large) {
        const int room = static_cast<int>((hall::READOUT_RIGHT - hall::COLUMN.x) * app->scale);
        const double totals[] = {sum.mean, sum.variance};
        const std::string names[] = {"E", d};
        for (std::size_t i = 0; i < 2; ++i) {
            if (lines[i].width() <= room) continue;
            texts[i] = names[i] + " = " + three_digits(totals[i]);
            lines[i] = platform::render_solid(font, texts[i], black);
        }
    }
    _made_russian = ru;
    _made_ended = ended;
    _made_hall = large;
}

void Bell::draw(const std::vector<double>& sum_heights, bool ended) {
    if (lines.empty() || _made_russian != app->russian || _made_ended != ended ||
        _made_hall != app->hall) {
        _make_lines(ended, sum_heights);
    }
    const platform::Surface& screen = app->screen;
    if (curve) platform::blit(screen, curve, curve_corner);
    const std::array<platform::Point, 4> corners = line_corners();
    for (std::size_t i = 0; i < lines.size(); ++i) platform::blit(screen, lines[i], corners[i]);
}

std::array<platform::Point, 4> Bell::line_corners() const {
    // At the hall's sizes, in the column beside the sum with the hall's line spacing.
    const platform::Vec2 first = app->hall ? hall::COLUMN : READOUT_POSITION;
    const double step = app->hall ? hall::LINE_STEP : LINE_STEP;
    std::array<platform::Point, 4> corners{};
    for (std::size_t i = 0; i < lines.size() && i < corners.size(); ++i) {
        const platform::Vec2 at{first.x, first.y + step * static_cast<double>(i)};
        corners[i] = platform::truncated(at * app->scale);
    }
    return corners;
}
