#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/text.h"
#include "screens/theory_screen.h"
#include "support/fingerprint.h"
#include "support/platform_probe.h"
#include "support/test_app.h"

namespace {

using platform::Point;
using platform::Rect;
using platform::Vec2;

// A browser page of another density, for one test; the desktop's again after it.
class PretendedPixelRatio {
  public:
    explicit PretendedPixelRatio(double ratio) { platform::pretend_pixel_ratio(ratio); }
    ~PretendedPixelRatio() { platform::pretend_pixel_ratio(1.0); }
    PretendedPixelRatio(const PretendedPixelRatio&) = delete;
    PretendedPixelRatio& operator=(const PretendedPixelRatio&) = delete;
};

Rect window_rect(const App& app) {
    return {0, 0, app.screen.width(), app.screen.height()};
}

bool inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

bool meet(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The rows of `image` that hold a fully opaque pixel, from the first to the last.
int ink_height(const platform::Surface& image) {
    int top = image.height();
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel({x, y}).a == 255) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return bottom - top + 1;
}

std::string label_text(bool russian, int page) {
    const std::string number = std::to_string(page);
    return russian ? "Страница " + number + " из 6" : "Page " + number + " of 6";
}

// The four desktops a lecture hall's window is checked on: full HD, 1280 × 720, and the two
// 768-px screens, whose windows are 1024 × 576 and 1366 × 768.
constexpr int hall_desktops[] = {1920, 1280, 1024, 1366};

// The page fills the free area: from below the heading to above the buttons, nearly the whole
// width, inside the window, meeting no button, on every page and at every size.
TEST(TheoryHall, PageFillsTheFreeAreaClearOfTheButtons) {
    for (const int desktop : hall_desktops) {
        SCOPED_TRACE(desktop);
        auto app = test::make_app(desktop);
        app->active_screen = app->theory_screen.get();
        app->hall = true;
        TheoryScreen& theory = *app->theory_screen;
        const Rect window = window_rect(*app);
        const int heading_bottom =
            static_cast<int>(50 * app->scale) + theory.middle_font.line_height();
        int buttons_top = window.h;
        for (const Button& button : theory.buttons)
            buttons_top = std::min(buttons_top, button.rect.y);
        for (int page = 0; page < 6; ++page) {
            theory.active_picture = page;
            app->run_frame();
            const platform::Surface& picture = theory.hall_pictures[page].shown();
            const Point at = theory.hall_page_position();
            const Rect area{at.x, at.y, picture.width(), picture.height()};
            EXPECT_TRUE(test::shows(app->screen, picture, at)) << "page " << page + 1;
            EXPECT_TRUE(inside(area, window)) << "page " << page + 1;
            EXPECT_GE(area.y, heading_bottom) << "page " << page + 1;
            EXPECT_LE(area.y + area.h, buttons_top) << "page " << page + 1;
            EXPECT_GE(area.w, window.w * 0.95) << "page " << page + 1;
            EXPECT_GE(area.h, (buttons_top - heading_bottom) * 0.95) << "page " << page + 1;
            for (const Button& button : theory.buttons) {
                EXPECT_FALSE(meet(area, button.rect)) << "page " << page + 1;
            }
        }
    }
    // Made for a full HD window: there the picture is shown pixel for pixel.
    auto full_hd = test::make_app(1920);
    EXPECT_EQ(TheoryScreen::hall_image_files(full_hd->scale)[0].width, 1880);
    EXPECT_EQ(TheoryScreen::hall_image_files(full_hd->scale)[0].height, 836);
}

// The label and the heading read from the back of a hall: capitals of 2.5 % of the window's
// height, measured on the rendered "Н" and "H" of their fonts.
TEST(TheoryHall, LabelAndHeadingCapitalsAreTwoAndAHalfPercentOfTheHeight) {
    for (const int desktop : hall_desktops) {
        SCOPED_TRACE(desktop);
        auto app = test::make_app(desktop);
        app->active_screen = app->theory_screen.get();
        app->hall = true;
        app->run_frame();
        const TheoryScreen& theory = *app->theory_screen;
        const double least = 0.025 * app->screen.height();
        for (const char* capital : {"Н", "H"}) {
            SCOPED_TRACE(capital);
            EXPECT_GE(ink_height(platform::render_solid(theory.hall_label_font, capital, {})),
                      least);
            EXPECT_GE(ink_height(platform::render_solid(theory.middle_font, capital, {})), least);
        }
    }
}

// The page label shows whole, over the page and inside the window, on every page in both
// languages: on desktops whose scale the pages' empty parts were not made for (991, 1299), in a
// browser of pixel ratio 2 (a 1440 × 789 page: a picture 2752 px wide), and at the usual sizes;
// in the hall's size also clear of the buttons.
TEST(TheoryScreen, PageLabelIsWholeAtEverySize) {
    struct Case {
        int width;
        double ratio;
    };
    const Case cases[] = {{1920, 1}, {1366, 1}, {1299, 1}, {1280, 1}, {1024, 1},
                          {991, 1},  {2752, 2}, {2880, 2}, {1920, 2}, {1366, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " px, pixel ratio " << c.ratio);
        const PretendedPixelRatio ratio(c.ratio);
        auto app = test::make_app(c.width);
        app->active_screen = app->theory_screen.get();
        TheoryScreen& theory = *app->theory_screen;
        for (const bool hall : {false, true}) {
            app->hall = hall;
            for (const bool russian : {true, false}) {
                app->russian = russian;
                for (int page = 1; page <= 6; ++page) {
                    SCOPED_TRACE(testing::Message()
                                 << (hall ? "hall, " : "") << label_text(russian, page));
                    theory.active_picture = page - 1;
                    app->run_frame();
                    const TheoryScreen::PageLabel label = theory.page_label();
                    if (!hall) {
                        // The design's font and place.
                        const auto expected = platform::render_solid(
                            theory.little_font, label_text(russian, page), {0, 0, 0});
                        EXPECT_EQ(label.image.width(), expected.width());
                        const Vec2 design = russian ? Vec2{870, 980} : Vec2{900, 980};
                        EXPECT_EQ(label.at, platform::truncated(design * app->scale));
                    }
                    const Rect box{label.at.x, label.at.y, label.image.width(),
                                   label.image.height()};
                    ASSERT_TRUE(inside(box, window_rect(*app)));
                    EXPECT_TRUE(test::shows(app->screen, label.image, label.at));
                    if (hall) {
                        for (const Button& button : theory.buttons) {
                            EXPECT_FALSE(meet(box, button.rect));
                        }
                    }
                }
            }
        }
    }
}

// The pages that hold their pixels: "3 " for the design's third, "hall 3 " for the hall's. A page
// left goes at the start of the frame after the first that did not draw it.
std::string pages_held(const TheoryScreen& theory) {
    std::string held;
    for (std::size_t i = 0; i < theory.theory_pictures.size(); ++i) {
        if (theory.theory_pictures[i].decoded()) held += std::to_string(i + 1) + " ";
    }
    for (std::size_t i = 0; i < theory.hall_pictures.size(); ++i) {
        if (theory.hall_pictures[i].decoded()) held += "hall " + std::to_string(i + 1) + " ";
    }
    return held;
}

// Off, the screen is the design's, however often the hall's size came and went; on, it is the
// same each time. Only the page shown holds its pixels, decoded when it is first shown and
// released once it is not: the pages are the largest pictures, and all of them held would take
// more memory than the rest of the program. At rest nothing is decoded again.
TEST(TheoryHall, SwitchingBackDrawsTheSamePicturesAndOnlyThePageShownHoldsItsPixels) {
    auto app = test::make_app(1600);
    TheoryScreen& theory = *app->theory_screen;
    EXPECT_EQ(pages_held(theory), "") << "decoded before anyone asked for them";
    app->active_screen = app->theory_screen.get();
    theory.active_picture = 2;
    const auto two_frames = [&] {
        app->run_frame();
        app->run_frame();
    };
    two_frames();
    EXPECT_TRUE(theory.hall_pictures.empty()) << "made before anyone asked for the hall";
    EXPECT_EQ(pages_held(theory), "3 ");
    const std::uint64_t design = test::fingerprint(app->screen);
    const void* pixels = theory.theory_pictures[2].shown().raw();
    app->run_frame();
    EXPECT_EQ(theory.theory_pictures[2].shown().raw(), pixels) << "decoded again at rest";

    app->hall = true;
    two_frames();
    const std::uint64_t hall = test::fingerprint(app->screen);
    EXPECT_NE(hall, design);
    EXPECT_EQ(pages_held(theory), "hall 3 ");
    for (int i = 0; i < 2; ++i) {
        app->hall = false;
        two_frames();
        EXPECT_EQ(test::fingerprint(app->screen), design);
        EXPECT_EQ(pages_held(theory), "3 ");
        app->hall = true;
        two_frames();
        EXPECT_EQ(test::fingerprint(app->screen), hall);
        EXPECT_EQ(pages_held(theory), "hall 3 ");
    }

    test::click(*app, theory.buttons[TheoryControl::next_page].rect.center());
    two_frames();
    EXPECT_EQ(pages_held(theory), "hall 4 ");
    test::click(*app, theory.buttons[TheoryControl::back].rect.center());
    two_frames();
    EXPECT_EQ(pages_held(theory), "") << "kept after the screen was left";
}

}  // namespace
