#include "platform/system.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/draw.h"
#include "platform/events.h"
#include "platform/image_file.h"

#ifdef __EMSCRIPTEN__
#include "platform/browser.h"
#include "platform/clock.h"
#include "platform/draw_now.h"
#include "platform/page_canvas.h"
#include "platform/process_state.h"
#else
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <langinfo.h>

#include <cstring>
#endif

namespace platform {

void init_graphics() {
#ifndef __EMSCRIPTEN__
    // The window's name is Cyrillic, and SDL names a window only in the characters of the C
    // library's locale, which stays "C" until the program takes it from the environment. Only the
    // characters: LC_NUMERIC must stay "C", or printf would write 0,1 in a Russian locale.
    std::setlocale(LC_CTYPE, "");
#endif
    // The window surface goes to the display straight through X11 shared memory rather than
    // through an OpenGL texture: without GPU drivers (virtual machines, remote desktops) that
    // texture costs more than the whole frame. The environment variable still decides first.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
#ifdef __EMSCRIPTEN__
    // Keys reach the program only while the canvas has the keyboard: elsewhere on the page Tab,
    // the arrows and the letters are the page's, so that its own controls can be reached.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
#endif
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
#ifdef __EMSCRIPTEN__
    // The page drawn as plainly as it can be, to compare with the fast way.
    if (!page_fast_path()) {
        use_frame_reuse(false);
        use_text_cache(false);
        use_canvas_areas(false);
    }
#endif
}

void end_graphics() {
    std::fflush(stdout);
    SDL_Quit();
}

int desktop_width() {
#ifdef __EMSCRIPTEN__
    // SDL would give the screen's width; the program lives in the page.
    return page_width();
#else
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) {
        fail(std::string("cannot read the desktop size: ") + SDL_GetError());
    }
    return mode.w;
#endif
}

namespace {
// A desktop has one pixel a pixel, but for a test that plays a browser page of another density.
double pretended_ratio = 1.0;
}  // namespace

void pretend_pixel_ratio(double ratio) {
    pretended_ratio = ratio;
}

double pixel_ratio() {
#ifdef __EMSCRIPTEN__
    return page_pixel_ratio();
#else
    return pretended_ratio;
#endif
}

Rect usable_area() {
#ifdef __EMSCRIPTEN__
    // The page fits the picture into its window itself (index.html): only that width binds.
    return {0, 0, page_width(), 1 << 20};
#else
    SDL_Rect area{};
    if (SDL_GetDisplayUsableBounds(0, &area) != 0) {
        fail(std::string("cannot read the desktop's usable area: ") + SDL_GetError());
    }
    return {area.x, area.y, area.w, area.h};
#endif
}

Window::Window() = default;

namespace {
#ifdef __EMSCRIPTEN__
// A window's title is the page's: the page keeps its own.
constexpr const char* window_title = nullptr;
#else
// Not as designed: the design sets no caption, but a window without a name is "Unnamed Window"
// to task switchers and screen readers.
constexpr const char* window_title = "Сумма случайных величин — Sum of random variables";
// What of it a name in Latin-1 can hold.
constexpr const char* ascii_title = "Sum of random variables";

// The window's _NET_WM_NAME, what task switchers and title bars read: its UTF-8 bytes, or
// nothing when it is not UTF-8 text.
std::string utf8_name(Display* display, ::Window window, Atom name, Atom utf8) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0, left = 0;
    unsigned char* data = nullptr;
    std::string text;
    if (XGetWindowProperty(display, window, name, 0, 1024, False, utf8, &type, &format, &items,
                           &left, &data) == Success &&
        type == utf8 && format == 8 && data != nullptr) {
        text.assign(reinterpret_cast<const char*>(data), items);
    }
    if (data != nullptr) XFree(data);
    return text;
}

