#include "platform/system.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/draw.h"

namespace platform {

void init_graphics() {
    // The window surface goes to the display straight through X11 shared memory rather than
    // through an OpenGL texture: without GPU drivers (virtual machines, remote desktops) that
    // texture costs more than the whole frame. The environment variable still decides first.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        fail(std::string("cannot start the graphics library: ") + SDL_GetError());
    }
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        fail(std::string("cannot start the font library: ") + TTF_GetError());
    }
    const int formats = IMG_INIT_JPG | IMG_INIT_PNG;
    if ((IMG_Init(formats) & formats) != formats) {
        fail(std::string("cannot start the image library: ") + IMG_GetError());
    }
    // Typed characters, Cyrillic included, arrive as text input.
    SDL_StartTextInput();
}

int desktop_width() {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) {
        fail(std::string("cannot read the desktop size: ") + SDL_GetError());
    }
    return mode.w;
}

Window::Window(int width, int height)
    : window_(SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_SHOWN)) {
    if (window_ == nullptr) fail(std::string("cannot open the window: ") + SDL_GetError());
}

Window::~Window() {
    _close();
}

void Window::_close() {
    if (window_ == nullptr) return;
    if (*surface_ != nullptr) forget_target(Surface::borrow(*surface_));
    SDL_DestroyWindow(window_);
}

Window::Window(Window&& other) noexcept
    : window_(std::exchange(other.window_, nullptr)), surface_(std::move(other.surface_)) {
    other.surface_ = std::make_shared<SDL_Surface*>(nullptr);
}

Window& Window::operator=(Window&& other) noexcept {
    if (this != &other) {
        _close();
        window_ = std::exchange(other.window_, nullptr);
        surface_ = std::exchange(other.surface_, std::make_shared<SDL_Surface*>(nullptr));
    }
    return *this;
}

void Window::_take_surface() const {
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    if (s == nullptr) fail(std::string("cannot draw on the window: ") + SDL_GetError());
    if (*surface_ != nullptr) forget_target(Surface::borrow(*surface_));
    *surface_ = s;
}

Surface Window::surface() const {
    if (*surface_ == nullptr) _take_surface();
    return Surface::follow(surface_);
}

void Window::present() const {
    const Surface target = surface();
    draw_recorded(target);
    if (SDL_UpdateWindowSurface(window_) == 0) return;
    // SDL refuses the old surface once the size has changed.
    _take_surface();
    draw_last_frame(target);
    if (SDL_UpdateWindowSurface(window_) != 0) {
        std::fprintf(stderr, "sumdemo: cannot show the frame: %s\n", SDL_GetError());
    }
}

void end_process(int status) {
    std::fflush(stdout);
    SDL_Quit();
    std::exit(status);
}

void fail(const std::string& message) {
    std::fprintf(stderr, "sumdemo: %s\n", message.c_str());
    end_process(1);
}

}  // namespace platform
