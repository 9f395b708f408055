#pragma once

#include "platform/geometry.h"
#include "platform/surface.h"

// Drawing done at once, on the pixels, and the rectangle arithmetic it needs; shared by the
// drawing operations and the frame recorder.
namespace platform {

Rect intersection(Rect a, Rect b);
// The smallest rectangle round both.
Rect bounding(Rect a, Rect b);
bool empty(Rect r);

void fill_now(const Surface& target, Rect rect, Color color);
void multiply_now(const Surface& target, Rect rect, Color color);
// The stripes of `stripes`: `period` and `width` as it takes them.
void stripes_now(const Surface& target, Rect rect, Color color, int period, int width);
void blit_now(const Surface& target, const Surface& image, Point at);
// A new image with the same pixels.
Surface copy_of(const Surface& image);

}  // namespace platform
