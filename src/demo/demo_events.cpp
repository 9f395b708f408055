// The event phase of a demonstration frame, the first half of App::run_frame: every event of the
// frame in its order, then the controls that read the whole list, then the start test. The
// drawing half is in demo_screen.cpp; what each step does is in the file named for it, except
// the click dispatch, the click routing and the start test, which are a few lines each.

#include <initializer_list>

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
        // A key's action is followed by the start test, as a click's routing is.
        if (_check_keys(event)) _start_test();

        // A press on an open list's row is the list's alone (demo_lecture.cpp). It also takes
        // the keyboard's focus ring away, so a mouse user sees the design's picture.
        if (event.type == platform::EventType::mouse_down) {
            focus.drop();
            typed_step.clear();
            for (std::string& typed : typed_height) typed.clear();
            for (OptionBox& box : option_boxes) box.key_row = -1;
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

// The keyboard: Tab and the focused control's keys first (demo_focus.cpp), then the keys of a
// lecturer with a presenter remote, each a button's action or one of the lecturer's own.
bool DemoScreen::_check_keys(const platform::Event& event) {
    // F11 types nothing, so it does not disturb a count being typed.
    check_full_screen_key(app.window, event);
    // A refused count's reason stays until the next key.
    if (event.type == platform::EventType::key_down) {
        refused_count.reset();
        refused_height.reset();
    }
    if (_check_focus_keys(event)) return true;
    // A box that takes keys takes every key: a Space typed there stays text.
    if ((left_graph.active_filling && input_boxes[DemoControl::left_count].active) ||
        (right_graph.active_filling && input_boxes[DemoControl::right_count].active)) {
        return false;
    }
    // Turned off, the keys of one character do nothing here; the others act as ever.
    if (letter_key_off(app.letter_keys, event)) return false;
    // The hall's sizes, as on every screen; what they change is remade as it is drawn.
    if (check_hall_key(app.hall, event)) return true;
    if (check_contrast_key(app.contrast, event)) return true;
    // The digits of a step to go to, with their End; then the keys of a remote, each a button's
    // action, and a lecturer's, which no button has (demo_lecture.cpp).
    if (_check_step_keys(event)) return true;
    using platform::Key;
    struct KeyAction {
        std::initializer_list<Key> keys;
        void (DemoScreen::*action)();
    };
    const KeyAction actions[] = {{{Key::escape}, &DemoScreen::go_back},
                                 {{Key::page_down, Key::right}, &DemoScreen::next_step},
                                 {{Key::space, Key::p}, &DemoScreen::toggle_pause},
                                 {{Key::f}, &DemoScreen::toggle_formula},
                                 {{Key::g}, &DemoScreen::toggle_bell},
                                 {{Key::c}, &DemoScreen::toggle_cdf},
                                 {{Key::v}, &DemoScreen::toggle_values},
                                 {{Key::s}, &DemoScreen::_cycle_slow_motion},
                                 {{Key::end}, &DemoScreen::finish_pass},
                                 {{Key::n}, &DemoScreen::next_alignment},
                                 {{Key::o}, &DemoScreen::toggle_first_value},
                                 {{Key::l}, &DemoScreen::write_link},
                                 {{Key::r}, &DemoScreen::draw_sums},
                                 {{Key::page_up, Key::left}, &DemoScreen::step_back}};
    for (const KeyAction& key : actions) {
        if (pressed(event, key.keys)) {
            (this->*key.action)();
            return true;
        }
    }
    return false;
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
    press(button_at(buttons, mouse_position));
    _press_checkbox(mouse_position);
    _press_checkbox_2(mouse_position);
}

// The click routing to the histograms still being entered.
void DemoScreen::_check_graphs(platform::Point mouse_position) {
    if (left_graph.active_filling) left_graph._check_mousebutton(mouse_position);
    if (right_graph.active_filling) right_graph._check_mousebutton(mouse_position);
    _start_test();
}

long DemoScreen::press_target(platform::Point mouse_position) const {
    // A template list is in use only while its histogram is entered.
    const bool in_use[] = {left_graph.active_filling, right_graph.active_filling, true};
    for (std::size_t b = 0; b < option_boxes.size(); ++b) {
        const OptionBox& box = option_boxes[b];
        if (!in_use[b] || !box.draw_menu) continue;
        for (int i = 0; i < box.option_count(); ++i) {
            if (box.option_rect(i).contains(mouse_position)) {
                return 1000 + 100 * static_cast<long>(b) + i;
            }
        }
    }
    const Graph* graphs[] = {&left_graph, &right_graph};
    for (long side = 0; side < 2; ++side) {
        if (!graphs[side]->active_filling) continue;
        if (const std::optional<int> column = graphs[side]->column_at(mouse_position)) {
            return 2000 + 1000 * side + *column;
        }
    }
    return 0;
}

void DemoScreen::_start_test() {
    if (!result_graph && !left_graph.active_filling && !right_graph.active_filling) {
        active_summing = true;
    }
}
