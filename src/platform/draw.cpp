#include "platform/draw.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/draw_now.h"
#include "platform/failure.h"
#include "platform/frame_recorder.h"
#include "platform/image_file.h"
#include "platform/text.h"

namespace platform {

namespace {

SDL_Rect to_sdl(Rect r) {
    return {r.x, r.y, r.w, r.h};
}

// The part of `r` that may be drawn on: the target, within its clipping rectangle (the whole
// target except while part of a frame is redrawn).
Rect clipped(const Surface& target, Rect r) {
    const SDL_Rect& clip = target.raw()->clip_rect;
    return intersection(r, {clip.x, clip.y, clip.w, clip.h});
}

Uint8 channel(int v) {
    return static_cast<Uint8>(std::clamp(v, 0, 255));
}

// (d × s + 255) >> 8 keeps white × s = s exactly, so a column over white shows its own colour.
Uint32 multiplied(Uint32 d, int s) {
    return (d * static_cast<Uint32>(s) + 255) >> 8;
}

// Multiplying the bytes of 32-bit pixels, whose channels are whole bytes, by one colour:
// (v × s + 255) >> 8 for each byte, with s = 255 for the byte that is no colour, since that
// gives v back. Columns cover hundreds of thousands of pixels in every frame.
class ByteMultiplier {
  public:
    // False when the channels of the format are not whole bytes.
    bool prepare(const SDL_PixelFormat* f, int r, int g, int b) {
        auto whole_byte = [](Uint32 m) {
            return m == 0xFFu || m == 0xFF00u || m == 0xFF0000u || m == 0xFF000000u;
        };
        if (!whole_byte(f->Rmask) || !whole_byte(f->Gmask) || !whole_byte(f->Bmask)) return false;
        if (f->format == format_ && r == r_ && g == g_ && b == b_) return true;
        Uint8 factors[4];
        for (Uint32 byte = 0; byte < 4; ++byte) {
            const Uint32 mask = 0xFFu << (8 * byte);
            const Uint32 at = SDL_BYTEORDER == SDL_LIL_ENDIAN ? byte : 3 - byte;  // in memory
            int factor = 255;
            if (f->Rmask == mask) factor = r;
            if (f->Gmask == mask) factor = g;
            if (f->Bmask == mask) factor = b;
            factors[at] = static_cast<Uint8>(factor);
        }
        for (int i = 0; i < 16; ++i) wide_[i] = factors[i % 4];
        for (int at = 0; at < 4; ++at) {
            for (Uint32 v = 0; v < 256; ++v) {
                table_[at][v] = static_cast<Uint8>(multiplied(v, factors[at]));
            }
        }
        format_ = f->format;
        r_ = r;
        g_ = g;
        b_ = b;
        return true;
    }

    // A run of whole pixels: sixteen bytes at a time, the rest through the table.
    void run(Uint8* bytes, int count) const {
        int i = 0;
        for (; i + 16 <= count; i += 16) {
            Bytes chunk;
            std::memcpy(&chunk, bytes + i, 16);  // inlined to one load; SDL_memcpy is a call
            const Wide products = (__builtin_convertvector(chunk, Wide) * wide_ + 255) >> 8;
            chunk = __builtin_convertvector(products, Bytes);
            std::memcpy(bytes + i, &chunk, 16);
        }
        for (; i < count; ++i) bytes[i] = table_[i % 4][bytes[i]];
    }

  private:
    using Bytes = Uint8 __attribute__((vector_size(16)));
    using Wide = Uint16 __attribute__((vector_size(32)));

    // The colour prepared last: a histogram fills all its columns with one colour.
    Uint32 format_ = SDL_PIXELFORMAT_UNKNOWN;
    int r_ = -1, g_ = -1, b_ = -1;
    Wide wide_{};
    Uint8 table_[4][256]{};
};

Surface new_like(const Surface& image, int width, int height) {
    const SDL_PixelFormat* f = image.raw()->format;
    SDL_Surface* raw = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, f->format);
    if (raw == nullptr) fail(std::string("cannot create an image: ") + SDL_GetError());
    return Surface::adopt(raw);
}

}  // namespace

