#pragma once

#include <algorithm>
#include <vector>

#include "platform/geometry.h"
#include "platform/surface.h"

// Drawing done at once, on the pixels, and the rectangle arithmetic it needs; shared by the
// drawing operations and the frame recorder.
namespace platform {

// Inline: a frame's changed areas are met with every drawing of it, thousands of times a frame.
inline Rect intersection(Rect a, Rect b) {
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const int right = std::min(a.x + std::max(a.w, 0), b.x + std::max(b.w, 0));
    const int bottom = std::min(a.y + std::max(a.h, 0), b.y + std::max(b.h, 0));
    return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}
// The smallest rectangle round both.
inline Rect bounding(Rect a, Rect b) {
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    return {left, top, std::max(a.x + a.w, b.x + b.w) - left, std::max(a.y + a.h, b.y + b.h) - top};
}
inline bool empty(Rect r) {
    return r.w <= 0 || r.h <= 0;
}
// Adds `r` to a set of rectangles, merged with one where a rectangle round both costs little more
// than the two.
void add_area(std::vector<Rect>& rects, Rect r);

void fill_now(const Surface& target, Rect rect, Color color);
void multiply_now(const Surface& target, Rect rect, Color color);
// The stripes of `stripes`: `period` and `width` as it takes them.
void stripes_now(const Surface& target, Rect rect, Color color, int period, int width);
void blit_now(const Surface& target, const Surface& image, Point at);
// A new image with the same pixels.
Surface copy_of(const Surface& image);

}  // namespace platform
