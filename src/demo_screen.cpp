/*
 * Sets up the demonstration screen from the App, draws it each frame and answers clicks on its
 * buttons. The constructor builds six buttons and loads two images at sizes multiplied by the
 * App's scale. Each frame fills the surface with the background colour and then draws every
 * button. Clicks reach _check_buttons through check_click_events.
 */
#include "demo_screen.h"

#include "app.h"
#include "platform/draw.h"
#include "platform/image_file.h"
#include "screen_events.h"

// `app` is declared before `buttons`, so `_make_buttons` can already read `app.russian` here; with
// a scale of 0.5 the formula image is loaded at 190 by 100.
DemoScreen::DemoScreen(App& app_)
    : app(app_),
      screen(app_.screen),
      scale(app_.scale),
      bg_color{255, 255, 255},
      active_summing(false),
      buttons(_make_buttons()),
      formula_image(platform::load_image("CodeCogsEqn.png", static_cast<int>(380 * scale),
                                         static_cast<int>(100 * scale))),
      norm_img(platform::load_image("norm.png", static_cast<int>(420 * scale),
                                    static_cast<int>(300 * scale))) {}

std::vector<Button> DemoScreen::_make_buttons() {
    const bool ru = app.russian;
    struct Row {
        const char* russian;
        const char* english;
        platform::Vec2 position, size;
    };
    const Row rows[] = {{"Назад", "Back", {1300, 900}, {250, 70}},
                        {"Следующий шаг", "Next step", {1300, 800}, {250, 70}},
                        {"Перезапустить", "Reload", {1600, 900}, {250, 70}},
                        {"Пауза", "Pause", {1600, 700}, {250, 70}},
                        {"Формула", "Formula", {1600, 600}, {250, 70}},
                        {"RUS/ENG", "RUS/ENG", {1680, 1000}, {170, 70}}};
    std::vector<Button> made;
    for (const Row& row : rows) {
        // The caption is fixed when the button is built, so a change of language needs a new list.
        made.emplace_back(app, ru ? row.russian : row.english, row.position, row.size, 30);
    }
    return made;
}

void DemoScreen::_check_events() {
    check_click_events(*this);
}

void DemoScreen::_update_screen() {
    platform::fill(screen, bg_color);
    for (const Button& button : buttons) button.draw_button();
}

void DemoScreen::_check_buttons(platform::Point mouse_position) {
    // Visits the buttons that existed when the press began, even if the language switch
    // replaces them.
    const std::vector<Button> pressed = buttons;
    // An index is a row of `_make_buttons`: 0 is Back and 5 is RUS/ENG.
    for (size_t i = 0; i < pressed.size(); ++i) {
        if (!pressed[i].rect.contains(mouse_position)) continue;
        if (i == 0) app.active_screen = app.menu_screen.get();
        if (i == 5) {
            app.russian = !app.russian;
            buttons = _make_buttons();
        }
    }
}
