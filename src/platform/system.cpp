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
    if (window_ != nullptr) SDL_DestroyWindow(window_);
}

Window::Window(Window&& other) noexcept : window_(std::exchange(other.window_, nullptr)) {}

Window& Window::operator=(Window&& other) noexcept {
    if (this != &other) {
        if (window_ != nullptr) SDL_DestroyWindow(window_);
        window_ = std::exchange(other.window_, nullptr);
    }
    return *this;
}

Surface Window::surface() const {
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    if (s == nullptr) fail(std::string("cannot draw on the window: ") + SDL_GetError());
    return Surface::borrow(s);
}

void Window::present() const {
    draw_recorded(surface());
    SDL_UpdateWindowSurface(window_);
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
