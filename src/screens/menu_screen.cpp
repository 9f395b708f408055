/*
 * Builds and draws the title screen: six lines of institution, course and title in the chosen
 * language, two logos and five buttons. _make_buttons fixes the buttons at construction and
 * rebuilds them every frame, so their rectangles and captions follow the App's language. Clicks
 * reach _check_buttons through check_click_events, and every button ends in press(), which opens
 * another screen, sets the App's quit flag or switches the language.
 */
#include "screens/menu_screen.h"

#include <iterator>

#include "app.h"
#include "platform/draw.h"
#include "platform/image_file.h"
#include "platform/system.h"
#include "ui/screen_events.h"
#include "ui/screen_parts.h"

namespace {

// The buttons' words, by their names (MenuControl): drawn on them and read by the focus list.
constexpr Caption captions[] = {{"Демонстрация", "Demonstration"},
                                {"Теория", "Theory"},
                                {"Авторы", "Authors"},
                                {"Выход", "Exit"},
                                LANGUAGE_CAPTION};
// Keeps captions and MenuControl in step: _make_buttons and controls index captions by name.
static_assert(std::size(captions) == MenuControl::language + 1);

}  // namespace

// strings copies vma_name and the five names after it, so those members must stay declared before
// strings in the header; buttons is declared after app, which _make_buttons reads.
MenuScreen::MenuScreen(App& app_)
    : app(app_),
      scale(app_.scale),
      screen(app_.screen),
      bg_color{255, 255, 255},
      font("corbel"),
      little_font(platform::Font::open(font, static_cast<int>(35 * scale), false)),
      middle_font(platform::Font::open(font, static_cast<int>(40 * scale), true)),
      big_font(platform::Font::open(font, static_cast<int>(50 * scale), false)),
      vma_name("Велмарская академия"),
      faculty_name("Орвенское отделение"),
      demonstration_label("Компьютерная демонстрация по курсу"),
      subject_name("Статистическая физика"),
      demonstration_name("Построение распределения вероятностей"),
      demonstration_name_2("суммы случайных величин"),
      strings{vma_name,     faculty_name,       demonstration_label,
              subject_name, demonstration_name, demonstration_name_2},
      eng_strings{"Velmar Academy",
                  "Orven Division",
                  "Computer demonstration of the course",
                  "Statistical physics",
                  "Building a probability distribution",
                  "sums of random variables"},
      positions{{400, 100}, {500, 150}, {700, 250}, {800, 300}, {550, 400}, {670, 470}},
      eng_positions{{650, 100}, {500, 150}, {700, 250}, {830, 300}, {630, 400}, {720, 470}},
      orv_logo(platform::load_image(image_files(scale)[0])),
      vma_logo(platform::load_image(image_files(scale)[1])),
      // Built now with the same rectangles as on every frame, so a click before the first
      // frame already hits them.
      buttons(_make_buttons()) {}

// Delegates so that the fonts and logos are opened again at the new scale; only the focus carries
// over.
MenuScreen::MenuScreen(App& app_, const MenuScreen& before) : MenuScreen(app_) {
    focus = before.focus;
}

std::vector<platform::ImageRequest> MenuScreen::image_files(double scale) {
    // Index 0 is the faculty's logo and 1 the institution's, as the constructor takes them; at
    // scale 0.5 the sides are 70 and 75 pixels.
    return {{"orv_logo.jpg", static_cast<int>(140 * scale), static_cast<int>(140 * scale)},
            {"vma_logo.jpg", static_cast<int>(150 * scale), static_cast<int>(150 * scale)}};
}

std::vector<Button> MenuScreen::_make_buttons() {
    // Design coordinates, one per button before the language one, 100 units apart down the screen.
    const platform::Vec2 places[] = {{750, 600}, {750, 700}, {750, 800}, {750, 900}};
    std::vector<Button> made;
    // Runs for names 0 to 3, so places[name] stays in range; the language button pushed after it
    // lands at index 4, which is MenuControl::language.
    for (std::size_t name = MenuControl::demonstration; name < MenuControl::language; ++name) {
        made.emplace_back(app, captions[name].drawn(app.russian), places[name],
                          platform::Vec2{400, 80}, 36);
    }
    made.push_back(language_button(app));
    return made;
}

const platform::Font& MenuScreen::_line_font(size_t line) const {
    if (line < 2) return middle_font;
    if (line < 4) return little_font;
    return big_font;
}

void MenuScreen::_check_events() {
    check_click_events(*this);
}

// No key acts here besides F11: a stray key in a lecture must never end the program.
void MenuScreen::_check_keys(const platform::Event&) {}

void MenuScreen::_update_screen() {
    buttons = _make_buttons();
    platform::fill(screen, bg_color);

    strings_surfaces = draw_lines(
        screen, scale, app.russian ? strings : eng_strings, app.russian ? positions : eng_positions,
        [this](size_t i) -> const platform::Font& { return _line_font(i); });

    // At scale 0.5 the faculty's logo lands at {800, 40} and the institution's at {90, 40}.
    platform::blit(screen, orv_logo, platform::truncated(platform::Vec2{1600, 80} * scale));
    platform::blit(screen, vma_logo, platform::truncated(platform::Vec2{180, 80} * scale));

    // Drawn after the text and logos so they lie on top; the focus mark comes last, over the
    // buttons.
    for (const Button& button : buttons) button.draw_button();
    draw_button_focus(*this);
}

void MenuScreen::_check_buttons(platform::Point mouse_position) {
    press(button_at(buttons, mouse_position));
}

void MenuScreen::press(std::size_t name) {
    switch (name) {
        case MenuControl::demonstration:
            open_demonstration();
            break;
        case MenuControl::theory:
            open_theory();
            break;
        case MenuControl::authors:
            open_authors();
            break;
        case MenuControl::exit_program:
            exit_program();
            break;
        case MenuControl::language:
            switch_language();
            break;
        default:
            break;
    }
}

// A press in the first frames may come before the other screens are made: they are made now,
// so that it reaches its screen in this very frame.
void MenuScreen::open_demonstration() {
    app.make_screens();
    app.active_screen = app.demo_screen.get();
}

void MenuScreen::open_theory() {
    app.make_screens();
    app.active_screen = app.theory_screen.get();
}

void MenuScreen::open_authors() {
    app.make_screens();
    app.active_screen = app.authors_screen.get();
}

void MenuScreen::exit_program() {
    // Only sets a flag for the App to act on, unlike closing the window, which check_click_events
    // ends at once.
    app.quit = true;
}

void MenuScreen::switch_language() {
    app.switch_language(this);
}

std::vector<FocusItem> MenuScreen::controls() const {
    // The focus order equals the MenuControl order, so focus moves top to bottom as the buttons
    // are placed, the language button last.
    return button_controls(buttons,
                           {MenuControl::demonstration, MenuControl::theory, MenuControl::authors,
                            MenuControl::exit_program, MenuControl::language},
                           captions, app.russian);
}
