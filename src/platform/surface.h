#pragma once

#include <memory>
#include <string>

#include "platform/geometry.h"

struct SDL_Surface;

namespace platform {

// A shared handle to pixels: the window surface or an image. Copies share the same pixels.
class Surface {
  public:
    Surface() = default;
    // An opaque off-screen target, white; the tests draw on one instead of the window.
    static Surface create(int width, int height);
    // Takes ownership of `raw` unless it belongs to someone else (the window's surface).
    static Surface adopt(SDL_Surface* raw);
    static Surface borrow(SDL_Surface* raw);
    // Whatever surface the slot holds at the moment: the window's, which the window replaces
    // when its size changes; every copy follows.
    static Surface follow(std::shared_ptr<SDL_Surface*> slot);

    int width() const;
    int height() const;
    explicit operator bool() const { return raw() != nullptr; }
    SDL_Surface* raw() const { return slot_ ? *slot_ : surface_.get(); }

    // The colour at a pixel, alpha included; for checks and screenshots.
    Color pixel(Point p) const;
    // Writes a PNG; false with the reason on stderr when it cannot. For looking at a frame by
    // eye: the disabled screenshot test of the histograms writes one.
    bool save_png(const std::string& path) const;

  private:
    std::shared_ptr<SDL_Surface> surface_;
    std::shared_ptr<SDL_Surface*> slot_;
};

}  // namespace platform
