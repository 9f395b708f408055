#include "support/test_app.h"

#include <unistd.h>

#include <cstdlib>

// Allocations that the system libraries keep for the life of the process are not leaks of ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libSDL2-2.0.so\nleak:libdbus-1.so\nleak:libX11.so\n";
}

extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}

namespace {

// Before any test: headless video, and the working directory where the program's images live.
const bool environment_ready = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return chdir(SUMDEMO_ASSETS_DIR) == 0;
}();

}  // namespace

namespace test {

std::unique_ptr<App> make_app(int desktop_width) {
    if (!environment_ready) std::abort();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    auto app = std::make_unique<App>(desktop_width);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    return app;
}

void move_pointer(App& app, platform::Point to) {
    SDL_WarpMouseInWindow(app.window.raw(), to.x, to.y);
}

void push_mouse_down(platform::Point at, int button) {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = static_cast<Uint8>(button);
    event.button.state = SDL_PRESSED;
    event.button.clicks = 1;
    event.button.x = at.x;
    event.button.y = at.y;
    SDL_PushEvent(&event);
}

void click(App& app, platform::Point at, int button) {
    move_pointer(app, at);
    push_mouse_down(at, button);
}

void push_key(SDL_Keycode key, const std::string& typed) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
    if (!typed.empty()) {
        SDL_Event text{};
        text.type = SDL_TEXTINPUT;
        SDL_strlcpy(text.text.text, typed.c_str(), sizeof text.text.text);
        SDL_PushEvent(&text);
    }
}

void push_quit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

}  // namespace test
