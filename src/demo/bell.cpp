#include "demo/bell.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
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

// The curve's height over the pixel edge `at` (from the plot's left), in the plot's own pixels,
// on the columns' scale: value s has its column's centre at (s + 0.5) slots. On a lattice of
// step h the columns stand on every h-th value only, each near h·f(s).
double curve_y(const Graph& sum, Moments bell, int lattice, platform::Rect plot, double at) {
    const double slot = sum.size.x / sum.number_of_values;
    const double s = (plot.x + at - sum.position.x) / slot - 0.5;
    const double f = lattice * normal_density(s, bell);
    const double top = sum.position.y + sum.size.y - f / sum.height * sum.size.y;
    return top - plot.y;
}

// The stroke of a curve over pixel column `px`, `thickness` pixels thick, grown by `grow` on
// every side; `row_at` gives the curve's row over a pixel edge.
platform::Rect stroke(const std::function<double(double)>& row_at, int px, int thickness,
                      int grow) {
    const double a = row_at(px);
    const double b = row_at(px + 1);
    const int half = thickness / 2;
    const int top = static_cast<int>(std::floor(std::min(a, b))) - half - grow;
    const int bottom = static_cast<int>(std::ceil(std::max(a, b))) - half + thickness + grow;
    return platform::Rect{px - half - grow, top, thickness + 2 * grow, bottom - top};
}

int stroke_thickness(double scale) {
    return std::max(1, static_cast<int>(std::lround(3 * scale)));
}

int edge_width(double scale) {
    return std::max(1, static_cast<int>(std::lround(2 * scale)));
}

// A band's shade as it looks over the white background: the ground its share is written on.
platform::Color over_white(platform::Color shade) {
    auto mix = [&](int c) { return 255 + (c - 255) * shade.a / 255; };
    return {mix(shade.r), mix(shade.g), mix(shade.b)};
}

