#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/font.h"
#include "platform/geometry.h"
#include "platform/surface.h"

class App;

// One discrete distribution drawn as a histogram: a column per value inside the plot area
// (`position`, `size`), axes with arrowheads, value and probability labels, a title and the
// band of the probability still unassigned. Owners read and replace its fields directly.
class Graph {
  public:
    // The colours of the demonstration's three histograms: the first, the second and the sum.
    // A histogram knows itself as the second by its colour, alpha included.
    static constexpr platform::Color LEFT_COLOR{0, 250, 0, 10};
    static constexpr platform::Color RIGHT_COLOR{250, 0, 0, 10};
    static constexpr platform::Color SUM_COLOR{100, 100, 100};

    Graph(App& app, std::vector<int> values, platform::Vec2 position, platform::Vec2 size,
          bool active_filling, std::string name, platform::Color color, double height = 1,
          bool right = false, bool result = false, int first_value = 0);

    void draw_graph() const;
    // The x labels made anew in the colours of the scheme chosen now (App::contrast), once after
    // a switch; the screen that draws the histogram calls it before each drawing.
    void follow_scheme();

    // The same histogram made anew at the App's present scale, standing at `at` with the plot
    // size `new_size`: its values, heights, height scale, names, entry mode and mirroring kept.
    Graph remade(platform::Vec2 at, platform::Vec2 new_size) const;

    // Sets the height of the clicked column while the distribution is entered; recomputes
    // entry mode wherever the click is. Called by the demonstration despite the underscore,
    // which is the design's name.
    // The column a press at `mouse_position` sets, strictly inside the plot area; none elsewhere.
    std::optional<int> column_at(platform::Point mouse_position) const;
    void _check_mousebutton(platform::Point mouse_position);
    // The keys' way to set a height while the distribution is entered: column `column` at
    // `probability`, at most what remains of 1 and not below 0; recomputes entry mode as a click
    // does. A height within a hair of what remains (1/6 typed into the sixth of six columns,
    // whose others add up to a rounding short of 5/6) is what remains, as a click at or above
    // it gives, so that the total reaches 1.
    void set_column(std::size_t column, double probability);
    // What remains of 1 for column `column`: 1 less the other columns.
    double room_for(std::size_t column) const;
    void move(platform::Vec2 new_position);
    // The values start at `value` from now on: the x labels are made anew when it changes.
    void set_first_value(int value);
    // Values then run from right to left and the y axis stands on the right.
    void reverse();

    // Where draw_graph puts things, in window pixels before the fractions are dropped.
    std::string title_text() const;
    // The k-th x label image taken (in reverse order when mirrored).
    platform::Vec2 xtick_corner(std::size_t k) const;
    platform::Vec2 ytick_corner(std::size_t i) const;
    // The column drawn in slot k (the last value first when mirrored).
    platform::Rect column_rect(std::size_t k) const;
    platform::Rect band_rect() const;

    // At the lecture hall's sizes (App::hall) the title and the axes' numbers are drawn in the
    // hall's letters: the values upright under their columns, only the multiples of a step where
    // the columns are too narrow for every one (1, 2, 5, 10, 20, ..., as a plotting library
    // thins its ticks), the y numbers at their ticks. Each text as drawn now, in window pixels.
    struct Placed {
        platform::Rect rect;
        const platform::Surface* image;
    };
    std::vector<Placed> hall_x_labels() const;
    // Those of `numbers_clear_of` left out.
    std::vector<Placed> hall_y_labels() const;
    Placed hall_title() const;
    // The letters of those texts, and how far apart the values stand (the thinning step).
    platform::Font hall_font() const;
    int hall_label_step() const;
    // The axes' numbers as the present size draws them: the design's or the hall's.
    std::vector<platform::Rect> number_rects() const;
    // Set by the owner before each draw at the hall's sizes: the title one row higher, so that
    // it passes over another histogram's title; and the places its y numbers leave to another's
    // (the same numbers, on the same scale, while a pass slides the two past each other).
    bool title_raised = false;
    std::vector<platform::Rect> numbers_clear_of;

    // Held by pointer so that an owner can replace a whole histogram by assignment.
    App* app;
    platform::Color color;
    platform::Vec2 position;
    platform::Vec2 size;
    // Entry mode: its distribution is still being entered (a press on a column sets a height).
    bool active_filling;
    // Whether the screen that draws it runs a sum pass, which that screen sets before each draw:
    // the second histogram's x labels then stand lower.
    bool active_summing = false;
    int first_value = 0;  // the value of the first column
    std::string name;
    platform::Surface screen;
    double scale;
    std::string font;
    platform::Font graph_font;
    int number_of_values;
    bool reversed;
    platform::Color xticks_color;
    platform::Font little_font;
    platform::Font middle_font;
    platform::Vec2 y_axis_coords;
    platform::Vec2 x_axis_coords;
    std::vector<platform::Vec2> vertical_delimeters_coords;
    platform::Rect y_axis;
    platform::Rect x_axis;
    // The columns' indices 0, 1, ..., n - 1; a column shows the value first_value + index.
    std::vector<int> xticks;
    // The probability at the top of the y axis, not pixels: a column of probability p stands
    // p / height of the plot's height.
    double height;
    std::vector<std::string> yticks;
    int number_of_labels;
    // Every step-th value gets an x label (not DemoScreen::step, the count of additions).
    int step;
    std::vector<int> labels;
    std::vector<platform::Surface> xticks_surfaces;
    std::vector<platform::Surface> yticks_surfaces;
    std::vector<platform::Surface> arrow_surfaces;
    std::vector<platform::Rect> vertical_delimeters;
    std::vector<platform::Vec2> text_positions;
    std::vector<double> columns_height;
    std::vector<double> yticks_position;
    std::vector<platform::Vec2> arrows_position;
    std::vector<double> columns_x;

  private:
    // The hall's images, made when first drawn there and again when the letters, the values'
    // start or the title's words change.
    struct HallImages {
        int size = 0;
        int first_value = 0;
        bool reversed = false;
        std::vector<std::size_t> x_slots;
        std::vector<platform::Surface> x;
        std::vector<platform::Surface> y;
        std::string title_text;
        platform::Surface title;
        int step = 1;
    };
    const HallImages& _hall_images() const;
    mutable HallImages _hall;
    void _draw_hall_texts() const;

    // Which of the three histograms it was made as: the second, or a sum.
    bool _right;
    bool _result;
    // The scheme its x labels were made in.
    bool _contrast;
    platform::Color _labels_color() const;
    std::vector<std::string> _make_yticks() const;
    int _make_step() const;
    std::vector<int> _make_labels() const;
    std::vector<platform::Surface> _render_xticks() const;
    std::vector<platform::Surface> _render_texts(const std::vector<std::string>& texts,
                                                 const platform::Font& text_font) const;
    std::vector<double> _make_yticks_position() const;
    std::vector<platform::Rect> _delimiter_rects(int width) const;
    void _make_axes();
    // The shifting step of `move`, its only caller: the stored coordinates go by `delta`.
    void update_coords(platform::Vec2 delta);
};
