// The run controls, reached from a frame's event phase (demo_events.cpp): each button's action
// (Back, Next step, Reload, Pause, Formula, RUS/ENG), the two check boxes (duplicate and Gauss),
// and the speed rule. A click, a key and the focused control's Enter or Space call the same
// action.
#include <string>
#include <utility>

#include "app.h"
#include "demo/demo_math.h"
#include "demo/demo_screen.h"
#include "screens/menu_screen.h"

void DemoScreen::press(std::size_t name) {
    switch (name) {
        case DemoControl::back:
            go_back();
            break;
        case DemoControl::next_step:
            next_step();
            break;
        case DemoControl::reload:
            reset();
            break;
        case DemoControl::pause:
            toggle_pause();
            break;
        case DemoControl::formula:
            toggle_formula();
            break;
        case DemoControl::language:
            switch_language();
            break;
        default:
            break;
    }
}

void DemoScreen::go_back() {
    app.active_screen = app.menu_screen.get();
}

void DemoScreen::next_step() {
    if (step < limit) start_new_lap();
}

void DemoScreen::toggle_formula() {
    show_formula = !show_formula;
}

void DemoScreen::switch_language() {
    app.switch_language(this);
}

void DemoScreen::_press_checkbox(platform::Point mouse_position) {
    if (checkbox.rect.contains(mouse_position)) toggle_duplicate();
}

void DemoScreen::toggle_duplicate() {
    if (!checkbox.active) {
        // A tick while a pass runs with its sum is ignored: its copy would change the moving
        // histogram for which the pass sized that sum. Before the sum is made (a pass requested,
        // waiting for its hold) the copy is what the pass will take; an untick changes no
        // histogram and always acts.
        if (active_summing && result_graph) return;
        checkbox._prep_msg("✓");
        _duplicate_copy();
    } else {
        checkbox._prep_msg("✖");
    }
    checkbox.active = !checkbox.active;
}

void DemoScreen::_press_checkbox_2(platform::Point mouse_position) {
    // Takes presses also while it is not drawn.
    if (checkbox_2.rect.contains(mouse_position)) toggle_gauss();
}

void DemoScreen::toggle_gauss() {
    checkbox_2._prep_msg(checkbox_2.active ? "✖" : "✓");
    show_norm = !checkbox_2.active;
    checkbox_2.active = !checkbox_2.active;
}

void DemoScreen::toggle_pause() {
    Button& button = buttons[DemoControl::pause];
    pause = !button.active;
    button.active = !button.active;
    // Released, it is not the grey of a new button.
    button.button_color =
        button.active ? platform::Color{100, 200, 255} : platform::Color{230, 230, 230};
    button._prep_msg(DemoControl::caption(DemoControl::focus_pause).drawn(app.russian));
}

void DemoScreen::start_new_lap() {
    if (!result_graph || total(result_graph->columns_height) < 0.99) return;
    // The step as its pass made it, for going back to it: also when Next step cuts the pass
    // short, whose sum, as it stands, is what the next step takes on.
    history.push_back(active_summing ? _ended_pass() : *pass_made);
    pass_made.reset();
    draws.reset();
    ++step;

    // The sum becomes the second distribution.
    const std::vector<int> values = result_graph->xticks;
    Graph right(/*app=*/app, /*values=*/values, /*position=*/right_graph_position,
                /*size=*/graph_size, /*active_filling=*/false,
                /*name=*/std::string(sum_name(app.russian)), /*color=*/RIGHT_COLOR, /*height=*/1,
                /*right=*/true, /*result=*/false, /*first_value=*/result_graph->first_value);
    right.columns_height = result_graph->columns_height;

    // The first distribution, unchanged, on the wider range of the sum.
    Graph left(/*app=*/app, /*values=*/values, /*position=*/left_graph_position,
               /*size=*/graph_size, /*active_filling=*/false, /*name=*/"1", /*color=*/LEFT_COLOR,
               /*height=*/1, /*right=*/false, /*result=*/false,
               /*first_value=*/left_graph.first_value);
    for (std::size_t j = 0; j < left_graph.columns_height.size(); ++j) {
        const double p = left_graph.columns_height[j];
        const auto value = static_cast<std::size_t>(left_graph.xticks[j]);
        if (p != 0 && value < left.columns_height.size()) left.columns_height[value] = p;
    }

    right_graph = std::move(right);
    left_graph = std::move(left);
    result_graph.reset();
}

void DemoScreen::reset() {
    step = 1;
    left_graph = _side_graph(Side::left, first_values(10), true);
    right_graph = _side_graph(Side::right, first_values(10), true);
    result_graph.reset();
    pass_made.reset();
    draws.reset();
    history.clear();
    for (std::string& typed : typed_height) typed.clear();
    resize = true;
    active_summing = false;
    // The speed box too: the speed rule, later in this frame, already gives 0.25.
    for (OptionBox& box : option_boxes) box.selected = 0;  // its caption
}

void DemoScreen::_speed_rule() {
    // Slow motion divides the motion a frame; the holds, which follow the speed, grow with it.
    OptionBox& box = option_boxes[DemoControl::speed_box];
    speed = speed_for(box.selected, step, limit) / app.slow_motion;
    box.header_note = app.slow_motion == 1 ? "" : app.slow_motion == 2 ? " · ½" : " · ¼";
}
