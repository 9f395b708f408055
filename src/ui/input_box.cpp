#include "ui/input_box.h"

#include <utility>

#include "app.h"
#include "platform/draw.h"
#include "platform/text.h"

namespace {

// A UTF-8 character is a lead byte and its continuation bytes (10xxxxxx); Backspace takes them
// all, so the text never ends in half a character.
void pop_last_character(std::string& s) {
    while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80) s.pop_back();
    if (!s.empty()) s.pop_back();
}

}  // namespace

InputBox::InputBox(double x, double y, double w, double h, App& app, std::string initial_text)
    : rect(platform::truncated_rect(x * app.scale, y * app.scale, w * app.scale, h * app.scale)),
      color(COLOR_INACTIVE),
      text(std::move(initial_text)),
      font(platform::Font::open("couriernew", static_cast<int>(35 * app.scale), true)),
      txt_surface(platform::render_smooth(font, text, color)),
      txt_color(color),
      active(false) {}

std::optional<std::string> InputBox::handle_event(const platform::Event& event) {
    switch (event.type) {
        case platform::EventType::mouse_down:
            // Every box judges every press by itself, so a press in another box leaves this one.
            active = rect.contains(event.position) ? !active : false;
            // Only the outline follows at once; the text keeps the colour it was typed in.
            color = active ? COLOR_ACTIVE : COLOR_INACTIVE;
            return std::nullopt;
        case platform::EventType::key_down: {
            if (!active) return std::nullopt;
            std::optional<std::string> entered;
            if (event.key == platform::Key::return_key) {
                entered = std::exchange(text, std::string());
            } else if (event.key == platform::Key::backspace) {
                pop_last_character(text);
            } else {
                text += event.text;  // empty for a modifier key
            }
            txt_color = color;
            txt_surface = platform::render_smooth(font, text, txt_color);
            return entered;
        }
        default:
            return std::nullopt;
    }
}

void InputBox::start_typing() {
    active = true;
    color = COLOR_ACTIVE;
}

void InputBox::stop_typing(bool drop) {
    active = false;
    color = COLOR_INACTIVE;
    if (drop) text.clear();
    txt_color = color;
    txt_surface = platform::render_smooth(font, text, txt_color);
}

void InputBox::take_state(const InputBox& before) {
    text = before.text;
    color = before.color;
    active = before.active;
    txt_color = before.txt_color;
    txt_surface = platform::render_smooth(font, text, txt_color);
}

void InputBox::draw(const platform::Surface& screen) const {
    // The text is not clipped: a long one runs past the right edge.
    platform::blit(screen, txt_surface, {rect.x + 10, rect.y + 2});
    platform::outline(screen, rect, color, 4);
}
