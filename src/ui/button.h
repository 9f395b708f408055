#pragma once

#include <string>
#include <string_view>

#include "platform/font.h"
#include "platform/geometry.h"
#include "platform/surface.h"

class App;

// A filled rectangle with a centred one-line label. Its owner tests clicks against `rect`.
class Button {
  public:
    Button(App& app, std::string_view msg, platform::Vec2 position, platform::Vec2 size,
           int font_size = 36, std::string_view font_family = "corbel");

    // Renders a new label on the present `button_color` and centres it on `rect`. Called by the
    // screens despite the underscore, which is the design's name.
    void _prep_msg(std::string_view msg);
    void draw_button() const;
    // The same button made anew at another scale takes what presses gave the one before: its
    // state, its colour and its label (a check box's mark).
    void take_state(const Button& before);
    // Shown pressed or not, in the scheme chosen now (App::contrast): the label is made anew
    // only when either has changed since it was made, so a frame that calls it costs nothing.
    void follow_scheme(bool pressed_now = false);

    platform::Surface screen;
    double width;
    double height;
    platform::Color button_color;
    platform::Color text_color;
    platform::Font font;
    bool active;
    platform::Rect rect;
    platform::Surface msg_image;
    platform::Rect msg_image_rect;
    // The label as last rendered.
    std::string label;
    const App* app;
    // Shown pressed (Pause held, Formula on): in the contrast scheme by a dark fill and a thick
    // edge; the design shows Pause's by `button_color` alone.
    bool pressed = false;
    // The scheme the label was made in.
    bool contrast;

  private:
    // What is drawn: the design's `button_color` and `text_color`, or the contrast scheme's.
    platform::Color _fill() const;
    platform::Color _ink() const;
};
