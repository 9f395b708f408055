/*
 * Checks Button on an App made for a given desktop width. It covers how the position and size are
 * scaled, the half-open hit rectangle, how the label image is centred and the background it keeps,
 * a label wider than its button, and replacing only the label's glyph.
 */
#include "ui/button.h"

#include <gtest/gtest.h>

#include "platform/draw.h"
#include "support/test_app.h"

namespace {

TEST(Button, GeometryOnA1600PixelDesktop) {
    auto app = test::make_app(1600);
    const Button button(*app, "Демонстрация", {750, 600}, {400, 80});
    // Each value is multiplied by 1600/1920 and truncated: 750 → 625, 600 → 500, 400 → 333.33 →
    // 333, 80 → 66.67 → 66.
    EXPECT_EQ(button.rect, (platform::Rect{625, 500, 333, 66}));
    EXPECT_DOUBLE_EQ(button.width, 400 * 1600 / 1920.0);
    EXPECT_EQ(button.font.size(), 30);
    EXPECT_TRUE(button.font.bold());
    EXPECT_EQ(button.button_color, (platform::Color{240, 240, 240}));
    EXPECT_FALSE(button.active);

    struct Case {
        platform::Point at;
        bool inside;
    };
    // `contains` is half-open: x must lie in [625, 958) and y in [500, 566).
    const Case cases[] = {
        {{625, 500}, true},        {{625 + 332, 500 + 65}, true},  // left/top edges are in
        {{625 + 333, 530}, false}, {{700, 500 + 66}, false},       // right/bottom edges are out
        {{624, 530}, false},       {{700, 499}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(button.rect.contains(c.at), c.inside) << c.at.x << "," << c.at.y;
}

TEST(Button, LabelIsCentredInWholePixelsOnItsOwnBackground) {
    auto app = test::make_app(1920);
    Button button(*app, "Выход", {750, 900}, {400, 80});
    const platform::Rect& r = button.msg_image_rect;
    EXPECT_EQ(r.w, button.msg_image.width());
    EXPECT_EQ(r.h, button.msg_image.height());
    // At 1920 the scale is 1, so the label is centred on (950, 940) using integer halves. A
    // 101-pixel-wide label, for instance, starts at x = 950 - 50.
    EXPECT_EQ(r.x, 750 + 400 / 2 - r.w / 2);
    EXPECT_EQ(r.y, 900 + 80 / 2 - r.h / 2);

    // The label keeps a rectangle of the old colour until it is rendered again.
    button.button_color = {100, 200, 255};
    // Black first, so that every pixel checked afterwards comes from draw_button.
    platform::fill(app->screen, {0, 0, 0});
    button.draw_button();
    EXPECT_EQ(app->screen.pixel({r.x, r.y}), (platform::Color{240, 240, 240, 255}));
    // (752, 902) lies inside the button but outside the centred label, so it shows the new fill at
    // once.
    EXPECT_EQ(app->screen.pixel({752, 902}), (platform::Color{100, 200, 255, 255}));
    button._prep_msg("Выход");
    button.draw_button();
    EXPECT_EQ(app->screen.pixel({r.x, r.y}), (platform::Color{100, 200, 255, 255}));
}

TEST(Button, WideLabelRunsPastTheButtonCentred) {
    auto app = test::make_app(1920);
    const Button button(*app, "A label far wider than its button", {500, 500}, {100, 40});
    EXPECT_GT(button.msg_image_rect.w, button.rect.w);
    EXPECT_LT(button.msg_image_rect.x, button.rect.x);
    // The label overhangs both sides equally, to within the pixel that integer halving can lose.
    EXPECT_EQ(button.rect.center().x, button.msg_image_rect.x + button.msg_image_rect.w / 2);
}

TEST(Button, CheckBoxGlyphsReplaceTheLabelOnly) {
    auto app = test::make_app(1920);
    // The rectangle and the colour must come through a new label untouched.
    Button box(*app, "✖", {1460, 685}, {60, 60}, 30, "SegoeUISymbol");
    const platform::Rect before = box.rect;
    box._prep_msg("✓");
    EXPECT_EQ(box.rect, before);
    EXPECT_GT(box.msg_image.width(), 0);
    EXPECT_EQ(box.button_color, (platform::Color{240, 240, 240}));
}

}  // namespace
