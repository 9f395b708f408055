// The keys of a presenter remote, one table per screen, through real SDL key events.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app.h"
#include "demo/demo_math.h"
#include "demo/demo_screen.h"
#include "screens/authors_screen.h"
#include "screens/menu_screen.h"
#include "screens/theory_screen.h"
#include "support/demo_driver.h"
#include "support/platform_probe.h"
#include "support/test_app.h"

namespace {

// One key as the keyboard sends it: the key, what it types, and whether it is a repeat of a
// key held down.
struct Stroke {
    SDL_Keycode key;
    std::string typed = "";
    bool repeat = false;
};

void push(const std::vector<Stroke>& strokes) {
    for (const Stroke& s : strokes) test::push_key(s.key, s.typed, s.repeat);
}

// A key press followed by the repeats of the key held down.
std::vector<Stroke> held_down(SDL_Keycode key, const std::string& typed = "") {
    return {{key, typed}, {key, typed, true}, {key, typed, true}, {key, typed, true}};
}

std::string shown(const std::vector<Stroke>& strokes) {
    std::string text;
    for (const Stroke& s : strokes) {
        text += std::string(" ") + SDL_GetKeyName(s.key) + (s.repeat ? "(held)" : "");
    }
    return text;
}

TEST(Keys, TheoryScreenPagesLikeItsArrows) {
    struct Case {
        int page;  // 1 to 6, before the keys
        std::vector<Stroke> keys;
        int then;  // the page shown after them
        bool back_to_title;
    };
    const Case cases[] = {
        {1, {{SDLK_PAGEDOWN}}, 2, false},
        {1, {{SDLK_RIGHT}}, 2, false},
        {1, {{SDLK_SPACE, " "}}, 2, false},
        {3, {{SDLK_PAGEUP}}, 2, false},
        {3, {{SDLK_LEFT}}, 2, false},
        {3, {{SDLK_BACKSPACE}}, 2, false},
        {2, {{SDLK_PAGEDOWN}, {SDLK_RIGHT}, {SDLK_SPACE, " "}}, 5, false},
        // The limits of the arrows.
        {6, {{SDLK_PAGEDOWN}}, 6, false},
        {6, {{SDLK_RIGHT}, {SDLK_SPACE, " "}}, 6, false},
        {1, {{SDLK_PAGEUP}}, 1, false},
        {1, {{SDLK_LEFT}, {SDLK_BACKSPACE}}, 1, false},
        {5, {{SDLK_PAGEDOWN}, {SDLK_PAGEDOWN}, {SDLK_PAGEDOWN}}, 6, false},
        // Held keys act once.
        {3, held_down(SDLK_PAGEDOWN), 4, false},
        {3, held_down(SDLK_LEFT), 2, false},
        {3, {{SDLK_PAGEDOWN, "", true}}, 3, false},
        // Back keeps the page.
        {4, {{SDLK_ESCAPE}}, 4, true},
        // Keys that mean nothing here, some of them sent by remotes.
        {3, {{SDLK_F5}, {SDLK_b, "b"}, {SDLK_RETURN}, {SDLK_p, "p"}, {SDLK_f, "f"}}, 3, false},
    };
    auto app = test::make_app(1600);
    for (const Case& c : cases) {
        SCOPED_TRACE("page " + std::to_string(c.page) + ":" + shown(c.keys));
        app->active_screen = app->theory_screen.get();
        app->theory_screen->active_picture = c.page - 1;
        push(c.keys);
        app->run_frame();
        EXPECT_EQ(app->theory_screen->active_picture + 1, c.then);
        if (c.back_to_title) {
            EXPECT_EQ(app->active_screen, ActiveScreen(app->menu_screen.get()));
        } else {
            EXPECT_EQ(app->active_screen, ActiveScreen(app->theory_screen.get()));
        }
    }
}

TEST(Keys, CreditsScreenGoesBackOnEscapeOnly) {
    struct Case {
        std::vector<Stroke> keys;
        bool back_to_title;
    };
    const Case cases[] = {
        {{{SDLK_ESCAPE}}, true},
        {held_down(SDLK_ESCAPE), true},
        {{{SDLK_ESCAPE, "", true}}, false},  // the repeat of a press made elsewhere
        {{{SDLK_BACKSPACE}, {SDLK_PAGEUP}, {SDLK_LEFT}, {SDLK_RETURN}, {SDLK_F5}, {SDLK_b, "b"}},
         false},
    };
    auto app = test::make_app(1600);
    for (const Case& c : cases) {
        SCOPED_TRACE(shown(c.keys));
        app->active_screen = app->authors_screen.get();
        push(c.keys);
        app->run_frame();
        if (c.back_to_title) {
            EXPECT_EQ(app->active_screen, ActiveScreen(app->menu_screen.get()));
        } else {
            EXPECT_EQ(app->active_screen, ActiveScreen(app->authors_screen.get()));
        }
    }
}

// Every key a remote or a stray hand may send leaves the title screen as it is; a key that
// ended the program would end this test too.
TEST(Keys, NoKeyActsOnTheTitleScreen) {
    auto app = test::make_app(1600);
    const SDL_Keycode keys[] = {SDLK_ESCAPE, SDLK_RETURN, SDLK_SPACE, SDLK_BACKSPACE, SDLK_PAGEDOWN,
                                SDLK_PAGEUP, SDLK_LEFT,   SDLK_RIGHT, SDLK_UP,        SDLK_DOWN,
                                SDLK_F5,     SDLK_b,      SDLK_p,     SDLK_f,         SDLK_q,
                                SDLK_x,      SDLK_F4,     SDLK_TAB,   SDLK_DELETE,    SDLK_PERIOD};
    for (SDL_Keycode key : keys) {
        SCOPED_TRACE(SDL_GetKeyName(key));
        test::push_key(key);
        test::push_key(key, "", true);
        app->run_frame();
        EXPECT_EQ(app->active_screen, ActiveScreen(app->menu_screen.get()));
        EXPECT_TRUE(app->russian);
        EXPECT_FALSE(app->window.full_screen());
    }
}

// The state the demonstration's keys meet.
enum class Before {
    entry,          // both histograms empty, no box active
    pass_begun,     // a sum pass running, its sum still empty
    pass_ended,     // Bernoulli twice: the sum 0.81, 0.18, 0.01 complete
    at_step_limit,  // a complete sum at the last step
    left_box,       // the left entry box active
    right_box,      // the right entry box active
    hidden_box,     // the right box left active when a copy completed its histogram
    hidden_left,    // the left box left active when a column press completed its histogram
};

const char* name_of(Before before) {
    switch (before) {
        case Before::entry:
            return "entry";
        case Before::pass_begun:
            return "pass begun";
        case Before::pass_ended:
            return "pass ended";
        case Before::at_step_limit:
            return "at the step limit";
        case Before::left_box:
            return "left box active";
        case Before::right_box:
            return "right box active";
        case Before::hidden_box:
            return "hidden box active";
        case Before::hidden_left:
            return "hidden left box active";
    }
    return "";
}

void prepare(test::DemoDriver& driver, Before before) {
    DemoScreen& demo = driver.demo();
    switch (before) {
        case Before::entry:
            break;
        case Before::pass_begun:
            driver.choose(DemoControl::left_templates, Template::uniform);
            driver.choose(DemoControl::right_templates, Template::uniform);
            driver.clock.advance(3);  // past the hold since the screen was made
            driver.frame();           // equalises and makes the empty sum
            ASSERT_TRUE(demo.active_summing && demo.result_graph);
            break;
        case Before::pass_ended:
        case Before::at_step_limit:
            driver.choose(DemoControl::left_templates, Template::bernoulli);
            driver.choose(DemoControl::right_templates, Template::bernoulli);
            driver.frame();
            driver.finish_pass();
            ASSERT_TRUE(demo.result_graph && !demo.active_summing);
            if (before == Before::at_step_limit) demo.step = demo.limit;
            break;
        case Before::left_box:
        case Before::right_box:
            driver.press(demo.input_boxes[before == Before::left_box ? DemoControl::left_count
                                                                     : DemoControl::right_count]
                             .rect.center());
            break;
        case Before::hidden_left:
            // 0.9 and then what is left: the two add up to exactly 1.
            driver.press_column(demo.left_graph, 0, 0.9);
            driver.press(demo.input_boxes[DemoControl::left_count].rect.center());
            driver.press_column(demo.left_graph, 3, 0.9);
            ASSERT_TRUE(demo.input_boxes[DemoControl::left_count].active &&
                        !demo.left_graph.active_filling);
            break;
        case Before::hidden_box:
            driver.choose(DemoControl::left_templates, Template::bernoulli);
            driver.press(demo.input_boxes[DemoControl::right_count].rect.center());
            // The copy completes the right histogram before its box is given the press.
            driver.press_checkbox();
            ASSERT_TRUE(demo.input_boxes[DemoControl::right_count].active &&
                        !demo.right_graph.active_filling);
            break;
    }
}

TEST(Keys, DemonstrationKeysPressItsButtons) {
    struct Case {
        Before before;
        std::vector<Stroke> keys;
        int step = 1;  // after the keys
        bool formula = false;
        bool pause = false;
        bool back_to_title = false;
        std::string left_text = "";  // the text of the entry boxes
        std::string right_text = "";
    };
    const Case cases[] = {
        // Next step, with the button's rules.
        {Before::pass_ended, {{SDLK_PAGEDOWN}}, 2},
        {Before::pass_ended, {{SDLK_RIGHT}}, 2},
        {Before::entry, {{SDLK_PAGEDOWN}, {SDLK_RIGHT}}, 1},  // no sum yet
        {Before::pass_begun, {{SDLK_PAGEDOWN}}, 1},           // its sum below 0.99
        {Before::at_step_limit, {{SDLK_PAGEDOWN}, {SDLK_RIGHT}}, 100},
        // Pause, Formula, Back.
        {Before::entry, {{SDLK_SPACE, " "}}, 1, false, true},
        {Before::entry, {{SDLK_p, "p"}}, 1, false, true},
        {Before::pass_begun, {{SDLK_SPACE, " "}, {SDLK_p, "p"}}, 1, false, false},
        {Before::entry, {{SDLK_f, "f"}}, 1, true},
        {Before::pass_ended, {{SDLK_f, "f"}, {SDLK_f, "f"}}, 1, false},
        {Before::pass_begun, {{SDLK_ESCAPE}}, 1, false, false, true},
        {Before::entry, {{SDLK_ESCAPE}, {SDLK_f, "f"}}, 1, true, false, true},  // same batch
        // Held keys act once.
        {Before::entry, held_down(SDLK_SPACE, " "), 1, false, true},
        {Before::entry, held_down(SDLK_f, "f"), 1, true},
        {Before::entry, {{SDLK_p, "p", true}}, 1, false, false},
        // Keys of the remote that mean nothing here.
        {Before::pass_ended, {{SDLK_PAGEUP}, {SDLK_LEFT}, {SDLK_F5}, {SDLK_b, "b"}}, 1},
        // An active box takes every key, and no shortcut acts; Backspace and Return keep their
        // meaning there.
        {Before::left_box,
         {{SDLK_SPACE, " "}, {SDLK_p, "p"}, {SDLK_f, "f"}, {SDLK_ESCAPE}, {SDLK_PAGEDOWN}},
         1,
         false,
         false,
         false,
         " pf"},
        {Before::right_box,
         {{SDLK_1, "1"}, {SDLK_SPACE, " "}, {SDLK_2, "2"}, {SDLK_BACKSPACE}, {SDLK_RIGHT}},
         1,
         false,
         false,
         false,
         "",
         "1 "},
        {Before::right_box, held_down(SDLK_7, "7"), 1, false, false, false, "", "7777"},
        {Before::left_box,
         {{SDLK_f, "f"}, {SDLK_RETURN}, {SDLK_f, "f"}},
         1,
         false,
         false,
         false,
         "f"},
        // A box whose histogram is complete is not drawn and takes no keys.
        {Before::hidden_box, {{SDLK_f, "f"}, {SDLK_SPACE, " "}}, 1, true, true},
        {Before::hidden_left, {{SDLK_f, "f"}, {SDLK_SPACE, " "}}, 1, true, true},
        {Before::hidden_left, {{SDLK_ESCAPE}}, 1, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(name_of(c.before)) + ":" + shown(c.keys));
        test::DemoDriver driver(1600);
        DemoScreen& demo = driver.demo();
        prepare(driver, c.before);
        push(c.keys);
        driver.frame();
        EXPECT_EQ(demo.step, c.step);
        if (c.step == 2) {
            EXPECT_EQ(demo.right_graph.name, "суммы");
        }
        EXPECT_EQ(demo.show_formula, c.formula);
        EXPECT_EQ(demo.pause, c.pause);
        EXPECT_EQ(demo.buttons[DemoControl::pause].active, c.pause);
        if (c.back_to_title) {
            EXPECT_EQ(driver.app->active_screen, ActiveScreen(driver.app->menu_screen.get()));
        } else {
            EXPECT_EQ(driver.app->active_screen, ActiveScreen(&demo));
        }
        EXPECT_EQ(demo.input_boxes[DemoControl::left_count].text, c.left_text);
        EXPECT_EQ(demo.input_boxes[DemoControl::right_count].text, c.right_text);
    }
}

// Page Down, then a press on the duplicate box, in one batch: the key takes the step exactly as
// a click on "Next step" would, start test included, and the press ticks the box; the pass
// requested takes the copy, since its sum is not made yet.
TEST(Keys, NextStepByKeyThenATickInOneFrame) {
    test::DemoDriver driver(1600);
    DemoScreen& demo = driver.demo();
    prepare(driver, Before::pass_ended);
    test::push_key(SDLK_PAGEDOWN);
    test::click(*driver.app, demo.checkbox.rect.center());
    driver.frame();
    EXPECT_EQ(demo.step, 2);
    EXPECT_TRUE(demo.active_summing);
    EXPECT_TRUE(demo.checkbox.active);
    EXPECT_EQ(demo.right_graph.columns_height, demo.left_graph.columns_height);
}

// A remote's key held down while the next pass fills its sum does not take another step.
TEST(Keys, NextStepHeldThroughAPassActsOnce) {
    test::DemoDriver driver(1600);
    DemoScreen& demo = driver.demo();
    prepare(driver, Before::pass_ended);
    test::push_key(SDLK_PAGEDOWN);
    driver.frame();
    ASSERT_EQ(demo.step, 2);
    driver.finish_pass();
    ASSERT_TRUE(demo.result_graph);
    push(held_down(SDLK_PAGEDOWN));
    driver.frame();
    EXPECT_EQ(demo.step, 3);  // the press, not its repeats
    driver.finish_pass();
    push({{SDLK_PAGEDOWN, "", true}, {SDLK_RIGHT, "", true}});
    driver.frame();
    EXPECT_EQ(demo.step, 3);
}

// The pixels of `area` of the window, row after row.
std::vector<std::uint32_t> pixels(const platform::Surface& screen, platform::Rect area) {
    SDL_Surface* s = screen.raw();
    std::vector<std::uint32_t> out(static_cast<std::size_t>(area.w) * area.h);
    SDL_LockSurface(s);
    for (int y = 0; y < area.h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + (area.y + y) * s->pitch;
        std::memcpy(&out[static_cast<std::size_t>(y) * area.w], row + area.x * 4,
                    static_cast<std::size_t>(area.w) * 4);
    }
    SDL_UnlockSurface(s);
    return out;
}

// F11 on every screen: the window covers the display with the picture unchanged at its top-left
// and the background beyond it; F11 again brings the ordinary window back with the same picture.
TEST(Keys, F11TogglesFullScreenOnEveryScreen) {
    test::DemoDriver driver(800);  // a picture smaller than the display on every side
    App& app = *driver.app;
    prepare(driver, Before::pass_ended);
    driver.demo().show_formula = true;
    SDL_DisplayMode display;
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &display), 0);
    const platform::Rect picture{0, 0, 800, 450};
    ASSERT_GT(display.w, picture.w);
    ASSERT_GT(display.h, picture.h);

    const ActiveScreen screens[] = {app.menu_screen.get(), app.theory_screen.get(),
                                    app.authors_screen.get(), app.demo_screen.get()};
    for (const ActiveScreen& screen : screens) {
        SCOPED_TRACE(screen.index());
        app.active_screen = screen;
        app.run_frame();
        ASSERT_EQ(app.screen.width(), picture.w);
        const std::vector<std::uint32_t> windowed = pixels(app.screen, picture);

        test::push_key(SDLK_F11);
        app.run_frame();
        EXPECT_TRUE(app.window.full_screen());
        ASSERT_EQ(app.screen.width(), display.w);
        ASSERT_EQ(app.screen.height(), display.h);
        EXPECT_TRUE(pixels(app.screen, picture) == windowed) << "the picture changed";
        const std::uint32_t white = SDL_MapRGB(app.screen.raw()->format, 255, 255, 255);
        // A theory page has fixed pixels: past a picture this small it runs on to the window's
        // edge, as it does in any larger window.
        const bool page = std::holds_alternative<TheoryScreen*>(screen);
        for (const platform::Rect beyond :
             {platform::Rect{picture.w, 0, display.w - picture.w, display.h},
              platform::Rect{0, picture.h, picture.w, display.h - picture.h}}) {
            const std::vector<std::uint32_t> rest = pixels(app.screen, beyond);
            if (page) continue;
            EXPECT_EQ(std::count(rest.begin(), rest.end(), white), std::ssize(rest))
                << "not all background beside the picture";
        }
        app.run_frame();  // the next frame, reusing what is shown
        EXPECT_TRUE(pixels(app.screen, picture) == windowed);
        EXPECT_EQ(app.active_screen, screen);

        test::push_key(SDLK_F11);
        app.run_frame();
        EXPECT_FALSE(app.window.full_screen());
        // A window manager gives the window its ordinary size back; the dummy driver has none.
        SDL_SetWindowSize(platform::raw_window(app.window), picture.w, picture.h);
        app.run_frame();
        ASSERT_EQ(app.screen.width(), picture.w);
        ASSERT_EQ(app.screen.height(), picture.h);
        EXPECT_TRUE(pixels(app.screen, picture) == windowed) << "the picture changed";
    }
}

