/*
 * Draws one histogram of a probability distribution on the screen and lets the user enter it by
 * clicking its columns. The constructor lays out the axes, column slots and tick labels from
 * position and size and renders the label images once; draw_graph then blits them and fills each
 * column in proportion to columns_height over the y range `height`. When app->hall is set, labels
 * come instead from a cache that is rebuilt only when the font size, first value or mirroring
 * change, and the same placements feed number_rects. reverse mirrors the plot so its y axis stands
 * on the right, and every accessor that reads labels or heights through `reversed` then indexes
 * from the far end. Column edits hold the heights' total at or below 1, up to a rounding, and
 * active_filling stays true while that total is below 1.
 */
#include "demo/graph.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "app.h"
#include "demo/demo_math.h"
#include "demo/hall_layout.h"
#include "demo/number_text.h"
#include "platform/draw.h"
#include "platform/text.h"

namespace {

// Used for titles, y tick labels, arrows, column outlines and both axes; only the x labels take a
// palette colour.
const platform::Color black{0, 0, 0};

}  // namespace

Graph::Graph(App& app_, std::vector<int> values, platform::Vec2 position_, platform::Vec2 size_,
             bool active_filling_, std::string name_, platform::Color color_, double height_,
             bool right, bool result, int first_value_)
    : app(&app_),
      color(color_),
      position(position_),
      size(size_),
      active_filling(active_filling_),
      first_value(first_value_),
      name(std::move(name_)),
      screen(app_.screen),
      scale(app_.scale),
      font("Corbel"),
      graph_font(platform::Font::open("couriernew", static_cast<int>(30 * scale), true)),
      number_of_values(static_cast<int>(values.size())),
      reversed(false),
      little_font(platform::Font::open(font, static_cast<int>(40 * scale), false)),
      middle_font(platform::Font::open(font, static_cast<int>(50 * scale), true)),
      xticks(std::move(values)),
      height(height_),
      number_of_labels(20),
      step(0),
      _right(right),
      _result(result),
      _contrast(app_.contrast) {
    // Must be set before _render_xticks below, which paints the labels in it.
    xticks_color = _labels_color();
    const double x = position.x;
    const double y = position.y;
    const double w = size.x;
    const double h = size.y;
    const int n = number_of_values;

    // The y axis starts 20 above the plot's top; _make_axes lengthens it by the same 20 so that it
    // still reaches the x axis.
    y_axis_coords = {x, y - 20};
    x_axis_coords = {x, y + h};
    // The right edge of every column slot.
    for (int i = 1; i <= n; ++i) vertical_delimeters_coords.push_back({x + i * w / n, y});
    // The calls below depend on their order: step needs number_of_labels, labels need step, the x
    // label images need labels and xticks_color, and the y surfaces and positions need yticks.
    _make_axes();
    yticks = _make_yticks();
    step = _make_step();
    labels = _make_labels();
    xticks_surfaces = _render_xticks();
    std::vector<std::string> tick_marked;
    // The trailing hyphen is the tick mark, next to the axis on the label's right; reverse puts it
    // in front instead.
    for (const std::string& text : yticks) tick_marked.push_back(text + "-");
    yticks_surfaces = _render_texts(tick_marked, little_font);
    arrow_surfaces = _render_texts({">", "^"}, middle_font);
    vertical_delimeters = _delimiter_rects(1);
    text_positions = {{x, y - 70}};
    // Every column starts at height 0, so a new graph is drawn empty and active_filling decides
    // whether it still asks for input.
    columns_height.assign(static_cast<std::size_t>(n), 0.0);
    yticks_position = _make_yticks_position();
    // 30 / scale, not 30 * scale: the arrowhead sits further out on smaller screens.
    arrows_position = {{x + w + 30 / scale, y + h - 21.25 * scale},
                       {x - 11 * scale, y - 30 * scale}};
    // Left edge of each slot; for example, x = 100, w = 400 and n = 8 give 100, 150, …, 450.
    for (int k = 0; k < n; ++k) columns_x.push_back(x + k * w / n);
}

platform::Color Graph::_labels_color() const {
    // The first and second histograms' x labels have their columns' hue; a sum's are black.
    const Palette& colors = Palette::of(_contrast);
    return _right ? colors.right_labels : _result ? colors.text : colors.left_labels;
}

