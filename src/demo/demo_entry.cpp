// Entering the two distributions, part of a frame's event phase (demo_events.cpp calls each
// step): a typed count, a chosen template, and the duplicate copy of the first histogram into
// the second.
#include <utility>

#include "demo/demo_math.h"
#include "demo/demo_screen.h"

void DemoScreen::_read_entry_box(Side side, const platform::Event& event) {
    if (!_graph(side).active_filling) return;
    InputBox& box = input_boxes[_entry_name(side)];
    const auto text = box.handle_event(event);
    // Enter on the box the keys reached stops the typing, so the lecture keys act again.
    if (text && _count_box_focused(_entry_name(side))) box.stop_typing(false);
    if (text && !text->empty()) _count_entry(side, *text);
}

void DemoScreen::_count_entry(Side side, const std::string& text) {
    const std::optional<int> count = parse_count(text);
    // The histogram stays as it was; the box says why until the next key.
    if (!count) {
        refused_count = _entry_name(side);
        return;
    }
    _graph(side) = _side_graph(side, first_values(*count), true);
    if (side == Side::left && checkbox.active) {
        right_graph = _side_graph(Side::right, first_values(*count), true);
    }
}

void DemoScreen::_graph_turn(Side side, const std::vector<platform::Event>& events) {
    if (!_graph(side).active_filling) return;
    OptionBox& box = option_boxes[_box_name(side)];
    box.update(events);
    // The box's present choice, not only one made now: a histogram brought back into entry
    // mode by a copy gets its template again.
    if (box.selected >= Template::uniform && box.selected <= Template::toothed) {
        _apply_template(side, box.selected);
    }
    if (side == Side::left && checkbox.active) _duplicate_copy();
}

void DemoScreen::_copy_on_click(platform::Point mouse_position) {
    if (right_graph.active_filling && checkbox.active) {
        _duplicate_copy();
        right_graph._check_mousebutton(mouse_position);
    }
}

void DemoScreen::_apply_template(Side side, int choice) {
    Graph& graph = _graph(side);
    if (choice == Template::uniform) {
        graph.columns_height = uniform_heights(graph.number_of_values);
    } else {
        Distribution made = template_distribution(choice);
        Graph replacement =
            _side_graph(side, std::move(made.values), false, graph.position, graph.size);
        replacement.columns_height = std::move(made.heights);
        graph = std::move(replacement);
    }
    graph.active_filling = false;
}

void DemoScreen::_duplicate_copy() {
    if (left_graph.number_of_values == right_graph.number_of_values) {
        right_graph.xticks = left_graph.xticks;
    } else {
        // New column slots, delimiters and value labels for the new number of values.
        right_graph = Graph(/*app=*/app, /*values=*/left_graph.xticks,
                            /*position=*/right_graph_position, /*size=*/graph_size,
                            /*active_filling=*/true, /*name=*/right_graph.name,
                            /*color=*/RIGHT_COLOR, /*height=*/1, /*right=*/true, /*result=*/false,
                            /*first_value=*/left_graph.first_value);
    }
    right_graph.columns_height = left_graph.columns_height;
    right_graph.active_filling = total(right_graph.columns_height) < 0.999;
}
