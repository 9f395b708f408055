/*
 * Checks OptionBox, a header over a list of rows, by running frames as an owner does: move the
 * pointer, push presses, pass the fetched events to `update`, then draw onto a fresh surface.
 * Table cases cover where the rows stand when the list opens downward or upward, that rows are
 * hit-tested where they are drawn, which clicks open, close or choose, the header's text and its
 * centring, and the layout on a 1600-pixel desktop.
 */
#include "ui/option_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/events.h"
#include "platform/surface.h"
#include "support/test_app.h"

namespace {

using platform::Color;
using platform::Point;
using platform::Rect;
using platform::Surface;

const Color COLOR{200, 200, 200};
// The fill of the row under the pointer. COLOR fills every other part.
const Color HIGHLIGHT{120, 180, 255};
const Color WHITE{255, 255, 255};
// Entry 0 appears only in the header. Row i shows entry i + 1, so the four rows hold entries 1 to
// 4.
const std::vector<std::string> ENTRIES{"Шаблон", "Равномерное", "Биномиальное", "Пуассон",
                                       "Геометрическое"};

// Header (500, 600) 200 × 60 at scale 1; rows stand 60 pixels apart.
const Point HEADER{600, 630};
// Downward, row 1 spans y 720 to 779, with its centre at 750. Upward, it spans 480 to 539, with
// its centre at 510.
const Point ROW_1_DOWN{600, 750};
const Point ROW_1_UP{600, 510};

bool same_pixels(const Surface& a, const Surface& b, Rect area) {
    for (int y = area.y; y < area.y + area.h; ++y)
        for (int x = area.x; x < area.x + area.w; ++x)
            if (a.pixel({x, y}) != b.pixel({x, y})) return false;
    return true;
}

// The smallest rectangle around the pixels of `area` that differ from `background`.
Rect ink_bounds(const Surface& s, Rect area, Color background) {
    // The bounds start inverted. With no ink the width comes out negative (an area 200 wide gives
    // -200), which ASSERT_GT(ink.w, 0) then catches.
    int left = area.x + area.w, top = area.y + area.h, right = area.x - 1, bottom = area.y - 1;
    for (int y = area.y; y < area.y + area.h; ++y) {
        for (int x = area.x; x < area.x + area.w; ++x) {
            if (s.pixel({x, y}) == background) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return {left, top, right - left + 1, bottom - top + 1};
}

class OptionBoxTest : public ::testing::Test {
  protected:
    OptionBox make_box(bool back = false, int selected = 0) {
        // `back` makes the rows stack upward from the header.
        return OptionBox(500, 600, 200, 60, COLOR, HIGHLIGHT, 30, ENTRIES, *app, selected, back);
    }

    // One frame as an owner runs it: the pointer stands at `pointer`, the presses arrive
    // (reported at `pressed_at`, or at the pointer), and the frame's events are handed over.
    int frame(OptionBox& box, Point pointer, const std::vector<int>& buttons = {},
              std::optional<Point> pressed_at = std::nullopt) {
        test::move_pointer(*app, pointer);
        // Presses are reported at the pointer unless `pressed_at` names another place. The box
        // goes by the pointer's present position.
        for (int button : buttons) test::push_mouse_down(pressed_at.value_or(pointer), button);
        // Gives the index of the row chosen in this frame, or -1 when none is chosen.
        return box.update(platform::fetch_events());
    }

    Surface drawn(const OptionBox& box) {
        Surface shot = Surface::create(1920, 1080);
        box.draw(shot);
        return shot;
    }

    std::unique_ptr<App> app = test::make_app(1920);
};

TEST_F(OptionBoxTest, RowsStackAgainstTheHeaderAndAreDrawnWhereTheyAreHitTested) {
    struct Case {
        bool back;
        Rect rows[4];
        Point past_last;    // where a fifth row would stand
        Point beyond_head;  // just past the header on the side away from the rows
    };
    // Downward rows begin at the header's bottom, y 660, and step by 60. Upward rows begin at 600
    // - 60 = 540. A fifth row would be centred at 900 + 30 = 930 going down, or 300 + 30 = 330
    // going up.
    const Case cases[] = {
        {false,
         {{500, 660, 200, 60}, {500, 720, 200, 60}, {500, 780, 200, 60}, {500, 840, 200, 60}},
         {600, 930},
         {600, 599}},
        {true,
         {{500, 540, 200, 60}, {500, 480, 200, 60}, {500, 420, 200, 60}, {500, 360, 200, 60}},
         {600, 330},
         {600, 660}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.back ? "upward" : "downward");
        OptionBox box = make_box(c.back);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(box.option_rect(i), c.rows[i]) << "row " << i;

        // A left click on the header opens the list.
        frame(box, HEADER, {1});
        ASSERT_TRUE(box.draw_menu);
        // No press here: only the pointer moves onto row 2.
        frame(box, c.rows[2].center());
        EXPECT_EQ(box.active_option, 2);
        EXPECT_FALSE(box.menu_active);
        EXPECT_TRUE(box.draw_menu);

        const Surface shot = drawn(box);
        // The header keeps COLOR because the pointer is on a row.
        EXPECT_EQ(shot.pixel({502, 602}), COLOR);  // the header is not under the pointer
        for (int i = 0; i < 4; ++i) {
            const Rect& r = c.rows[i];
            const Color fill = i == 2 ? HIGHLIGHT : COLOR;
            // Both opposite corners are checked, so each row fills its whole rectangle.
            EXPECT_EQ(shot.pixel({r.x, r.y}), fill) << "row " << i;
            EXPECT_EQ(shot.pixel({r.x + r.w - 1, r.y + r.h - 1}), fill) << "row " << i;
        }
        EXPECT_EQ(shot.pixel(c.past_last), WHITE);
        EXPECT_EQ(shot.pixel(c.beyond_head), WHITE);

        // The place of a further row is not part of the box: the list closes there.
        frame(box, c.past_last);
        EXPECT_FALSE(box.draw_menu);
        EXPECT_EQ(box.active_option, -1);
    }
}

TEST_F(OptionBoxTest, LeftClicksAreJudgedWhereThePointerIsNow) {
    struct Case {
        const char* name;
        bool back;
        bool open_first;
        Point pointer;
        std::vector<int> buttons;
        std::optional<Point> pressed_at;  // when the press reports another place than the pointer
        bool open_after;
        int selected_after;
        int returned;
    };
    // Only the left button acts. Two clicks in one frame toggle twice. The header's bottom edge, y
    // 660, already belongs to row 0, which returns 0 and selects entry 1. The last case shows that
    // the pointer, not the reported place, decides which part is hit.
    const Case cases[] = {
        {"a header click opens", false, false, HEADER, {1}, {}, true, 0, -1},
        {"the header's top-left corner is in it", false, false, {500, 600}, {1}, {}, true, 0, -1},
        {"the header's right edge is outside", false, false, {700, 630}, {1}, {}, false, 0, -1},
        {"a header click closes and keeps the entry", false, true, HEADER, {1}, {}, false, 0, -1},
        {"two header clicks leave it closed", false, false, HEADER, {1, 1}, {}, false, 0, -1},
        {"two header clicks leave it open", false, true, HEADER, {1, 1}, {}, true, 0, -1},
        {"a right click on the header", false, false, HEADER, {3}, {}, false, 0, -1},
        {"a middle click on the open header", false, true, HEADER, {2}, {}, true, 0, -1},
        {"a right click on an open row", false, true, ROW_1_DOWN, {3}, {}, true, 0, -1},
        {"row 1 chooses entry 2", false, true, ROW_1_DOWN, {1}, {}, false, 2, 1},
        {"upward row 1 chooses entry 2", true, true, ROW_1_UP, {1}, {}, false, 2, 1},
        {"the header's bottom edge is row 0", false, true, {600, 660}, {1}, {}, false, 1, 0},
        {"a closed list ignores a click on a row's place",
         false,
         false,
         ROW_1_DOWN,
         {1},
         {},
         false,
         0,
         -1},
        {"the last row keeps it open", false, true, {600, 899}, {}, {}, true, 0, -1},
        {"below an upward header it closes", true, true, {600, 660}, {}, {}, false, 0, -1},
        {"a press reported on a row, pointer on the header",
         false,
         true,
         HEADER,
         {1},
         ROW_1_DOWN,
         false,
         0,
         -1},
        {"a press reported on the header, pointer on a row",
         false,
         true,
         ROW_1_DOWN,
         {1},
         HEADER,
         false,
         2,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OptionBox box = make_box(c.back);
        if (c.open_first) {
            // Opened by a header click. ASSERT, so that a case which failed to open stops here.
            frame(box, HEADER, {1});
            ASSERT_TRUE(box.draw_menu);
        }
        EXPECT_EQ(frame(box, c.pointer, c.buttons, c.pressed_at), c.returned);
        EXPECT_EQ(box.draw_menu, c.open_after);
        EXPECT_EQ(box.selected, c.selected_after);
    }
}

TEST_F(OptionBoxTest, ClosedListShowsNoRowUnderThePointer) {
    OptionBox box = make_box();
    // The list was closed, so this click on a row's place opens nothing.
    frame(box, ROW_1_DOWN, {1});
    const Surface shot = drawn(box);
    // No row is drawn, only the header.
    EXPECT_EQ(shot.pixel({500, 720}), WHITE);
    EXPECT_EQ(shot.pixel({500, 660}), WHITE);
    EXPECT_EQ(shot.pixel({500, 600}), COLOR);
}

TEST_F(OptionBoxTest, HeaderShowsTheSelectedEntryCentred) {
    const Rect header{500, 600, 200, 60};
    OptionBox box = make_box();
    const Surface title = drawn(make_box(false, 0));
    const Surface second = drawn(make_box(false, 2));
    // The two headers must differ, or the comparisons below would prove nothing.
    ASSERT_FALSE(same_pixels(title, second, header));

    frame(box, HEADER, {1});
    // The list is opened first, then row 1 is chosen; it returns 1 and sets `selected` to 2.
    ASSERT_EQ(frame(box, ROW_1_DOWN, {1}), 1);
    EXPECT_TRUE(same_pixels(drawn(box), second, header));

    // An owner resets the box: the title comes back.
    box.selected = 0;
    // A frame with no press and the pointer away from the box comes before the drawing.
    frame(box, {100, 100});
    EXPECT_TRUE(same_pixels(drawn(box), title, header));

    // Header and rows alike carry their text in the middle; the glyphs' own side bearings and
    // descent leave a few pixels of play.
    box.draw_menu = true;
    const Surface open = drawn(box);
    for (const Rect& r : {header, box.option_rect(0), box.option_rect(3)}) {
        const Rect ink = ink_bounds(open, r, COLOR);
        ASSERT_GT(ink.w, 0);
        // The ink's centre must lie within 3 pixels of the rectangle's centre across, and within 5
        // pixels down.
        EXPECT_LE(std::abs(ink.x + ink.w / 2 - r.center().x), 3) << r.y;
        EXPECT_LE(std::abs(ink.y + ink.h / 2 - r.center().y), 5) << r.y;
    }
}

TEST(OptionBox, LayoutIsScaledAndTruncatedOnA1600PixelDesktop) {
    auto app = test::make_app(1600);
    const OptionBox box(500, 600, 200, 60, COLOR, HIGHLIGHT, 30, ENTRIES, *app, 0, true);
    // Each value is multiplied by 1600/1920 and truncated: 500 → 416.67 → 416, 600 → 500, 200 →
    // 166, 60 → 50. The upward row 0 stands one scaled row above the header, at 500 - 50 = 450.
    EXPECT_EQ(box.rect, (Rect{416, 500, 166, 50}));
    EXPECT_EQ(box.option_rect(0), (Rect{416, 450, 166, 50}));
    // 30 × 1600/1920 is exactly 25.
    EXPECT_EQ(box.font.size(), 25);
    EXPECT_TRUE(box.font.bold());
    EXPECT_FALSE(box.draw_menu);
    EXPECT_FALSE(box.menu_active);
    // -1 means no row is under the pointer.
    EXPECT_EQ(box.active_option, -1);
    EXPECT_EQ(box.selected, 0);
}

}  // namespace
