#pragma once

#include <string>

#include "platform/surface.h"

struct SDL_Window;

namespace platform {

// Video, events, TrueType fonts and image loading, and text input. Safe to call again.
void init_graphics();
// Width of the current desktop mode of the first display.
int desktop_width();

// An ordinary window without caption, not resizable.
class Window {
  public:
    Window() = default;
    Window(int width, int height);
    ~Window();
    Window(Window&& other) noexcept;
    Window& operator=(Window&& other) noexcept;

    Surface surface() const;
    void present() const;
    SDL_Window* raw() const { return window_; }

  private:
    SDL_Window* window_ = nullptr;
};

// Ends the process at once with `status`.
[[noreturn]] void end_process(int status);
// One line "sumdemo: <message>" on stderr, then status 1.
[[noreturn]] void fail(const std::string& message);

}  // namespace platform
