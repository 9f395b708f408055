/*
 * Checks InputBox by pushing real mouse and key events through SDL's queue and handing each
 * fetched event to the boxes, as an owner does. Table cases cover moving the focus, editing with
 * multi-byte UTF-8, the text handed over on Return, the outline and text colours that are drawn,
 * and the layout on a 1600-pixel desktop.
 */
#include "ui/input_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "platform/events.h"
#include "platform/surface.h"
#include "support/test_app.h"

namespace {

using platform::Color;
using platform::Point;
using platform::Rect;
using platform::Surface;

// What the drawn box is expected to show everywhere other than its outline and its ink.
const Color WHITE{255, 255, 255};

struct Press {
    Point at;
    // SDL_BUTTON_LEFT is 1.
    int button = 1;
};
struct Key {
    SDL_Keycode code;
    // The text the key produces. When it is empty, push_key sends no SDL_TEXTINPUT event.
    std::string typed;
};
using Input = std::variant<Press, Key>;

const Key RETURN{SDLK_RETURN, ""};
const Key BACKSPACE{SDLK_BACKSPACE, ""};

// Boxes at (100, 100) and (100, 300), 300 × 50 at scale 1.
const Point IN_FIRST{200, 120};
// Inside the second box, which spans y 300 to 349.
const Point IN_SECOND{200, 320};
// Outside both boxes.
const Point OUTSIDE{600, 500};

class InputBoxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The pointer stays out of both boxes: a box judges a press where the press was.
        test::move_pointer(*app, {1500, 900});
        // Drains the queue, so the warp and anything left over never reach a test's boxes.
        platform::fetch_events();
    }

    InputBox make_box(int y = 100, std::string text = "") {
        // At 1920 the scale is 1, so `rect` equals these arguments.
        return InputBox(100, y, 300, 50, *app, std::move(text));
    }

    // Sends the inputs through SDL's queue and hands every fetched event to every box in order,
    // as an owner does; gives what the first box returned for each key.
    std::vector<std::optional<std::string>> feed(const std::vector<Input>& inputs,
                                                 std::vector<InputBox*> boxes) {
        // Every input is queued before the single fetch, so one batch delivers them in order.
        for (const Input& in : inputs) {
            if (const auto* p = std::get_if<Press>(&in)) test::push_mouse_down(p->at, p->button);
            if (const auto* k = std::get_if<Key>(&in)) test::push_key(k->code, k->typed);
        }
        std::vector<std::optional<std::string>> returned;
        for (const platform::Event& event : platform::fetch_events()) {
            std::optional<std::string> first = boxes[0]->handle_event(event);
            // The other boxes see every event too, which is how the focus can move between them.
            for (size_t i = 1; i < boxes.size(); ++i) boxes[i]->handle_event(event);
            // One entry per key_down. Text-input events add none, so the list lines up with the
            // keys in `inputs`.
            if (event.type == platform::EventType::key_down) returned.push_back(first);
        }
        return returned;
    }

    // gtest builds a new fixture for each test, so each test gets a fresh App.
    std::unique_ptr<App> app = test::make_app(1920);
};