// Only the x labels take their colour from the palette, so they are the only images rendered
// again; nothing is done while the scheme is unchanged.
void Graph::follow_scheme() {
    if (_contrast == app->contrast) return;
    _contrast = app->contrast;
    xticks_color = _labels_color();
    xticks_surfaces = _render_xticks();
}

// Six ticks, from 0 to height in fifths: height 0.5 gives 0, 0.1, …, 0.5, each rounded by round2
// before it is written.
std::vector<std::string> Graph::_make_yticks() const {
    std::vector<std::string> texts;
    for (int i = 0; i <= 5; ++i) {
        texts.push_back(real_text(round2(i * (height / 5))));
    }
    return texts;
}

// The ceiling of number_of_values / number_of_labels, and never below 1: 45 values give 2 with a
// remainder, so 3; 20 values give 1; no values give 1.
int Graph::_make_step() const {
    const int whole = number_of_values / number_of_labels;
    return std::max(whole + (number_of_values % number_of_labels != 0 ? 1 : 0), 1);
}

// Label indices 0, step, 2·step, …: with 45 values and a step of 3 that is 0, 3, …, 42, fifteen
// labels.
std::vector<int> Graph::_make_labels() const {
    std::vector<int> indices;
    for (int index = 0; index < number_of_values; index += step) indices.push_back(index);
    return indices;
}

// One image for each label index, showing the value first_value + xticks[index], so a change of
// first_value needs this to run again.
std::vector<platform::Surface> Graph::_render_xticks() const {
    std::vector<platform::Surface> images;
    for (int index : labels) {
        const std::string text =
            std::to_string(first_value + xticks[static_cast<std::size_t>(index)]);
        // Turned to read from top to bottom, so long values fit under narrow columns.
        images.push_back(
            platform::turned_clockwise(platform::render_solid(graph_font, text, xticks_color)));
    }
    return images;
}

std::vector<platform::Surface> Graph::_render_texts(const std::vector<std::string>& texts,
                                                    const platform::Font& text_font) const {
    std::vector<platform::Surface> images;
    for (const std::string& text : texts) {
        images.push_back(platform::render_solid(text_font, text, black));
    }
    return images;
}

// Three-character texts start 65·scale left of the plot and all others 80·scale, so that the tick
// labels end near the axis.
std::vector<double> Graph::_make_yticks_position() const {
    std::vector<double> lefts;
    for (const std::string& text : yticks) {
        lefts.push_back(position.x - (text.size() == 3 ? 65 * scale : 80 * scale));
    }
    return lefts;
}

// One rectangle per stored delimiter point, the full plot height, `width` wide.
std::vector<platform::Rect> Graph::_delimiter_rects(int width) const {
    std::vector<platform::Rect> rects;
    for (const platform::Vec2& at : vertical_delimeters_coords) {
        rects.push_back(platform::truncated_rect(at.x, at.y, width, size.y));
    }
    return rects;
}

// The y axis is 5 wide and 20 taller than the plot; the x axis runs 50 past the right edge, under
// the arrowhead.
void Graph::_make_axes() {
    y_axis = platform::truncated_rect(y_axis_coords.x, y_axis_coords.y, 5, size.y + 20);
    x_axis = platform::truncated_rect(x_axis_coords.x, x_axis_coords.y, size.x + 50, 5);
}

// The prompt to enter the distribution is added only while active_filling is true.
std::string Graph::title_text() const {
    if (active_filling) {
        return app->russian ? "Гистограмма " + name + ". Задайте распределение"
                            : "Histogram " + name + ". Enter distribution:";
    }
    return app->russian ? "Гистограмма " + name + "." : "Histogram " + name;
}

// The k-th label, counted from the left: its image is taken from the far end when reversed, its
// slot is k·step, and it is centred in that slot, 15 below the plot.
platform::Vec2 Graph::xtick_corner(std::size_t k) const {
    const platform::Surface& image = xticks_surfaces[reversed ? xticks_surfaces.size() - 1 - k : k];
    const double slot = size.x / number_of_values;
    const double left =
        columns_x[k * static_cast<std::size_t>(step)] + 0.5 * (slot - image.width());
    // While a sum pass runs the red histogram's labels stand lower, clear of the other's.
    const bool lowered = color == RIGHT_COLOR && active_summing;
    return {left, position.y + size.y + 15 + (lowered ? 40 * scale : 0)};
}

