#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "demo/demo_math.h"
#include "demo/demo_screen.h"
#include "platform/draw.h"
#include "platform/font.h"
#include "platform/process_state.h"
#include "platform/text.h"
#include "screens/authors_screen.h"
#include "screens/menu_screen.h"
#include "screens/theory_screen.h"
#include "support/demo_driver.h"
#include "support/fingerprint.h"
#include "support/test_app.h"

namespace {

struct Frame {
    std::string what;
    std::uint64_t pixels;  // a fingerprint of every pixel of the window
};

// Every screen, and a sum pass with its alignments, a pause, the language switch and Back,
// driven by the same events on the same test clock; the window's pixels after each frame.
std::vector<Frame> frames_of_a_session(bool caches) {
    platform::use_text_cache(caches);
    platform::use_frame_reuse(caches);
    std::vector<Frame> frames;
    test::DemoDriver driver(1600);
    App& app = *driver.app;
    auto frame = [&](const std::string& what) {
        driver.clock.advance(0.05);
        app.run_frame();
        frames.push_back({what, test::fingerprint(app.screen)});
    };
    auto press = [&](platform::Point at, const std::string& what) {
        test::click(app, at);
        frame(what);
    };
    // The row of an open option box that shows `choice`.
    auto row = [](const OptionBox& box, int choice) {
        return box.option_rect(choice - 1).center();
    };

    app.active_screen = app.menu_screen.get();
    frame("title");
    frame("title again");
    press(app.menu_screen->buttons[MenuControl::language].rect.center(), "title in English");
    frame("title in English again");
    press(app.menu_screen->buttons[MenuControl::theory].rect.center(), "theory");
    for (int page = 2; page <= 3; ++page) {
        press(app.theory_screen->buttons[TheoryControl::next_page].rect.center(),
              "theory page " + std::to_string(page));
    }
    press(app.theory_screen->buttons[TheoryControl::back].rect.center(), "back to the title");
    press(app.menu_screen->buttons[MenuControl::authors].rect.center(), "credits");
    press(app.authors_screen->buttons[AuthorsControl::language].rect.center(),
          "credits in Russian");
    frame("credits again");
    press(app.authors_screen->buttons[AuthorsControl::back].rect.center(), "title in Russian");
    press(app.menu_screen->buttons[MenuControl::demonstration].rect.center(), "demonstration");

    DemoScreen& shown = *app.demo_screen;  // made anew by the switch on the credits screen
    const Graph& left = shown.left_graph;
    press(platform::truncated(left.position + platform::Vec2{100, 120}), "a column on the left");
    frame("entry again");
    press(shown.option_boxes[DemoControl::speed_box].rect.center(), "speed list open");
    press(row(shown.option_boxes[DemoControl::speed_box], Speed::x8), "x8");
    press(shown.option_boxes[DemoControl::left_templates].rect.center(), "template list open");
    press(row(shown.option_boxes[DemoControl::left_templates], Template::uniform),
          "uniform on the left");
    press(shown.option_boxes[DemoControl::right_templates].rect.center(),
          "right template list open");
    press(row(shown.option_boxes[DemoControl::right_templates], Template::toothed),
          "toothed on the right");
    press(shown.buttons[DemoControl::formula].rect.center(), "formula");
    press(shown.checkbox_2.rect.center(), "gauss picture");
    // The pass: a second of pause, then motion, alignments and holds.
    for (int i = 0; i < 100; ++i) frame("pass " + std::to_string(i));
    press(shown.buttons[DemoControl::pause].rect.center(), "paused");
    frame("paused again");
    press(shown.buttons[DemoControl::language].rect.center(), "switched to English in mid-pass");
    press(shown.buttons[DemoControl::pause].rect.center(), "still paused");
    press(shown.buttons[DemoControl::pause].rect.center(), "going on");
    for (int i = 0; i < 400 && shown.active_summing; ++i) frame("pass on " + std::to_string(i));
    press(shown.buttons[DemoControl::next_step].rect.center(), "next step");
    for (int i = 0; i < 30; ++i) frame("next pass " + std::to_string(i));
    press(shown.buttons[DemoControl::reload].rect.center(), "reloaded");
    // Columns a pixel or two wide, which are outlined by a fill of their whole rectangle.
    press(shown.input_boxes[DemoControl::left_count].rect.center(), "count box");
    test::type_text("300");
    frame("three hundred values on the left");
    press(shown.option_boxes[DemoControl::left_templates].rect.center(),
          "left template list, narrow columns");
    press(row(shown.option_boxes[DemoControl::left_templates], Template::uniform),
          "uniform on the left");
    press(shown.option_boxes[DemoControl::right_templates].rect.center(), "right template list");
    press(row(shown.option_boxes[DemoControl::right_templates], Template::uniform),
          "uniform on the right");
    EXPECT_EQ(shown.left_graph.number_of_values, 300);
    EXPECT_TRUE(shown.active_summing);
    for (int i = 0; i < 60; ++i) frame("narrow pass " + std::to_string(i));
    press(shown.buttons[DemoControl::back].rect.center(), "back");
    return frames;
}

TEST(FrameReuse, ChangesNoPixelOnAnyScreen) {
    const std::vector<Frame> drawn_afresh = frames_of_a_session(false);
    const std::vector<Frame> reused = frames_of_a_session(true);
    ASSERT_EQ(reused.size(), drawn_afresh.size());
    ASSERT_GT(reused.size(), 100u);
    for (std::size_t i = 0; i < reused.size(); ++i) {
        ASSERT_EQ(reused[i].what, drawn_afresh[i].what);
        EXPECT_EQ(reused[i].pixels, drawn_afresh[i].pixels)
            << "frame " << i << ": " << reused[i].what;
    }
}

bool within(platform::Rect inner, std::span<const platform::Rect> areas) {
    for (const platform::Rect& a : areas) {
        if (a.x <= inner.x && a.y <= inner.y && inner.x + inner.w <= a.x + a.w &&
            inner.y + inner.h <= a.y + a.h) {
            return true;
        }
    }
    return false;
}

// What the window is told to show: only the areas where the frame differs from the one shown,
// nothing for a frame that repeats, everything for a first frame.
TEST(FrameReuse, ReportsOnlyTheAreasThatChanged) {
    using platform::Rect;
    const platform::Surface target = platform::Surface::create(400, 300);
    const platform::Color white{255, 255, 255}, green{0, 250, 0}, grey{100, 100, 100};
    // A window-wide background, a fixed bar, a column at `column_x`; `redrawn` draws the frame
    // twice before it is shown, the second time with the column one pixel on (as an alignment
    // does).
    auto frame = [&](int column_x, bool redrawn) {
        const platform::FrameRecording recording(target);
        for (int pass = 0; pass < (redrawn ? 2 : 1); ++pass) {
            platform::fill(target, white);
            platform::fill(target, Rect{10, 250, 380, 20}, grey);
            platform::fill_multiply(target, Rect{column_x + pass, 50, 4, 100}, green);
        }
        const platform::Changes changes = platform::draw_recorded(target);
        return std::make_pair(changes.anywhere,
                              std::vector<Rect>(changes.areas.begin(), changes.areas.end()));
    };

    EXPECT_TRUE(frame(100, false).first) << "a first frame";
    const auto same = frame(100, false);
    EXPECT_FALSE(same.first);
    EXPECT_TRUE(same.second.empty()) << "a frame that repeats";

    const auto moved = frame(300, true);
    EXPECT_FALSE(moved.first);
    EXPECT_TRUE(within({100, 50, 4, 100}, moved.second)) << "where the column was";
    EXPECT_TRUE(within({301, 50, 4, 100}, moved.second)) << "where it is";
    long long shown = 0;
    for (const Rect& a : moved.second) shown += static_cast<long long>(a.w) * a.h;
    EXPECT_LT(shown, 400 * 300 / 10) << "the two places far apart are shown apart";
    EXPECT_EQ(target.pixel({302, 60}), green);
    EXPECT_EQ(target.pixel({300, 60}), white);
    EXPECT_EQ(target.pixel({101, 60}), white);
}

// A column that moves or changes its height by a few pixels is redrawn where it changed, at its
// edges, not whole; what the window then holds is what a whole drawing gives, also under a
// column of the other histogram laid over it and the colour product where they meet.
TEST(FrameReuse, AMovedColumnIsRedrawnAtItsEdgesAlone) {
    using platform::Rect;
    const platform::Color white{255, 255, 255}, green{0, 250, 0}, red{250, 0, 0},
        grey{100, 100, 100};
    struct Case {
        const char* what;
        Rect from, to;
        platform::Color color_to;
        long long most;  // the most pixels the window may be told of
    };
    const Case cases[] = {
        {"moved right", {100, 50, 40, 200}, {103, 50, 40, 200}, green, 2 * 3 * 200},
        {"moved left", {100, 50, 40, 200}, {96, 50, 40, 200}, green, 2 * 4 * 200},
        {"grown upwards", {100, 50, 40, 200}, {100, 45, 40, 205}, green, 5 * 40},
        {"shrunk on both sides",
         {100, 50, 40, 200},
         {102, 52, 36, 196},
         green,
         200 * 40 - 196 * 36},
        {"moved far", {100, 50, 40, 200}, {300, 50, 40, 200}, green, 2 * 40 * 200},
        {"another colour", {100, 50, 40, 200}, {103, 50, 40, 200}, grey, 43 * 200},
    };
    for (const Case& c : cases) {
        const platform::Surface window = platform::Surface::create(400, 300);
        const platform::Surface afresh = platform::Surface::create(400, 300);
        auto draw = [&](const platform::Surface& on, Rect column, platform::Color color) {
            platform::fill(on, white);
            platform::fill(on, column, color);
            platform::fill_multiply(on, Rect{120, 100, 60, 100}, red);  // the other column, still
            platform::fill(on, Rect{10, 270, 380, 4}, grey);
        };
        platform::use_frame_reuse(true);
        auto shown = [&](Rect column, platform::Color color) {
            const platform::FrameRecording recording(window);
            draw(window, column, color);
            const platform::Changes changes = platform::draw_recorded(window);
            long long told = 0;
            for (const Rect& a : changes.areas) told += static_cast<long long>(a.w) * a.h;
            return changes.anywhere ? -1 : told;
        };
        shown(c.from, green);
        const long long told = shown(c.to, c.color_to);
        draw(afresh, c.to, c.color_to);  // outside a recorded frame: drawn at once, whole
        EXPECT_GE(told, 0) << c.what;
        EXPECT_LE(told, c.most) << c.what;
        long long differ = 0;
        for (int y = 0; y < 300; ++y) {
            for (int x = 0; x < 400; ++x) differ += window.pixel({x, y}) != afresh.pixel({x, y});
        }
        EXPECT_EQ(differ, 0) << c.what;
    }
}

// Images are drawn on between frames, or between a frame's copy of them and its showing; the
// window shows each copy as the image was when the frame copied it, with or without reuse.
TEST(FrameReuse, AnImageDrawnOnShowsAsItWasWhenCopied) {
    using platform::Color;
    const Color grey{100, 100, 100}, white{255, 255, 255}, red{250, 0, 0}, blue{0, 0, 250};
    for (bool reuse : {false, true}) {
        platform::use_frame_reuse(reuse);
        const platform::Surface window = platform::Surface::create(100, 80);
        // Transparent but for its left half, as text images are but for their glyphs.
        const platform::Surface image = platform::Surface::adopt(
            SDL_CreateRGBSurfaceWithFormat(0, 20, 20, 32, SDL_PIXELFORMAT_ARGB8888));
        const platform::Rect left{0, 0, 10, 20};
        platform::fill(image, left, white);
        // `between` is drawn on the image after the frame has copied it, before it is shown.
        auto frame = [&](std::optional<Color> between = std::nullopt) {
            const platform::FrameRecording recording(window);
            platform::fill(window, grey);
            platform::blit(window, image, {10, 10});
            if (between) platform::fill(image, left, *between);
            platform::draw_recorded(window);
            EXPECT_EQ(window.pixel({25, 15}), grey) << "where the image is transparent";
            return window.pixel({15, 15});
        };
        const char* mode = reuse ? "with reuse" : "without reuse";
        EXPECT_EQ(frame(), white) << mode;
        platform::fill(image, left, red);
        EXPECT_EQ(frame(), red) << mode << ": drawn on between two frames";
        EXPECT_EQ(frame(blue), red) << mode << ": drawn on after the copy, before the showing";
        EXPECT_EQ(frame(), blue) << mode << ": the next frame";
        platform::fill(image, platform::Rect{2, 2, 1, 1}, red);
        EXPECT_EQ(frame(), blue) << mode;
        EXPECT_EQ(window.pixel({12, 12}), red) << mode << ": drawn on in one pixel";
    }
}

// A text image that someone has drawn on is not handed out again for its text.
TEST(FrameReuse, ATextImageDrawnOnIsMadeAnew) {
    auto app = test::make_app();
    const platform::Font font = platform::Font::open("corbel", 20, false);
    const platform::Color black{0, 0, 0}, paper{240, 240, 240}, red{250, 0, 0};
    for (bool cache : {false, true}) {
        platform::use_text_cache(cache);
        const platform::Surface label = platform::render_smooth_on(font, "ab", black, paper);
        platform::fill(label, red);
        const platform::Surface again = platform::render_smooth_on(font, "ab", black, paper);
        EXPECT_EQ(again.pixel({0, 0}), paper) << (cache ? "with the cache" : "without it");
    }
}

// A window closed and another opened often get their surfaces at the same address; the new
// one shows nothing yet, so its first frame is drawn whole.
TEST(FrameReuse, AWindowOpenedAfterAnotherShowsAllOfItsFirstFrame) {
    std::uint64_t first = 0;
    for (int window = 0; window < 3; ++window) {
        test::DemoDriver driver(1600);
        App& app = *driver.app;
        app.active_screen = app.menu_screen.get();
        app.run_frame();
        if (window == 0) first = test::fingerprint(app.screen);
        EXPECT_EQ(test::fingerprint(app.screen), first) << "window " << window;
    }
}

}  // namespace