TEST_F(InputBoxTest, PressesToggleInsideAndLeaveOutsideEachBoxOnItsOwn) {
    struct Case {
        const char* name;
        std::vector<Input> presses;
        bool first_active;
        bool second_active;
    };
    // Each box judges each press by itself. A press in the second box is simply outside the first,
    // so the first goes inactive.
    const Case cases[] = {
        {"a press inside activates", {Press{IN_FIRST}}, true, false},
        {"a second press inside deactivates", {Press{IN_FIRST}, Press{IN_FIRST}}, false, false},
        {"any button counts", {Press{IN_FIRST, 3}}, true, false},
        {"a press outside deactivates", {Press{IN_FIRST}, Press{OUTSIDE}}, false, false},
        {"a press in the other box moves the focus",
         {Press{IN_FIRST}, Press{IN_SECOND}},
         false,
         true},
        {"the top-left corner is inside", {Press{{100, 100}}}, true, false},
        {"the right edge is outside", {Press{{400, 120}}}, false, false},
        {"the bottom edge is outside", {Press{{200, 150}}}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New boxes for each case, so no focus or text carries over from the case before.
        InputBox first = make_box(100);
        InputBox second = make_box(300);
        feed(c.presses, {&first, &second});
        EXPECT_EQ(first.active, c.first_active);
        EXPECT_EQ(second.active, c.second_active);
        // The colour follows `active` as soon as the press has been handled.
        EXPECT_EQ(first.color, c.first_active ? InputBox::COLOR_ACTIVE : InputBox::COLOR_INACTIVE);
        EXPECT_EQ(second.color,
                  c.second_active ? InputBox::COLOR_ACTIVE : InputBox::COLOR_INACTIVE);
    }
}

TEST_F(InputBoxTest, KeysEditTheTextOnlyWhileActive) {
    using Returned = std::vector<std::optional<std::string>>;
    struct Case {
        const char* name;
        std::string initial;
        bool active;
        std::vector<Input> keys;
        Returned returned;
        std::string text_after;
    };
    // Only Return hands text over, and it empties the field. Backspace removes a whole UTF-8
    // character: two bytes for "ж", four for "😀".
    const Case cases[] = {
        {"1 2 Return hands over 12 and empties the field",
         "",
         true,
         {Key{SDLK_1, "1"}, Key{SDLK_2, "2"}, RETURN},
         {std::nullopt, std::nullopt, "12"},
         ""},
        {"Return on an empty field hands over the empty text", "", true, {RETURN}, {""}, ""},
        {"Backspace on an empty field", "", true, {BACKSPACE}, {std::nullopt}, ""},
        {"Backspace removes the last character", "ab", true, {BACKSPACE}, {std::nullopt}, "a"},
        {"Backspace removes a whole Cyrillic letter",
         "",
         true,
         {Key{SDLK_SEMICOLON, "ж"}, BACKSPACE},
         {std::nullopt, std::nullopt},
         ""},
        {"Backspace after a Cyrillic letter keeps the letter before it",
         "aж",
         true,
         {BACKSPACE, BACKSPACE},
         {std::nullopt, std::nullopt},
         ""},
        {"Backspace removes a four-byte character", "ж😀", true, {BACKSPACE}, {std::nullopt}, "ж"},
        {"Cyrillic text is handed over whole", "жё", true, {RETURN}, {"жё"}, ""},
        {"a modifier key types nothing", "5", true, {Key{SDLK_LSHIFT, ""}}, {std::nullopt}, "5"},
        {"keypad Enter is not the main Return",
         "12",
         true,
         {Key{SDLK_KP_ENTER, ""}},
         {std::nullopt},
         "12"},
        {"keys while inactive change nothing",
         "5",
         false,
         {Key{SDLK_7, "7"}, BACKSPACE, RETURN},
         {std::nullopt, std::nullopt, std::nullopt},
         "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputBox box = make_box(100, c.initial);
        // One press inside is what activates a box, according to the first table above.
        if (c.active) feed({Press{IN_FIRST}}, {&box});
        // ASSERT, so that a case whose activation failed goes no further.
        ASSERT_EQ(box.active, c.active);
        EXPECT_EQ(feed(c.keys, {&box}), c.returned);
        EXPECT_EQ(box.text, c.text_after);
        // Return hands the text over but leaves the box active.
        EXPECT_EQ(box.active, c.active);
    }
}

// The darkest pixel of `area`: full-coverage ink of smoothed text on white.
Color darkest(const Surface& s, Rect area) {
    // Starting at white means an area with no ink gives back white. Pixels are compared by the sum
    // r + g + b.
    Color best = WHITE;
    for (int y = area.y; y < area.y + area.h; ++y) {
        for (int x = area.x; x < area.x + area.w; ++x) {
            const Color p = s.pixel({x, y});
            if (p.r + p.g + p.b < best.r + best.g + best.b) best = p;
        }
    }
    return best;
}

// Blending on white may leave a unit or two off the pure colour even under full coverage.
bool near(Color a, Color b) {
    // A tolerance of 3 on each channel.
    return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3;
}

// True when every pixel of `area` that is not in `allowed` is pure white.
bool all_white_outside(const Surface& s, Rect area, Rect allowed) {
    for (int y = area.y; y < area.y + area.h; ++y)
        for (int x = area.x; x < area.x + area.w; ++x)
            if (!allowed.contains({x, y}) && s.pixel({x, y}) != WHITE) return false;
    return true;
}

TEST_F(InputBoxTest, OutlineFollowsAtOnceWhileTheTextKeepsItsColour) {
    struct Case {
        const char* name;
        std::string initial;
        std::vector<Input> inputs;
        Color outline;
        Color text;
    };
    const Color BLUE = InputBox::COLOR_ACTIVE;
    const Color BLACK = InputBox::COLOR_INACTIVE;
    // The outline takes the present colour when drawn. The text image is rendered again only by a
    // key while active, so it keeps the colour of that moment; "3" typed while active therefore
    // stays blue after the press outside.
    const Case cases[] = {
        {"typed text stays blue after leaving",
         "",
         {Press{IN_FIRST}, Key{SDLK_3, "3"}, Press{OUTSIDE}},
         BLACK,
         BLUE},
        {"a press recolours only the outline", "5", {Press{IN_FIRST}}, BLUE, BLACK},
        {"a key renders the text in the present colour",
         "5",
         {Press{IN_FIRST}, Key{SDLK_6, "6"}},
         BLUE,
         BLUE},
        {"a key while inactive renders nothing", "5", {Key{SDLK_6, "6"}}, BLACK, BLACK},
        {"Cyrillic typed while active", "", {Press{IN_FIRST}, Key{SDLK_q, "й"}}, BLUE, BLUE},
    };
    const Rect r{100, 100, 300, 50};
    // The inner area, 4 pixels in from each side: the outline's width.
    const Rect interior{r.x + 4, r.y + 4, r.w - 8, r.h - 8};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputBox box = make_box(100, c.initial);
        feed(c.inputs, {&box});
        Surface shot = Surface::create(800, 600);
        box.draw(shot);

        // Exactly four pixels of outline on every side.
        for (Point p : {Point{r.x, r.y}, Point{r.x + 3, r.y + 3}, Point{r.x + r.w - 1, r.y + 20},
                        Point{r.x + r.w - 4, r.y + 20}, Point{r.x + 150, r.y + r.h - 4}}) {
            EXPECT_EQ(shot.pixel(p), c.outline) << p.x << "," << p.y;
        }
        for (Point p : {Point{r.x + 4, r.y + 25}, Point{r.x + r.w - 5, r.y + 25},
                        Point{r.x + 150, r.y + r.h - 5}, Point{r.x - 1, r.y + 25}}) {
            EXPECT_EQ(shot.pixel(p), WHITE) << p.x << "," << p.y;
        }

        // The text stands at (+10, +2) and has the colour of its last rendering.
        EXPECT_PRED2(near, darkest(shot, interior), c.text);
        // The text image is placed at (+10, +2) with its own size, and nothing else in the inner
        // area may be anything but white.
        const Rect text_area{r.x + 10, r.y + 2, box.txt_surface.width(), box.txt_surface.height()};
        EXPECT_TRUE(all_white_outside(shot, interior, text_area));
    }
}

TEST(InputBox, LayoutIsScaledAndTruncatedOnA1600PixelDesktop) {
    auto app = test::make_app(1600);
    const InputBox box(100, 100, 200, 50, *app, "7");
    // Each value is multiplied by 1600/1920 and truncated: 100 → 83.33 → 83, 200 → 166.67 → 166,
    // 50 → 41.67 → 41.
    EXPECT_EQ(box.rect, (Rect{83, 83, 166, 41}));
    EXPECT_EQ(box.font.size(), 29);
    EXPECT_TRUE(box.font.bold());
    EXPECT_EQ(box.text, "7");
    EXPECT_FALSE(box.active);
    EXPECT_EQ(box.color, InputBox::COLOR_INACTIVE);
    EXPECT_GT(box.txt_surface.width(), 0);
}

}  // namespace
