// The keyboard alone through every screen: the focus order and its wrap, the keys of each kind of
// focused control, the ring, and the reason of a refused count, through real SDL key events.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "demo/demo_math.h"
#include "demo/demo_screen.h"
#include "platform/text.h"
#include "screens/authors_screen.h"
#include "screens/menu_screen.h"
#include "screens/theory_screen.h"
#include "support/demo_driver.h"
#include "support/test_app.h"
#include "ui/focus.h"

namespace {

using Name = DemoControl::FocusName;

// Builds a zeroed key-down Tab event, with the key and its scancode set so that either one
// matches, and Shift as left Shift when `shift` is set. The event is only queued here, so each
// caller runs a frame afterwards for the screen to see it.
void push_tab(bool shift = false) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = SDLK_TAB;
    event.key.keysym.scancode = SDL_SCANCODE_TAB;
    event.key.keysym.mod = shift ? KMOD_LSHIFT : KMOD_NONE;
    SDL_PushEvent(&event);
}

// The name of the focused control of a screen, or "" when none is.
template <typename Screen>
std::string focused_name(const Screen& screen) {
    // The shown controls are asked for at each call, so the stored focus is resolved against what
    // the screen shows at this moment. An item is found only while its control is among them.
    const std::vector<FocusItem> shown = screen.controls();
    const FocusItem* item = screen.focus.focused(shown);
    return item == nullptr ? "" : item->name;
}

// Tab, a frame, the name focused: `count` times.
template <typename Screen>
std::vector<std::string> tab_through(App& app, const Screen& screen, int count,
                                     bool shift = false) {
    // One entry per Tab, each taken after its own frame, so the list records every stop of the
    // walk, including the wrap.
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        push_tab(shift);
        app.run_frame();
        names.push_back(focused_name(screen));
    }
    return names;
}

// Counts pixels whose red, green and blue match the ring's colour exactly, ignoring alpha, over
// the whole surface. The tests read zero as "no ring drawn", which holds only while nothing else
// on a screen uses that exact colour.
std::size_t ring_pixels(const platform::Surface& screen) {
    std::size_t count = 0;
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            const platform::Color c = screen.pixel({x, y});
            if (c.r == FOCUS_RING_COLOR.r && c.g == FOCUS_RING_COLOR.g &&
                c.b == FOCUS_RING_COLOR.b) {
                ++count;
            }
        }
    }
    return count;
}

// Every screen is walked forward from nothing focused and then back from where that walk ended, on
// one app. A second app checks Shift+Tab starting from nothing focused.
TEST(Keyboard, TabWalksEveryScreenInReadingOrderAndWraps) {
    auto app = test::make_app(1600);
    struct Case {
        const char* screen;
        std::function<void()> open;
        std::function<std::vector<std::string>(int, bool)> walk;
        // With five controls on the title screen, six names are expected: the last repeats the
        // first, which shows the wrap.
        std::vector<std::string> forward;  // from nothing focused, one more than the controls
        std::string first_back;            // Shift+Tab from nothing focused
    };
    // The returned closure keeps a reference to the screen, which the app owns for the whole test.
    auto walk = [&](const auto& screen) {
        return [&app, &screen](int n, bool shift) { return tab_through(*app, screen, n, shift); };
    };
    // Each entry names its screen, opens it, walks it, and gives the expected forward order and
    // the first Shift+Tab stop.
    const Case cases[] = {
        {"title",
         [&] { app->active_screen = app->menu_screen.get(); },
         walk(*app->menu_screen),
         {"Демонстрация", "Теория", "Авторы", "Выход", "RUS/ENG", "Демонстрация"},
         "RUS/ENG"},
        {"theory",
         [&] { app->active_screen = app->theory_screen.get(); },
         walk(*app->theory_screen),
         {"Предыдущая страница", "Следующая страница", "Назад", "RUS/ENG", "Предыдущая страница"},
         "RUS/ENG"},
        {"credits",
         [&] { app->active_screen = app->authors_screen.get(); },
         walk(*app->authors_screen),
         {"Назад", "RUS/ENG", "Назад"},
         "RUS/ENG"},
        {"demonstration, entry",
         [&] { app->active_screen = app->demo_screen.get(); },
         walk(*app->demo_screen),
         {"Кол-во значений случайной величины 1", "Кол-во значений случайной величины 2",
          "Типовые распределения 1", "Типовые распределения 2", "Распределение 1",
          "Распределение 2", "Дублировать 1-е распределение", "Формула", "Пауза", "Следующий шаг",
          "Назад", "Перезапустить", "Скорость", "RUS/ENG", "Кол-во значений случайной величины 1"},
         "RUS/ENG"},
    };
    // The screens are switched in the same app, so each walk starts from whatever focus its screen
    // kept. Each walk starts from nothing focused only because no earlier case has focused that
    // screen.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        // One frame after opening lets the screen draw and settle before any Tab arrives.
        c.open();
        app->run_frame();
        EXPECT_EQ(c.walk(static_cast<int>(c.forward.size()), false), c.forward);
        // Shift+Tab walks back the same way.
        std::vector<std::string> back(c.forward.rbegin() + 1, c.forward.rend());
        // The forward walk ends on the first control, so the back walk is the forward list
        // reversed without its wrapped last entry, plus the last control again for the backward
        // wrap. For credits, {Назад, RUS/ENG, Назад} gives {RUS/ENG, Назад, RUS/ENG}.
        back.push_back(c.forward[c.forward.size() - 2]);
        EXPECT_EQ(c.walk(static_cast<int>(back.size()), true), back);
    }
    // From nothing focused, Shift+Tab starts at the last control.
    auto fresh = test::make_app(1600);
    // A new app is used because the first app's title screen still holds the focus from its walk.
    fresh->run_frame();
    EXPECT_EQ(tab_through(*fresh, *fresh->menu_screen, 1, true),
              std::vector<std::string>{cases[0].first_back});
}

