#pragma once

#include "platform/events.h"
#include "platform/system.h"

// Event handling of a screen made only of buttons: closing the window ends the program at once,
// and a press of any mouse button is a click at the pointer's present position.
template <typename Screen>
void check_click_events(Screen& screen) {
    for (const platform::Event& event : platform::fetch_events()) {
        if (event.type == platform::EventType::quit) platform::end_process(0);
        if (event.type == platform::EventType::mouse_down) {
            screen._check_buttons(platform::mouse_position());
        }
    }
}
