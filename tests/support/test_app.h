#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "app.h"
#include "platform/geometry.h"
#include "platform/surface.h"
#include "ui/button.h"

namespace platform {
// Readable values in failure messages.
inline void PrintTo(const Color& c, std::ostream* os) {
    *os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
inline void PrintTo(const Point& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ")";
}
inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "(" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << ")";
}
}  // namespace platform

namespace test {

// An App as on a desktop of the given width, on SDL's dummy video driver, reading the program's
// own images, with all four screens made.
std::unique_ptr<App> make_app(int desktop_width = 1920);
// The same App as its constructor leaves it, before the program's first frame: only the title
// screen is made.
std::unique_ptr<App> make_app_before_first_frame(int desktop_width = 1920);

// Real input through SDL's queue. Screens read the pointer's present position rather than the
// event's, so the pointer is moved first; presses fetched in one batch are all handled at the
// pointer's last position, as on a real desktop.
void click(App& app, platform::Point at, int button = SDL_BUTTON_LEFT);
void move_pointer(App& app, platform::Point to);
void push_mouse_down(platform::Point at, int button = SDL_BUTTON_LEFT);
// `repeat`: sent again by a key held down.
void push_key(SDL_Keycode key, const std::string& typed = "", bool repeat = false);
void push_quit();
// Each UTF-8 character of `text` as a key press of its own, then Return when `enter` is set.
void type_text(const std::string& text, bool enter = true);

// Whether every fully opaque pixel of `image` appears on `target` with its top-left corner at
// `corner`, and the image has one.
::testing::AssertionResult shows(const platform::Surface& target, const platform::Surface& image,
                                 platform::Point corner);
// Whether a button shows `label`, told by the size of its label image.
::testing::AssertionResult labelled(const Button& button, const std::string& label);

}  // namespace test
