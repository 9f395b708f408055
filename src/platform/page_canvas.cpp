// The canvas shows the window's surface through an ImageData laid over the program's own memory:
// putImageData copies only the areas that changed, and no JavaScript touches a pixel. SDL's own
// upload copied all 2752 × 1548 pixels through a JavaScript loop into a second buffer and then
// the whole of it to the canvas, in every frame: at pixel ratio 2 most of a frame's time.
//
// It relies on one rule, checked here before any pixel goes: the canvas reads bytes as red, green,
// blue, alpha, so the surface must hold its colours in the first three bytes of each pixel, and
// the fourth, which the window's surface leaves to no colour, must read opaque. That byte is set
// to 255 in each area just before it goes (no drawing reads it on a surface without alpha).
#include "platform/page_canvas.h"

#include <SDL.h>
#include <emscripten.h>

#include <cstdint>

#include "platform/draw_now.h"

// The view is made anew when the window has new pixels or the program's memory has grown, which
// leaves a view of the old memory empty.
EM_JS(void, put_areas_on_canvas,
      (const void* pixels, int width, int height, const int* areas, int count), {
          let view = Module.windowPixels;
          if (!view || view.pixels != pixels || view.image.width != width ||
              view.image.height != height || view.image.data.length == 0) {
              view = Module.windowPixels = {};
              view.pixels = pixels;
              view.context = Module.canvas.getContext('2d');
              const bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
              view.image = new ImageData(bytes, width, height);
          }
          for (let i = 0; i < count; ++i) {
              const at = (areas >> 2) + 4 * i;
              view.context.putImageData(view.image, 0, 0, HEAP32[at], HEAP32[at + 1],
                                        HEAP32[at + 2], HEAP32[at + 3]);
          }
      });
EM_JS(int, page_asks_fast_path, (), { return Module.fastPath == false ? 0 : 1; });

namespace platform {

namespace {

bool areas_on = true;

// Whether the canvas can read the surface's bytes as they are.
bool canvas_layout(const SDL_Surface* s) {
    const SDL_PixelFormat* f = s->format;
    return SDL_BYTEORDER == SDL_LIL_ENDIAN && f->BytesPerPixel == 4 && f->Amask == 0 &&
           f->Rmask == 0xFFu && f->Gmask == 0xFF00u && f->Bmask == 0xFF0000u &&
           s->pitch == s->w * 4;
}

void make_opaque(SDL_Surface* s, Rect r) {
    for (int y = r.y; y < r.y + r.h; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch) +
            r.x;
        for (int x = 0; x < r.w; ++x) row[x] |= 0xFF000000u;
    }
}

}  // namespace

bool put_on_canvas(SDL_Surface* surface, const std::vector<Rect>& areas) {
    if (!areas_on || !canvas_layout(surface)) return false;
    static std::vector<int> inside;  // x, y, w, h of each area within the surface
    inside.clear();
    for (const Rect& area : areas) {
        const Rect r = intersection(area, {0, 0, surface->w, surface->h});
        if (empty(r)) continue;
        make_opaque(surface, r);
        inside.insert(inside.end(), {r.x, r.y, r.w, r.h});
    }
    if (inside.empty()) return true;
    put_areas_on_canvas(surface->pixels, surface->w, surface->h, inside.data(),
                        static_cast<int>(inside.size() / 4));
    return true;
}

bool page_fast_path() {
    return page_asks_fast_path() != 0;
}

void use_canvas_areas(bool enabled) {
    areas_on = enabled;
}

bool canvas_areas() {
    return areas_on;
}

}  // namespace platform
