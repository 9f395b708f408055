// The canvas shows the window's surface through the areas that changed, read straight from the
// program's memory: no JavaScript loop touches a pixel. Where the page offers its picture canvas
// (Module.picture, laid over the program's own), a worker owns it: each frame's areas go to it
// packed in one buffer, and it puts them there and hands the canvas to the compositor off the
// main thread. Put from the main thread, every frame that changed anything cost a copy of the
// whole canvas on its way to the screen (at pixel ratio 2, 2752 × 1548 pixels), whatever it
// changed: more than the drawing itself. Without a worker they go on the program's canvas, as an
// ImageData laid over the program's memory.
//
// It relies on one rule, checked here before any pixel goes: the canvas reads bytes as red, green,
// blue, alpha, so the surface must hold its colours in the first three bytes of each pixel, and
// the fourth, which the window's surface leaves to no colour, must read opaque. That byte is set
// to 255 as the areas are packed, or on the surface in each area just before it goes (no drawing
// reads it on a surface without alpha).
#include "platform/page_canvas.h"

#include <SDL.h>
#include <emscripten.h>

#include <cstdint>
#include <vector>

#include "platform/draw_now.h"

// (JavaScript: clang-format would take its arrows and literals for C++.)
// clang-format off
// 1 when the picture's worker is free for a frame, 0 while it puts the last one, -1 when there
// is none (no picture canvas on the page, a browser that cannot give it to a worker, or a worker
// that failed). Made with the first frame. A read of the shown pixels (Module.readPicture, for
// the browser test) waits until the worker has put what it was given.
EM_JS(int, picture_worker, (), {
    let shown = Module.shownPicture;
    if (!shown) {
        shown = Module.shownPicture = { worker: null, busy: false, reads: [] };
        const picture = Module.picture;
        if (picture && picture.transferControlToOffscreen && typeof Worker === 'function') {
            const code = 'let context = null;\n' +
                'onmessage = (event) => {\n' +
                '  const data = event.data;\n' +
                '  if (data.canvas) { context = data.canvas.getContext("2d"); return; }\n' +
                '  const canvas = context.canvas;\n' +
                '  if (data.read) {\n' +
                '    const area = data.read;\n' +
                '    const pixels = context.getImageData(area[0], area[1], area[2], area[3]).data;\n' +
                '    postMessage({ pixels: pixels.buffer }, [pixels.buffer]);\n' +
                '    return;\n' +
                '  }\n' +
                '  if (canvas.width !== data.width || canvas.height !== data.height) {\n' +
                '    canvas.width = data.width;\n' +
                '    canvas.height = data.height;\n' +
                '  }\n' +
                '  let offset = 0;\n' +
                '  for (let i = 0; i < data.areas.length; i += 4) {\n' +
                '    const w = data.areas[i + 2], h = data.areas[i + 3];\n' +
                '    const bytes = new Uint8ClampedArray(data.pixels, offset, w * h * 4);\n' +
                '    context.putImageData(new ImageData(bytes, w, h), data.areas[i], data.areas[i + 1]);\n' +
                '    offset += w * h * 4;\n' +
                '  }\n' +
                '  postMessage({ spare: data.pixels }, [data.pixels]);\n' +
                '};\n';
            try {
                const offscreen = picture.transferControlToOffscreen();
                shown.worker = new Worker(URL.createObjectURL(new Blob([code], { type: 'text/javascript' })));
                shown.worker.postMessage({ canvas: offscreen }, [offscreen]);
                picture.hidden = false;
            } catch (error) {
                shown.worker = null;
            }
        }
        if (shown.worker) {
            const plainRead = Module.readPicture;
            const next = () => {
                if (shown.busy || shown.reads.length == 0) return;
                shown.busy = true;
                shown.worker.postMessage({ read: shown.reads[0].area });
            };
            shown.worker.onmessage = (event) => {
                shown.busy = false;
                if (event.data.spare) shown.spare = event.data.spare;
                if (event.data.pixels) shown.reads.shift().done(new Uint8ClampedArray(event.data.pixels));
                next();
            };
            // A worker that fails leaves the picture to the program's canvas: the last frame
            // given to it goes there whole, and the next frames' areas after it.
            shown.worker.onerror = (event) => {
                event.preventDefault();
                console.error('sumdemo: the picture worker failed (' + event.message + '); the page draws the picture itself');
                shown.worker = null;
                picture.hidden = true;
                const last = shown.last;
                if (last) {
                    const image = new ImageData(last.width, last.height);
                    const from = new Uint32Array(HEAPU8.buffer, last.pixels, last.width * last.height);
                    const to = new Uint32Array(image.data.buffer);
                    for (let i = 0; i < to.length; ++i) to[i] = from[i] | 0xFF000000;
                    Module.canvas.getContext('2d').putImageData(image, 0, 0);
                }
                Module.readPicture = plainRead;
                for (const read of shown.reads) plainRead.apply(null, read.area).then(read.done);
                shown.reads = [];
            };
            shown.send = (message, buffer) => {
                shown.busy = true;
                shown.worker.postMessage(message, [buffer]);
            };
            Module.readPicture = (x, y, w, h) => new Promise((done) => {
                shown.reads.push({ area: [x, y, w, h], done: done });
                next();
            });
        }
    }
    if (!shown.worker) return -1;
    return shown.busy ? 0 : 1;
});
// Gives the worker the packed areas: `length` bytes at `bytes`, the areas' pixels one after
// another, row by row, of the window's `pixels`.
EM_JS(void, send_to_picture,
      (const void* bytes, int length, const void* pixels, int width, int height, const int* areas,
       int count), {
          // Into the buffer the worker gave back when it can hold them: a frame allocates none.
          const shown = Module.shownPicture;
          let buffer = shown.spare;
          shown.spare = null;
          if (!buffer || buffer.byteLength < length) buffer = new ArrayBuffer(length);
          new Uint8Array(buffer, 0, length).set(HEAPU8.subarray(bytes, bytes + length));
          const list = Array.from(HEAP32.subarray(areas >> 2, (areas >> 2) + 4 * count));
          Module.canvasPuts = (Module.canvasPuts || 0) + count;
          shown.last = { pixels: pixels, width: width, height: height };
          shown.send({ width: width, height: height, areas: list, pixels: buffer }, buffer);
      });
