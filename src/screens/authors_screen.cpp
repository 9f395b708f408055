/*
 * Builds and draws the credits screen: six text lines in one of two languages, four pictures and
 * two buttons. picture_table drives both the image requests and the picture positions, so
 * pictures[i] is drawn at pictures_positions[i]. Each frame rebuilds the buttons, fills the
 * background, then draws the text, the pictures, the buttons and the focus mark, in that order. A
 * click, a key or the focused button all end in press(), which changes the App's active screen or
 * its language.
 */
#include "screens/authors_screen.h"

#include <iterator>

#include "app.h"
#include "platform/draw.h"
#include "platform/image_file.h"
#include "ui/screen_events.h"
#include "ui/screen_parts.h"

namespace {

struct Picture {
    const char* file;
    double size;  // square, design units
    platform::Vec2 position;
};
constexpr Picture picture_table[] = {{"orv_logo.jpg", 140, {1600, 80}},
                                     {"vma_logo.jpg", 150, {180, 80}},
                                     {"me.jpg", 400, {340, 300}},
                                     {"ermak.jpg", 400, {1160, 300}}};

// The buttons' words, by their names (AuthorsControl): drawn on them and read by the focus list.
constexpr Caption captions[] = {{"Назад", "Back"}, LANGUAGE_CAPTION};
// Adding a button needs a caption and an enum name together, or captions[name] reads past the
// table.
static_assert(std::size(captions) == AuthorsControl::language + 1);

}  // namespace

AuthorsScreen::AuthorsScreen(App& app_)
    : app(app_),
      scale(app_.scale),
      screen(app_.screen),
      bg_color{255, 255, 255},
      font("corbel"),
      little_font(platform::Font::open(font, static_cast<int>(35 * scale), false)),
      middle_font(platform::Font::open(font, static_cast<int>(40 * scale), true)),
      strings{"Велмарская академия",
              "Орвенское отделение",
              "Лектор: Ерашов Тихон Велимирович",
              "Руководитель: Мирская Ульяна Тимуровна",
              "Збруев Лука",
              "Тальцев Ермак"},
      eng_strings{"Velmar Academy",
                  "Orven Division",
                  "Lecturer: Erashov Tikhon Velimirovich",
                  "Head: Ulyana Timurovna Mirskaya",
                  "Zbruev Luka",
                  "Taltsev Ermak"},
      text_positions{{400, 100}, {500, 150}, {670, 850}, {600, 790}, {395, 720}, {1250, 720}},
      eng_text_positions{{650, 100}, {500, 150}, {700, 850}, {710, 790}, {395, 720}, {1250, 720}} {
    // Loaded in picture_table order, the same order the positions below take, so the two vectors
    // pair by index.
    for (const platform::ImageRequest& file : image_files(scale)) {
        pictures.push_back(platform::load_image(file));
    }
    for (const Picture& p : picture_table) {
        // Design units times scale, truncated: at scale 0.5 the first picture's {1600, 80} becomes
        // {800, 40}.
        pictures_positions.push_back(platform::truncated(p.position * scale));
    }
    buttons = _make_buttons();
}

// Delegates so that the fonts and pictures are opened again at the new scale; only the focus
// carries over from the old screen.
AuthorsScreen::AuthorsScreen(App& app_, const AuthorsScreen& before) : AuthorsScreen(app_) {
    focus = before.focus;
}

std::vector<platform::ImageRequest> AuthorsScreen::image_files(double scale) {
    std::vector<platform::ImageRequest> files;
    for (const Picture& p : picture_table) {
        // Truncated to whole pixels: at scale 0.75 a size of 140 gives 105 and 150 gives 112.
        const int side = static_cast<int>(p.size * scale);
        // Not on the title screen: decoded after the first frame.
        files.push_back({p.file, side, side, true});
    }
    return files;
}

std::vector<Button> AuthorsScreen::_make_buttons() {
    std::vector<Button> made;
    // The push order must match AuthorsControl: Back at index 0, the language button at index 1.
    made.emplace_back(app, captions[AuthorsControl::back].drawn(app.russian),
                      platform::Vec2{1300, 900}, platform::Vec2{300, 80}, 36);
    made.push_back(language_button(app));
    return made;
}

void AuthorsScreen::_check_events() {
    check_click_events(*this);
}

// Escape is "Назад" / "Back".
void AuthorsScreen::_check_keys(const platform::Event& event) {
    if (pressed(event, {platform::Key::escape})) go_back();
}

void AuthorsScreen::_update_screen() {
    platform::fill(screen, bg_color);
    // Remade every frame so that the Back caption follows a language switch and the rectangles
    // clicks are tested against match what is drawn.
    buttons = _make_buttons();

    // The first two lines take the middle font, the rest the little one; the returned images are
    // kept in strings_surfaces.
    strings_surfaces = draw_lines(
        screen, scale, app.russian ? strings : eng_strings,
        app.russian ? text_positions : eng_text_positions,
        [this](size_t i) -> const platform::Font& { return i < 2 ? middle_font : little_font; });
    for (size_t i = 0; i < pictures.size(); ++i) {
        platform::blit(screen, pictures[i], pictures_positions[i]);
    }
    for (const Button& button : buttons) button.draw_button();
    draw_button_focus(*this);
}

void AuthorsScreen::_check_buttons(platform::Point mouse_position) {
    // press ignores any value that is not a button name.
    press(button_at(buttons, mouse_position));
}

void AuthorsScreen::press(std::size_t name) {
    switch (name) {
        case AuthorsControl::back:
            go_back();
            break;
        case AuthorsControl::language:
            switch_language();
            break;
        default:
            break;
    }
}

void AuthorsScreen::go_back() {
    app.active_screen = app.menu_screen.get();
}

void AuthorsScreen::switch_language() {
    app.switch_language(this);
}

std::vector<FocusItem> AuthorsScreen::controls() const {
    return button_controls(buttons, {AuthorsControl::back, AuthorsControl::language}, captions,
                           app.russian);
}