TEST(Keys, F11HeldActsOnceAndActsWhileABoxTakesKeys) {
    test::DemoDriver driver(800);
    App& app = *driver.app;
    push(held_down(SDLK_F11));
    driver.frame();
    EXPECT_TRUE(app.window.full_screen());
    // F11 types nothing, so the count typed goes on undisturbed.
    prepare(driver, Before::left_box);
    push({{SDLK_1, "1"}, {SDLK_F11}, {SDLK_2, "2"}});
    driver.frame();
    EXPECT_FALSE(app.window.full_screen());
    EXPECT_EQ(driver.demo().input_boxes[DemoControl::left_count].text, "12");
    EXPECT_TRUE(driver.demo().input_boxes[DemoControl::left_count].active);
}

// In a Cyrillic layout the letter keys send Cyrillic key codes; F and P act by their place.
TEST(Keys, LetterKeysActByTheirPlaceInAnotherScript) {
    test::DemoDriver driver(1600);
    for (SDL_Scancode place : {SDL_SCANCODE_F, SDL_SCANCODE_P, SDL_SCANCODE_A}) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.keysym.scancode = place;
        event.key.keysym.sym = place == SDL_SCANCODE_F   ? 0x0430
                               : place == SDL_SCANCODE_P ? 0x0437
                                                         : 0x0444;
        SDL_PushEvent(&event);
    }
    driver.frame();
    EXPECT_TRUE(driver.demo().show_formula);
    EXPECT_TRUE(driver.demo().pause);
}

