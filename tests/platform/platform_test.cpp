/*
 * Exercises the platform layer through its public calls: font lookup and caching, drawing on
 * surfaces, text rendering, event fetching and a manual clock. Most tests first build an app with
 * test::make_app before they open fonts, create surfaces or push events; the clock test needs
 * none. A freshly created surface reads back white, and several pixel checks build on that. Events
 * are pushed by helper functions and read back in one fetch, in the order they were pushed.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/draw.h"
#include "platform/events.h"
#include "platform/font.h"
#include "platform/text.h"
#include "support/platform_probe.h"
#include "support/test_app.h"

namespace {

using platform::Color;
using platform::Rect;

// Pixels read back from surfaces carry alpha 255, so the expected colours are given as opaque.
const Color white{255, 255, 255, 255};
const Color black{0, 0, 0, 255};

TEST(Fonts, DesignFamiliesMapToMetricCloseInstalledFonts) {
    struct Case {
        const char* family;
        bool bold;
        const char* file;
    };
    const Case cases[] = {
        {"corbel", false, "Carlito-Regular.ttf"},
        {"Corbel", true, "Carlito-Bold.ttf"},
        {"couriernew", true, "LiberationMono-Bold.ttf"},
        {"SegoeUISymbol", true, "DejaVuSans-Bold.ttf"},
    };
    // Family names match in any letter case, and a bold request picks the bold file.
    for (const Case& c : cases) {
        EXPECT_TRUE(platform::font_file_for(c.family, c.bold).ends_with(c.file)) << c.family;
    }
    // An unknown family still resolves to some font file rather than to an empty path.
    EXPECT_FALSE(platform::font_file_for("no such family at all", false).empty());
}

TEST(Fonts, OneOpenFontPerFamilySizeAndWeight) {
    auto app = test::make_app();
    // A size that no screen uses, so that the count holds whatever ran before in the process.
    const platform::Font a = platform::Font::open("corbel", 77, true);
    // Counted after the first open, so the opens that follow are measured against it.
    const std::size_t opened = platform::opened_font_count();
    // Only the case of the name differs, so the same open font comes back and the count stays.
    const platform::Font b = platform::Font::open("Corbel", 77, true);
    EXPECT_EQ(a.raw(), b.raw());
    EXPECT_EQ(platform::opened_font_count(), opened);
    // Weight is part of the cache key, so a regular font is one more open.
    const platform::Font c = platform::Font::open("corbel", 77, false);
    EXPECT_NE(a.raw(), c.raw());
    EXPECT_EQ(platform::opened_font_count(), opened + 1);
    EXPECT_EQ(platform::Font::open("corbel", 0, false).size(), 1);  // never a size of 0
}

TEST(Drawing, FillMultiplyOutlineAndClipping) {
    auto app = test::make_app();
    const platform::Surface s = platform::Surface::create(40, 30);
    EXPECT_EQ(s.pixel({5, 5}), white);

    // Multiplication uses (d × s + 255) >> 8 per channel: white 255 under 250 gives (63750 + 255)
    // >> 8 = 250. The fourth value given does not show in the result.
    platform::fill_multiply(s, Rect{0, 0, 20, 30}, {0, 250, 0, 10});
    EXPECT_EQ(s.pixel({5, 5}), (Color{0, 250, 0, 255}));  // over white a column shows itself
    platform::fill_multiply(s, Rect{10, 0, 20, 30}, {250, 0, 0, 10});
    // Green (0, 250, 0) times red (250, 0, 0): each channel has a zero factor, so (0 + 255) >> 8 =
    // 0 gives black.
    EXPECT_EQ(s.pixel({15, 5}), black);  // red over green
    EXPECT_EQ(s.pixel({25, 5}), (Color{250, 0, 0, 255}));
    platform::fill(s, Rect{30, 0, 10, 30}, {230, 230, 230});
    platform::fill_multiply(s, Rect{30, 0, 10, 30}, {100, 100, 100});
    // 230 under 100 gives (23000 + 255) >> 8 = 90.
    EXPECT_EQ(s.pixel({35, 5}), (Color{90, 90, 90, 255}));  // darker over the band

    platform::fill(s, white);
    // The border is drawn inside the rectangle: columns 5 to 8 are black, and the far corner (24,
    // 14) is its last pixel.
    platform::outline(s, Rect{5, 5, 20, 10}, black, 4);
    EXPECT_EQ(s.pixel({5, 5}), black);
    EXPECT_EQ(s.pixel({8, 8}), black);
    EXPECT_EQ(s.pixel({9, 9}), white);  // 4 pixels wide, inside the rectangle
    EXPECT_EQ(s.pixel({24, 14}), black);
    EXPECT_EQ(s.pixel({25, 15}), white);

    // Rectangles reaching past the edges, or of negative size, are clipped, never a crash.
    platform::fill_multiply(s, Rect{-10, -10, 100, 100}, {0, 0, 0});
    platform::fill(s, Rect{35, 25, -5, -5}, white);
    platform::outline(s, Rect{-3, -3, 50, 50}, white, 1);
    // The black multiply covered the whole surface after clipping; the outline's edges at -3 and
    // 46 lie outside it, so the middle stays black.
    EXPECT_EQ(s.pixel({20, 20}), black);
}

// Every value of every channel under every factor, in runs long enough for the sixteen-byte
// steps and in the odd pixels after them: (d × s + 255) >> 8 each time.
TEST(Drawing, MultiplyIsExactForEveryValueAndFactor) {
    auto app = test::make_app();
    // The extra three columns after 256 exercise the leftover pixels after the wide steps.
    const platform::Surface s = platform::Surface::create(256 + 3, 256);
    SDL_Surface* raw = s.raw();
    // Row y uses factor y. Green gets the inverse value and factor, so both ends of the range
    // appear in every row.
    for (int factor = 0; factor < 256; ++factor) {
        // The surface is locked because its pixels are written directly and then mapped through
        // its own format.
        SDL_LockSurface(raw);
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(raw->pixels) + factor * raw->pitch);
        for (int x = 0; x < raw->w; ++x) {
            const Uint8 v = static_cast<Uint8>(x);
            row[x] = SDL_MapRGB(raw->format, v, static_cast<Uint8>(255 - v),
                                static_cast<Uint8>(v ^ 0x5a));
        }
        SDL_UnlockSurface(raw);
        platform::fill_multiply(s, Rect{0, factor, raw->w, 1}, {factor, 255 - factor, factor / 2});
    }
    // At the extremes, 255 under 255 gives 65280 >> 8 = 255, and 0 under 0 gives 255 >> 8 = 0.
    auto times = [](int d, int f) { return (d * f + 255) >> 8; };
    for (int factor = 0; factor < 256; ++factor) {
        for (int x = 0; x < 256 + 3; ++x) {
            // The last three columns wrap to the values 0, 1 and 2, just as the Uint8 cast wrote
            // them.
            const int v = x % 256;
            const Color want{times(v, factor), times(255 - v, 255 - factor),
                             times(v ^ 0x5a, factor / 2)};
            ASSERT_EQ(s.pixel({x, factor}), want) << "value " << v << ", factor " << factor;
        }
    }
}

TEST(Drawing, QuarterTurnClockwiseAndExactScaling) {
    auto app = test::make_app();
    platform::Surface text =
        platform::render_solid(platform::Font::open("couriernew", 30, true), "12", {0, 150, 0});
    const platform::Surface turned = platform::turned_clockwise(text);
    EXPECT_EQ(turned.width(), text.height());
    EXPECT_EQ(turned.height(), text.width());
    for (int y = 0; y < text.height(); ++y) {
        for (int x = 0; x < text.width(); ++x) {
            // A clockwise turn moves (x, y) to (h - 1 - y, x), so the top-left pixel ends up in
            // the top-right corner.
            ASSERT_EQ(turned.pixel({text.height() - 1 - y, x}), text.pixel({x, y}));
        }
    }
    std::string error;
    const platform::Surface stretched = platform::stretched(text, 7, 91, error);
    // Success leaves the error string empty.
    EXPECT_EQ(error, "");
    EXPECT_EQ(stretched.width(), 7);
    EXPECT_EQ(stretched.height(), 91);
}

TEST(Text, ModesAndEmptyText) {
    auto app = test::make_app();
    const platform::Font font = platform::Font::open("corbel", 40, false);
    const platform::Surface target = platform::Surface::create(300, 100);
    platform::fill(target, {10, 20, 30});

    // Without background nothing but the glyphs reaches the target.
    platform::blit(target, platform::render_solid(font, "ab", black), {0, 0});
    platform::blit(target, platform::render_smooth(font, "ab", black), {100, 0});
    // Each image's top-left corner shows the fill through it, so the parts outside the glyphs are
    // transparent.
    EXPECT_EQ(target.pixel({0, 0}), (Color{10, 20, 30, 255}));
    EXPECT_EQ(target.pixel({100, 0}), (Color{10, 20, 30, 255}));
    // On a background the whole image is opaque.
    const platform::Surface on = platform::render_smooth_on(font, "ab", black, {240, 240, 240});
    platform::blit(target, on, {200, 0});
    EXPECT_EQ(target.pixel({200, 0}), (Color{240, 240, 240, 255}));

    const platform::Surface empty = platform::render_smooth(font, "", black);
    EXPECT_EQ(empty.width(), 0);
    // Empty text still has one line's height, and blitting its zero-width image must not fail.
    EXPECT_EQ(empty.height(), font.line_height());
    platform::blit(target, empty, {0, 0});
}

TEST(Events, KeysCarryTheirTypedTextAndPressesTheirPlace) {
    auto app = test::make_app();
    test::push_mouse_down({12, 34}, SDL_BUTTON_RIGHT);
    test::push_key(SDLK_a, "ж");
    test::push_key(SDLK_RETURN);
    test::push_key(SDLK_BACKSPACE);
    test::push_quit();
    const std::vector<platform::Event> events = platform::fetch_events();
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].type, platform::EventType::mouse_down);
    EXPECT_EQ(events[0].position, (platform::Point{12, 34}));
    // SDL's right button comes through as 3.
    EXPECT_EQ(events[0].button, 3);
    EXPECT_EQ(events[1].type, platform::EventType::key_down);
    EXPECT_EQ(events[1].text, "ж");
    EXPECT_EQ(events[2].key, platform::Key::return_key);
    EXPECT_EQ(events[3].key, platform::Key::backspace);
    EXPECT_EQ(events[4].type, platform::EventType::quit);
    // The first fetch drained the queue.
    EXPECT_TRUE(platform::fetch_events().empty());

    test::move_pointer(*app, {321, 123});
    EXPECT_EQ(platform::mouse_position(), (platform::Point{321, 123}));
}

TEST(Clock, ManualClockDrivesTimeAndSleep) {
    const double before = platform::wall_time();
    {
        // While the clock is in scope, time reads from it and sleeping advances it without
        // waiting.
        platform::ManualClock clock(50.0);
        EXPECT_EQ(platform::wall_time(), 50.0);
        platform::sleep_seconds(1.0);
        EXPECT_EQ(platform::wall_time(), 51.0);
        EXPECT_EQ(clock.slept, 1.0);
        clock.advance(0.25);
        EXPECT_EQ(platform::wall_time(), 51.25);
    }
    // Once the clock is gone, real time is back, and it is no earlier than the reading taken
    // before.
    EXPECT_GE(platform::wall_time(), before);
}

}  // namespace
