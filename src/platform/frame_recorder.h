#pragma once

#include "platform/geometry.h"
#include "platform/surface.h"

// What the drawing operations ask of the frame recorder (its public side is in draw.h).
namespace platform {

// Each adds the operation to the frame being recorded on `target`; false when none is, and the
// operation is to be done at once.
bool recorded_fill(const Surface& target, Rect rect, Color color);
bool recorded_multiply(const Surface& target, Rect rect, Color color);
bool recorded_stripes(const Surface& target, Rect rect, Color color, int period, int width);
bool recorded_blit(const Surface& target, const Surface& image, Point at);

}  // namespace platform
