// The event phase of a demonstration frame, the first half of App::run_frame: every event of the
// frame in its order, then the controls that read the whole list, then the start test. The
// drawing half is in demo_screen.cpp; what each step does is in the file named for it, except
// the click dispatch, the click routing and the start test, which are a few lines each.

#include "app.h"
#include "demo/demo_screen.h"
#include "platform/system.h"
#include "screens/menu_screen.h"
#include "ui/screen_events.h"
#include "ui/screen_parts.h"

void DemoScreen::_check_events() {
    // One fetch: the option boxes get the same list after the loop.
    const std::vector<platform::Event> events = platform::fetch_events();
    for (const platform::Event& event : events) {
        // Nothing after a close is handled: the main loop ends with this frame's events.
        if (event.type == platform::EventType::quit) {
            app.quit = true;
            return;
        }
        _check_keys(event);

        // A press on an open list's row is the list's alone (demo_lecture.cpp); a key still
        // presses its button.
        if (event.type == platform::EventType::mouse_down) {
            const platform::Point mouse_position = platform::mouse_position();
            if (!_on_open_list(mouse_position)) _press_at(mouse_position);
        }

        // Entry mode is tested anew for each box: the press above may have ended it.
        _read_entry_box(Side::left, event);
        _read_entry_box(Side::right, event);
    }

    // The speed box sees this frame's events only after the rule, so a new choice acts from
    // the next frame on.
    _speed_rule();
    option_boxes[DemoControl::speed_box].update(events);

    _graph_turn(Side::left, events);
    _graph_turn(Side::right, events);
    _start_test();
}

// The keyboard, for a lecturer with a presenter remote: each key presses one of the buttons.
void DemoScreen::_check_keys(const platform::Event& event) {
    // F11 types nothing, so it does not disturb a count being typed.
    check_full_screen_key(app.window, event);
    // A box that takes keys takes every key: a Space typed there stays text.
    if ((left_graph.active_filling && input_boxes[DemoControl::left_count].active) ||
        (right_graph.active_filling && input_boxes[DemoControl::right_count].active)) {
        return;
    }
    // A key is a click on its button's centre, so it does exactly what that click would, the
    // start test after it included.
    using platform::Key;
    auto press = [this](DemoControl::ButtonName name) { _press_at(buttons[name].rect.center()); };
    if (pressed(event, {Key::escape})) press(DemoControl::back);
    if (pressed(event, {Key::page_down, Key::right})) press(DemoControl::next_step);
    if (pressed(event, {Key::space, Key::p})) press(DemoControl::pause);
    if (pressed(event, {Key::f})) press(DemoControl::formula);
    // A lecturer's keys, which no button has (demo_lecture.cpp). The curve and the values belong
    // to the viewer and stay through Reload, Next step and the language switch.
    if (pressed(event, {Key::g})) app.show_bell = !app.show_bell;
    if (pressed(event, {Key::v})) app.show_values = !app.show_values;
    if (pressed(event, {Key::s})) _cycle_slow_motion();
    if (pressed(event, {Key::end})) finish_pass();
    if (pressed(event, {Key::page_up, Key::left})) step_back();
}

// A press at a window position: the click dispatch, the click routing, and the press that goes
// on to the duplicated histogram.
void DemoScreen::_press_at(platform::Point mouse_position) {
    _check_buttons(mouse_position);
    _check_graphs(mouse_position);
    _copy_on_click(mouse_position);
}

// The click dispatch: the buttons, then the two check boxes.
void DemoScreen::_check_buttons(platform::Point mouse_position) {
    switch (button_at(buttons, mouse_position)) {
        case DemoControl::back:
            app.active_screen = app.menu_screen.get();
            break;
        case DemoControl::next_step:
            if (step < limit) start_new_lap();
            break;
        case DemoControl::reload:
            reset();
            break;
        case DemoControl::pause:
            _toggle_pause();
            break;
        case DemoControl::formula:
            show_formula = !show_formula;
            break;
        case DemoControl::language:
            app.switch_language(this);
            break;
        default:
            break;
    }
    _press_checkbox(mouse_position);
    _press_checkbox_2(mouse_position);
}

// The click routing to the histograms still being entered.
void DemoScreen::_check_graphs(platform::Point mouse_position) {
    if (left_graph.active_filling) left_graph._check_mousebutton(mouse_position);
    if (right_graph.active_filling) right_graph._check_mousebutton(mouse_position);
    _start_test();
}

void DemoScreen::_start_test() {
    if (!result_graph && !left_graph.active_filling && !right_graph.active_filling) {
        active_summing = true;
    }
}