bool overlap(platform::Rect a, platform::Rect b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

platform::Surface Bell::curve_image(int width, int height,
                                    const std::function<double(double)>& row_at, double scale) {
    platform::Surface image = platform::Surface::create_transparent(width, height);
    const int thickness = stroke_thickness(scale);
    // The whole edge first, so that no stroke's edge covers its neighbour's curve.
    for (int px = 0; px < width; ++px) {
        platform::fill(image, stroke(row_at, px, thickness, edge_width(scale)), EDGE_COLOR);
    }
    for (int px = 0; px < width; ++px) {
        platform::fill(image, stroke(row_at, px, thickness, 0), CURVE_COLOR);
    }
    return image;
}

double Bell::peak_height(Moments sum, int lattice) {
    if (sum.variance <= 0) return 0;
    // The stroke stands half its thickness above the peak; 5 % of the plot (15 px × scale)
    // keeps it and its edge clear of the top at every scale.
    return std::max(lattice, 1) * normal_density(sum.mean, sum) * 1.05;
}

Bell::Bell(App& app_, const std::vector<double>& left_heights,
           const std::vector<double>& right_heights, const Graph& sum_graph, int left_first_,
           int right_first_)
    : app(&app_),
      left(moments(left_heights)),
      right(moments(right_heights)),
      sum{left.mean + right.mean, left.variance + right.variance},
      lattice(std::max(sum_lattice_step(left_heights, right_heights), 1)),
      left_first(left_first_),
      right_first(right_first_),
      curve_corner(platform::truncated(sum_graph.position)) {
    // σ = 0: a single value of probability 1, no curve to draw.
    if (sum.variance > 0) {
        const platform::Rect plot = platform::truncated_rect(sum_graph.position, sum_graph.size);
        curve = curve_image(
            plot.w, plot.h, [&](double at) { return curve_y(sum_graph, sum, lattice, plot, at); },
            app_.scale);
    }
}

void Bell::_make_lines(bool ended, const std::vector<double>& sum_heights) {
    const bool ru = app->russian;
    const bool large = app->hall;
    font = platform::Font::open(
        "corbel", static_cast<int>((large ? hall::TEXT_SIZE : 24) * app->scale), false);
    const std::string s = "[S]";
    const std::string d = (ru ? "D" : "Var") + s;
    const auto added = [](const std::string& name, double a, double b, double total) {
        return name + " = " + three_digits(a) + " + " + three_digits(b) + " = " +
               three_digits(total);
    };
    // The values start where the entered histograms' do; the spread does not move with them.
    const double left_mean = left.mean + left_first;
    const double right_mean = right.mean + right_first;
    // The sum's own spread: σ names one term's on the pages. Beside it, the lattice the curve
    // stands on, when the values of the sum leave gaps; in the hall's letters it takes the
    // line alone.
    std::string spread = "√" + d + " = " + three_digits(std::sqrt(sum.variance));
    if (lattice > 1) {
        const std::string on =
            (ru ? "на решётке с шагом " : "on a lattice of step ") + std::to_string(lattice);
        spread = large ? on : spread + ", " + on;
    }
    texts = {added("E" + s, left_mean, right_mean, left_mean + right_mean),
             added(d, left.variance, right.variance, sum.variance), spread};
    gap.reset();
    const std::string gap_name = ru ? "Отклонение от кривой:" : "Gap to the bell:";
    if (ended && sum.variance > 0) {
        gap = bell_gap(sum_heights, sum, lattice);
        // The theory pages call the gap Δ; the readout names it so.
        texts.push_back(gap_name + " Δ = " + three_digits(*gap * 100) + " %");
    }
    lines.clear();
    for (const std::string& text : texts)
        lines.push_back(platform::render_solid(font, text, black));
    if (large) {
        // The hall's panel is narrow for its letters: a sum's line too wide gives the sum
        // alone, the gap's goes on in a second line after its name.
        const int room = readout_room(*app);
        const double totals[] = {left_mean + right_mean, sum.variance};
        const std::string names[] = {"E" + s, d};
        for (std::size_t i = 0; i < 2; ++i) {
            if (lines[i].width() <= room) continue;
            texts[i] = names[i] + " = " + three_digits(totals[i]);
            lines[i] = platform::render_solid(font, texts[i], black);
        }
        if (gap && lines[3].width() > room) {
            texts[3] = gap_name;
            lines[3] = platform::render_solid(font, texts[3], black);
            texts.insert(texts.begin() + 4, "Δ = " + three_digits(*gap * 100) + " %");
            lines.insert(lines.begin() + 4, platform::render_solid(font, texts[4], black));
        }
    }
    _made_russian = ru;
    _made_ended = ended;
    _made_hall = large;
}

void Bell::draw(const Graph& sum_graph, bool ended, bool with_bands,
                const std::vector<platform::Rect>& texts_on_sum) {
    const std::vector<double>& sum_heights = sum_graph.columns_height;
    if (lines.empty() || _made_russian != app->russian || _made_ended != ended ||
        _made_hall != app->hall) {
        _make_lines(ended, sum_heights);
    }
    const platform::Surface& screen = app->screen;
    if (with_bands && curve) {
        if (!bands) _make_bands(sum_graph);
        // Placed anew only when a stop has added to the sum, or what they keep clear of or are
        // written in has changed.
        if (_labelled_heights != sum_heights || _labelled_around != texts_on_sum ||
            _labelled_size != font.size()) {
            _place_band_labels(sum_graph, texts_on_sum);
        }
        platform::blit(screen, bands, curve_corner);
    }
    if (curve) platform::blit(screen, curve, curve_corner);
    if (with_bands && curve) {
        for (const BandLabel& label : band_labels) {
            platform::blit(screen, label.image, {label.rect.x, label.rect.y});
        }
    }
    const std::vector<platform::Point> corners = line_corners();
    for (std::size_t i = 0; i < lines.size(); ++i) platform::blit(screen, lines[i], corners[i]);
}

std::vector<platform::Point> Bell::line_corners() const {
    return readout_corners(*app, lines.size(), std::max(font.line_height(), tallest_line(lines)));
}

int Bell::tallest_line(const std::vector<platform::Surface>& lines) {
    int tallest = 0;
    for (const platform::Surface& line : lines) tallest = std::max(tallest, line.height());
    return tallest;
}

std::vector<platform::Point> Bell::readout_corners(const App& app, std::size_t count,
                                                   int line_height) {
    std::vector<platform::Point> corners;
    const double scale = app.scale;
    if (!app.hall) {
        for (std::size_t i = 0; i < count; ++i) {
            const platform::Vec2 at{READOUT_POSITION.x,
                                    READOUT_POSITION.y + LINE_STEP * static_cast<double>(i)};
            corners.push_back(platform::truncated(at * scale));
        }
        return corners;
    }
    // In the hall's panel, as far apart as its height allows up to the hall's spacing, in whole
    // pixels and never less than a line's height: where the truncated letters' lines stand a
    // pixel taller than a spacing truncated, they would cover each other.
    const int top = hall::products_top(scale);
    const int bottom = static_cast<int>(hall::READOUT_BOTTOM * scale);
    int step = static_cast<int>(std::lround(hall::LINE_STEP * scale));
    if (count > 1) {
        const int fitting = (bottom - top - line_height) / static_cast<int>(count - 1);
        step = std::max(std::min(step, fitting), line_height);
    }
    const int x = static_cast<int>(hall::READOUT_LEFT * scale);
    for (std::size_t i = 0; i < count; ++i) {
        corners.push_back({x, top + step * static_cast<int>(i)});
    }
    return corners;
}

int Bell::readout_room(const App& app) {
    return static_cast<int>(((app.hall ? hall::READOUT_RIGHT : READOUT_POSITION.x + READOUT_WIDTH) -
                             (app.hall ? hall::READOUT_LEFT : READOUT_POSITION.x)) *
                            app.scale);
}

void Bell::_make_bands(const Graph& sum_graph) {
    const platform::Rect plot = platform::truncated_rect(sum_graph.position, sum_graph.size);
    bands = platform::Surface::create_transparent(plot.w, plot.h);
    const double slot = sum_graph.size.x / sum_graph.number_of_values;
    const double sigma = std::sqrt(sum.variance);
    for (int px = 0; px < plot.w; ++px) {
        // The pixel column's centre in values, on the columns' scale.
        const double s = (plot.x + px + 0.5 - sum_graph.position.x) / slot - 0.5;
        const double z = std::abs(s - sum.mean) / sigma;
        if (z > 3) continue;
        const std::size_t band = z <= 1 ? 0 : z <= 2 ? 1 : 2;
        // From the curve down to the axis; the curve's stroke lies over the top.
        const int top =
            static_cast<int>(std::lround(curve_y(sum_graph, sum, lattice, plot, px + 0.5)));
        platform::fill_see_through(bands, {px, top, 1, plot.h - top}, BAND_COLORS[band]);
    }
    const int thickness = stroke_thickness(app->scale);
    const int edge = edge_width(app->scale);
    const auto row_at = [&](double at) { return curve_y(sum_graph, sum, lattice, plot, at); };
    _stroke_rows.clear();
    for (int px = 0; px < plot.w; ++px) {
        const platform::Rect r = stroke(row_at, px, thickness, edge);
        _stroke_rows.emplace_back(r.y, r.y + r.h);
    }
}

void Bell::_place_band_labels(const Graph& sum_graph,
                              const std::vector<platform::Rect>& texts_on_sum) {
    _labelled_heights = sum_graph.columns_height;
    _labelled_around = texts_on_sum;
    _labelled_size = font.size();
    band_labels.clear();
    const platform::Rect plot = platform::truncated_rect(sum_graph.position, sum_graph.size);
    // Each column with its outline and a pixel's margin: a share never touches one.
    std::vector<platform::Rect> columns;
    for (std::size_t k = 0; k < sum_graph.columns_height.size(); ++k) {
        const platform::Rect c = sum_graph.column_rect(k);
        columns.push_back({c.x - 1, c.y - 2, c.w + 2, c.h + 2});
    }
    const double slot = sum_graph.size.x / sum_graph.number_of_values;
    const double sigma = std::sqrt(sum.variance) * slot;
    const double mean = sum_graph.position.x + (sum.mean + 0.5) * slot;
    const int pad = std::max(2, static_cast<int>(std::lround(3 * app->scale)));
    const int margin = std::max(1, static_cast<int>(std::lround(2 * app->scale)));

    for (std::size_t band = 0; band < BAND_SHARES.size(); ++band) {
        const platform::Surface text = platform::render_smooth_on(font, BAND_SHARES[band], black,
                                                                  over_white(BAND_COLORS[band]));
        const int w = text.width() + 2 * pad;
        const int h = text.height();
        // The band's own part of the axis: its centre for ±1σ, the two strips between the inner
        // band and its edges for the others; the nearest free place to their middles wins.
        const double inner = static_cast<double>(band);
        const double outer = inner + 1;
        std::vector<double> centres;
        const int reach = static_cast<int>(band == 0 ? sigma : sigma / 2);
        for (int offset = 0; offset <= reach; offset += std::max(1, w / 4)) {
            for (const int side : {1, -1}) {
                const double middle = band == 0 ? mean : mean + side * sigma * (inner + outer) / 2;
                for (const int sign : {1, -1}) {
                    if (offset == 0 && sign < 0) continue;
                    centres.push_back(middle + sign * offset);
                }
                if (band == 0) break;
            }
        }
        for (const double centre : centres) {
            const int x = static_cast<int>(std::lround(centre)) - w / 2;
            if (x < plot.x || x + w > plot.x + plot.w) continue;
            // The highest column and the curve over the label's width.
            int column_top = plot.y + plot.h;
            for (const platform::Rect& c : columns) {
                if (c.x < x + w && x < c.x + c.w && c.h > 0) column_top = std::min(column_top, c.y);
            }
            int curve_top = plot.h;
            int curve_bottom = 0;
            for (int px = x - plot.x; px < x - plot.x + w; ++px) {
                curve_top = std::min(curve_top, _stroke_rows[static_cast<std::size_t>(px)].first);
                curve_bottom =
                    std::max(curve_bottom, _stroke_rows[static_cast<std::size_t>(px)].second);
            }
            curve_top += plot.y;
            curve_bottom += plot.y;
            // On the band between the columns and the curve where there is room, else above the
            // curve.
            int y = column_top - margin - h;
            if (y < curve_bottom + margin) y = std::min(y, curve_top - margin - h);
            if (y < plot.y) continue;
            const platform::Rect rect{x, y, w, h};
            const bool taken =
                std::any_of(band_labels.begin(), band_labels.end(),
                            [&](const BandLabel& l) { return overlap(l.rect, rect); }) ||
                std::any_of(texts_on_sum.begin(), texts_on_sum.end(),
                            [&](platform::Rect r) { return overlap(r, rect); });
            if (taken) continue;
            platform::Surface image = platform::Surface::create_transparent(w, h);
            platform::fill(image, over_white(BAND_COLORS[band]));
            platform::blit(image, text, {pad, 0});
            band_labels.push_back({band, rect, std::move(image)});
            break;
        }
    }
}
