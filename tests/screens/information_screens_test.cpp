/*
 * Tests the theory and authors screens through a test app. Each test makes an app at one desktop
 * width with test::make_app, mostly sets active_screen directly, and queues clicks at 1600-px
 * points, design points scaled by app->scale, or button centres. It then runs a frame and checks
 * several things: the language flag, which screen objects were replaced, the page index, and
 * whether given pixels appear at given places on the screen. The last theory test also leaves the
 * screen by Back and returns through the menu's Theory button.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "demo/demo_screen.h"
#include "platform/text.h"
#include "screens/authors_screen.h"
#include "screens/menu_screen.h"
#include "screens/theory_screen.h"
#include "support/test_app.h"

namespace {

using platform::Point;
using platform::Vec2;

// Design coordinates are multiplied by the scale and truncated toward zero. For example, with a
// scale of 1600/1920, (870, 980) becomes (725, 816).
Point scaled(Vec2 design, double scale) {
    return platform::truncated(design * scale);
}

TEST(InformationScreens, LanguageSwitchReplacesOnlyTheDemonstration) {
    auto app = test::make_app(1600);
    struct Case {
        ActiveScreen screen;
        platform::Point rus_eng;
    };
    // One 1600-px point serves both screens; it lies inside a language button whose corner is at
    // (1425, 816).
    const Case cases[] = {{app->theory_screen.get(), {1425 + 60, 816 + 30}},
                          {app->authors_screen.get(), {1425 + 60, 816 + 30}}};
    for (const Case& c : cases) {
        app->active_screen = c.screen;
        const bool was_russian = app->russian;
        // Both pointers are taken before the click so that after the frame the test can tell which
        // screen objects were rebuilt: the credits must stay and the demonstration must be new.
        const AuthorsScreen* credits = app->authors_screen.get();
        const DemoScreen* demo = app->demo_screen.get();
        test::click(*app, c.rus_eng);
        app->run_frame();
        EXPECT_NE(app->russian, was_russian);
        EXPECT_EQ(app->authors_screen.get(), credits);
        EXPECT_NE(app->demo_screen.get(), demo);
        EXPECT_EQ(app->active_screen, c.screen);
    }
}

TEST(TheoryScreen, PagesStopAtTheFirstAndTheLast) {
    auto app = test::make_app(1920);
    app->active_screen = app->theory_screen.get();
    // These points lie 5 px inside the corners of the two page buttons at (750, 960) and (1150,
    // 960) on a 1920-px desktop, where they match the design.
    const platform::Point previous{750 + 5, 960 + 5};
    const platform::Point next{1150 + 5, 960 + 5};
    // Pressing Previous on the first page leaves the index at 0, so the pages do not wrap around.
    test::click(*app, previous);
    app->run_frame();
    EXPECT_EQ(app->theory_screen->active_picture, 0);
    // Seven presses are two more than the five steps from index 0 to the last index, 5, so the
    // extra presses test the upper stop.
    for (int i = 0; i < 7; ++i) {
        test::click(*app, next);
        app->run_frame();
    }
    EXPECT_EQ(app->theory_screen->active_picture, 5);
    test::click(*app, previous);
    app->run_frame();
    EXPECT_EQ(app->theory_screen->active_picture, 4);
}

// The page label follows the language and the page; the page itself keeps its pixels.
TEST(TheoryScreen, PageLabelAndPageInEachLanguage) {
    struct Case {
        bool russian;
        std::string label;  // before the page number
        std::string after;
        Vec2 at;
    };
    // The label is built as the text before the number, then the number, then the text after it;
    // for example, English page 3 reads "Page 3 of 6". Its design x depends on the language (870
    // or 900), and y is 980 in both.
    const Case cases[] = {{true, "Страница ", " из 6", {870, 980}},
                          {false, "Page ", " of 6", {900, 980}}};
    for (const Case& c : cases) {
        auto app = test::make_app(1920);
        app->russian = c.russian;
        app->active_screen = app->theory_screen.get();
        const TheoryScreen& theory = *app->theory_screen;
        // The Next point is taken from the button's rect, so it follows the scale with no fixed
        // numbers.
        const Point next = theory.buttons[TheoryControl::next_page].rect.center();
        for (int page = 1; page <= 6; ++page) {
            // The frame runs before the checks so that the screen shows the current page; the
            // click at the end of the loop body moves on to the next page for the next pass.
            app->run_frame();
            const auto label = platform::render_solid(
                theory.little_font, c.label + std::to_string(page) + c.after, {0, 0, 0});
            EXPECT_TRUE(test::shows(app->screen, label, scaled(c.at, app->scale))) << page;
            const auto index = static_cast<std::size_t>(page - 1);
            const platform::Surface& picture = theory.theory_pictures[index].shown();
            // These are the six pages' widths in pixels as shown at 1920 px, indexed by page - 1.
            EXPECT_EQ(picture.width(), (std::vector<int>{908, 932, 917, 902, 917, 900}[index]));
            EXPECT_TRUE(test::shows(app->screen, picture, theory.theory_positions[index])) << page;
            test::click(*app, next);
        }
    }
}

// From 1280 px up the pages keep their own pixels where the design puts them: the generator
// leaves empty what the controls cover of them down to there. A narrower screen shows each page
// as 1280 px does, shrunk with the picture, so that it neither runs off the picture nor meets the
// controls anywhere but in those empty parts.
TEST(TheoryScreen, PagesKeepTheirPixelsDownTo1280AndShrinkWithTheScreenBelow) {
    // The sizes at scale 1.0 serve as the design's reference sizes for every page.
    const std::vector<platform::ImageRequest> design = TheoryScreen::image_files(1.0);
    // The 1280-px app gives the reference positions: no desktop from 1280 px up may move or resize
    // a page.
    auto narrowest_unshrunk = test::make_app(1280);
    for (const int width : {1366, 1920, 2560}) {
        auto app = test::make_app(width);
        const auto files = TheoryScreen::image_files(app->scale);
        for (std::size_t i = 0; i < files.size(); ++i) {
            EXPECT_EQ(files[i].width, design[i].width) << width << " page " << i + 1;
            EXPECT_EQ(app->theory_screen->theory_positions[i],
                      narrowest_unshrunk->theory_screen->theory_positions[i])
                << width << " page " << i + 1;
        }
    }
    for (const int width : {640, 960, 1200}) {
        auto app = test::make_app(width);
        const auto files = TheoryScreen::image_files(app->scale);
        // The shrink is taken relative to 1280 px, not to the design's 1920. For example, at 960
        // px it is 0.75, so a 908-px page should be about 681 px wide.
        const double shrink = width / 1280.0;
        for (std::size_t i = 0; i < files.size(); ++i) {
            const Point at = app->theory_screen->theory_positions[i];
            const Point design_at = narrowest_unshrunk->theory_screen->theory_positions[i];
            // The tolerance of 1 px covers rounding of the scaled sizes and positions.
            EXPECT_NEAR(files[i].width, design[i].width * shrink, 1) << width << " page " << i + 1;
            EXPECT_NEAR(files[i].height, design[i].height * shrink, 1) << width;
            EXPECT_NEAR(at.x, design_at.x * shrink, 1) << width << " page " << i + 1;
            EXPECT_NEAR(at.y, design_at.y * shrink, 1) << width << " page " << i + 1;
        }
    }
}

TEST(TheoryScreen, ThePageIsKeptAcrossSwitchesAndVisits) {
    auto app = test::make_app(1600);
    app->active_screen = app->theory_screen.get();
    const TheoryScreen& theory = *app->theory_screen;
    // Two presses of Next from the first page make the index 2.
    for (int i = 0; i < 2; ++i) {
        test::click(*app, theory.buttons[TheoryControl::next_page].rect.center());
        app->run_frame();
    }
    ASSERT_EQ(theory.active_picture, 2);
    // The app starts in Russian, so one switch makes it English. The theory screen object survives
    // the switch, so the reference above still sees its page index.
    test::click(*app, theory.buttons[TheoryControl::language].rect.center());  // RUS/ENG
    app->run_frame();
    EXPECT_FALSE(app->russian);
    EXPECT_EQ(theory.active_picture, 2);
    test::click(*app, theory.buttons[TheoryControl::back].rect.center());  // Back
    app->run_frame();
    test::click(*app, app->menu_screen->buttons[MenuControl::theory].rect.center());  // Theory
    app->run_frame();
    EXPECT_EQ(app->active_screen, ActiveScreen(app->theory_screen.get()));
    EXPECT_EQ(theory.active_picture, 2);
    // An English Back label shows that the kept theory screen relabelled its buttons after the
    // switch.
    EXPECT_TRUE(test::labelled(theory.buttons[TheoryControl::back], "Back"));
}

TEST(AuthorsScreen, LinesStandWhereTheirLanguagePutsThem) {
    auto app = test::make_app(1600);
    app->active_screen = app->authors_screen.get();
    const AuthorsScreen& credits = *app->authors_screen;
    // These are the six credit lines' design places per language. The first two lines use
    // middle_font and the rest use little_font; the last two places are the same in both
    // languages.
    const std::vector<Vec2> russian{{400, 100}, {500, 150}, {670, 850},
                                    {600, 790}, {395, 720}, {1250, 720}};
    const std::vector<Vec2> english{{650, 100}, {500, 150}, {700, 850},
                                    {710, 790}, {395, 720}, {1250, 720}};
    // The app starts in Russian, and the click at the end of each pass switches the language, so
    // the ASSERT fixes the order Russian, then English.
    for (bool ru : {true, false}) {
        app->run_frame();
        ASSERT_EQ(app->russian, ru);
        const auto& lines = ru ? credits.strings : credits.eng_strings;
        const auto& places = ru ? russian : english;
        for (std::size_t i = 0; i < 6; ++i) {
            const auto image = platform::render_solid(
                i < 2 ? credits.middle_font : credits.little_font, lines[i], {0, 0, 0});
            EXPECT_TRUE(test::shows(app->screen, image, scaled(places[i], app->scale))) << lines[i];
        }
        // The four pictures stand at the same design places in both languages.
        const Vec2 pictures[] = {{1600, 80}, {180, 80}, {340, 300}, {1160, 300}};
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(credits.pictures_positions[i], scaled(pictures[i], app->scale));
        }
        EXPECT_TRUE(test::labelled(credits.buttons[AuthorsControl::back], ru ? "Назад" : "Back"));
        test::click(*app, credits.buttons[AuthorsControl::language].rect.center());  // RUS/ENG
    }
}

}  // namespace