// Tick i counts up from the bottom; for h = 303, tick 1 stands floor(60.6) = 60 above the bottom,
// less 15 so that the text sits roughly on its tick.
platform::Vec2 Graph::ytick_corner(std::size_t i) const {
    const double h = size.y;
    // Whole-pixel steps even when h has a fraction.
    return {yticks_position[i], position.y + h - 15 - std::floor(static_cast<double>(i) * h / 5)};
}

// A column of probability p is p·size.y / height tall: p = 0.2 with height 0.5 and size.y = 300
// gives 120. When reversed, the heights are read from the far end, so the mirrored plot shows the
// distribution right to left.
platform::Rect Graph::column_rect(std::size_t k) const {
    const std::size_t count = columns_height.size();
    const double p = columns_height[reversed ? count - 1 - k : k];
    // A y range of no height has no scale to draw columns on.
    const double bar = height > 0 ? p * size.y / height : 0;
    return platform::truncated_rect(columns_x[k], position.y + size.y - bar,
                                    size.x / number_of_values, bar);
}

// With a total of 0.75 and size.y = 400, the band starts 300 below the plot's top and is 100 tall.
platform::Rect Graph::band_rect() const {
    const double sum = total(columns_height);
    return platform::truncated_rect(position.x, position.y + sum * size.y, size.x,
                                    (1 - sum) * size.y);
}

// Opened anew on every call; _hall_images compares its size with the cached one to notice a change
// of scale.
platform::Font Graph::hall_font() const {
    return platform::Font::open("corbel", static_cast<int>(hall::TEXT_SIZE * scale), false);
}

// The digit images are rebuilt only when the font size, first value or mirroring differ from the
// cached ones; the title is checked on its own below, because its text follows active_filling and
// the language.
const Graph::HallImages& Graph::_hall_images() const {
    const platform::Font letters = hall_font();
    if (_hall.size != letters.size() || _hall.first_value != first_value ||
        _hall.reversed != reversed) {
        _hall = HallImages{};
        _hall.size = letters.size();
        _hall.first_value = first_value;
        _hall.reversed = reversed;
        // Only the digits' rows, the same for all so that they share a baseline: the values
        // stand in one row under the axis, and a second row under it for the second histogram
        // during a pass, both above the products' row.
        std::vector<platform::Surface> every;
        for (const int index : xticks) {
            every.push_back(
                platform::render_solid(letters, std::to_string(first_value + index), xticks_color));
        }
        for (const std::string& text : yticks) {
            every.push_back(
                platform::render_solid(letters, reversed ? "-" + text : text + "-", black));
        }
        // Starts as an empty span (first at the full height, last at 0) and widens to cover the
        // ink of every image; images without ink are skipped, so blank renders leave the span
        // unchanged.
        platform::RowSpan digits{every.empty() ? 0 : every.front().height(), 0};
        for (const platform::Surface& image : every) {
            const platform::RowSpan ink = platform::ink_rows(image);
            if (ink.last <= ink.first) continue;
            digits = {std::min(digits.first, ink.first), std::max(digits.last, ink.last)};
        }
        // Cropping every image to the same rows is what gives them one shared baseline.
        for (platform::Surface& image : every) image = platform::rows_of(image, digits);
        // `every` holds the x labels first and the y labels after them, so the y images are taken
        // from its tail before it is cut back to the x labels.
        _hall.y.assign(every.end() - static_cast<std::ptrdiff_t>(yticks.size()), every.end());
        every.resize(xticks.size());
        int widest = 0;
        for (const platform::Surface& image : every) widest = std::max(widest, image.width());
        // The step is the first of 1, 2, 5, 10, 20, 50, … whose span of slots holds the widest
        // label plus half a cap height: a slot of 12 with room 50 fails at 1 (12) and 2 (24) and
        // fits at 5 (60).
        const double slot = number_of_values > 0 ? size.x / number_of_values : size.x;
        const double room = widest + letters.cap_height() / 2.0;
        for (int base = 1;; base *= 10) {
            const int steps[] = {base, 2 * base, 5 * base};
            const int* fits = std::find_if(std::begin(steps), std::end(steps),
                                           [&](int k) { return k * slot >= room; });
            if (fits != std::end(steps)) {
                _hall.step = *fits;
                break;
            }
        }
        // Only values that are multiples of the step are labelled: with first_value −3 and step 5,
        // the values 0, 5, 10, … get labels.
        const std::size_t n = every.size();
        for (std::size_t k = 0; k < n; ++k) {
            const std::size_t index = reversed ? n - 1 - k : k;
            if ((first_value + xticks[index]) % _hall.step != 0) continue;
            // x_slots keeps the slot on screen and x keeps the image of the value shown there,
            // which comes from the far end when reversed.
            _hall.x_slots.push_back(k);
            _hall.x.push_back(every[index]);
        }
    }
    // Rendered again whenever the text changes, for example once the distribution is complete and
    // the prompt drops away.
    if (!_hall.title || _hall.title_text != title_text()) {
        _hall.title_text = title_text();
        _hall.title = platform::render_solid(letters, _hall.title_text, black);
    }
    return _hall;
}