// With the letter keys off (--no-letter-keys), the keys of one letter or digit do nothing on any
// screen, while the keys that type no character, the characters a count box takes, and the keys
// the page's buttons queue still act.
TEST(Keys, LetterKeysTurnedOffDoNothingAndEveryOtherWayStillActs) {
    struct Case {
        const char* what;
        Before before;
        std::vector<Stroke> keys;
        std::function<bool(const App&, const DemoScreen&)> holds;
    };
    const Case cases[] = {
        {"P and F",
         Before::entry,
         {{SDLK_p, "p"}, {SDLK_f, "f"}},
         [](const App&, const DemoScreen& d) { return !d.pause && !d.show_formula; }},
        {"G, V, S, O, H",
         Before::pass_ended,
         {{SDLK_g, "g"}, {SDLK_v, "v"}, {SDLK_s, "s"}, {SDLK_o, "o"}, {SDLK_h, "h"}},
         [](const App& a, const DemoScreen&) {
             return !a.show_bell && !a.show_values && a.slow_motion == 1 && a.first_value == 0 &&
                    !a.hall;
         }},
        {"N while paused",
         Before::pass_begun,
         {{SDLK_SPACE, " "}, {SDLK_n, "n"}},
         [](const App&, const DemoScreen& d) { return d.pause && d.last_stop.empty(); }},
        {"digits then End",
         Before::pass_ended,
         {{SDLK_3, "3"}, {SDLK_END}},
         [](const App&, const DemoScreen& d) { return d.step == 1 && d.typed_step.empty(); }},
        {"Space, Page Down",
         Before::pass_ended,
         {{SDLK_SPACE, " "}, {SDLK_PAGEDOWN}},
         [](const App&, const DemoScreen& d) { return d.pause && d.step == 2; }},
        {"Page Up after Page Down",
         Before::pass_ended,
         {{SDLK_PAGEDOWN}, {SDLK_END}, {SDLK_PAGEUP}},
         [](const App&, const DemoScreen& d) { return d.step == 1 && d.history.empty(); }},
        {"digits in a count box",
         Before::left_box,
         {{SDLK_1, "1"}, {SDLK_2, "2"}},
         [](const App&, const DemoScreen& d) {
             return d.input_boxes[DemoControl::left_count].text == "12";
         }},
        {"Escape",
         Before::entry,
         {{SDLK_ESCAPE}},
         [](const App& a, const DemoScreen&) {
             return a.active_screen == ActiveScreen(a.menu_screen.get());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::DemoDriver driver(1600);
        driver.app->letter_keys = false;
        prepare(driver, c.before);
        push(c.keys);
        driver.frame();
        EXPECT_TRUE(c.holds(*driver.app, driver.demo()));
    }

    // The page's buttons queue their keys: the touch row's G and S still act.
    test::DemoDriver driver(1600);
    driver.app->letter_keys = false;
    prepare(driver, Before::pass_ended);
    platform::Event g;
    g.type = platform::EventType::key_down;
    g.key = platform::Key::g;
    platform::Event s = g;
    s.key = platform::Key::s;
    platform::queue_events({g, s});
    driver.frame();
    EXPECT_TRUE(driver.app->show_bell);
    EXPECT_EQ(driver.app->slow_motion, 2);

    // H on a screen of buttons, and its Tab and Enter.
    auto app = test::make_app(1600);
    app->letter_keys = false;
    test::push_key(SDLK_h, "h");
    test::push_key(SDLK_TAB);
    test::push_key(SDLK_RETURN);
    app->run_frame();
    EXPECT_FALSE(app->hall);
    EXPECT_EQ(app->active_screen, ActiveScreen(app->demo_screen.get()));
}

}  // namespace
