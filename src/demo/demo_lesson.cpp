// A prepared lesson: the distributions and the step that a command line or a page's address
// gives, entered before the first frame; and the options that open what is shown, which L
// writes out (demo_events.cpp reaches it with the lecturer's keys).
#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "app.h"
#include "demo/demo_math.h"
#include "demo/demo_screen.h"
#ifdef __EMSCRIPTEN__
#include "platform/browser.h"
#endif

void DemoScreen::open_lesson(const std::optional<WrittenDistribution>& left,
                             const std::optional<WrittenDistribution>& right, int to_step) {
    if (left) _enter_written(Side::left, *left);
    if (right) _enter_written(Side::right, *right);
    _start_test();
    if (to_step < 1 || !active_summing) return;
    // What the frames before the digits and their End would have done: the drawing sets the
    // limit for the histograms as entered, and the speed rule reads it.
    limit = step_limit(std::max(left_graph.number_of_values, right_graph.number_of_values));
    _speed_rule();
    go_to_step(to_step);
}

void DemoScreen::_enter_written(Side side, const WrittenDistribution& written) {
    if (written.choice == Template::caption) {
        Graph entered = _side_graph(side, first_values(written.count), false);
        entered.columns_height = written.heights;
        _graph(side) = std::move(entered);
        return;
    }
    // A template through its box, as a pick there: the uniform one on a histogram of its count,
    // as typed into the count box first.
    if (written.choice == Template::uniform) {
        _graph(side) = _side_graph(side, first_values(written.count), true);
    }
    option_boxes[_box_name(side)].selected = written.choice;
    _apply_template(side, written.choice);
}

std::vector<LessonOption> DemoScreen::lesson_options() const {
    std::vector<LessonOption> options;
    // Before the first pass has widened them, the histograms are as entered.
    const bool widened = !resize;
    const Graph* graphs[] = {&left_graph, &right_graph};
    const char* names[] = {"left", "right"};
    int given = 0;
    for (std::size_t side = 0; side < 2; ++side) {
        if (!widened && graphs[side]->active_filling) continue;
        const std::vector<double>& heights =
            widened ? entered_heights[side] : graphs[side]->columns_height;
        options.push_back({names[side], distribution_text(heights)});
        ++given;
    }
    // A pass that has ended is the picture of its step; one that runs at a later step is
    // shown there at once, as End would show it.
    const bool has_sum = result_graph || active_summing;
    if (given == 2 && has_sum && (!active_summing || step > 1)) {
        options.push_back({"step", std::to_string(step)});
    }
    if (app.show_bell) options.push_back({"bell", ""});
    if (app.slow_motion != 1) options.push_back({"slow", std::to_string(app.slow_motion)});
    if (app.show_values) options.push_back({"values", ""});
    if (app.hall) options.push_back({"hall", ""});
    if (app.first_value != 0) options.push_back({"first-value", std::to_string(app.first_value)});
    return options;
}

void DemoScreen::write_link() {
#ifdef __EMSCRIPTEN__
    platform::copy_link_on_page(address_query(lesson_options()));
#else
    // Only when asked: the window's size stays the one line written otherwise.
    std::printf("%s\n", command_line(lesson_options()).c_str());
    std::fflush(stdout);
#endif
}
