/*
 * Implements a drop-down list. The header shows the selected entry plus `header_note`; while
 * `draw_menu` is set, `option_rect` stacks one row for each later entry. `update` runs once per
 * frame: it recomputes hover from the current pointer, closes a list the mouse has left unless the
 * keys hold it open, then acts on left clicks. The key methods share `selected` and `draw_menu`
 * with that path and work through `key_row`, where -1 means the keys are not holding the list.
 * `draw` reads the App's colour scheme on each call, and `take_state` carries the choice and open
 * state over to a rescaled box.
 */
#include "ui/option_box.h"

#include <algorithm>
#include <utility>

#include "app.h"
#include "platform/draw.h"
#include "platform/text.h"

namespace {

void draw_centred(const platform::Surface& surf, const platform::Font& font, const std::string& msg,
                  platform::Rect where, platform::Color ink) {
    const platform::Surface image = platform::render_smooth(font, msg, ink);
    const platform::Rect at =
        platform::Rect::centered_on(where.center(), image.width(), image.height());
    platform::blit(surf, image, {at.x, at.y});
}

}  // namespace

// With the default selection 0 the header shows entry 0, the title, and `active_option` -1 means
// no row is hovered.
OptionBox::OptionBox(double x, double y, double w, double h, platform::Color fill_color,
                     platform::Color hover_color, int font_size, std::vector<std::string> entries,
                     App& app_, int initial_selection, bool opens_upward)
    : color(fill_color),
      highlight_color(hover_color),
      rect(
          platform::truncated_rect(x * app_.scale, y * app_.scale, w * app_.scale, h * app_.scale)),
      font(platform::Font::open("corbel", static_cast<int>(font_size * app_.scale), true)),
      option_list(std::move(entries)),
      selected(initial_selection),
      draw_menu(false),
      menu_active(false),
      active_option(-1),
      back(opens_upward),
      header_note(),
      app(&app_) {}

platform::Rect OptionBox::option_rect(int i) const {
    // Rows touch each other and the header, stacked away from it.
    const int step = (i + 1) * rect.h;
    // Row i is offset by i + 1 header heights: with `rect.y` 500 and height 40, row 0 is at 540,
    // or at 460 when the list opens upward.
    return {rect.x, back ? rect.y - step : rect.y + step, rect.w, rect.h};
}

void OptionBox::draw(const platform::Surface& surf) const {
    // The design's colours are the box's own; the contrast scheme's come from its table, with an
    // edge round the header and each row, since the rows touch.
    const Palette& colors = app->colors();
    const bool own = !app->contrast;
    const int edge =
        colors.edge_width > 0 ? std::max(1, static_cast<int>(colors.edge_width * app->scale)) : 0;
    auto draw_row = [&](platform::Rect where, const std::string& text, bool highlighted) {
        const platform::Color fill = own           ? (highlighted ? highlight_color : color)
                                     : highlighted ? colors.list_highlight
                                                   : colors.list;
        const platform::Color ink = own           ? TEXT_COLOR
                                    : highlighted ? colors.list_highlight_text
                                                  : colors.text;
        platform::fill(surf, where, fill);
        draw_centred(surf, font, text, where, ink);
        platform::outline(surf, where, colors.edge, edge);
    };
    // The header is highlighted while the pointer is over it.
    draw_row(rect, option_list[selected] + header_note, menu_active);

    if (!draw_menu) return;
    for (int i = 0; i < option_count(); ++i) {
        // Row i shows entry i + 1. The hover and the key highlight are tested separately, so two
        // rows can be highlighted at once.
        draw_row(option_rect(i), option_list[i + 1], i == active_option || i == key_row);
    }
}

void OptionBox::open_by_keys() {
    draw_menu = true;
    // A `key_row` of 0 or more stops `update` from closing the list when the pointer is elsewhere.
    key_row = 0;
}

void OptionBox::move_by_keys(int rows) {
    // The highlight stays within the rows: with three rows, 2 + 1 stays at 2 and 0 - 1 stays at 0.
    key_row = std::clamp(key_row + rows, 0, option_count() - 1);
}

int OptionBox::pick_by_keys() {
    const int picked = key_row;
    // The entry is one past the row, because entry 0 is the title.
    selected = picked + 1;
    close_by_keys();
    return picked;
}

void OptionBox::close_by_keys() {
    draw_menu = false;
    // Resetting `key_row` lets the mouse close the list again.
    key_row = -1;
}

void OptionBox::take_state(const OptionBox& before) {
    selected = before.selected;
    draw_menu = before.draw_menu;
    menu_active = before.menu_active;
    active_option = before.active_option;
    header_note = before.header_note;
    key_row = before.key_row;
}

int OptionBox::update(const std::vector<platform::Event>& event_list) {
    // Hover and clicks are both judged where the pointer is now, not where a press happened.
    const platform::Point mpos = platform::mouse_position();
    // Hover is taken from where the pointer is now, not from where the press happened.
    menu_active = rect.contains(mpos);
    active_option = -1;
    for (int i = 0; i < option_count(); ++i) {
        if (option_rect(i).contains(mpos)) {
            active_option = i;
            break;
        }
    }
    // Leaving the header and the rows closes the list.
    if (!menu_active && active_option == -1 && key_row < 0) draw_menu = false;

    for (const platform::Event& event : event_list) {
        // Only left-button presses count.
        if (event.type != platform::EventType::mouse_down || event.button != 1) continue;
        if (menu_active) {
            // Each header click toggles the list, so two header clicks in one frame leave it as it
            // was.
            draw_menu = !draw_menu;
        } else if (draw_menu && active_option >= 0) {
            // A row is picked only while the list is drawn; the first pick returns, and later
            // events in the frame are ignored.
            selected = active_option + 1;
            draw_menu = false;
            return active_option;
        }
    }
    return -1;
}
