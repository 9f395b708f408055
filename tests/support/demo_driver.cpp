#include "support/demo_driver.h"

#include "support/test_app.h"

namespace test {

DemoDriver::DemoDriver(int desktop_width, bool russian) : app(make_app(desktop_width)) {
    if (!russian) {
        // As after a language switch on another screen: a new screen made in English.
        app->russian = false;
        app->demo_screen = std::make_unique<DemoScreen>(*app);
    }
    app->active_screen = app->demo_screen.get();
}

void DemoDriver::press(platform::Point at, int button) const {
    click(*app, at, button);
    frame();
}

void DemoDriver::press_button(int index) const {
    press(demo().buttons.at(static_cast<std::size_t>(index)).rect.center());
}

void DemoDriver::press_checkbox() const {
    press(demo().checkbox.rect.center());
}

void DemoDriver::press_checkbox_2() const {
    press(demo().checkbox_2.rect.center());
}

void DemoDriver::choose(int box, int choice) const {
    const OptionBox& options = demo().option_boxes.at(static_cast<std::size_t>(box));
    press(options.rect.center());
    press(options.option_rect(choice - 1).center());
}

void DemoDriver::enter_count(int box, const std::string& text) const {
    const InputBox& input = demo().input_boxes.at(static_cast<std::size_t>(box));
    // A press in an active box would make it inactive.
    if (!input.active) click(*app, input.rect.center());
    type_text(text);
    frame();
}

void DemoDriver::press_column(const Graph& graph, int column, double t) const {
    const double slot = graph.size.x / graph.number_of_values;
    press(platform::truncated(
        {graph.position.x + (column + 0.5) * slot, graph.position.y + (1 - t) * graph.size.y}));
}

std::vector<DemoDriver::Alignment> DemoDriver::finish_pass() {
    DemoScreen& screen = demo();
    std::vector<Alignment> alignments;
    // Far more frames than any pass takes: 1700 window pixels at 0.25 pixels a side.
    for (int frame = 0; frame < 100000 && screen.active_summing; ++frame) {
        clock.advance(2);
        const double held_since = screen.time_check;
        const std::vector<double> before =
            screen.result_graph ? screen.result_graph->columns_height : std::vector<double>();
        screen.summing_process();
        if (screen.time_check == held_since) continue;
        Alignment alignment;
        const std::vector<double>& after = screen.result_graph->columns_height;
        for (std::size_t s = 0; s < after.size(); ++s) {
            const double was = s < before.size() ? before[s] : 0;
            if (after[s] != was) {
                alignment.sums.push_back(static_cast<int>(s));
                alignment.added.push_back(after[s] - was);
            }
        }
        alignments.push_back(alignment);
    }
    return alignments;
}

platform::Point DemoDriver::at(platform::Vec2 design) const {
    return platform::truncated(design * app->scale);
}

}  // namespace test
