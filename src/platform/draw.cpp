#include "platform/draw.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/system.h"

namespace platform {

namespace {

SDL_Rect to_sdl(Rect r) {
    return {r.x, r.y, r.w, r.h};
}

// The part of `r` that lies on the target; empty rectangles stay empty.
Rect clipped(const Surface& target, Rect r) {
    const int left = std::max(r.x, 0);
    const int top = std::max(r.y, 0);
    const int right = std::min(r.x + std::max(r.w, 0), target.width());
    const int bottom = std::min(r.y + std::max(r.h, 0), target.height());
    return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

Uint8 channel(int v) {
    return static_cast<Uint8>(std::clamp(v, 0, 255));
}

// (d × s + 255) >> 8 keeps white × s = s exactly, so a column over white shows its own colour.
Uint32 multiplied(Uint32 d, int s) {
    return (d * static_cast<Uint32>(s) + 255) >> 8;
}

// What multiplying by one colour makes of every value of each channel, already shifted into
// its place in a pixel: columns cover hundreds of thousands of pixels in every frame. A
// histogram fills all its columns with one colour, so the table of the last colour is kept.
struct MultiplyTable {
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
    int r = -1, g = -1, b = -1;
    Uint32 red[256], green[256], blue[256];
};

const MultiplyTable& multiply_table(const SDL_PixelFormat* f, int r, int g, int b) {
    static MultiplyTable table;
    if (table.format == f->format && table.r == r && table.g == g && table.b == b) return table;
    for (Uint32 v = 0; v < 256; ++v) {
        table.red[v] = multiplied(v, r) << f->Rshift;
        table.green[v] = multiplied(v, g) << f->Gshift;
        table.blue[v] = multiplied(v, b) << f->Bshift;
    }
    table.format = f->format;
    table.r = r;
    table.g = g;
    table.b = b;
    return table;
}

Surface new_like(const Surface& image, int width, int height) {
    const SDL_PixelFormat* f = image.raw()->format;
    SDL_Surface* raw = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, f->format);
    if (raw == nullptr) fail(std::string("cannot create an image: ") + SDL_GetError());
    return Surface::adopt(raw);
}

}  // namespace

void fill(const Surface& target, Color color) {
    fill(target, Rect{0, 0, target.width(), target.height()}, color);
}

void fill(const Surface& target, Rect rect, Color color) {
    const Rect r = clipped(target, rect);
    if (r.w == 0 || r.h == 0) return;
    SDL_Surface* s = target.raw();
    const SDL_Rect area = to_sdl(r);
    SDL_FillRect(s, &area,
                 SDL_MapRGB(s->format, channel(color.r), channel(color.g), channel(color.b)));
}

void fill_multiply(const Surface& target, Rect rect, Color color) {
    const Rect r = clipped(target, rect);
    if (r.w == 0 || r.h == 0) return;
    SDL_Surface* s = target.raw();
    const SDL_PixelFormat* f = s->format;
    const int cr = std::clamp(color.r, 0, 255);
    const int cg = std::clamp(color.g, 0, 255);
    const int cb = std::clamp(color.b, 0, 255);
    SDL_LockSurface(s);
    if (f->BytesPerPixel == 4) {
        const MultiplyTable& table = multiply_table(f, cr, cg, cb);
        const Uint32 rmask = f->Rmask, gmask = f->Gmask, bmask = f->Bmask;
        const Uint8 rshift = f->Rshift, gshift = f->Gshift, bshift = f->Bshift;
        const Uint32 kept = ~(rmask | gmask | bmask);
        for (int y = r.y; y < r.y + r.h; ++y) {
            Uint32* px = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            Uint32* const end = px + r.x + r.w;
            for (px += r.x; px != end; ++px) {
                const Uint32 v = *px;
                *px = (v & kept) | table.red[(v & rmask) >> rshift] |
                      table.green[(v & gmask) >> gshift] | table.blue[(v & bmask) >> bshift];
            }
        }
    } else {
        const int bpp = f->BytesPerPixel;
        for (int y = r.y; y < r.y + r.h; ++y) {
            auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
            for (int x = r.x; x < r.x + r.w; ++x) {
                Uint32 v = 0;
                SDL_memcpy(&v, row + x * bpp, static_cast<size_t>(bpp));
                Uint8 red, green, blue, alpha;
                SDL_GetRGBA(v, f, &red, &green, &blue, &alpha);
                v = SDL_MapRGBA(f, static_cast<Uint8>(multiplied(red, cr)),
                                static_cast<Uint8>(multiplied(green, cg)),
                                static_cast<Uint8>(multiplied(blue, cb)), alpha);
                SDL_memcpy(row + x * bpp, &v, static_cast<size_t>(bpp));
            }
        }
    }
    SDL_UnlockSurface(s);
}

void outline(const Surface& target, Rect r, Color color, int width) {
    if (r.w <= 0 || r.h <= 0 || width <= 0) return;
    if (2 * width >= r.w || 2 * width >= r.h) {
        fill(target, r, color);
        return;
    }
    fill(target, Rect{r.x, r.y, r.w, width}, color);
    fill(target, Rect{r.x, r.y + r.h - width, r.w, width}, color);
    fill(target, Rect{r.x, r.y, width, r.h}, color);
    fill(target, Rect{r.x + r.w - width, r.y, width, r.h}, color);
}

void blit(const Surface& target, const Surface& image, Point at) {
    if (!image || image.width() == 0 || image.height() == 0) return;
    SDL_Rect where{at.x, at.y, 0, 0};
    SDL_BlitSurface(image.raw(), nullptr, target.raw(), &where);
}

Surface scaled(const Surface& image, int width, int height) {
    Surface result = new_like(image, std::max(width, 0), std::max(height, 0));
    if (width <= 0 || height <= 0 || image.width() == 0 || image.height() == 0) return result;
    // Linear stretching keeps photographs and emblems smooth when they shrink.
    if (SDL_SoftStretchLinear(image.raw(), nullptr, result.raw(), nullptr) != 0 &&
        SDL_SoftStretch(image.raw(), nullptr, result.raw(), nullptr) != 0) {
        fail(std::string("cannot scale an image: ") + SDL_GetError());
    }
    return result;
}

Surface turned_clockwise(const Surface& image) {
    const int w = image.width();
    const int h = image.height();
    Surface result = new_like(image, h, w);
    if (w == 0 || h == 0) return result;
    SDL_Surface* src = image.raw();
    SDL_Surface* dst = result.raw();
    SDL_LockSurface(src);
    SDL_LockSurface(dst);
    // The source's top-left pixel goes to the top-right corner: dst(x', y') = src(y', h-1-x').
    for (int y2 = 0; y2 < w; ++y2) {
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + y2 * dst->pitch);
        for (int x2 = 0; x2 < h; ++x2) {
            const auto* in = reinterpret_cast<const Uint32*>(
                static_cast<const Uint8*>(src->pixels) + (h - 1 - x2) * src->pitch);
            out[x2] = in[y2];
        }
    }
    SDL_UnlockSurface(dst);
    SDL_UnlockSurface(src);
    return result;
}

}  // namespace platform
