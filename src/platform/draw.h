#pragma once

#include "platform/geometry.h"
#include "platform/surface.h"

// The drawing operations of the design. Every rectangle is clipped to the target.
namespace platform {

void fill(const Surface& target, Color color);
void fill(const Surface& target, Rect rect, Color color);
// Per-channel multiply: what is there is darkened by `color`; white shows `color` itself.
void fill_multiply(const Surface& target, Rect rect, Color color);
// A border of `width` pixels lying inside `rect`.
void outline(const Surface& target, Rect rect, Color color, int width);
// Copies `image` with its top-left corner at `at`, blending by the image's alpha.
void blit(const Surface& target, const Surface& image, Point at);

// A new image stretched to exactly (width, height).
Surface scaled(const Surface& image, int width, int height);
// A new image turned a quarter turn clockwise: text then reads from top to bottom.
Surface turned_clockwise(const Surface& image);

}  // namespace platform
