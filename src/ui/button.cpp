/*
 * Draws a button as a filled rectangle with a label rendered once and cached, in either the
 * button's own colours or, when the App's contrast scheme is on, the Palette's colours for its
 * pressed state. `_prep_msg` renders the label on the current fill and records the scheme it used.
 * `take_state` and `follow_scheme` call it again only when the label, colour, pressed state or
 * scheme has changed. `draw_button` fills the rectangle, blits the cached label and adds an edge
 * only when the palette gives one.
 */
#include "ui/button.h"

#include <algorithm>

#include "app.h"
#include "platform/draw.h"
#include "platform/text.h"

// Size, position and font size are multiplied by the App's scale and truncated; for example,
// position (100, 50) at scale 1.5 puts the rect at (150, 75).
Button::Button(App& app_, std::string_view msg, platform::Vec2 position, platform::Vec2 size,
               int font_size, std::string_view font_family)
    : screen(app_.screen),
      width(size.x * app_.scale),
      height(size.y * app_.scale),
      button_color{240, 240, 240},
      text_color{0, 0, 0},
      font(platform::Font::open(font_family, static_cast<int>(font_size * app_.scale), true)),
      active(false),
      rect(platform::truncated_rect(position.x * app_.scale, position.y * app_.scale, width,
                                    height)),
      app(&app_),
      contrast(app_.contrast) {
    _prep_msg(msg);
}

platform::Color Button::_fill() const {
    if (!contrast) return button_color;
    const Palette& colors = Palette::of(contrast);
    return pressed ? colors.button_pressed : colors.button;
}

platform::Color Button::_ink() const {
    if (!contrast) return text_color;
    const Palette& colors = Palette::of(contrast);
    return pressed ? colors.pressed_text : colors.text;
}

void Button::_prep_msg(std::string_view msg) {
    label = msg;
    // The scheme is read before `_ink` and `_fill`, which depend on it, so the change checks
    // compare against the scheme this image was made in.
    contrast = app->contrast;
    // The label is rendered onto the fill colour, so any change of fill needs a new image.
    msg_image = platform::render_smooth_on(font, msg, _ink(), _fill());
    msg_image_rect =
        platform::Rect::centered_on(rect.center(), msg_image.width(), msg_image.height());
}

void Button::take_state(const Button& before) {
    active = before.active;
    // `active` is always copied; the image is rebuilt only when something it shows differs.
    if (before.label == label && before.button_color == button_color && before.pressed == pressed &&
        contrast == app->contrast) {
        return;
    }
    // These are set before `_prep_msg`, because the colours it renders with depend on them.
    button_color = before.button_color;
    pressed = before.pressed;
    _prep_msg(before.label);
}

void Button::follow_scheme(bool pressed_now) {
    if (pressed_now == pressed && contrast == app->contrast) return;
    pressed = pressed_now;
    _prep_msg(label);
}

void Button::draw_button() const {
    platform::fill(screen, rect, _fill());
    platform::blit(screen, msg_image, {msg_image_rect.x, msg_image_rect.y});
    const Palette& colors = Palette::of(contrast);
    const int edge = pressed ? colors.pressed_edge_width : colors.edge_width;
    // No edge in the design; in the contrast scheme at least a pixel wide at any scale.
    if (edge > 0) {
        // The edge width scales but never falls below one pixel: width 2 at scale 0.4 gives 0.8,
        // which truncates to 0 and is raised to 1.
        platform::outline(screen, rect, colors.edge,
                          std::max(1, static_cast<int>(edge * app->scale)));
    }
}