int Graph::hall_label_step() const {
    return _hall_images().step;
}

// Each label is centred on its slot, 15 below the plot; during a pass, the second histogram's row
// goes down by the tallest label plus 10·scale.
std::vector<Graph::Placed> Graph::hall_x_labels() const {
    const HallImages& images = _hall_images();
    int tallest = 0;
    for (const platform::Surface& image : images.x) tallest = std::max(tallest, image.height());
    // While a pass runs, the second histogram's row stands under the first's.
    const bool lowered = color == RIGHT_COLOR && active_summing;
    const int top = static_cast<int>(position.y + size.y) + 15 +
                    (lowered ? tallest + static_cast<int>(10 * scale) : 0);
    const double slot = size.x / number_of_values;
    std::vector<Placed> placed;
    for (std::size_t i = 0; i < images.x.size(); ++i) {
        const platform::Surface& image = images.x[i];
        const double centre = columns_x[images.x_slots[i]] + slot / 2;
        placed.push_back({{static_cast<int>(std::floor(centre - image.width() / 2.0)), top,
                           image.width(), image.height()},
                          &image});
    }
    return placed;
}

// When reversed, the labels start at the plot's right edge; otherwise they end at its left edge. A
// label is left out when it comes within `margin` of any rectangle in numbers_clear_of
// horizontally and overlaps it vertically.
std::vector<Graph::Placed> Graph::hall_y_labels() const {
    const HallImages& images = _hall_images();
    std::vector<Placed> placed;
    for (std::size_t i = 0; i < images.y.size(); ++i) {
        const platform::Surface& image = images.y[i];
        // Its ink centred on its tick, its hyphen at the axis.
        const double tick = position.y + size.y - std::floor(static_cast<double>(i) * size.y / 5);
        const int x = static_cast<int>(reversed ? position.x + size.x : position.x - image.width());
        const platform::Rect rect{x, static_cast<int>(tick) - image.height() / 2, image.width(),
                                  image.height()};
        // Left out short of touching the other's too, so that no two run together.
        const int margin = image.height() / 2;
        const bool given_way =
            std::any_of(numbers_clear_of.begin(), numbers_clear_of.end(), [&](platform::Rect r) {
                return rect.x < r.x + r.w + margin && r.x < rect.x + rect.w + margin &&
                       rect.y < r.y + r.h && r.y < rect.y + rect.h;
            });
        if (!given_way) placed.push_back({rect, &image});
    }
    return placed;
}

// title_raised lifts the title by one more title height plus 4·scale.
Graph::Placed Graph::hall_title() const {
    const HallImages& images = _hall_images();
    const int h = images.title.height();
    // Above the y axis's arrowhead, whose image begins 30 units over the plot.
    int y = static_cast<int>(position.y - 31 * scale) - h;
    if (title_raised) y -= h + static_cast<int>(4 * scale);
    return {{static_cast<int>(position.x), y, images.title.width(), h}, &images.title};
}

// In hall mode these are the rectangles drawn, so y labels left out for numbers_clear_of are left
// out here too; otherwise they come from the same corners draw_graph uses.
std::vector<platform::Rect> Graph::number_rects() const {
    std::vector<platform::Rect> rects;
    if (app->hall) {
        for (const Placed& label : hall_x_labels()) rects.push_back(label.rect);
        for (const Placed& label : hall_y_labels()) rects.push_back(label.rect);
        return rects;
    }
    for (std::size_t i = 0; i < yticks_surfaces.size(); ++i) {
        const platform::Point at = platform::truncated(ytick_corner(i));
        rects.push_back({at.x, at.y, yticks_surfaces[i].width(), yticks_surfaces[i].height()});
    }
    for (std::size_t k = 0; k < xticks_surfaces.size(); ++k) {
        const platform::Point at = platform::truncated(xtick_corner(k));
        const platform::Surface& image =
            xticks_surfaces[reversed ? xticks_surfaces.size() - 1 - k : k];
        rects.push_back({at.x, at.y, image.width(), image.height()});
    }
    return rects;
}