namespace {

long long area(Rect r) {
    return static_cast<long long>(r.w) * r.h;
}

}  // namespace

// Adds `r` to a set of rectangles, merging it with one where a single rectangle round both
// costs little more than the two: each rectangle is another walk over the frame and another
// piece to show, but rectangles far apart (a histogram above, the sum below) are drawn apart.
void add_area(std::vector<Rect>& rects, Rect r) {
    if (empty(r)) return;
    constexpr long long walk = 64 * 64;  // what one more rectangle costs, in pixels drawn
    for (std::size_t i = 0; i < rects.size();) {
        const Rect both = bounding(r, rects[i]);
        if (area(both) > area(r) + area(rects[i]) + walk) {
            ++i;
            continue;
        }
        r = both;
        rects[i] = rects.back();
        rects.pop_back();
        i = 0;  // the larger rectangle may now merge with one passed over
    }
    rects.push_back(r);
}

void fill_now(const Surface& target, Rect rect, Color color) {
    const Rect r = clipped(target, rect);
    if (r.w == 0 || r.h == 0) return;
    target.drawn_on();
    SDL_Surface* s = target.raw();
    const Uint32 pixel =
        SDL_MapRGB(s->format, channel(color.r), channel(color.g), channel(color.b));
#ifdef __EMSCRIPTEN__
    // SDL's fill in the browser stores one pixel at a time; this loop is compiled to vector stores.
    if (s->format->BytesPerPixel == 4) {
        for (int y = r.y; y < r.y + r.h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            std::fill_n(row + r.x, r.w, pixel);
        }
        return;
    }
#endif
    const SDL_Rect area = to_sdl(r);
    SDL_FillRect(s, &area, pixel);
}

