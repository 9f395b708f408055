// The run controls: the click dispatch over the buttons and check boxes, and the speed.
#include <algorithm>

#include "app.h"
#include "demo_math.h"
#include "demo_screen.h"
#include "menu_screen.h"

void DemoScreen::_check_buttons(platform::Point mouse_position) {
    // The buttons do not overlap, so at most one acts. It is found before it acts, since the
    // language switch replaces the list.
    const auto hit = std::find_if(buttons.begin(), buttons.end(), [&](const Button& button) {
        return button.rect.contains(mouse_position);
    });
    switch (hit - buttons.begin()) {
        case 0:
            app.active_screen = app.menu_screen.get();
            break;
        case 4:
            show_formula = !show_formula;
            break;
        case 5:
            app.russian = !app.russian;
            buttons = _make_buttons();
            break;
        default:
            break;
    }
    _press_checkbox(mouse_position);
    _press_checkbox_2(mouse_position);
}

void DemoScreen::_press_checkbox_2(platform::Point mouse_position) {
    // Takes presses also while it is not drawn.
    if (!checkbox_2.rect.contains(mouse_position)) return;
    checkbox_2._prep_msg(checkbox_2.active ? "✖" : "✓");
    show_norm = !checkbox_2.active;
    checkbox_2.active = !checkbox_2.active;
}

void DemoScreen::_speed_rule() {
    speed = speed_for(option_boxes[2].selected, step, limit);
}
