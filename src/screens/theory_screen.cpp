#include "screens/theory_screen.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "app.h"
#include "platform/draw.h"
#include "platform/image_file.h"
#include "platform/text.h"
#include "ui/screen_events.h"
#include "ui/screen_parts.h"

namespace {

// Where the screen's parts stand: the pages in window pixels at a zoom of 1, the rest in design
// coordinates. The page generator (tools/theory_pages.py) reads this table and the places below to
// leave empty what the heading, the label and the buttons cover, and stops with a line naming what
// it cannot read: keep each a plain literal, one a line.
struct Page {
    const char* file;
    int width, height;        // pixels, at a zoom of 1
    platform::Vec2 position;  // pixels, at a zoom of 1
};
constexpr Page pages[] = {{"th1.png", 908, 596, {320, 130}}, {"th2.png", 932, 650, {320, 100}},
                          {"th3.png", 917, 570, {320, 140}}, {"th4.png", 902, 667, {320, 90}},
                          {"th5.png", 917, 556, {320, 140}}, {"th6.png", 900, 486, {320, 140}}};
constexpr int last_page = 5;
constexpr platform::Vec2 heading_at{700, 50};
constexpr int heading_font_size = 50;
constexpr platform::Vec2 label_at_russian{870, 980};
constexpr platform::Vec2 label_at_english{900, 980};
constexpr int label_font_size = 35;
constexpr platform::Vec2 back_at{1350, 960};
constexpr platform::Vec2 back_size{300, 80};
constexpr platform::Vec2 previous_page_at{750, 960};
constexpr platform::Vec2 next_page_at{1150, 960};
constexpr platform::Vec2 page_arrow_size{70, 70};

// The hall's pages lie below the heading (down to row 111 of the design) and above the buttons
// (from row 960), and are made for that area of a 1920 × 1080 window.
constexpr const char* hall_files[] = {"th1_hall.png", "th2_hall.png", "th3_hall.png",
                                      "th4_hall.png", "th5_hall.png", "th6_hall.png"};
constexpr platform::Vec2 hall_page_size{1880, 836};
constexpr platform::Vec2 hall_page_at{20, 118};
// A cap height of 2.5 % of the window's height or more at every scale the program takes: Carlito's
// capitals are 0.64 of its size, and the size is truncated.
constexpr int hall_label_size = 46;

// The buttons' words, by their names (TheoryControl): drawn on them and read by the focus list;
// the page arrows are drawn as arrows.
constexpr Caption captions[] = {{"Назад", "Back"},
                                LANGUAGE_CAPTION,
                                {"<", "<", "Предыдущая страница", "Previous page"},
                                {">", ">", "Следующая страница", "Next page"}};
static_assert(std::size(captions) == TheoryControl::next_page + 1);

// The pages keep their own pixels, where the design puts them, on every screen at least 1280 px
// wide: down to there the page generator leaves empty what the label and buttons cover. On a
// narrower screen they would run off the picture and under its controls, so they shrink with it.
// The rule is read in the browser page's CSS pixels, so that a screen of twice the density shows
// a page at the same size as an ordinary one, twice as sharp.
double page_zoom(double scale) {
    constexpr double narrowest_unshrunk = 1280.0 / 1920.0;
    const double ratio = platform::pixel_ratio();
    return ratio * std::min(1.0, scale / ratio / narrowest_unshrunk);
}

}  // namespace

TheoryScreen::TheoryScreen(App& app_)
    : app(app_),
      scale(app_.scale),
      screen(app_.screen),
      bg_color{255, 255, 255},
      font("corbel"),
      little_font(platform::Font::open(font, static_cast<int>(label_font_size * scale), false)),
      middle_font(platform::Font::open(font, static_cast<int>(heading_font_size * scale), true)),
      strings{"Теория к демонстрации"},
      eng_strings{"Theory for demonstration"},
      text_positions{heading_at},
      eng_text_positions{heading_at} {
    for (const platform::ImageRequest& file : image_files(scale))
        theory_pictures.emplace_back(file);
    active_picture = 0;
    for (const Page& page : pages) {
        theory_positions.push_back(platform::truncated(page.position * page_zoom(scale)));
    }
    buttons.push_back(_make_back_button());
    buttons.push_back(language_button(app));
    buttons.emplace_back(app, captions[TheoryControl::previous_page].drawn(app.russian),
                         previous_page_at, page_arrow_size, 36);
    buttons.emplace_back(app, captions[TheoryControl::next_page].drawn(app.russian), next_page_at,
                         page_arrow_size, 36);
}

// The hall's pages are loaded at the new scale when they are next shown.
TheoryScreen::TheoryScreen(App& app_, const TheoryScreen& before) : TheoryScreen(app_) {
    active_picture = before.active_picture;
    focus = before.focus;
}

