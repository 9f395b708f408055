#pragma once

#include <optional>
#include <string>

#include "platform/events.h"
#include "platform/font.h"
#include "platform/geometry.h"
#include "platform/surface.h"

class App;

// A one-line text field: a click in it makes it take keys, Return hands its text to the owner.
// The owner passes it every event of a frame, in order, and decides what the text means.
class InputBox {
  public:
    static constexpr platform::Color COLOR_INACTIVE{0, 0, 0};
    static constexpr platform::Color COLOR_ACTIVE{0, 0, 255};

    // `app` is read only for its scale, so the box can be drawn on any surface.
    InputBox(double x, double y, double w, double h, App& app, std::string initial_text = "");

    // The text for the main Return key while active (possibly empty), nothing otherwise.
    std::optional<std::string> handle_event(const platform::Event& event);
    void draw(const platform::Surface& screen) const;
    // The keys start and stop the typing that a click starts; `drop` also clears the text.
    void start_typing();
    void stop_typing(bool drop);
    // The same box made anew at another scale takes what was typed into the one before, and
    // whether it takes keys.
    void take_state(const InputBox& before);

    platform::Rect rect;
    platform::Color color;
    std::string text;
    platform::Font font;
    platform::Surface txt_surface;
    // What txt_surface was rendered in: the outline's colour when the text last changed.
    platform::Color txt_color;
    bool active;
};
