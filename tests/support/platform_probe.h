#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/geometry.h"
#include "platform/surface.h"
#include "platform/system.h"

struct SDL_Window;

// What only the tests ask of the platform layer; defined there, declared here alone.
namespace platform {

// SDL's window, to warp the pointer into it and resize it as a window manager would.
SDL_Window* raw_window(const Window& window);
// The font file that serves a family, as fontconfig finds it.
std::string font_file_for(std::string_view family, bool bold);
// How many distinct (family, size, weight) fonts have been opened so far.
std::size_t opened_font_count();
// Makes pixel_ratio() answer `ratio`, as in a browser page of that density; 1 is the desktop's.
// Screens read it when they are made.
void pretend_pixel_ratio(double ratio);

// The last frame presented on `target`, drawn again off-screen with every text left out (a text
// on a box leaves its box): what is behind each text. And the frame's texts' ink alone: each
// pixel of a text's image that is its ink, fully opaque, in that ink; (1, 2, 3) elsewhere.
Surface frame_without_texts(const Surface& target);
Surface frame_text_ink(const Surface& target);
inline constexpr Color NO_INK{1, 2, 3};

}  // namespace platform
