#include "ui/button.h"

#include "app.h"
#include "platform/draw.h"
#include "platform/text.h"

Button::Button(App& app, std::string_view msg, platform::Vec2 position, platform::Vec2 size,
               int font_size, std::string_view font_family)
    : screen(app.screen),
      width(size.x * app.scale),
      height(size.y * app.scale),
      button_color{240, 240, 240},
      text_color{0, 0, 0},
      font(platform::Font::open(font_family, static_cast<int>(font_size * app.scale), true)),
      active(false),
      rect(
          platform::truncated_rect(position.x * app.scale, position.y * app.scale, width, height)) {
    _prep_msg(msg);
}

void Button::_prep_msg(std::string_view msg) {
    label = msg;
    msg_image = platform::render_smooth_on(font, msg, text_color, button_color);
    msg_image_rect =
        platform::Rect::centered_on(rect.center(), msg_image.width(), msg_image.height());
}

void Button::take_state(const Button& before) {
    active = before.active;
    if (before.label == label && before.button_color == button_color) return;
    button_color = before.button_color;
    _prep_msg(before.label);
}

void Button::draw_button() const {
    platform::fill(screen, rect, button_color);
    platform::blit(screen, msg_image, {msg_image_rect.x, msg_image_rect.y});
}
