#pragma once

#include <string>
#include <vector>

#include "platform/events.h"
#include "platform/font.h"
#include "platform/geometry.h"
#include "platform/surface.h"

class App;

// A drop-down list: a header showing the selected entry and, while open, one row for each
// other entry, below the header or, with `back`, above it. Entry 0 is the box's title and is
// never a row. The owner hands it each frame's events in one `update`, then draws it.
class OptionBox {
  public:
    static constexpr platform::Color TEXT_COLOR{0, 0, 0};

    // `app` is read for its scale and, as it draws, for the scheme of colours; the box can be
    // drawn on any surface.
    OptionBox(double x, double y, double w, double h, platform::Color fill_color,
              platform::Color hover_color, int font_size, std::vector<std::string> entries,
              App& app, int initial_selection = 0, bool opens_upward = false);

    void draw(const platform::Surface& surf) const;
    // The index of the row chosen by a left click in these events, or -1.
    int update(const std::vector<platform::Event>& event_list);

    // The keys, on a focused box: open the list with row 0 highlighted, move the highlight by
    // `rows` (clamped to the rows), pick the highlighted row (its index, as `update` gives a
    // click's), close without picking.
    void open_by_keys();
    void move_by_keys(int rows);
    int pick_by_keys();
    void close_by_keys();
    // The same box made anew at another scale takes what was chosen and opened on the one
    // before.
    void take_state(const OptionBox& before);

    // Where option row i (showing entry i + 1) is drawn and hit-tested, open or not.
    platform::Rect option_rect(int i) const;
    int option_count() const { return static_cast<int>(option_list.size()) - 1; }

    platform::Color color;
    platform::Color highlight_color;
    platform::Rect rect;
    platform::Font font;
    std::vector<std::string> option_list;
    int selected;
    bool draw_menu;
    bool menu_active;
    int active_option;
    // Opens upward: the rows stand above the header.
    bool back;
    // Written after the selected entry in the header, e.g. " · ½"; empty as designed.
    std::string header_note;
    // The row highlighted by the keys while they keep the list open, -1 otherwise. A list the
    // keys opened stays open wherever the pointer is.
    int key_row = -1;
    const App* app;
};