void multiply_now(const Surface& target, Rect rect, Color color) {
    const Rect r = clipped(target, rect);
    if (r.w == 0 || r.h == 0) return;
    target.drawn_on();
    SDL_Surface* s = target.raw();
    const SDL_PixelFormat* f = s->format;
    const int cr = std::clamp(color.r, 0, 255);
    const int cg = std::clamp(color.g, 0, 255);
    const int cb = std::clamp(color.b, 0, 255);
    SDL_LockSurface(s);
    static ByteMultiplier bytes;
    if (f->BytesPerPixel == 4 && bytes.prepare(f, cr, cg, cb)) {
        for (int y = r.y; y < r.y + r.h; ++y) {
            bytes.run(static_cast<Uint8*>(s->pixels) + y * s->pitch + r.x * 4, r.w * 4);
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

void stripes_now(const Surface& target, Rect rect, Color color, int period, int width) {
    const Rect r = clipped(target, rect);
    if (r.w == 0 || r.h == 0 || period <= 0 || width <= 0) return;
    target.drawn_on();
    SDL_Surface* s = target.raw();
    const Uint32 pixel =
        SDL_MapRGB(s->format, channel(color.r), channel(color.g), channel(color.b));
    const int bottom = rect.y + rect.h - 1;
    const bool words = s->format->BytesPerPixel == 4;
    if (words) SDL_LockSurface(s);
    // A pixel is on a stripe where (its distance right of the corner + its height above it)
    // modulo the period is under the width; on a row each stripe is one run of pixels.
    for (int y = r.y; y < r.y + r.h; ++y) {
        const int phase = ((r.x - rect.x) + (bottom - y)) % period;
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        // The first stripe's start at or before r.x.
        for (int start = r.x - phase; start < r.x + r.w; start += period) {
            const int from = std::max(start, r.x);
            const int to = std::min(start + width, r.x + r.w);
            if (from >= to) continue;
            if (words) {
                std::fill(row + from, row + to, pixel);
            } else {
                SDL_Rect run{from, y, to - from, 1};
                SDL_FillRect(s, &run, pixel);
            }
        }
    }
    if (words) SDL_UnlockSurface(s);
}

void blit_now(const Surface& target, const Surface& image, Point at) {
    if (!image || image.width() == 0 || image.height() == 0) return;
    target.drawn_on();
    SDL_Rect where{at.x, at.y, 0, 0};
    SDL_BlitSurface(image.raw(), nullptr, target.raw(), &where);
}

Surface copy_of(const Surface& image) {
    SDL_Surface* raw = SDL_DuplicateSurface(image.raw());
    if (raw == nullptr) fail(std::string("cannot copy an image: ") + SDL_GetError());
    return Surface::adopt(raw);
}

void fill(const Surface& target, Color color) {
    // Wider than any window, so that a recorded frame still covers a window grown since.
    fill(target, Rect{0, 0, 1 << 20, 1 << 20}, color);
}

void fill(const Surface& target, Rect rect, Color color) {
    if (!recorded_fill(target, rect, color)) fill_now(target, rect, color);
}

void fill_see_through(const Surface& image, Rect rect, Color color) {
    const Rect r = clipped(image, rect);
    if (r.w == 0 || r.h == 0) return;
    image.drawn_on();
    SDL_Surface* s = image.raw();
    const SDL_Rect area = to_sdl(r);
    SDL_FillRect(s, &area,
                 SDL_MapRGBA(s->format, channel(color.r), channel(color.g), channel(color.b),
                             channel(color.a)));
}

void fill_multiply(const Surface& target, Rect rect, Color color) {
    if (!recorded_multiply(target, rect, color)) multiply_now(target, rect, color);
}

void stripes(const Surface& target, Rect rect, Color color, int period, int width) {
    if (!recorded_stripes(target, rect, color, period, width)) {
        stripes_now(target, rect, color, period, width);
    }
}

void blit(const Surface& target, const Surface& image, Point at) {
    // A picture whose decoding was put off is completed where it is first drawn.
    if (!image) finish_loading_images();
    if (!recorded_blit(target, image, at)) blit_now(target, image, at);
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
    if (const std::optional<TextInk> text = text_ink(image)) {
        mark_text(result, text->ink, text->boxed ? &text->box : nullptr);
    }
    return result;
}

RowSpan ink_rows(const Surface& image) {
    const int w = image.width();
    const int h = image.height();
    if (w == 0 || h == 0) return {};
    SDL_Surface* src = image.raw();
    SDL_LockSurface(src);
    const auto row_has_ink = [&](int y) {
        const auto* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) +
                                                         y * src->pitch);
        for (int x = 0; x < w; ++x) {
            Uint8 r = 0, g = 0, b = 0, a = 0;
            SDL_GetRGBA(in[x], src->format, &r, &g, &b, &a);
            if (a != 0) return true;
        }
        return false;
    };
    int top = 0;
    while (top < h && !row_has_ink(top)) ++top;
    int bottom = h;
    while (bottom > top && !row_has_ink(bottom - 1)) --bottom;
    SDL_UnlockSurface(src);
    return {top, bottom};
}

Surface rows_of(const Surface& image, RowSpan span) {
    const int top = std::clamp(span.first, 0, image.height());
    const int bottom = std::clamp(span.last, top, image.height());
    if (bottom == top) return image;
    const int w = image.width();
    Surface result = new_like(image, w, bottom - top);
    SDL_Surface* src = image.raw();
    SDL_Surface* dst = result.raw();
    SDL_LockSurface(src);
    SDL_LockSurface(dst);
    for (int y = top; y < bottom; ++y) {
        std::memcpy(static_cast<Uint8*>(dst->pixels) + (y - top) * dst->pitch,
                    static_cast<const Uint8*>(src->pixels) + y * src->pitch,
                    static_cast<std::size_t>(w) * 4);
    }
    SDL_UnlockSurface(dst);
    SDL_UnlockSurface(src);
    return result;
}

}  // namespace platform
