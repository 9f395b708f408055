/*
 * Tests the title menu on a 1600-px desktop: the buttons' geometry, opening each screen and
 * returning by its Back button, clicks that miss, and language switches. The switches must rebuild
 * the authors and demonstration screens while keeping the theory and menu screens. Clicks are
 * queued with test::click and take effect in the next run_frame. is_active checks which screen
 * object the active_screen variant points to.
 */
#include "screens/menu_screen.h"

#include <gtest/gtest.h>

#include "demo/demo_screen.h"
#include "platform/text.h"
#include "screens/authors_screen.h"
#include "screens/theory_screen.h"
#include "support/test_app.h"

namespace {

// Centres of the title screen's buttons on a 1600-pixel desktop (design × 1600 / 1920).
const platform::Point demonstration{625 + 160, 500 + 30};
// All four menu points share x = 785 and lie 160 px right of and 30 px below each button's
// top-left corner.
const platform::Point theory{625 + 160, 583 + 30};
const platform::Point authors{625 + 160, 666 + 30};
const platform::Point exit_button{625 + 160, 750 + 30};
// This point lies inside the language button, whose rect is (1425, 816, 141, 58).
const platform::Point rus_eng{1425 + 60, 816 + 30};

// holds_alternative is checked first because std::get throws std::bad_variant_access when the
// variant holds another alternative. Comparing with screen.get() tells a rebuilt screen from the
// old one.
template <typename Screen>
bool is_active(const App& app, const std::unique_ptr<Screen>& screen) {
    return std::holds_alternative<Screen*>(app.active_screen) &&
           std::get<Screen*>(app.active_screen) == screen.get();
}

TEST(MenuScreen, ButtonsOpenTheirScreensAndBackReturns) {
    auto app = test::make_app(1600);
    const auto& buttons = app->menu_screen->buttons;
    ASSERT_EQ(buttons.size(), 5u);
    EXPECT_EQ(buttons[MenuControl::demonstration].rect, (platform::Rect{625, 500, 333, 66}));
    EXPECT_EQ(buttons[MenuControl::language].rect, (platform::Rect{1425, 816, 141, 58}));
    EXPECT_EQ(buttons[MenuControl::language].font.size(), 25);

    // A click before the first frame already hits the buttons.
    test::click(*app, demonstration);
    app->run_frame();
    EXPECT_TRUE(is_active(*app, app->demo_screen));
    // The demonstration screen's Back button lies at (1083, 750), and 10 px inside it is hit.
    test::click(*app, {1083 + 10, 750 + 10});  // its Back
    app->run_frame();
    ASSERT_TRUE(is_active(*app, app->menu_screen));

    struct Case {
        platform::Point on_menu;
        ActiveScreen opens;
        platform::Point back;  // the Back button of the screen it opens
    };
    // The theory screen's Back lies elsewhere, at (1125, 800); the demonstration and authors
    // screens share one place.
    const Case cases[] = {{demonstration, app->demo_screen.get(), {1083 + 10, 750 + 10}},
                          {theory, app->theory_screen.get(), {1125 + 10, 800 + 10}},
                          {authors, app->authors_screen.get(), {1083 + 10, 750 + 10}}};
    for (const Case& c : cases) {
        test::click(*app, c.on_menu);
        app->run_frame();
        EXPECT_EQ(app->active_screen, c.opens);
        test::click(*app, c.back);
        app->run_frame();
        EXPECT_TRUE(is_active(*app, app->menu_screen));
    }
}

TEST(MenuScreen, ClicksBesideTheButtonsDoNothing) {
    auto app = test::make_app(1600);
    const DemoScreen* demo = app->demo_screen.get();
    // Three misses lie one pixel past an edge of the Demonstration button (500, 625, 333, 66): y =
    // 566 is just below it, x = 624 just left of it, and x = 958 just right of it. So the rect's
    // right and bottom edges are outside the button.
    const platform::Point misses[] = {
        {625 + 160, 500 + 66}, {624, 530}, {625 + 333, 530}, {200, 120}, {1400, 100}, {10, 10}};
    for (platform::Point p : misses) {
        test::click(*app, p);
        app->run_frame();
        EXPECT_TRUE(is_active(*app, app->menu_screen));
        // A miss must neither switch the language nor rebuild the demonstration.
        EXPECT_TRUE(app->russian);
        EXPECT_EQ(app->demo_screen.get(), demo);
    }
}

TEST(MenuScreen, LanguageSwitchReplacesCreditsThenDemonstration) {
    auto app = test::make_app(1600);
    const platform::Rect demonstration_rect =
        app->menu_screen->buttons[MenuControl::demonstration].rect;
    // The app starts in Russian, so the first switch gives English and the second returns to
    // Russian.
    for (bool expect_russian : {false, true}) {
        const AuthorsScreen* old_authors = app->authors_screen.get();
        const DemoScreen* old_demo = app->demo_screen.get();
        const TheoryScreen* theory_before = app->theory_screen.get();
        test::click(*app, rus_eng);
        app->run_frame();
        EXPECT_EQ(app->russian, expect_russian);
        EXPECT_NE(app->authors_screen.get(), old_authors);
        EXPECT_NE(app->demo_screen.get(), old_demo);
        EXPECT_EQ(app->theory_screen.get(), theory_before);
        EXPECT_TRUE(is_active(*app, app->menu_screen));
        // The frame of the same pass shows the new language; the buttons stay where they were.
        const MenuScreen& menu = *app->menu_screen;
        const auto& line = expect_russian ? menu.strings[0] : menu.eng_strings[0];
        // Comparing widths with a fresh rendering shows that the first title line was re-rendered
        // in the new language during the same frame as the switch.
        EXPECT_EQ(menu.strings_surfaces[0].width(),
                  platform::render_solid(menu.middle_font, line, {0, 0, 0}).width());
        EXPECT_EQ(menu.buttons[MenuControl::demonstration].rect, demonstration_rect);
        const char* label = expect_russian ? "Демонстрация" : "Demonstration";
        // The label is rendered smoothly on a background of (240, 240, 240), so the expected width
        // comes from the same call.
        EXPECT_EQ(menu.buttons[MenuControl::demonstration].msg_image.width(),
                  platform::render_smooth_on(menu.buttons[MenuControl::demonstration].font, label,
                                             {0, 0, 0}, {240, 240, 240})
                      .width());
    }
}

TEST(MenuScreen, TwoSwitchesInOneBatchMakeNewScreensTwice) {
    auto app = test::make_app(1600);
    // Marked rather than compared by address: a new screen may take the old one's memory.
    app->demo_screen->step = 7;
    // Two switches from Russian must end in Russian, which shows that both clicks were handled. A
    // step of 1 instead of the marked 7 shows that the demonstration was rebuilt.
    test::click(*app, rus_eng);
    test::click(*app, rus_eng);
    app->run_frame();
    EXPECT_TRUE(app->russian);
    EXPECT_EQ(app->demo_screen->step, 1);
}

TEST(MenuScreen, ExitQuitsAtOnce) {
    auto app = test::make_app(1600);
    test::click(*app, exit_button);
    // In the same batch, after the press: not handled.
    test::push_key(SDLK_F11);
    app->run_frame();
    EXPECT_TRUE(app->quit);
    EXPECT_FALSE(app->window.full_screen());
    // The leftover F11 is flushed so that it cannot reach a later test's frame.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

}  // namespace
