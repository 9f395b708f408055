#include "platform/draw.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/image_file.h"
#include "platform/system.h"

namespace platform {

namespace {

SDL_Rect to_sdl(Rect r) {
    return {r.x, r.y, r.w, r.h};
}

Rect intersection(Rect a, Rect b) {
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const int right = std::min(a.x + std::max(a.w, 0), b.x + std::max(b.w, 0));
    const int bottom = std::min(a.y + std::max(a.h, 0), b.y + std::max(b.h, 0));
    return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

Rect bounding(Rect a, Rect b) {
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    return {left, top, std::max(a.x + a.w, b.x + b.w) - left, std::max(a.y + a.h, b.y + b.h) - top};
}

bool empty(Rect r) {
    return r.w <= 0 || r.h <= 0;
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

void fill_now(const Surface& target, Rect rect, Color color) {
    const Rect r = clipped(target, rect);
    if (r.w == 0 || r.h == 0) return;
    target.drawn_on();
    SDL_Surface* s = target.raw();
    const SDL_Rect area = to_sdl(r);
    SDL_FillRect(s, &area,
                 SDL_MapRGB(s->format, channel(color.r), channel(color.g), channel(color.b)));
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

// A frame recorded on the window: what the screens drew, in order.
struct Command {
    enum class Op { fill, multiply, blit } op;
    Rect rect;
    Color color;
    Surface image;  // held, so that no other image can take its place in memory
    Point at;
    Rect box;  // where it can change pixels, on a target large enough
    // How often the image had been drawn on when it was copied: an image drawn on since shows
    // other pixels at the same address.
    std::uint64_t drawings = 0;

    static Command fill(Rect rect, Color color) { return {Op::fill, rect, color, {}, {}, rect}; }
    static Command multiply(Rect rect, Color color) {
        return {Op::multiply, rect, color, {}, {}, rect};
    }
    static Command blit(const Surface& image, Point at) {
        const Rect box{at.x, at.y, image.width(), image.height()};
        return {Op::blit, {}, {}, image, at, box, image.drawings()};
    }

    friend bool operator==(const Command& a, const Command& b) {
        return a.op == b.op && a.rect == b.rect && a.color == b.color &&
               a.image.raw() == b.image.raw() && a.drawings == b.drawings && a.at == b.at;
    }
};

struct Recorder {
    // Off, every frame is drawn whole; it is still recorded, to be drawn again on a new surface
    // of the window.
    bool reuse = true;
    SDL_Surface* target = nullptr;  // while a frame is recorded
    std::vector<Command> frame;
    // What the target shows: the last frame drawn on it, as long as nothing else was drawn
    // there since and that frame began by covering the whole target.
    std::vector<Command> shown;
    SDL_Surface* shown_on = nullptr;
    std::vector<Rect> dirty;

    bool recording(const Surface& on) const { return target != nullptr && on.raw() == target; }
    // Drawing outside a recorded frame makes the shown frame unknown. An image that the frame
    // being recorded copies is about to change: the frame keeps a copy of it as it is, since
    // drawn at once the frame would have copied these pixels.
    void drawn_directly(const Surface& on) {
        if (on.raw() == shown_on) shown_on = nullptr;
        Surface kept;
        for (Command& c : frame) {
            if (c.op != Command::Op::blit || c.image.raw() != on.raw()) continue;
            if (!kept) kept = copy_of(on);
            c.image = kept;
            c.drawings = kept.drawings();
        }
    }
};

Recorder& recorder() {
    static auto* r = new Recorder;  // never destroyed: frames may be drawn during exit
    return *r;
}

// What a fill paints over entirely leaves no trace: narrow columns are outlined by a fill of
// their whole rectangle.
bool hidden_by(const Command& c, const Command& fill) {
    return fill.box.x <= c.box.x && fill.box.y <= c.box.y &&
           fill.box.x + fill.box.w >= c.box.x + c.box.w &&
           fill.box.y + fill.box.h >= c.box.y + c.box.h;
}

void execute(const Surface& target, const Command& c) {
    switch (c.op) {
        case Command::Op::fill:
            fill_now(target, c.rect, c.color);
            break;
        case Command::Op::multiply:
            multiply_now(target, c.rect, c.color);
            break;
        case Command::Op::blit:
            blit_now(target, c.image, c.at);
            break;
    }
}

long long area(Rect r) {
    return static_cast<long long>(r.w) * r.h;
}

// Adds `r` to a set of rectangles, merging it with one where a single rectangle round both
// costs little more than the two: each rectangle is another walk over the frame and another
// piece to show, but rectangles far apart (a histogram above, the sum below) are drawn apart.
void add_dirty(std::vector<Rect>& rects, Rect r) {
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

// Draws the frame within `area` only, exactly as a whole drawing would there.
void draw_within(const Surface& target, const std::vector<Command>& frame, Rect area) {
    const SDL_Rect clip{area.x, area.y, area.w, area.h};
    SDL_SetClipRect(target.raw(), &clip);
    for (const Command& c : frame) {
        if (!empty(intersection(c.box, area))) execute(target, c);
    }
    SDL_SetClipRect(target.raw(), nullptr);
}

bool covers(const Surface& target, const Command& c) {
    return c.op == Command::Op::fill && c.rect.x <= 0 && c.rect.y <= 0 &&
           c.rect.x + c.rect.w >= target.width() && c.rect.y + c.rect.h >= target.height();
}

// Adds `c` to the frame being recorded on `target`; false when none is, and `c` is to be drawn
// at once.
bool recorded(const Surface& target, const Command& c) {
    Recorder& r = recorder();
    if (!r.recording(target)) {
        r.drawn_directly(target);
        return false;
    }
    if (c.op == Command::Op::fill) {
        // A frame drawn again before it was shown (an alignment redraws at once) hides the
        // first drawing entirely.
        if (covers(target, c)) r.frame.clear();
        while (!r.frame.empty() && hidden_by(r.frame.back(), c)) r.frame.pop_back();
    }
    r.frame.push_back(c);
    return true;
}

}  // namespace

void fill(const Surface& target, Color color) {
    // Wider than any window, so that a recorded frame still covers a window grown since.
    fill(target, Rect{0, 0, 1 << 20, 1 << 20}, color);
}

void fill(const Surface& target, Rect rect, Color color) {
    if (!recorded(target, Command::fill(rect, color))) fill_now(target, rect, color);
}

void fill_multiply(const Surface& target, Rect rect, Color color) {
    if (!recorded(target, Command::multiply(rect, color))) multiply_now(target, rect, color);
}

void blit(const Surface& target, const Surface& image, Point at) {
    // A picture whose decoding was put off is completed where it is first drawn.
    if (!image) finish_loading_images();
    if (!recorded(target, Command::blit(image, at))) blit_now(target, image, at);
}

FrameRecording::FrameRecording(const Surface& target) : target_(target) {
    Recorder& r = recorder();
    r.target = target.raw();
}

FrameRecording::~FrameRecording() {
    // Whatever was drawn and not presented still reaches the target.
    draw_recorded(target_);
    recorder().target = nullptr;
}

Changes draw_recorded(const Surface& target) {
    Recorder& r = recorder();
    if (!r.recording(target)) return {};
    if (r.frame.empty()) return {false, {}};  // nothing drawn since the last call
    const Rect whole{0, 0, target.width(), target.height()};
    Changes changes;
    if (!r.reuse || r.shown_on != target.raw()) {
        draw_within(target, r.frame, whole);
    } else {
        // The shown frame began by covering the whole target, so each pixel is the work of the
        // commands that reach it. Where the two frames have the same command at every place
        // that reaches a pixel, the pixel is already right; elsewhere the new frame is drawn,
        // from its first command, within the areas that changed.
        std::vector<Rect>& dirty = r.dirty;
        dirty.clear();
        const std::size_t n = std::max(r.frame.size(), r.shown.size());
        for (std::size_t i = 0; i < n; ++i) {
            const bool in_frame = i < r.frame.size();
            const bool in_shown = i < r.shown.size();
            if (in_frame && in_shown && r.frame[i] == r.shown[i]) continue;
            if (in_frame) add_dirty(dirty, intersection(r.frame[i].box, whole));
            if (in_shown) add_dirty(dirty, intersection(r.shown[i].box, whole));
        }
        for (const Rect& area : dirty) draw_within(target, r.frame, area);
        changes = {false, dirty};
    }
    std::swap(r.frame, r.shown);
    r.shown_on = covers(target, r.shown.front()) ? target.raw() : nullptr;
    r.frame.clear();
    return changes;
}

void draw_last_frame(const Surface& target) {
    Recorder& r = recorder();
    if (r.shown.empty()) return;
    draw_within(target, r.shown, {0, 0, target.width(), target.height()});
    r.shown_on = covers(target, r.shown.front()) ? target.raw() : nullptr;
}

void forget_target(const Surface& target) {
    Recorder& r = recorder();
    if (r.shown_on == target.raw()) r.shown_on = nullptr;
}

void use_frame_reuse(bool enabled) {
    Recorder& r = recorder();
    r.reuse = enabled;
    r.shown.clear();
    r.shown_on = nullptr;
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
