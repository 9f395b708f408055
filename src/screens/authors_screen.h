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

// The credits screen's buttons by name: the index of each in `buttons`.
struct AuthorsControl {
    enum ButtonName : std::size_t { back, language };
};

// The credits: institution, lecturer, supervisor and the two authors with their pictures.
class AuthorsScreen {
  public:
    explicit AuthorsScreen(App& app);
    // The screen made anew at the App's new scale (App::rescale), with the focus of `before`.
    AuthorsScreen(App& app, const AuthorsScreen& before);
    // The pictures it loads, for a scale factor, in the order of `pictures`.
    static std::vector<platform::ImageRequest> image_files(double scale);

    void _check_events();
    void _update_screen();
    void _check_buttons(platform::Point mouse_position);
    void _check_keys(const platform::Event& event);

    // Each button's action, whoever presses it: a click, a key, the focused button's Enter or
    // Space.
    void press(std::size_t name);
    void go_back();
    void switch_language();
    // The buttons in focus order: Back, RUS/ENG.
    std::vector<FocusItem> controls() const;

    App& app;
    double scale;
    platform::Surface screen;
    platform::Color bg_color;
    std::string font;
    platform::Font little_font;
    platform::Font middle_font;
    std::vector<std::string> strings;
    std::vector<std::string> eng_strings;
    std::vector<platform::Vec2> text_positions;
    std::vector<platform::Vec2> eng_text_positions;
    std::vector<platform::Surface> pictures;
    std::vector<platform::Point> pictures_positions;
    std::vector<Button> buttons;
    std::vector<platform::Surface> strings_surfaces;
    KeyFocus focus;

  private:
    std::vector<Button> _make_buttons();
};