// SDL passes the name to Xlib as text of the C library's locale: only a UTF-8 locale carries it.
// In any other ("C" where LANG is unset) the window would have no _NET_WM_NAME and a WM_NAME of
// UTF-8 bytes read as Latin-1, "Ð¡Ñ…" in the title bar. There the name is set as window managers
// read it, in UTF-8, and WM_NAME, which older ones read as Latin-1, gets the half it can hold.
void name_window(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
    Display* display = info.info.x11.display;
    const ::Window xwindow = info.info.x11.window;
    const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0 &&
        utf8_name(display, xwindow, name, utf8) == window_title) {
        return;
    }
    XChangeProperty(display, xwindow, name, utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(window_title),
                    static_cast<int>(std::strlen(window_title)));
    XStoreName(display, xwindow, ascii_title);
    XFlush(display);
}
#endif
}  // namespace

Window::Window(int width, int height)
    : window_(SDL_CreateWindow(window_title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, SDL_WINDOW_SHOWN)) {
    if (window_ == nullptr) fail(std::string("cannot open the window: ") + SDL_GetError());
#ifndef __EMSCRIPTEN__
    name_window(window_);
#endif
    SDL_AddEventWatch(&Window::_note_window_event, show_whole_.get());
}

// Called as SDL queues each event, whoever fetches it later.
int Window::_note_window_event(void* show_whole, SDL_Event* event) {
    if (event->type == SDL_WINDOWEVENT) *static_cast<bool*>(show_whole) = true;
    return 1;
}

Window::~Window() {
    _close();
}

void Window::_close() {
    if (window_ == nullptr) return;
    if (*surface_ != nullptr) forget_target(Surface::borrow(*surface_));
    SDL_DelEventWatch(&Window::_note_window_event, show_whole_.get());
    SDL_DestroyWindow(window_);
}

Window::Window(Window&& other) noexcept
    : window_(std::exchange(other.window_, nullptr)),
      surface_(std::exchange(other.surface_, std::make_shared<SDL_Surface*>(nullptr))),
      show_whole_(std::exchange(other.show_whole_, std::make_shared<bool>(true))) {}

Window& Window::operator=(Window&& other) noexcept {
    if (this != &other) {
        _close();
        window_ = std::exchange(other.window_, nullptr);
        surface_ = std::exchange(other.surface_, std::make_shared<SDL_Surface*>(nullptr));
        show_whole_ = std::exchange(other.show_whole_, std::make_shared<bool>(true));
    }
    return *this;
}

void Window::_take_surface() const {
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    if (s == nullptr) fail(std::string("cannot draw on the window: ") + SDL_GetError());
    if (*surface_ != nullptr) forget_target(Surface::borrow(*surface_));
    *surface_ = s;
}

// Declared for the tests only (tests/support/platform_probe.h).
SDL_Window* raw_window(const Window& window) {
    return window.window_;
}

Surface Window::surface() const {
    if (*surface_ == nullptr) _take_surface();
    return Surface::follow(surface_);
}

void Window::present() const {
    const Surface target = surface();
    if (_show(draw_recorded(target))) return;
    // SDL refuses the old surface once the size has changed.
    _take_surface();
    draw_last_frame(target);
    if (SDL_UpdateWindowSurface(window_) != 0) {
        std::fprintf(stderr, "sumdemo: cannot show the frame: %s\n", SDL_GetError());
    }
}

#ifdef __EMSCRIPTEN__
// Keeps areas for a later frame, merged where they overlap: a slide's frames change the same
// narrow areas again and again.
void Window::_hold(std::span<const Rect> areas) const {
    for (const Rect& r : areas) add_area(held_, r);
}
#endif