std::vector<platform::ImageRequest> TheoryScreen::image_files(double scale) {
    std::vector<platform::ImageRequest> files;
    // The largest pictures of the program, one shown at a time: each decoded only while shown.
    const double zoom = page_zoom(scale);
    for (const Page& page : pages)
        files.push_back({page.file, static_cast<int>(page.width * zoom),
                         static_cast<int>(page.height * zoom), false, true});
    return files;
}

std::vector<platform::ImageRequest> TheoryScreen::hall_image_files(double scale) {
    std::vector<platform::ImageRequest> files;
    const platform::Point size = platform::truncated(hall_page_size * scale);
    for (const char* file : hall_files) files.push_back({file, size.x, size.y, false, true});
    return files;
}

platform::Point TheoryScreen::hall_page_position() const {
    return platform::truncated(hall_page_at * scale);
}

void TheoryScreen::_prepare_hall() {
    if (!hall_pictures.empty()) return;
    hall_label_font = platform::Font::open(font, static_cast<int>(hall_label_size * scale), false);
    for (const platform::ImageRequest& file : hall_image_files(scale))
        hall_pictures.emplace_back(file);
}

TheoryScreen::PageLabel TheoryScreen::page_label() {
    const std::string number = std::to_string(active_picture + 1);
    const std::string text =
        app.russian ? "Страница " + number + " из 6" : "Page " + number + " of 6";
    if (!app.hall) {
        const platform::Vec2 at = app.russian ? label_at_russian : label_at_english;
        return {platform::render_solid(little_font, text, {0, 0, 0}),
                platform::truncated(at * scale)};
    }
    _prepare_hall();
    platform::Surface image = platform::render_solid(hall_label_font, text, {0, 0, 0});
    const platform::Rect previous = buttons[TheoryControl::previous_page].rect;
    const platform::Rect next = buttons[TheoryControl::next_page].rect;
    const platform::Point at{(previous.x + previous.w + next.x - image.width()) / 2,
                             previous.y + (previous.h - image.height()) / 2};
    return {std::move(image), at};
}

Button TheoryScreen::_make_back_button() {
    return Button(app, captions[TheoryControl::back].drawn(app.russian), back_at, back_size, 36);
}

void TheoryScreen::_check_events() {
    check_click_events(*this);
}

// The keys of a presenter remote, each the action of a button.
void TheoryScreen::_check_keys(const platform::Event& event) {
    using platform::Key;
    if (pressed(event, {Key::page_down, Key::right, Key::space})) next_page();
    if (pressed(event, {Key::page_up, Key::left, Key::backspace})) previous_page();
    if (pressed(event, {Key::escape})) go_back();
}

void TheoryScreen::_update_screen() {
    platform::fill(screen, bg_color);
    // Only the labels that follow the language are made anew; the page arrows stay.
    buttons[TheoryControl::back] = _make_back_button();
    buttons[TheoryControl::language] = language_button(app);

    strings_surfaces = draw_lines(screen, scale, app.russian ? strings : eng_strings,
                                  app.russian ? text_positions : eng_text_positions,
                                  [this](size_t) -> const platform::Font& { return middle_font; });

    if (app.hall) {
        _prepare_hall();
        platform::blit(screen, hall_pictures[active_picture].shown(), hall_page_position());
    } else {
        platform::blit(screen, theory_pictures[active_picture].shown(),
                       theory_positions[active_picture]);
    }
    // Over the page: a page drawn at another zoom than the one its empty parts were made for
    // (a browser's pixel ratio, a window fitted below its desktop's scale) would cover it.
    const PageLabel label = page_label();
    platform::blit(screen, label.image, label.at);

    // The page arrows are kept from frame to frame: their labels follow a switch of the scheme.
    for (Button& button : buttons) button.follow_scheme();
    for (const Button& button : buttons) button.draw_button();
    draw_button_focus(*this);
}

void TheoryScreen::_check_buttons(platform::Point mouse_position) {
    press(button_at(buttons, mouse_position));
}

void TheoryScreen::press(std::size_t name) {
    switch (name) {
        case TheoryControl::back:
            go_back();
            break;
        case TheoryControl::language:
            switch_language();
            break;
        case TheoryControl::previous_page:
            previous_page();
            break;
        case TheoryControl::next_page:
            next_page();
            break;
        default:
            break;
    }
}

void TheoryScreen::go_back() {
    app.active_screen = app.menu_screen.get();
}

void TheoryScreen::switch_language() {
    app.switch_language(this);
}

void TheoryScreen::previous_page() {
    active_picture = std::max(0, active_picture - 1);
}

void TheoryScreen::next_page() {
    active_picture = std::min(active_picture + 1, last_page);
}

std::vector<FocusItem> TheoryScreen::controls() const {
    return button_controls(buttons,
                           {TheoryControl::previous_page, TheoryControl::next_page,
                            TheoryControl::back, TheoryControl::language},
                           captions, app.russian);
}
