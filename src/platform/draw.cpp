#include "platform/draw.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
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

// The factor for each byte of a 32-bit pixel whose channels are whole bytes; 255 for the
// byte that is not a colour, since (v × 255 + 255) >> 8 gives v back.
bool byte_factors(const SDL_PixelFormat* f, int r, int g, int b, Uint8 factors[4]) {
    for (Uint32 byte = 0; byte < 4; ++byte) {
        const Uint32 mask = 0xFFu << (8 * byte);
        const bool little = SDL_BYTEORDER == SDL_LIL_ENDIAN;
        const Uint32 at = little ? byte : 3 - byte;  // which byte in memory
        int factor = 255;
        if (f->Rmask == mask) factor = r;
        if (f->Gmask == mask) factor = g;
        if (f->Bmask == mask) factor = b;
        factors[at] = static_cast<Uint8>(factor);
    }
    auto whole_byte = [](Uint32 m) {
        return m == 0xFFu || m == 0xFF00u || m == 0xFF0000u || m == 0xFF000000u;
    };
    return whole_byte(f->Rmask) && whole_byte(f->Gmask) && whole_byte(f->Bmask);
}

// Every byte of the run multiplied by its factor, (v × s + 255) >> 8, sixteen bytes at a time:
// columns cover hundreds of thousands of pixels in every frame.
void multiply_bytes(Uint8* bytes, int count, const Uint8 factors[4]) {
    using Bytes = Uint8 __attribute__((vector_size(16)));
    using Wide = Uint16 __attribute__((vector_size(32)));
    Wide wide_factors;
    for (int i = 0; i < 16; ++i) wide_factors[i] = factors[i % 4];
    int i = 0;
    for (; i + 16 <= count; i += 16) {
        Bytes chunk;
        std::memcpy(&chunk, bytes + i, 16);  // inlined to one load; SDL_memcpy is a call
        const Wide products = (__builtin_convertvector(chunk, Wide) * wide_factors + 255) >> 8;
        chunk = __builtin_convertvector(products, Bytes);
        std::memcpy(bytes + i, &chunk, 16);
    }
    for (; i < count; ++i) {
        bytes[i] = static_cast<Uint8>(multiplied(bytes[i], factors[i % 4]));
    }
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
    Uint8 factors[4];
    if (f->BytesPerPixel == 4 && byte_factors(f, cr, cg, cb, factors)) {
        for (int y = r.y; y < r.y + r.h; ++y) {
            Uint8* row = static_cast<Uint8*>(s->pixels) + y * s->pitch + r.x * 4;
            multiply_bytes(row, r.w * 4, factors);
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