// Sends only the changed areas to the display: the whole window costs more than most frames.
bool Window::_show(const Changes& changes) const {
#ifdef __EMSCRIPTEN__
    // While a hold lasts the page keeps the picture from before it, as the window of a sleeping
    // desktop program does; what changed meanwhile goes to the page with the frame after the hold.
    if (wall_time() < hold_end()) {
        if (changes.anywhere || !canvas_areas()) {
            *show_whole_ = true;
        } else {
            _hold(changes.areas);
        }
        return true;
    }
    // SDL's own copy when the window's size changed from outside: it refuses the old surface.
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    SDL_Surface* const s = *surface_;
    const bool on_canvas = width == s->w && height == s->h;
#endif
    if (changes.anywhere || *show_whole_) {
#ifdef __EMSCRIPTEN__
        held_.clear();
        const CanvasPut put =
            on_canvas ? put_on_canvas(s, {{0, 0, s->w, s->h}}) : CanvasPut::refused;
        // The page is still putting the frame before: the whole goes with the next one.
        if (put == CanvasPut::wait) {
            *show_whole_ = true;
            return true;
        }
        *show_whole_ = false;
        if (put == CanvasPut::done) return true;
#else
        *show_whole_ = false;
#endif
        return SDL_UpdateWindowSurface(window_) == 0;
    }
#ifdef __EMSCRIPTEN__
    _hold(changes.areas);
    if (held_.empty()) return true;
    const CanvasPut put = on_canvas ? put_on_canvas(s, held_) : CanvasPut::refused;
    // They go with the next frame's areas.
    if (put == CanvasPut::wait) return true;
    held_.clear();
    // SDL's copy, of the whole surface in the browser.
    return put == CanvasPut::done || SDL_UpdateWindowSurface(window_) == 0;
#else
    if (changes.areas.empty()) return true;
    areas_.clear();
    for (const Rect& r : changes.areas) areas_.push_back({r.x, r.y, r.w, r.h});
    return SDL_UpdateWindowSurfaceRects(window_, areas_.data(), static_cast<int>(areas_.size())) ==
           0;
#endif
}

void Window::set_full_screen(bool on) const {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        std::fprintf(stderr, "sumdemo: cannot %s full screen: %s\n", on ? "enter" : "leave",
                     SDL_GetError());
    }
}

namespace {

// Whether a window manager runs on the window's X display: one that follows the freedesktop
// conventions names its check window on the root window. Without one no frame ever comes, and
// waiting for it would only delay the first frame. Other systems are assumed to frame windows.
bool frames_windows(SDL_Window* window) {
#ifdef __EMSCRIPTEN__
    (void)window;
    return false;
#else
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return true;
    }
    Display* display = info.info.x11.display;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, left = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                          XA_WINDOW, &type, &format, &items, &left, &data);
    if (data != nullptr) XFree(data);
    return status == Success && items > 0;
#endif
}

}  // namespace

Rect Window::frame(double wait_seconds) const {
    if (wait_seconds > 0 && !frames_windows(window_)) wait_seconds = 0;
    const Uint64 until = SDL_GetTicks64() + static_cast<Uint64>(wait_seconds * 1000);
    for (;;) {
        int top = 0, left = 0, bottom = 0, right = 0;
        // Not known to this video driver: no frame to wait for.
        if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) return {};
        if (top != 0 || left != 0 || bottom != 0 || right != 0) return {left, top, right, bottom};
        if (SDL_GetTicks64() >= until) return {};
        // The frame's size comes as a property of the window, read with the window's events,
        // which stay queued for the first frame.
        SDL_PumpEvents();
        SDL_Delay(2);
    }
}

void Window::resize(int width, int height, Rect area) const {
    const Rect f = frame();
    SDL_SetWindowSize(window_, width, height);
    SDL_SetWindowPosition(window_, area.x + f.x + (area.w - f.x - f.w - width) / 2,
                          area.y + f.y + (area.h - f.y - f.h - height) / 2);
}

void Window::set_size(int width, int height) const {
    Point before;
    SDL_GetWindowSize(window_, &before.x, &before.y);
    // In the browser SDL sets only the canvas's own pixels: the page gave the canvas its CSS size
    // before the window opened, so SDL takes that size as the page's and never touches it.
    SDL_SetWindowSize(window_, width, height);
    _take_surface();
    *show_whole_ = true;
    // The browser's SDL cannot move the pointer itself.
    keep_pointer_place(before, {width, height});
}

bool Window::full_screen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
           SDL_WINDOW_FULLSCREEN_DESKTOP;
}

}  // namespace platform
