#pragma once

#include <vector>

#include "platform/geometry.h"

struct SDL_Surface;

// The window's pixels onto the page's canvas, in the browser build.
namespace platform {

// Puts the areas of the window's surface on the canvas, read straight from the program's memory:
// done; or wait, while the page is still putting an earlier frame (the areas are to be given
// again with the next frame's); or refused, when the surface is not laid out as the canvas reads
// pixels, and SDL has to convert them.
enum class CanvasPut { done, wait, refused };
CanvasPut put_on_canvas(SDL_Surface* surface, const std::vector<Rect>& areas);

// Off, every frame goes to the canvas whole, through SDL; with frame reuse and the text cache
// off too, the page draws as plainly as it can, which the browser test compares with the fast way.
// Read from the page (`?no-fast-path`) once, at start.
bool page_fast_path();
void use_canvas_areas(bool enabled);
bool canvas_areas();

}  // namespace platform
