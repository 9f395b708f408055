#include "platform/surface.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <utility>

#include "platform/system.h"

namespace platform {

namespace {

// Every image is kept in one of two 32-bit formats so that pixel work stays simple: opaque
// pictures as XRGB (copied as they are), anything with transparency as ARGB (blended).
SDL_Surface* normalized(SDL_Surface* raw) {
    const bool transparent = raw->format->Amask != 0 || SDL_HasColorKey(raw) == SDL_TRUE;
    const Uint32 wanted = transparent ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888;
    SDL_Surface* result = raw;
    if (raw->format->format != wanted) {
        result = SDL_ConvertSurfaceFormat(raw, wanted, 0);
        if (result == nullptr) fail(std::string("cannot convert an image: ") + SDL_GetError());
        SDL_FreeSurface(raw);
    }
    SDL_SetSurfaceBlendMode(result, transparent ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    return result;
}

}  // namespace

Surface Surface::create(int width, int height) {
    SDL_Surface* raw = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (raw == nullptr) fail(std::string("cannot create a drawing surface: ") + SDL_GetError());
    SDL_FillRect(raw, nullptr, SDL_MapRGB(raw->format, 255, 255, 255));
    return adopt(raw);
}

Surface Surface::adopt(SDL_Surface* raw) {
    Surface s;
    s.surface_.reset(normalized(raw), SDL_FreeSurface);
    s.drawings_ = std::make_shared<std::uint64_t>(0);
    return s;
}

Surface Surface::borrow(SDL_Surface* raw) {
    Surface s;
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
    if (s == nullptr || p.x < 0 || p.y < 0 || p.x >= s->w || p.y >= s->h) return {0, 0, 0, 0};
    SDL_LockSurface(s);
    const auto* row = static_cast<const Uint8*>(s->pixels) + p.y * s->pitch;
    Uint32 value = 0;
    const int bpp = s->format->BytesPerPixel;
    SDL_memcpy(&value, row + p.x * bpp, static_cast<size_t>(bpp));
    SDL_UnlockSurface(s);
    Uint8 r, g, b, a;
    SDL_GetRGBA(value, s->format, &r, &g, &b, &a);
    return {r, g, b, a};
}

bool Surface::save_png(const std::string& path) const {
    if (raw() == nullptr || IMG_SavePNG(raw(), path.c_str()) != 0) {
        std::fprintf(stderr, "sumdemo: cannot write '%s': %s\n", path.c_str(), SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace platform
