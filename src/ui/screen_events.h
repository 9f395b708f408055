#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "platform/events.h"
#include "platform/system.h"
#include "ui/focus.h"

// Whether `event` is a press of one of `keys`. A key held down sends the press again and again;
// those repeats do not count, so one press acts once.
inline bool pressed(const platform::Event& event, std::initializer_list<platform::Key> keys) {
    if (event.type != platform::EventType::key_down || event.repeat) return false;
    return std::find(keys.begin(), keys.end(), event.key) != keys.end();
}

// The one place that decides which keys are a single character's: P, F, G, S, V, H, N and O (by
// their place in a Cyrillic layout too) and the digits that choose a step. Speech input types
// such characters by chance, so `--no-letter-keys` turns them all off here; a new key of one
// letter joins this list. Keys that type no character (Tab, Enter, Space, the arrows, Page Up and
// Down, End, Escape, F11) are not in it, nor are the page's buttons, which queue their keys, nor
// the characters typed into a count box or a focused histogram, which only act there.
inline bool letter_key_off(bool letter_keys, const platform::Event& event) {
    using platform::Key;
    if (letter_keys || event.type != platform::EventType::key_down || event.queued) return false;
    switch (event.key) {
        case Key::c:
        case Key::f:
        case Key::g:
        case Key::h:
        case Key::k:
        case Key::l:
        case Key::n:
        case Key::o:
        case Key::p:
        case Key::r:
        case Key::s:
        case Key::v:
            return true;
        default:
            return event.text.size() == 1 && event.text[0] >= '0' && event.text[0] <= '9';
    }
}

// F11, on every screen: the desktop's full screen on, and off again.
inline void check_full_screen_key(const platform::Window& window, const platform::Event& event) {
    if (pressed(event, {platform::Key::f11})) window.set_full_screen(!window.full_screen());
}

// H, on every screen: the lecture hall's sizes on, and off again. True when it acted. Each screen
// remakes what depends on them when it next draws.
inline bool check_hall_key(bool& hall, const platform::Event& event) {
    if (!pressed(event, {platform::Key::h})) return false;
    hall = !hall;
    return true;
}

// K, on every screen: the contrast scheme on, and off again. True when it acted. Each screen
// makes what it keeps in the scheme's colours anew, once, when it next draws.
inline bool check_contrast_key(bool& contrast, const platform::Event& event) {
    if (!pressed(event, {platform::Key::k})) return false;
    contrast = !contrast;
    return true;
}

// The keys of a focused button on a screen made of buttons: Tab and Shift+Tab move the focus,
// Enter and Space press the focused button. True when the key was used so.
template <typename Screen>
bool check_focus_keys(Screen& screen, const platform::Event& event) {
    const std::vector<FocusItem> shown = screen.controls();
    if (screen.focus.tab(event, shown)) return true;
    const FocusItem* item = screen.focus.focused(shown);
    if (item == nullptr || !pressed(event, {platform::Key::return_key, platform::Key::space})) {
        return false;
    }
    screen.press(static_cast<std::size_t>(item->id));
    return true;
}

// Not only clicks, despite its name: the whole event loop of a screen made only of buttons.
// Closing the window quits at once, a press of any mouse button is a click at the pointer's
// present position, and a key goes to the focused button, else to the screen's own keys, after
// F11. Nothing after a quit (a close, or "Exit") is handled.
template <typename Screen>
void check_click_events(Screen& screen) {
    for (const platform::Event& event : platform::fetch_events()) {
        if (event.type == platform::EventType::quit) screen.app.quit = true;
        if (screen.app.quit) return;
        if (event.type == platform::EventType::mouse_down) {
            screen.focus.drop();
            screen._check_buttons(platform::mouse_position());
        }
        check_full_screen_key(screen.app.window, event);
        if (letter_key_off(screen.app.letter_keys, event)) continue;
        if (check_hall_key(screen.app.hall, event)) continue;
        if (check_contrast_key(screen.app.contrast, event)) continue;
        if (!check_focus_keys(screen, event)) screen._check_keys(event);
    }
}

// The ring on the focused button of a screen made of buttons, drawn last.
template <typename Screen>
void draw_button_focus(const Screen& screen) {
    // The usual frame, a mouse user's, has no focus: it lists no controls.
    if (!screen.focus.at) return;
    const std::vector<FocusItem> shown = screen.controls();
    if (const FocusItem* item = screen.focus.focused(shown)) {
        draw_focus_ring(screen.screen, item->rect);
    }
}