TEST(Keyboard, DemonstrationOffersOnlyTheControlsItShows) {
    // With the second argument false, the names come out in English. After the first template is
    // chosen, the three controls of the first entry are no longer offered.
    test::DemoDriver driver(1600, false);
    DemoScreen& demo = driver.demo();
    driver.choose(DemoControl::left_templates, Template::uniform);
    std::vector<std::string> names;
    for (const FocusItem& item : demo.controls()) names.push_back(item.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Number of random variable values 2",
                                               "Typical distributions 2", "Distribution 2",
                                               "Duplicate 1-st distribution", "Formula", "Pause",
                                               "Next step", "Back", "Reload", "Speed", "RUS/ENG"}));
    driver.choose(DemoControl::right_templates, Template::uniform);
    // The sum's graph appears some frames after both distributions are set; up to five frames are
    // allowed before the test fails.
    driver.frames_until([&] { return demo.result_graph.has_value(); }, 5, "the sum");
    names.clear();
    for (const FocusItem& item : demo.controls()) names.push_back(item.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Show Gauss distribution", "Formula", "Pause",
                                               "Next step", "Back", "Reload", "Speed", "RUS/ENG"}));
    // A focused control that goes away hands Tab on to the next one shown.
    demo.focus.at = Name::focus_right_count;
    push_tab();
    driver.frame();
    EXPECT_EQ(focused_name(demo), "Show Gauss distribution");
}

// A mouse user sees no ring: none until a Tab, and a click takes it away again.
TEST(Keyboard, RingOnlyAfterTabAndGoneAfterAClick) {
    // Space, Enter and Down would act on a focused control. With nothing focused, none of them may
    // create a focus or draw a ring.
    auto app = test::make_app(1600);
    MenuScreen& menu = *app->menu_screen;
    test::push_key(SDLK_SPACE, " ");
    test::push_key(SDLK_RETURN);
    test::push_key(SDLK_DOWN);
    app->run_frame();
    EXPECT_FALSE(menu.focus.at.has_value());
    EXPECT_EQ(ring_pixels(app->screen), 0u);

    // Only a Tab gives the menu a focus, and with it a ring around its first button, the
    // demonstration.
    push_tab();
    app->run_frame();
    EXPECT_GT(ring_pixels(app->screen), 0u);
    // The band: a white line, FOCUS_RING_WIDTH pixels of the ring's colour, a white line, left
    // of the focused button.
    const platform::Rect button = menu.buttons[MenuControl::demonstration].rect;
    // The band is checked on one row through the middle of the button, moving left from its edge.
    // With a width of 3, x−1 is white, x−2 to x−4 are the ring, and x−5 is white.
    const int y = button.y + button.h / 2;
    const platform::Color white{255, 255, 255};
    EXPECT_EQ(app->screen.pixel({button.x - 1, y}), white);
    for (int i = 2; i <= 1 + FOCUS_RING_WIDTH; ++i) {
        EXPECT_EQ(app->screen.pixel({button.x - i, y}), FOCUS_RING_COLOR) << i;
    }
    EXPECT_EQ(app->screen.pixel({button.x - 2 - FOCUS_RING_WIDTH, y}), white);

    // The click at (5, 5) lands on the background in the corner, which clears the focus and
    // therefore the ring.
    test::click(*app, {5, 5});
    app->run_frame();
    EXPECT_FALSE(menu.focus.at.has_value());
    EXPECT_EQ(ring_pixels(app->screen), 0u);
}

