#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/font.h"
#include "platform/geometry.h"
#include "platform/surface.h"
#include "ui/button.h"
#include "ui/caption.h"
#include "ui/focus.h"

class App;

// Parts that several screens build the same way.

// The "RUS/ENG" button: the same label, size and font on every screen, at the bottom right
// (the demonstration's stands a little lower and further left).
inline constexpr Caption LANGUAGE_CAPTION{"RUS/ENG", "RUS/ENG"};
Button language_button(App& app, platform::Vec2 position = {1710, 980});

// The index of the button that a click at `position` is on, or `buttons.size()` when none. A
// screen's buttons do not overlap, so at most one acts; it is found before it acts, since an
// action may replace the list.
std::size_t button_at(const std::vector<Button>& buttons, platform::Point position);

// The buttons named in `order` (indices into `buttons`), as a screen's controls in focus order,
// each called by its caption in the present language: `captions[i]` is that of `buttons[i]`.
std::vector<FocusItem> button_controls(const std::vector<Button>& buttons,
                                       const std::vector<std::size_t>& order,
                                       std::span<const Caption> captions, bool russian);

// Draws the lines of the present language in black, line i in `line_font(i)` at `places[i]`
// (design units), and returns their images, which a screen keeps in `strings_surfaces`.
std::vector<platform::Surface> draw_lines(
    const platform::Surface& screen, double scale, const std::vector<std::string>& lines,
    const std::vector<platform::Vec2>& places,
    const std::function<const platform::Font&(std::size_t)>& line_font);
