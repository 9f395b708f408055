// The keyboard, for a lecturer with a presenter remote: each key presses one of the buttons.
#include "app.h"
#include "demo_screen.h"
#include "screen_events.h"

void DemoScreen::_check_keys(const platform::Event& event) {
    // F11 types nothing, so it does not disturb a count being typed.
    check_full_screen_key(app.window, event);
    // A box that takes keys takes every key: a Space typed there stays text.
    if ((left_graph.active_filling && input_boxes[0].active) ||
        (right_graph.active_filling && input_boxes[1].active)) {
        return;
    }
    // A key presses its button, so it acts exactly when a click there would.
    using platform::Key;
    if (pressed(event, {Key::escape})) _check_buttons(buttons[0].rect.center());
    if (pressed(event, {Key::page_down, Key::right})) _check_buttons(buttons[1].rect.center());
    if (pressed(event, {Key::space, Key::p})) _check_buttons(buttons[3].rect.center());
    if (pressed(event, {Key::f})) _check_buttons(buttons[4].rect.center());
}
