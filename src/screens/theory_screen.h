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

// The theory screen's buttons by name: the index of each in `buttons`.
struct TheoryControl {
    enum ButtonName : std::size_t { back, language, previous_page, next_page };
};

// Six pre-drawn theory pages, one at a time.
class TheoryScreen {
  public:
    explicit TheoryScreen(App& app);
    // The screen made anew at the App's new scale (App::rescale), with the focus and the page shown
    // of `before`.
    TheoryScreen(App& app, const TheoryScreen& before);
    // The six pages it shows, in page order; their sizes are pixels at every scale.
    static std::vector<platform::ImageRequest> image_files(double scale);

    void _check_events();
    void _update_screen();
    void _check_buttons(platform::Point mouse_position);
    void _check_keys(const platform::Event& event);

    // Each button's action, whoever presses it: a click, a key, the focused button's Enter or
    // Space. The pages stop at 1 and 6.
    void press(std::size_t name);
    void go_back();
    void switch_language();
    void previous_page();
    void next_page();
    // The buttons in focus order, left to right: "<", ">", Back, RUS/ENG.
    std::vector<FocusItem> controls() const;

    // The lecture hall's pages, one for each page, made for a 1920 × 1080 window and stretched
    // to the window: they fill the free area between the heading and the buttons.
    static std::vector<platform::ImageRequest> hall_image_files(double scale);
    // Where the hall's page stands, whatever the page.
    platform::Point hall_page_position() const;

    // "Страница n из 6" / "Page n of 6" as this frame shows it, and where: in the hall's size
    // centred between the page arrows, else where the design puts it.
    struct PageLabel {
        platform::Surface image;
        platform::Point at;
    };
    PageLabel page_label();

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
    // Each page holds its pixels only while it is shown.
    std::vector<platform::ShownPicture> theory_pictures;
    std::vector<platform::Point> theory_positions;
    int active_picture;
    std::vector<Button> buttons;
    std::vector<platform::Surface> strings_surfaces;
    KeyFocus focus;
    // Made the first time the hall's sizes are shown, then kept; each page, as the design's,
    // holds its pixels only while it is shown.
    platform::Font hall_label_font;
    std::vector<platform::ShownPicture> hall_pictures;

  private:
    Button _make_back_button();
    void _prepare_hall();
};
