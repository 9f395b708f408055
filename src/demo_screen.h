#pragma once

#include <vector>

#include "button.h"
#include "platform/geometry.h"
#include "platform/surface.h"

class App;

// The demonstration: two distributions are entered and the distribution of their sum is built.
class DemoScreen {
  public:
    explicit DemoScreen(App& app);

    void _check_events();
    void _update_screen();
    void _check_buttons(platform::Point mouse_position);

    App& app;
    platform::Surface screen;
    double scale;
    platform::Color bg_color;
    bool active_summing;
    std::vector<Button> buttons;
    platform::Surface formula_image;
    platform::Surface norm_img;

  private:
    std::vector<Button> _make_buttons();
};
