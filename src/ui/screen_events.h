#pragma once

#include <algorithm>
#include <initializer_list>

#include "platform/events.h"
#include "platform/system.h"

// Whether `event` is a press of one of `keys`. A key held down sends the press again and again;
// those repeats do not count, so one press acts once.
inline bool pressed(const platform::Event& event, std::initializer_list<platform::Key> keys) {
    if (event.type != platform::EventType::key_down || event.repeat) return false;
    return std::find(keys.begin(), keys.end(), event.key) != keys.end();
}

// F11, on every screen: the desktop's full screen on, and off again.
inline void check_full_screen_key(const platform::Window& window, const platform::Event& event) {
    if (pressed(event, {platform::Key::f11})) window.set_full_screen(!window.full_screen());
}

// Not only clicks, despite its name: the whole event loop of a screen made only of buttons.
// Closing the window quits at once, a press of any mouse button is a click at the pointer's
// present position, and a key goes to the screen's own keys after F11. Nothing after a quit (a
// close, or "Exit") is handled.
template <typename Screen>
void check_click_events(Screen& screen) {
    for (const platform::Event& event : platform::fetch_events()) {
        if (event.type == platform::EventType::quit) screen.app.quit = true;
        if (screen.app.quit) return;
        if (event.type == platform::EventType::mouse_down) {
            screen._check_buttons(platform::mouse_position());
        }
        check_full_screen_key(screen.app.window, event);
        screen._check_keys(event);
    }
}