// The title is drawn first, then the x labels, then the y labels, each at its rectangle's corner.
void Graph::_draw_hall_texts() const {
    const Placed title = hall_title();
    platform::blit(screen, *title.image, {title.rect.x, title.rect.y});
    for (const Placed& label : hall_x_labels()) {
        platform::blit(screen, *label.image, {label.rect.x, label.rect.y});
    }
    for (const Placed& label : hall_y_labels()) {
        platform::blit(screen, *label.image, {label.rect.x, label.rect.y});
    }
}

// The order of drawing matters: texts and arrows first, then the band, then the delimiters while
// filling, then the columns, and the axes last so that they lie over the columns' edges.
void Graph::draw_graph() const {
    if (app->hall) {
        _draw_hall_texts();
    } else {
        platform::blit(screen, platform::render_solid(little_font, title_text(), black),
                       platform::truncated(text_positions[0]));

        for (std::size_t k = 0; k < xticks_surfaces.size(); ++k) {
            const std::size_t taken = reversed ? xticks_surfaces.size() - 1 - k : k;
            platform::blit(screen, xticks_surfaces[taken], platform::truncated(xtick_corner(k)));
        }

        for (std::size_t i = 0; i < yticks_surfaces.size(); ++i) {
            platform::blit(screen, yticks_surfaces[i], platform::truncated(ytick_corner(i)));
        }
    }

    for (std::size_t i = 0; i < arrow_surfaces.size(); ++i) {
        platform::blit(screen, arrow_surfaces[i], platform::truncated(arrows_position[i]));
    }

    const Palette& colors = app->colors();
    platform::fill(screen, band_rect(), colors.band);
    platform::outline(screen, band_rect(), colors.band_edge, colors.band_edge_width);

    if (active_filling) {
        for (const platform::Rect& delimiter : vertical_delimeters) {
            platform::fill(screen, delimiter, colors.delimiter);
        }
    }

    // The second distribution's stripes: as wide as a third of their spacing.
    const bool striped = colors.stripe_second && color == RIGHT_COLOR;
    // The stripe period is never below 6 pixels; at scale 1 it is 14 with stripes 4 wide.
    const int period = std::max(6, static_cast<int>(14 * scale));
    // Only indices that have both a height and a left edge are drawn.
    const std::size_t columns = std::min(columns_height.size(), columns_x.size());
    for (std::size_t k = 0; k < columns; ++k) {
        const platform::Rect column = column_rect(k);
        // Multiplied, so a red column over a green one turns black where they overlap.
        platform::fill_multiply(screen, column, color);
        if (striped) platform::stripes(screen, column, colors.stripe, period, period / 3);
        platform::outline(screen, column, black, 1);
    }

    platform::fill(screen, x_axis, black);
    platform::fill(screen, y_axis, black);
}

// The column is the offset divided by the slot width: x = 100, w = 400, n = 8 and px = 275 give
// 175 / 50 = 3. The min keeps a rounding at the right edge inside the last column.
std::optional<int> Graph::column_at(platform::Point mouse_position) const {
    const double x = position.x;
    const double y = position.y;
    const double w = size.x;
    const double h = size.y;
    const int n = number_of_values;
    const double px = mouse_position.x;
    const double py = mouse_position.y;
    // Strictly inside: a click on the border sets nothing.
    if (n > 0 && x < px && px < x + w && y < py && py < y + h) {
        return std::min(static_cast<int>((px - x) / (w / n)), n - 1);
    }
    return std::nullopt;
}

// t is the click's height from the bottom as a share of the plot: a click three quarters of the
// way down gives 0.25. active_filling is recomputed even when the click misses every column.
void Graph::_check_mousebutton(platform::Point mouse_position) {
    if (const std::optional<int> column = column_at(mouse_position)) {
        const int c = *column;
        const double t = 1 - (mouse_position.y - position.y) / size.y;
        // The clicked column's own value counts as taken, so a click can lower it.
        const double taken = total(columns_height);
        columns_height[static_cast<std::size_t>(c)] = std::min(t, 1 - taken);
    }
    active_filling = total(columns_height) < 1;
}

