#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/events.h"
#include "platform/font.h"
#include "platform/geometry.h"
#include "platform/image_file.h"
#include "platform/surface.h"
#include "ui/button.h"
#include "ui/focus.h"

class App;

// The title screen's buttons by name, in the design's order: the index of each in `buttons`.
struct MenuControl {
    enum ButtonName : std::size_t { demonstration, theory, authors, exit_program, language };
};

// The title screen: institution, course and title of the demonstration, and the way on.
class MenuScreen {
  public:
    explicit MenuScreen(App& app);
    // The screen made anew at the App's new scale (App::rescale), with the focus of `before`.
    MenuScreen(App& app, const MenuScreen& before);
    // The pictures it loads, for a scale factor: the faculty's logo, then the institution's.
    static std::vector<platform::ImageRequest> image_files(double scale);

    void _check_events();
    void _update_screen();
    void _check_buttons(platform::Point mouse_position);
    void _check_keys(const platform::Event& event);

    // Each button's action, whoever presses it: a click, the focused button's Enter or Space.
    void press(std::size_t name);
    void open_demonstration();
    void open_theory();
    void open_authors();
    void exit_program();
    void switch_language();
    // The buttons in focus order, which is the design's order, top to bottom.
    std::vector<FocusItem> controls() const;

    App& app;
    double scale;
    platform::Surface screen;
    platform::Color bg_color;
    std::string font;
    platform::Font little_font;
    platform::Font middle_font;
    platform::Font big_font;
    std::string vma_name;
    std::string faculty_name;
    std::string demonstration_label;
    std::string subject_name;
    std::string demonstration_name;
    std::string demonstration_name_2;
    std::vector<std::string> strings;
    std::vector<std::string> eng_strings;
    std::vector<platform::Vec2> positions;
    std::vector<platform::Vec2> eng_positions;
    platform::Surface orv_logo;
    platform::Surface vma_logo;
    std::vector<Button> buttons;
    std::vector<platform::Surface> strings_surfaces;
    KeyFocus focus;

  private:
    std::vector<Button> _make_buttons();
    const platform::Font& _line_font(size_t line) const;
};
