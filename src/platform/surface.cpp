/*
 * Wraps SDL surfaces in shared Surface handles and keeps every owned image in one of two 32-bit
 * formats: ARGB8888 with blending when the source has an alpha mask or a colour key, RGB888
 * without blending otherwise. create, create_transparent and stretched all pass their pixels
 * through adopt, which normalizes them and starts a fresh drawings counter. borrow and follow skip
 * both conversion and ownership. Failures either end the program or come back as an empty Surface
 * with the reason in a string, for callers off the main thread.
 */
#include "platform/surface.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "platform/system.h"

namespace platform {

namespace {

// `raw` in the kept format, or null with the reason in `error` (`raw` is freed either way).
SDL_Surface* normalized(SDL_Surface* raw, std::string& error) {
    // The format is chosen from the source before any conversion, so a colour-keyed image is kept
    // as ARGB8888.
    const Uint32 wanted = kept_format(raw);
    const bool transparent = wanted == SDL_PIXELFORMAT_ARGB8888;
    SDL_Surface* result = raw;
    if (raw->format->format != wanted) {
        result = SDL_ConvertSurfaceFormat(raw, wanted, 0);
        // `raw` is freed whether the conversion succeeded or not, so the caller must never free it
        // after this call.
        SDL_FreeSurface(raw);
        if (result == nullptr) {
            error = std::string("cannot convert an image: ") + SDL_GetError();
            return nullptr;
        }
    }
    // Set even when no conversion happened, because a source already in the kept format may carry
    // another blend mode.
    SDL_SetSurfaceBlendMode(result, transparent ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    return result;
}

}  // namespace

std::uint32_t kept_format(const SDL_Surface* raw) {
    const bool transparent =
        raw->format->Amask != 0 || SDL_HasColorKey(const_cast<SDL_Surface*>(raw)) == SDL_TRUE;
    return transparent ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888;
}

Surface stretched(const Surface& image, int width, int height, std::string& error) {
    // Negative sizes are clamped to zero. For an image made by adopt, the source format is already
    // a kept one, so the adopt below converts nothing.
    SDL_Surface* result = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 0), std::max(height, 0),
                                                         32, image.raw()->format->format);
    if (result == nullptr) {
        error = SDL_GetError();
        return {};
    }
    // With a zero-sized target or source, stretching is skipped and the image stays blank. The
    // linear stretch is tried first; an error is reported only when the plain stretch fails too.
    if (width > 0 && height > 0 && image.width() > 0 && image.height() > 0 &&
        SDL_SoftStretchLinear(image.raw(), nullptr, result, nullptr) != 0 &&
        SDL_SoftStretch(image.raw(), nullptr, result, nullptr) != 0) {
        error = SDL_GetError();
        SDL_FreeSurface(result);
        return {};
    }
    return Surface::adopt(result, error);
}

Surface Surface::create_transparent(int width, int height) {
    SDL_Surface* raw = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 0), std::max(height, 0),
                                                      32, SDL_PIXELFORMAT_ARGB8888);
    if (raw == nullptr) fail(std::string("cannot create a drawing surface: ") + SDL_GetError());
    // Fully transparent black, so undrawn pixels show what lies beneath when blended.
    SDL_FillRect(raw, nullptr, SDL_MapRGBA(raw->format, 0, 0, 0, 0));
    SDL_SetSurfaceBlendMode(raw, SDL_BLENDMODE_BLEND);
    return adopt(raw);
}

Surface Surface::create(int width, int height) {
    // Unlike create_transparent, a negative size is not clamped: SDL fails and the program ends.
    SDL_Surface* raw = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (raw == nullptr) fail(std::string("cannot create a drawing surface: ") + SDL_GetError());
    SDL_FillRect(raw, nullptr, SDL_MapRGB(raw->format, 255, 255, 255));
    return adopt(raw);
}

Surface Surface::adopt(SDL_Surface* raw) {
    std::string error;
    Surface s = adopt(raw, error);
    if (!s) fail(error);
    return s;
}

Surface Surface::adopt(SDL_Surface* raw, std::string& error) {
    SDL_Surface* kept = normalized(raw, error);
    if (kept == nullptr) return {};
    Surface s;
    s.surface_.reset(kept, SDL_FreeSurface);
    s.drawings_ = std::make_shared<std::uint64_t>(0);
    return s;
}

Surface Surface::borrow(SDL_Surface* raw) {
    Surface s;
    // The deleter does nothing: the caller keeps ownership of `raw`.
    s.surface_.reset(raw, [](SDL_Surface*) {});
    s.drawings_ = std::make_shared<std::uint64_t>(0);
    return s;
}

Surface Surface::follow(std::shared_ptr<SDL_Surface*> slot) {
    Surface s;
    s.slot_ = std::move(slot);
    s.drawings_ = std::make_shared<std::uint64_t>(0);
    return s;
}

int Surface::width() const {
    return raw() != nullptr ? raw()->w : 0;
}
int Surface::height() const {
    return raw() != nullptr ? raw()->h : 0;
}

Color Surface::pixel(Point p) const {
    SDL_Surface* s = raw();
    // Returns an all-zero colour instead of reading outside the pixels.
    if (s == nullptr || p.x < 0 || p.y < 0 || p.x >= s->w || p.y >= s->h) return {0, 0, 0, 0};
    SDL_LockSurface(s);
    // Rows are stepped by pitch, not width times bytes per pixel, because rows may be padded.
    const auto* row = static_cast<const Uint8*>(s->pixels) + p.y * s->pitch;
    Uint32 value = 0;
    const int bpp = s->format->BytesPerPixel;
    // For the 4-byte kept formats this copies one whole pixel value in native order, as
    // SDL_GetRGBA reads it.
    SDL_memcpy(&value, row + p.x * bpp, static_cast<size_t>(bpp));
    SDL_UnlockSurface(s);
    Uint8 r, g, b, a;
    SDL_GetRGBA(value, s->format, &r, &g, &b, &a);
    return {r, g, b, a};
}

}  // namespace platform
