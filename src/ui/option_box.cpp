#include "ui/option_box.h"

#include <algorithm>
#include <utility>

#include "app.h"
#include "platform/draw.h"
#include "platform/text.h"

namespace {

void draw_centred(const platform::Surface& surf, const platform::Font& font, const std::string& msg,
                  platform::Rect where) {
    const platform::Surface image = platform::render_smooth(font, msg, OptionBox::TEXT_COLOR);
    const platform::Rect at =
        platform::Rect::centered_on(where.center(), image.width(), image.height());
    platform::blit(surf, image, {at.x, at.y});
}

}  // namespace

OptionBox::OptionBox(double x, double y, double w, double h, platform::Color fill_color,
                     platform::Color hover_color, int font_size, std::vector<std::string> entries,
                     App& app, int initial_selection, bool opens_upward)
    : color(fill_color),
      highlight_color(hover_color),
      rect(platform::truncated_rect(x * app.scale, y * app.scale, w * app.scale, h * app.scale)),
      font(platform::Font::open("corbel", static_cast<int>(font_size * app.scale), true)),
      option_list(std::move(entries)),
      selected(initial_selection),
      draw_menu(false),
      menu_active(false),
      active_option(-1),
      back(opens_upward),
      header_note() {}

platform::Rect OptionBox::option_rect(int i) const {
    // Rows touch each other and the header, stacked away from it.
    const int step = (i + 1) * rect.h;
    return {rect.x, back ? rect.y - step : rect.y + step, rect.w, rect.h};
}

void OptionBox::draw(const platform::Surface& surf) const {
    platform::fill(surf, rect, menu_active ? highlight_color : color);
    draw_centred(surf, font, option_list[selected] + header_note, rect);

    if (!draw_menu) return;
    for (int i = 0; i < option_count(); ++i) {
        const platform::Rect row = option_rect(i);
        const bool highlighted = i == active_option || i == key_row;
        platform::fill(surf, row, highlighted ? highlight_color : color);
        draw_centred(surf, font, option_list[i + 1], row);
    }
}

void OptionBox::open_by_keys() {
    draw_menu = true;
    key_row = 0;
}

void OptionBox::move_by_keys(int rows) {
    key_row = std::clamp(key_row + rows, 0, option_count() - 1);
}

int OptionBox::pick_by_keys() {
    const int picked = key_row;
    selected = picked + 1;
    close_by_keys();
    return picked;
}

void OptionBox::close_by_keys() {
    draw_menu = false;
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
        if (event.type != platform::EventType::mouse_down || event.button != 1) continue;
        if (menu_active) {
            draw_menu = !draw_menu;
        } else if (draw_menu && active_option >= 0) {
            selected = active_option + 1;
            draw_menu = false;
            return active_option;
        }
    }
    return -1;
}
