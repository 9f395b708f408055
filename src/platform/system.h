#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/draw.h"
#include "platform/failure.h"
#include "platform/surface.h"

struct SDL_Window;
struct SDL_Rect;
union SDL_Event;

namespace platform {

// Video, events, TrueType fonts and image loading, and text input. Safe to call again.
void init_graphics();
// The last call into the graphics library, once every window is closed: what is written to
// standard output goes out, then the library ends.
void end_graphics();
// Width of the current desktop mode of the first display.
int desktop_width();
// Screen pixels per pixel of layout: the page's device pixel ratio in the browser, where the
// program draws at device pixels; 1 on the desktop.
double pixel_ratio();
// The part of the first display that windows may take: the desktop less its panels.
Rect usable_area();

// An ordinary window without caption, not resizable; it can cover the whole display.
class Window {
  public:
    Window();
    Window(int width, int height);
    ~Window();
    Window(Window&& other) noexcept;
    Window& operator=(Window&& other) noexcept;

    // The window's surface; copies follow it when the window has to take a new one.
    Surface surface() const;
    // Draws the recorded frame and shows what changed. A window whose size was changed from
    // outside (some window managers resize even a fixed-size window) gets a new surface, and the
    // frame is drawn on that one.
    void present() const;
    // The desktop's own full-screen mode, on or off: the window takes the size of the display
    // and a new surface, which present() follows; drawing stays at the top-left corner.
    void set_full_screen(bool on) const;
    bool full_screen() const;
    // What the window manager's frame adds on each side (left, top, right, bottom in x, y, w,
    // h); all 0 without a frame or where the system cannot tell. A window manager frames a new
    // window a moment after it opens: this waits up to `wait_seconds` for it.
    Rect frame(double wait_seconds = 0) const;
    // A new size, the window put in the middle of `area` with its frame.
    void resize(int width, int height, Rect area) const;
    // A new size where it stands, with a new surface at once (which copies of surface() follow)
    // and the next frame shown whole; the pointer keeps its place on the picture. In the browser
    // the canvas's pixels follow; its size on the page stays the page's.
    void set_size(int width, int height) const;

  private:
    // The tests' way to SDL's window (tests/support/platform_probe.h), to warp the pointer and
    // change the size as a window manager would.
    friend SDL_Window* raw_window(const Window& window);

    void _take_surface() const;
    bool _show(const Changes& changes) const;
#ifdef __EMSCRIPTEN__
    void _hold(std::span<const Rect> areas) const;
#endif
    void _close();
    static int _note_window_event(void* show_whole, SDL_Event* event);

    SDL_Window* window_ = nullptr;
    std::shared_ptr<SDL_Surface*> surface_ = std::make_shared<SDL_Surface*>(nullptr);
    // Set when the window system may have lost what the window showed (exposed, resized).
    std::shared_ptr<bool> show_whole_ = std::make_shared<bool>(true);
    mutable std::vector<SDL_Rect> areas_;
#ifdef __EMSCRIPTEN__
    // What changed while a hold kept the page's picture, and what the frame being shown changed.
    mutable std::vector<Rect> held_;
#endif
};

}  // namespace platform
