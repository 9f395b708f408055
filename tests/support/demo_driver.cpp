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

platform::Point DemoDriver::at(platform::Vec2 design) const {
    return platform::truncated(design * app->scale);
}

}  // namespace test