// The share left once every other column is counted, never below 0; set_column caps a column at
// this.
double Graph::room_for(std::size_t column) const {
    double others = 0;
    for (std::size_t j = 0; j < columns_height.size(); ++j) {
        if (j != column) others += columns_height[j];
    }
    return std::max(0.0, 1 - others);
}

// An index out of range is ignored. A request within 1e-9 of the room left counts as the whole of
// it; the loop then raises the column by at most four representable steps until the total reaches
// 1.
void Graph::set_column(std::size_t column, double probability) {
    if (column >= columns_height.size()) return;
    const double room = room_for(column);
    constexpr double hair = 1e-9;
    const bool all_that_remains = probability > 0 && probability >= room - hair;
    columns_height[column] = all_that_remains ? room : std::max(probability, 0.0);
    // Given what remains, the column completes the distribution even where adding in column
    // order leaves the total a rounding short of 1.
    for (int i = 0; i < 4 && all_that_remains && total(columns_height) < 1; ++i) {
        columns_height[column] = std::nextafter(columns_height[column], 2.0);
    }
    active_filling = total(columns_height) < 1;
}

// A graph built from scratch at the new place and size; the heights are copied afterwards because
// the constructor sets them all to 0, and the mirroring is applied last so that it is laid out at
// the new place.
Graph Graph::remade(platform::Vec2 at, platform::Vec2 new_size) const {
    Graph made(/*app=*/*app, /*values=*/xticks, /*position=*/at, /*size=*/new_size,
               /*active_filling=*/active_filling, /*name=*/name, /*color=*/color,
               /*height=*/height, /*right=*/_right, /*result=*/_result,
               /*first_value=*/first_value);
    made.columns_height = columns_height;
    if (reversed) made.reverse();
    return made;
}

// Only the x label images show first_value among the images prepared here; the hall cache notices
// the change through its own key.
void Graph::set_first_value(int value) {
    if (value == first_value) return;
    first_value = value;
    xticks_surfaces = _render_xticks();
}

// The stored points shift by the offset, and the axes and delimiters are rebuilt from them.
void Graph::move(platform::Vec2 new_position) {
    const platform::Vec2 delta = new_position - position;
    position = new_position;
    update_coords(delta);
    _make_axes();
    vertical_delimeters = _delimiter_rects(2);
    text_positions = {{position.x, position.y - 70}};
}

void Graph::update_coords(platform::Vec2 delta) {
    // Only what is stored moves; columns, band and labels take their height from `position`.
    y_axis_coords = y_axis_coords + delta;
    x_axis_coords = x_axis_coords + delta;
    for (platform::Vec2& at : arrows_position) at = at + delta;
    for (platform::Vec2& at : vertical_delimeters_coords) at = at + delta;
    for (double& left : columns_x) left += delta.x;
    for (double& left : yticks_position) left += delta.x;
}

// Everything is laid out again from position and size alone, so a second call gives the same
// layout as the first. The y tick labels all start at the right edge x + w.
void Graph::reverse() {
    const double x = position.x;
    const double y = position.y;
    const double w = size.x;
    const double h = size.y;
    const int n = number_of_values;

    y_axis_coords = {x + w - 5, y - 20};
    x_axis_coords = {x - 50, y + h};
    // The left edge of every column slot.
    vertical_delimeters_coords.clear();
    for (int i = 0; i < n; ++i) vertical_delimeters_coords.push_back({x + i * w / n, y});
    _make_axes();
    // The hyphen is the tick mark, so it goes next to the axis, now on the label's left.
    std::vector<std::string> tick_marked;
    for (const std::string& text : yticks) tick_marked.push_back("-" + text);
    yticks_surfaces = _render_texts(tick_marked, little_font);
    yticks_position.assign(yticks.size(), x + w);
    reversed = true;
    arrow_surfaces = _render_texts({"<", "^"}, middle_font);
    // The x arrowhead, now "<", points left past the plot; the "^" moves over the new y axis on
    // the right.
    arrows_position = {{x - 55, y + h - 21.25 * scale}, {x + w - 15 * scale, y - 29 * scale}};
    vertical_delimeters = _delimiter_rects(2);
}