// WCAG's contrast ratio of two colours.
double contrast(platform::Color a, platform::Color b) {
    // Each channel is turned into linear light by the sRGB curve, then weighted into relative
    // luminance. White comes out at 1 and black at 0.
    auto luminance = [](platform::Color c) {
        auto linear = [](int v) {
            const double s = v / 255.0;
            return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
    };
    const double la = luminance(a), lb = luminance(b);
    // The brighter colour goes over the darker one, so the order of the arguments does not matter.
    // The ratio runs from 1 for equal colours to 21 for white against black, since 1.05 / 0.05 =
    // 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The ring's band against the background and the fills of the controls it goes around; its
// white lines keep it apart from the dark ones (outlines, axes, the blue of a box being typed
// in), against which they stand out in turn.
TEST(Keyboard, RingContrastsWithBackgroundAndControls) {
    const platform::Color white{255, 255, 255};
    struct Case {
        const char* what;
        platform::Color color;
        platform::Color against;
    };
    const Case cases[] = {
        {"background", FOCUS_RING_COLOR, white},
        {"list", FOCUS_RING_COLOR, {240, 240, 240}},
        {"button released", FOCUS_RING_COLOR, {230, 230, 230}},
        {"Pause held, list row", FOCUS_RING_COLOR, {100, 200, 255}},
        {"outline, axis", FOCUS_RING_COLOR, {0, 0, 0}},
        {"first histogram's column", FOCUS_RING_COLOR, {0, 250, 0}},
        {"white line, box being typed in", white, InputBox::COLOR_ACTIVE},
        {"white line, second histogram's column", white, {250, 0, 0}},
        {"white line, sum's column", white, Graph::SUM_COLOR},
    };
    // 3.0 is the 3:1 ratio WCAG asks of graphics against what is next to them. Each row pairs the
    // ring's colour, or its white line, with one neighbouring fill.
    for (const Case& c : cases) EXPECT_GE(contrast(c.color, c.against), 3.0) << c.what;
    // The curve's light edge, for the curve over the grey columns of the sum.
    EXPECT_GE(contrast(Bell::EDGE_COLOR, Graph::SUM_COLOR), 3.0);
    // The curve needs contrast with its edge and with the white background, and the edge needs
    // contrast with the sum's grey columns. Together these keep the curve visible on every
    // backdrop.
    EXPECT_GE(contrast(Bell::CURVE_COLOR, Bell::EDGE_COLOR), 3.0);
    EXPECT_GE(contrast(Bell::CURVE_COLOR, white), 3.0);
}

// Tab until `target` is focused; fails the test if it is not shown.
void focus_on(test::DemoDriver& driver, Name target) {
    // Tabs and frames go on until the target has the focus, at most 20 times. That is more than
    // the fourteen controls of the demonstration's entry, so a target that is shown is always
    // reached.
    for (int i = 0; i < 20 && driver.demo().focus.at != target; ++i) {
        push_tab();
        driver.frame();
    }
    ASSERT_EQ(driver.demo().focus.at, target) << "not reached by Tab";
}

// Every key of the list is queued before a single frame, so one frame handles them all in the
// listed order.
void keys(test::DemoDriver& driver, const std::vector<std::pair<SDL_Keycode, std::string>>& list) {
    for (const auto& [key, typed] : list) test::push_key(key, typed);
    driver.frame();
}

// Each case gets a new demonstration at width 1920, focuses one control by Tab, sends its keys in
// one frame, and then checks the screen's state.
TEST(Keyboard, KeysOfEachKindOfFocusedControl) {
    using Check = std::function<void(const DemoScreen&)>;
    struct Case {
        const char* what;
        Name focused;
        std::vector<std::pair<SDL_Keycode, std::string>> keys;
        Check then;
    };
    const auto still_here = [](const test::DemoDriver& d) {
        // The active screen still holding the demonstration means no key of the case left the
        // screen, for example Escape on a list or a box.
        return std::holds_alternative<DemoScreen*>(d.app->active_screen);
    };
    const Case cases[] = {
        {"Enter presses a button",
         Name::focus_formula,
         {{SDLK_RETURN, ""}},
         [](const DemoScreen& d) {
             EXPECT_TRUE(d.show_formula);
             EXPECT_FALSE(d.pause);
         }},
        {"Space presses the focused button, it does not pause",
         Name::focus_formula,
         {{SDLK_SPACE, " "}},
         [](const DemoScreen& d) {
             EXPECT_TRUE(d.show_formula);
             EXPECT_FALSE(d.pause);
         }},
        {"Pause by Enter",
         Name::focus_pause,
         {{SDLK_RETURN, ""}},
         [](const DemoScreen& d) { EXPECT_TRUE(d.pause); }},
        {"a key the button does not use is the lecture's",
         Name::focus_formula,
         {{SDLK_p, "p"}},
         [](const DemoScreen& d) {
             // P is a lecture key, and the focused Formula button does not take it, so it reaches
             // the screen and pauses.
             EXPECT_TRUE(d.pause);
             EXPECT_FALSE(d.show_formula);
         }},
        {"Space ticks a check box",
         Name::focus_duplicate,
         {{SDLK_SPACE, " "}},
         [](const DemoScreen& d) { EXPECT_TRUE(d.checkbox.active); }},
        {"Enter ticks and unticks",
         Name::focus_duplicate,
         {{SDLK_RETURN, ""}, {SDLK_RETURN, ""}},
         [](const DemoScreen& d) { EXPECT_FALSE(d.checkbox.active); }},
        {"Down opens a list on its first row",
         Name::focus_left_templates,
         {{SDLK_DOWN, ""}},
         [](const DemoScreen& d) {
             EXPECT_TRUE(d.option_boxes[DemoControl::left_templates].draw_menu);
             EXPECT_EQ(d.option_boxes[DemoControl::left_templates].key_row, 0);
         }},
        {"Enter picks the row Down reached",
         Name::focus_left_templates,
         {{SDLK_RETURN, ""}, {SDLK_DOWN, ""}, {SDLK_RETURN, ""}},
         [](const DemoScreen& d) {
             EXPECT_EQ(d.option_boxes[DemoControl::left_templates].selected, Template::bernoulli);
             EXPECT_FALSE(d.left_graph.active_filling);
             EXPECT_EQ(d.left_graph.number_of_values, 2);
         }},
        {"rows stop at the last and the first",
         Name::focus_right_templates,
         {{SDLK_SPACE, " "},
          {SDLK_UP, ""},
          {SDLK_DOWN, ""},
          {SDLK_DOWN, ""},
          {SDLK_DOWN, ""},
          {SDLK_DOWN, ""},
          {SDLK_DOWN, ""}},
         [](const DemoScreen& d) {
             EXPECT_EQ(d.option_boxes[DemoControl::right_templates].key_row, 3);
         }},
        {"Esc closes a list without picking and stays",
         Name::focus_left_templates,
         {{SDLK_RETURN, ""}, {SDLK_DOWN, ""}, {SDLK_ESCAPE, ""}},
         [](const DemoScreen& d) {
             EXPECT_FALSE(d.option_boxes[DemoControl::left_templates].draw_menu);
             EXPECT_EQ(d.option_boxes[DemoControl::left_templates].selected, 0);
             EXPECT_TRUE(d.left_graph.active_filling);
         }},
        {"Up goes up the speed list, which opens upward",
         Name::focus_speed,
         {{SDLK_RETURN, ""}, {SDLK_UP, ""}, {SDLK_UP, ""}, {SDLK_RETURN, ""}},
         [](const DemoScreen& d) {
             EXPECT_EQ(d.option_boxes[DemoControl::speed_box].selected, 3);
             EXPECT_FALSE(d.option_boxes[DemoControl::speed_box].draw_menu);
         }},
        {"a count typed and applied",
         Name::focus_left_count,
         {{SDLK_6, "6"}, {SDLK_RETURN, ""}},
         [](const DemoScreen& d) {
             EXPECT_EQ(d.left_graph.number_of_values, 6);
             EXPECT_FALSE(d.input_boxes[DemoControl::left_count].active);
         }},
        {"after Enter the lecture keys act again",
         Name::focus_left_count,
         {{SDLK_1, "1"}, {SDLK_2, "2"}, {SDLK_RETURN, ""}, {SDLK_p, "p"}},
         [](const DemoScreen& d) {
             EXPECT_EQ(d.left_graph.number_of_values, 12);
             EXPECT_TRUE(d.pause);
         }},
        {"while typing, a letter is text",
         Name::focus_right_count,
         {{SDLK_4, "4"}, {SDLK_p, "p"}},
         [](const DemoScreen& d) {
             EXPECT_EQ(d.input_boxes[DemoControl::right_count].text, "4p");
             EXPECT_FALSE(d.pause);
         }},
        {"Esc drops what was typed",
         Name::focus_left_count,
         {{SDLK_1, "1"}, {SDLK_2, "2"}, {SDLK_ESCAPE, ""}},
         [](const DemoScreen& d) {
             EXPECT_EQ(d.input_boxes[DemoControl::left_count].text, "");
             EXPECT_FALSE(d.input_boxes[DemoControl::left_count].active);
             // The count stays 10, the count the screen starts with, since nothing was applied.
             EXPECT_EQ(d.left_graph.number_of_values, 10);
         }},
        {"Space on a count box not typed in pauses",
         Name::focus_left_count,
         {{SDLK_SPACE, " "}},
         [](const DemoScreen& d) { EXPECT_TRUE(d.pause); }},
        {"Right and Up raise the chosen column by hundredths",
         Name::focus_left_graph,
         {{SDLK_RIGHT, ""},
          {SDLK_RIGHT, ""},
          {SDLK_UP, ""},
          {SDLK_UP, ""},
          {SDLK_UP, ""},
          {SDLK_DOWN, ""}},
         [](const DemoScreen& d) {
             EXPECT_EQ(d.left_graph.columns_height[2], 0.02);
             // Right is taken by the focused histogram, so the lecture's step stays at 1.
             EXPECT_EQ(d.step, 1);  // Right is the column's, not Next step
         }},
        {"Left stops at the first column; Down stops at 0",
         Name::focus_right_graph,
         {{SDLK_LEFT, ""}, {SDLK_UP, ""}, {SDLK_DOWN, ""}, {SDLK_DOWN, ""}},
         [](const DemoScreen& d) { EXPECT_EQ(d.right_graph.columns_height[0], 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::DemoDriver driver(1920);
        focus_on(driver, c.focused);
        keys(driver, c.keys);
        EXPECT_TRUE(still_here(driver));
        c.then(driver.demo());
    }
}

// Only ids are set, because follow is tested on ids alone. Names and the other fields keep their
// defaults.
std::vector<FocusItem> items(const std::vector<int>& ids) {
    std::vector<FocusItem> shown;
    for (const int id : ids) {
        FocusItem item;
        item.id = id;
        shown.push_back(item);
    }
    return shown;
}

// Where the focus goes when its control goes, for any list of controls: the next in the order
// it was seen in, else the nearest before it; never nothing while a control is left.
TEST(Keyboard, AFocusThatLosesItsControlMovesToANeighbour) {
    struct Case {
        const char* what;
        // A case gives the shown controls seen while the control still had the focus, then those
        // shown now, and expects where the focus ends.
        std::vector<int> seen;  // shown while the control had the focus; none: never seen so
        std::optional<int> at;
        std::vector<int> now;
        std::optional<int> then;
    };
    const Case cases[] = {
        {"it stays while its control is shown", {0, 1, 2}, 1, {1, 2, 7}, 1},
        {"to the next in the order", {0, 1, 2, 3, 4}, 2, {0, 1, 3, 4}, 3},
        {"past the others that went with it", {0, 1, 2, 3, 4, 5, 6, 8}, 4, {1, 3, 8}, 8},
        {"the last one gone: the one before it", {8, 9, 14}, 14, {8, 9}, 9},
        {"an order whose ids do not grow", {2, 3, 0, 1}, 3, {2, 0, 1}, 0},
        {"one of its neighbours came back", {5, 6, 8}, 6, {5, 7, 8}, 8},
        {"never seen with the focus: the next by id", {}, 2, {1, 3, 5}, 3},
        {"never seen, and the last by id", {}, 9, {1, 3, 5}, 5},
        {"none stays none", {0, 1}, std::nullopt, {1}, std::nullopt},
        {"nothing left to focus", {0}, 0, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeyFocus focus;
        focus.at = c.at;
        // Following the controls seen while the focused one is still shown records their order and
        // must not move the focus, as the next line checks.
        if (!c.seen.empty()) focus.follow(items(c.seen));
        ASSERT_EQ(focus.at, c.at);
        focus.follow(items(c.now));
        EXPECT_EQ(focus.at, c.then);
    }
}

// The same on the demonstration, whose controls come and go with the entry: the focus and its
// ring go on to the control after the one that went, and a mouse user still has none.
TEST(Keyboard, TheFocusOutlivesTheControlThatWentAway) {
    // Each case sets up the demonstration, focuses a control by Tab, and sends keys that make that
    // control go away. It then checks where the focus lands after one more frame.
    struct Case {
        const char* what;
        std::function<void(test::DemoDriver&)> before;
        Name focused;
        std::vector<std::pair<SDL_Keycode, std::string>> keys;
        const char* then;
    };
    const Case cases[] = {
        {"a template picked ends the first entry",
         [](test::DemoDriver&) {},
         Name::focus_left_templates,
         {{SDLK_RETURN, ""}, {SDLK_RETURN, ""}},
         "Типовые распределения 2"},
        {"the last column raised ends the first entry",
         [](test::DemoDriver& d) { d.enter_count(DemoControl::left_count, "1"); },
         Name::focus_left_graph,
         std::vector<std::pair<SDL_Keycode, std::string>>(100, {SDLK_UP, ""}), "Распределение 2"},
        {"the duplicate box ticked ends the second entry and starts the pass",
         [](test::DemoDriver& d) { d.choose(DemoControl::left_templates, Template::uniform); },
         Name::focus_duplicate,
         {{SDLK_SPACE, " "}},
         "Формула"},
        {"a template picked ends the second entry: past the controls that went with it",
         [](test::DemoDriver& d) { d.choose(DemoControl::left_templates, Template::uniform); },
         Name::focus_right_templates,
         {{SDLK_RETURN, ""}, {SDLK_DOWN, ""}, {SDLK_RETURN, ""}},
         "Формула"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::DemoDriver driver(1920);
        DemoScreen& demo = driver.demo();
        c.before(driver);
        focus_on(driver, c.focused);
        keys(driver, c.keys);
        // After the keys' frame the focused control is already gone from what the screen offers.
        // The focus moves only on the next frame.
        const std::vector<FocusItem> shown = demo.controls();
        ASSERT_FALSE(std::any_of(shown.begin(), shown.end(), [&](const FocusItem& item) {
            return item.id == c.focused;
        })) << "the focused control stayed";
        driver.frame();
        EXPECT_EQ(focused_name(demo), c.then);
        // The ring has to follow the focus to its new control, not disappear with the old one.
        EXPECT_GT(ring_pixels(driver.app->screen), 0u) << "the ring went with the control";
    }
    // A mouse user's entry leaves no focus to move.
    test::DemoDriver driver(1920);
    // A template chosen without any Tab leaves nothing focused, so when the entry's controls go
    // there is no focus to move and no ring.
    driver.choose(DemoControl::left_templates, Template::uniform);
    driver.frame();
    EXPECT_FALSE(driver.demo().focus.at.has_value());
    EXPECT_EQ(ring_pixels(driver.app->screen), 0u);
}

// Every distribution clicks can enter, the keys enter too: here one of 0.2, 0.3, 0.5, the last
// column raised until it takes what remains, which ends the entry and starts the pass.
void push_shifted(SDL_Keycode key) {
    // Like the Tab event, but for any key with left Shift held. The scancode comes from SDL's
    // keymap so that it matches the key.
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    event.key.keysym.mod = KMOD_LSHIFT;
    SDL_PushEvent(&event);
}

// A key on the focused histogram: a press of `key`, with Shift where `shift`, `times` times.
struct Stroke {
    SDL_Keycode key;
    bool shift;
    int times;
};

// All presses are queued, in the order of the list, before one frame handles them.
void strokes(test::DemoDriver& driver, const std::vector<Stroke>& list) {
    for (const Stroke& s : list) {
        for (int i = 0; i < s.times; ++i) {
            if (s.shift) {
                push_shifted(s.key);
            } else {
                test::push_key(s.key);
            }
        }
    }
    driver.frame();
}

// Up and Down change the chosen column's height by a hundredth, Shift+Up and Shift+Down by a
// tenth, the heights exact decimals however many presses add them; never below 0, and up to
// what remains, which ends the entry and starts the pass.
TEST(Keyboard, HeightKeysStepByHundredthsAndTenthsUpToWhatRemains) {
    // Each case uses three columns on the first histogram, with the second already set to uniform.
    // Ending the first entry therefore starts the pass, which the last checks of the loop confirm.
    struct Case {
        const char* what;
        std::vector<Stroke> keys;
        std::vector<double> heights;  // of the first columns
        bool entered;
    };
    const Case cases[] = {
        {"hundredths", {{SDLK_UP, false, 17}}, {0.17}, false},
        {"tenths and hundredths",
         {{SDLK_UP, true, 2}, {SDLK_UP, false, 5}, {SDLK_DOWN, false, 1}},
         {0.24},
         false},
        {"down to 0 and no further", {{SDLK_UP, false, 12}, {SDLK_DOWN, true, 2}}, {0}, false},
        {"0.2, 0.3 and what remains",
         {{SDLK_UP, true, 2},
          {SDLK_RIGHT, false, 1},
          {SDLK_UP, true, 3},
          {SDLK_RIGHT, false, 1},
          {SDLK_UP, true, 7}},
         {0.2, 0.3, 0.5},
         true},
        {"a tenth past what remains takes what remains",
         {{SDLK_UP, true, 9}, {SDLK_UP, false, 5}, {SDLK_RIGHT, false, 1}, {SDLK_UP, true, 1}},
         {0.95, 1 - 0.95},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::DemoDriver driver(1920);
        DemoScreen& demo = driver.demo();
        driver.enter_count(DemoControl::left_count, "3");
        driver.choose(DemoControl::right_templates, Template::uniform);
        focus_on(driver, Name::focus_left_graph);
        strokes(driver, c.keys);
        for (std::size_t k = 0; k < c.heights.size(); ++k) {
            // Heights are compared with == because they have to come out as the same doubles as
            // the written decimals.
            EXPECT_EQ(demo.left_graph.columns_height[k], c.heights[k]) << "column " << k;
        }
        EXPECT_EQ(!demo.left_graph.active_filling, c.entered);
        EXPECT_EQ(demo.active_summing, c.entered);
        if (c.entered) {
            EXPECT_GE(total(demo.left_graph.columns_height), 1);
        }
    }
}

// What is typed for a height shows under the histogram, and Enter sets it exactly: a decimal
// with a point or a comma, with or without its 0, or a fraction. Backspace takes a character
// back, Escape drops them all.
TEST(Keyboard, TypedHeightsSetTheChosenColumnExactly) {
    // For each spelling, the typed text must appear under the first histogram before Enter, and
    // Enter must set column 1 to the exact value.
    struct Case {
        const char* typed;
        double height;
        bool russian;
    };
    const Case cases[] = {{"0.25", 0.25, true}, {".5", 0.5, false},     {"0,25", 0.25, true},
                          {"1/2", 0.5, false},  {"1/6", 1.0 / 6, true}, {"1", 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        test::DemoDriver driver(1600, c.russian);
        DemoScreen& demo = driver.demo();
        focus_on(driver, Name::focus_left_graph);
        // Right moves from column 0 to column 1, so the typed height goes to the second column.
        test::push_key(SDLK_RIGHT);
        test::type_text(c.typed, false);
        driver.frame();
        const std::string shown = (c.russian ? "Высота столбца 1: " : "Height of column 1: ") +
                                  std::string(c.typed) + " — Enter";
        const platform::Font font =
            platform::Font::open("corbel", static_cast<int>(24 * demo.scale), false);
        const platform::Rect box = demo.input_boxes[DemoControl::left_count].rect;
        // The hint is drawn at x = 100 × scale, two pixels below the first count box, in 24-point
        // corbel scaled, in black.
        const platform::Point under{static_cast<int>(100 * demo.scale), box.y + box.h + 2};
        EXPECT_TRUE(
            test::shows(driver.app->screen, platform::render_solid(font, shown, {0, 0, 0}), under));
        EXPECT_EQ(demo.left_graph.columns_height[1], 0) << "not before Enter";
        test::push_key(SDLK_RETURN);
        driver.frame();
        EXPECT_EQ(demo.left_graph.columns_height[1], c.height);
        // Only "1" takes the whole mass, which ends the entry. Every other case leaves filling on.
        EXPECT_EQ(demo.left_graph.active_filling, c.height < 1);
        EXPECT_FALSE(demo.refused_height.has_value());
    }

    test::DemoDriver driver(1600);
    DemoScreen& demo = driver.demo();
    focus_on(driver, Name::focus_right_graph);
    // A second demonstration, on the second histogram's column 0. "1/66" with one Backspace leaves
    // "1/6".
    test::type_text("1/66", false);
    test::push_key(SDLK_BACKSPACE);
    driver.frame();
    EXPECT_EQ(demo.typed_height[1], "1/6");
    test::push_key(SDLK_ESCAPE);
    driver.frame();
    EXPECT_EQ(demo.typed_height[1], "");
    // Escape clears the typed text without leaving the demonstration.
    EXPECT_TRUE(std::holds_alternative<DemoScreen*>(driver.app->active_screen))
        << "Escape dropped the text and went back too";
    // Here type_text is given true and no Enter is pushed, and the height 0.3 is still applied
    // after one frame.
    test::type_text("0.3", true);
    driver.frame();
    EXPECT_EQ(demo.right_graph.columns_height[0], 0.3);
}

// 1/6 typed into each of six columns completes the distribution exactly as a click that takes
// what remains would: in whatever order the columns are given, and for thirds and sevenths.
TEST(Keyboard, EqualFractionsTypedCompleteADistribution) {
    struct Case {
        int n;
        const char* typed;
        bool from_the_right;
    };
    // Each case has a count, a fraction typed into every column, and whether the columns are
    // filled from the last one leftward.
    const Case cases[] = {{6, "1/6", false},
                          {6, "1/6", true},
                          {3, "1/3", false},
                          {7, "1/7", true},
                          {10, "0.1", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.n) + " × " + c.typed +
                     (c.from_the_right ? ", leftward" : ""));
        test::DemoDriver driver(1920);
        DemoScreen& demo = driver.demo();
        driver.enter_count(DemoControl::left_count, std::to_string(c.n));
        driver.choose(DemoControl::right_templates, Template::uniform);
        focus_on(driver, Name::focus_left_graph);
        // Right n−1 times reaches the last column. From there each typed value is followed by Left
        // instead of Right.
        if (c.from_the_right) strokes(driver, {{SDLK_RIGHT, false, c.n - 1}});
        // The expected height is parsed by the same function that reads typed heights, so it is
        // exactly the double the screen computes for each column.
        const double exact = *parse_height(c.typed);
        for (int i = 0; i < c.n; ++i) {
            ASSERT_TRUE(demo.left_graph.active_filling) << "ended before column " << i;
            test::type_text(c.typed, true);
            test::push_key(c.from_the_right ? SDLK_LEFT : SDLK_RIGHT);
            driver.frame();
        }
        EXPECT_FALSE(demo.left_graph.active_filling);
        EXPECT_TRUE(demo.active_summing);
        EXPECT_GE(total(demo.left_graph.columns_height), 1);
        int exactly = 0;
        for (int k = 0; k < c.n; ++k) {
            const double h = demo.left_graph.columns_height[static_cast<std::size_t>(k)];
            // The last column takes what remains, which may differ from the typed value by
            // rounding, for example after nine sums of 0.1. So every column is checked to be
            // within 1e-15, and all but at most one must match exactly.
            EXPECT_NEAR(h, exact, 1e-15);
            exactly += h == exact;
        }
        EXPECT_GE(exactly, c.n - 1) << "each but the one that completes it is the typed value";
    }
}

// A height that is no number, or more than what remains for its column, is refused: the column
// stays, and the range it has is said under its histogram in the screen's language until the
// next key.
TEST(Keyboard, ARefusedHeightSaysWhyUnderItsHistogramUntilTheNextKey) {
    struct Case {
        const char* typed;
        bool right;  // the second histogram, else the first
        bool russian;
        const char* most;  // what remains for the column, as said
    };
    // On the first histogram, column 0 gets 0.5 beforehand, so 0.5 is what remains for column 1.
    // On the second, column 0 has the whole 1 left.
    const Case cases[] = {{"0.9", false, true, "0.5"},   {"1/0", true, false, "1"},
                          {"2", false, false, "0.5"},    {".", true, true, "1"},
                          {"1/2/3", false, true, "0.5"}, {"1.2.3", true, false, "1"},
                          {"/6", false, false, "0.5"},   {"0.50001", false, true, "0.5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        test::DemoDriver driver(1600, c.russian);
        DemoScreen& demo = driver.demo();
        const std::size_t side = c.right ? 1 : 0;
        Graph& graph = c.right ? demo.right_graph : demo.left_graph;
        focus_on(driver, c.right ? Name::focus_right_graph : Name::focus_left_graph);
        // On the left, 0.5 is applied to column 0 and Right moves to column 1. On the right, the
        // refused value goes to column 0.
        if (!c.right) {
            test::type_text("0.5", true);  // half the mass in the first column
            test::push_key(SDLK_RIGHT);
        }
        test::type_text(c.typed, true);
        driver.frame();
        // The refusal records which histogram it belongs to, 0 or 1, and the refused column keeps
        // its height of 0.
        ASSERT_EQ(demo.refused_height, side);
        EXPECT_EQ(graph.columns_height[c.right ? 0 : 1], 0);
        const std::string reason =
            c.russian
                ? "Введите число от 0 до " + std::string(c.most) + " или дробь, например 1/6"
                : "Enter a number from 0 to " + std::string(c.most) + " or a fraction such as 1/6";
        EXPECT_EQ(demo.refused_height_reason(side), reason);
        const platform::Font font =
            platform::Font::open("corbel", static_cast<int>(24 * demo.scale), false);
        const platform::Rect box = demo.input_boxes[side].rect;
        // The reason is drawn in dark red (170, 0, 0), two pixels below its side's count box, at
        // 100 × scale for the first histogram and 950 × scale for the second.
        const platform::Point under{static_cast<int>((c.right ? 950 : 100) * demo.scale),
                                    box.y + box.h + 2};
        const platform::Surface said = platform::render_solid(font, reason, {170, 0, 0});
        EXPECT_TRUE(test::shows(driver.app->screen, said, under));
        driver.frame();
        EXPECT_TRUE(test::shows(driver.app->screen, said, under)) << "gone without a key";
        // Even left Shift alone, which types nothing, counts as the next key and clears the
        // reason.
        test::push_key(SDLK_LSHIFT);
        driver.frame();
        EXPECT_FALSE(demo.refused_height.has_value());
        EXPECT_FALSE(test::shows(driver.app->screen, said, under));
    }
}

TEST(Keyboard, ARefusedCountSaysWhyInTheScreensLanguageUntilTheNextKey) {
    struct Case {
        const char* typed;
        bool russian;
    };
    // Cases are letters, 0, more than the largest count, a negative number, only spaces, and a
    // decimal. None of them is a whole number from 1 to MAX_COUNT.
    const Case cases[] = {{"abc", true}, {"0", false}, {"9999", true},
                          {"-3", false}, {"  ", true}, {"2.5", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        test::DemoDriver driver(1600, c.russian);
        DemoScreen& demo = driver.demo();
        driver.enter_count(DemoControl::right_count, c.typed);
        ASSERT_EQ(demo.refused_count, DemoControl::right_count);
        // A refused count leaves the second histogram at the 10 values it starts with.
        EXPECT_EQ(demo.right_graph.number_of_values, 10);
        const std::string limit = std::to_string(MAX_COUNT);
        const std::string reason = c.russian ? "Введите целое число от 1 до " + limit
                                             : "Enter a whole number from 1 to " + limit;
        const platform::Font font =
            platform::Font::open("corbel", static_cast<int>(24 * demo.scale), false);
        const platform::Rect box = demo.input_boxes[DemoControl::right_count].rect;
        // Unlike the height reason, the count reason starts at the box's own left edge, two pixels
        // below it.
        const platform::Point under_box{box.x, box.y + box.h + 2};
        EXPECT_TRUE(test::shows(driver.app->screen,
                                platform::render_solid(font, reason, {170, 0, 0}), under_box));
        // It stays over frames, and goes with the next key.
        driver.frame();
        EXPECT_TRUE(demo.refused_count.has_value());
        test::push_key(SDLK_LSHIFT);
        driver.frame();
        EXPECT_FALSE(demo.refused_count.has_value());
        EXPECT_FALSE(test::shows(driver.app->screen,
                                 platform::render_solid(font, reason, {170, 0, 0}), under_box));
    }
    // Enter on an empty box says nothing, as designed.
    test::DemoDriver driver(1600);
    // An empty box is left as it was, with no reason given.
    driver.enter_count(DemoControl::left_count, "");
    EXPECT_FALSE(driver.demo().refused_count.has_value());
}

}  // namespace