// clang-format on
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
          Module.canvasPuts = (Module.canvasPuts || 0) + count;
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

std::uint32_t* row_of(SDL_Surface* s, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
}

void make_opaque(SDL_Surface* s, Rect r) {
    for (int y = r.y; y < r.y + r.h; ++y) {
        std::uint32_t* row = row_of(s, y) + r.x;
        for (int x = 0; x < r.w; ++x) row[x] |= 0xFF000000u;
    }
}

// Copies the pixels of `r`, opaque, to `out`, row after row; returns the end of what it wrote.
std::uint32_t* pack_opaque(SDL_Surface* s, Rect r, std::uint32_t* __restrict out) {
    for (int y = r.y; y < r.y + r.h; ++y) {
        const std::uint32_t* __restrict row = row_of(s, y) + r.x;
        for (int x = 0; x < r.w; ++x) out[x] = row[x] | 0xFF000000u;
        out += r.w;
    }
    return out;
}

}  // namespace

CanvasPut put_on_canvas(SDL_Surface* surface, const std::vector<Rect>& areas) {
    if (!areas_on || !canvas_layout(surface)) return CanvasPut::refused;
    const int worker = picture_worker();
    if (worker == 0) return CanvasPut::wait;
    // Kept from frame to frame, so that a frame allocates nothing once they have grown.
    static std::vector<int> inside;  // x, y, w, h of each area within the surface
    static std::vector<std::uint32_t> packed;
    inside.clear();
    std::size_t pixels = 0;
    for (const Rect& area : areas) {
        const Rect r = intersection(area, {0, 0, surface->w, surface->h});
        if (empty(r)) continue;
        inside.insert(inside.end(), {r.x, r.y, r.w, r.h});
        pixels += static_cast<std::size_t>(r.w) * static_cast<std::size_t>(r.h);
    }
    if (inside.empty()) return CanvasPut::done;
    const int count = static_cast<int>(inside.size() / 4);
    if (worker == 1) {
        if (packed.size() < pixels) packed.resize(pixels);
        std::uint32_t* out = packed.data();
        for (std::size_t i = 0; i < inside.size(); i += 4) {
            out =
                pack_opaque(surface, {inside[i], inside[i + 1], inside[i + 2], inside[i + 3]}, out);
        }
        send_to_picture(packed.data(), static_cast<int>(pixels * 4), surface->pixels, surface->w,
                        surface->h, inside.data(), count);
    } else {
        for (std::size_t i = 0; i < inside.size(); i += 4) {
            make_opaque(surface, {inside[i], inside[i + 1], inside[i + 2], inside[i + 3]});
        }
        put_areas_on_canvas(surface->pixels, surface->w, surface->h, inside.data(), count);
    }
    return CanvasPut::done;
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
