#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/geometry.h"

struct SDL_Surface;

namespace platform {

// The one 32-bit format in which every image is kept, so that pixel work stays simple: opaque
// pictures as XRGB (copied as they are), anything with transparency as ARGB (blended).
std::uint32_t kept_format(const SDL_Surface* raw);

// A shared handle to pixels: the window surface or an image. Copies share the same pixels.
class Surface {
  public:
    Surface() = default;
    // An opaque off-screen target, white; the tests draw on one instead of the window.
    static Surface create(int width, int height);
    // A see-through image to draw on: where nothing is drawn, what lies beneath shows.
    static Surface create_transparent(int width, int height);
    // Takes ownership of `raw`, kept in the kept format; a conversion that fails ends the
    // program (main thread only).
    static Surface adopt(SDL_Surface* raw);
    // The same for any thread: empty, with the reason in `error`, when it cannot be kept.
    static Surface adopt(SDL_Surface* raw, std::string& error);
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

    // How many times it has been drawn on; copies share the count. Whoever keeps an image to
    // show it again (a recorded frame, the text cache) tells by it whether the pixels are still
    // those it kept. Every drawing operation calls drawn_on on its target. (Two `borrow`s or
    // `follow`s of one surface count apart; only images, made by `adopt`, are kept that way.)
    std::uint64_t drawings() const { return drawings_ ? *drawings_ : 0; }
    void drawn_on() const {
        if (drawings_) ++*drawings_;
    }

  private:
    std::shared_ptr<SDL_Surface> surface_;
    std::shared_ptr<SDL_Surface*> slot_;
    std::shared_ptr<std::uint64_t> drawings_;
};

// A new image stretched to exactly (width, height), linearly so that photographs and emblems
// stay smooth when they shrink; empty, with the reason in `error`, when it cannot be made. It
// does not end the program: pictures are decoded on other threads too.
Surface stretched(const Surface& image, int width, int height, std::string& error);

}  // namespace platform
