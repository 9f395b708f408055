// The contrast scheme, measured on the frames as drawn: on every screen each text's ink against
// what is behind it (the same frame drawn again without its texts), and each control's edge
// against what lies just outside it. The ratios are WCAG's, as the theory pictures' generator
// computes them (tools/theory_pages.py).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <variant>
#include <vector>

#include "app.h"
#include "demo/demo_screen.h"
#include "options.h"
#include "platform/surface.h"
#include "screens/authors_screen.h"
#include "screens/menu_screen.h"
#include "screens/theory_screen.h"
#include "support/demo_driver.h"
#include "support/fingerprint.h"
#include "support/platform_probe.h"
#include "support/test_app.h"

namespace {

using platform::Color;
using platform::Point;
using platform::Rect;

double luminance(Color c) {
    auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double ratio(Color a, Color b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool same_rgb(Color a, Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// The least ratios of one frame, and where they were found.
struct Figures {
    double text = 21;
    Point text_at;
    double boundary = 21;
    std::string boundary_of;
};

// Each pixel of a text that shows its ink, against the same pixel with the texts left out.
void measure_texts(const platform::Surface& frame, Figures& figures) {
    const platform::Surface behind = platform::frame_without_texts(frame);
    const platform::Surface inks = platform::frame_text_ink(frame);
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            const Color ink = inks.pixel({x, y});
            if (same_rgb(ink, platform::NO_INK) || !same_rgb(frame.pixel({x, y}), ink)) continue;
            // Ink over its own colour is one shape going on, not a text on a background: an
            // arrowhead ("^" drawn as a text) over the end of its axis.
            const Color back = behind.pixel({x, y});
            if (same_rgb(back, ink)) continue;
            const double r = ratio(ink, back);
            if (r < figures.text) figures = {r, {x, y}, figures.boundary, figures.boundary_of};
        }
    }
}

// A control's edge pixel against the first pixel beyond it of another colour (an edge two
// pixels wide is one edge), at a quarter, half and three quarters of each side; a histogram's
// plot only at its top and right, since its axes are its left and bottom. A text just outside
// (a caption) is not what the edge stands against.
void measure_edges(const platform::Surface& frame, const std::vector<FocusItem>& controls,
                   Figures& figures) {
    const platform::Surface texts = platform::frame_text_ink(frame);
    for (const FocusItem& control : controls) {
        const Rect r = control.rect;
        struct Side {
            Point edge, step;
        };
        std::vector<Side> sides;
        for (const double t : {0.25, 0.5, 0.75}) {
            const int x = r.x + static_cast<int>(t * r.w);
            const int y = r.y + static_cast<int>(t * r.h);
            sides.push_back({{x, r.y}, {0, -1}});
            sides.push_back({{r.x + r.w - 1, y}, {1, 0}});
            if (control.role == ControlRole::histogram) continue;
            sides.push_back({{x, r.y + r.h - 1}, {0, 1}});
            sides.push_back({{r.x, y}, {-1, 0}});
        }
        for (const Side& side : sides) {
            const Color edge = frame.pixel(side.edge);
            Point out = side.edge;
            for (int i = 0; i < 6 && same_rgb(frame.pixel(out), edge); ++i) {
                out = {out.x + side.step.x, out.y + side.step.y};
            }
            if (!same_rgb(texts.pixel(out), platform::NO_INK)) continue;
            const double q = ratio(edge, frame.pixel(out));
            if (q < figures.boundary) {
                figures.boundary = q;
                figures.boundary_of = control.name;
            }
        }
    }
}

// The controls shown, a histogram being entered by its whole plot (the focus list gives its
// chosen column).
std::vector<FocusItem> shown_controls(const App& app) {
    std::vector<FocusItem> controls =
        std::visit([](const auto* screen) { return screen->controls(); }, app.active_screen);
    for (FocusItem& item : controls) {
        if (item.role != ControlRole::histogram) continue;
        const DemoScreen& demo = *app.demo_screen;
        const Graph& graph =
            item.id == DemoControl::focus_left_graph ? demo.left_graph : demo.right_graph;
        item.rect = platform::truncated_rect(graph.position, graph.size);
    }
    return controls;
}

Figures measure(const App& app) {
    Figures figures;
    measure_texts(app.screen, figures);
    measure_edges(app.screen, shown_controls(app), figures);
    return figures;
}

// Every screen a lesson shows, each as a frame of `driver`'s App; `report` gets each screen's
// figures.
void every_screen(test::DemoDriver& driver,
                  const std::function<void(const std::string&, const Figures&)>& report) {
    App& app = *driver.app;
    app.active_screen = app.menu_screen.get();
    driver.frame();
    report("title", measure(app));

    app.active_screen = &driver.demo();
    driver.frame();
    report("demonstration, entering", measure(app));

    // A template list open, the pointer on its second row: the rows' edges and the highlight.
    const OptionBox& list = driver.demo().option_boxes[DemoControl::left_templates];
    driver.press(list.rect.center());
    driver.frame();
    test::move_pointer(app, list.option_rect(1).center());
    driver.frame();
    EXPECT_TRUE(list.draw_menu && list.active_option == 1);
    report("demonstration, a list open", measure(app));
    driver.press(list.rect.center());
    driver.frame();

    // Both uniform, then the pass with the values and the curve on; paused midway, Pause shows
    // pressed.
    driver.choose(DemoControl::left_templates, 1);
    driver.choose(DemoControl::right_templates, 1);
    app.show_values = true;
    app.show_bell = true;
    driver.frames_until([&] { return driver.demo().result_graph.has_value(); }, 50, "no pass");
    for (int i = 0; i < 400 && driver.added_pairs() < 30; ++i) driver.frame();
    driver.press_button(DemoControl::pause);
    driver.frame();
    report("demonstration, paused in a pass", measure(app));
    driver.press_button(DemoControl::pause);
    driver.frame();
    driver.finish_pass();
    driver.press_button(DemoControl::formula);
    driver.press_checkbox_2();
    driver.frame();
    report("demonstration, after a pass", measure(app));

    app.active_screen = app.theory_screen.get();
    for (int page = 0; page < 6; ++page) {
        app.theory_screen->active_picture = page;
        driver.frame();
        report("theory, page " + std::to_string(page + 1), measure(app));
    }

    app.active_screen = app.authors_screen.get();
    driver.frame();
    report("credits", measure(app));
}

TEST(ContrastScheme, EveryTextAndEveryControlEdgeStandsOutOnEveryScreen) {
    test::DemoDriver driver(1280);
    apply_options(parse_options({"--contrast"}), *driver.app);
    ASSERT_TRUE(driver.app->contrast);
    every_screen(driver, [](const std::string& screen, const Figures& f) {
        std::printf("contrast scheme: %-34s least text %5.2f : 1, least boundary %5.2f : 1\n",
                    screen.c_str(), f.text, f.boundary);
        EXPECT_GE(f.text, 4.5) << screen << ": a text at (" << f.text_at.x << ", " << f.text_at.y
                               << ")";
        EXPECT_GE(f.boundary, 3.0) << screen << ": the edge of " << f.boundary_of;
    });
}

// The same measures find what the design's colours fail: the first histogram's green labels
// (3.92:1) and the pale buttons on white (1.14:1). They find faults, not only pass.
TEST(ContrastScheme, TheMeasuresFindTheDesignsFaults) {
    test::DemoDriver driver(1280);
    App& app = *driver.app;
    app.active_screen = &driver.demo();
    driver.frame();
    const Figures design = measure(app);
    EXPECT_NEAR(design.text, 3.92, 0.01);
    EXPECT_LT(design.boundary, 1.2);
}

// K on every screen, the key of a remote or a keyboard, switches the scheme on and back off; the
// design's picture comes back pixel for pixel. What the demonstration keeps in the scheme's
// colours (the histograms' x labels) is made anew at the switch, and not again in the frames after
// it.
TEST(ContrastScheme, KSwitchesItOnEveryScreenAndBackToTheDesignsPicture) {
    test::DemoDriver driver(1280);
    App& app = *driver.app;
    const ActiveScreen screens[] = {app.menu_screen.get(), &driver.demo(), app.theory_screen.get(),
                                    app.authors_screen.get()};
    for (const ActiveScreen screen : screens) {
        SCOPED_TRACE(screen.index());
        app.active_screen = screen;
        driver.frame();
        const std::uint64_t design = test::fingerprint(app.screen);
        test::push_key(SDLK_k, "k");
        driver.frame();
        EXPECT_TRUE(app.contrast);
        EXPECT_NE(test::fingerprint(app.screen), design);
        test::push_key(SDLK_k, "k");
        driver.frame();
        EXPECT_FALSE(app.contrast);
        EXPECT_EQ(test::fingerprint(app.screen), design);
    }

    app.active_screen = &driver.demo();
    const Graph& first = driver.demo().left_graph;
    driver.frame();
    const SDL_Surface* design_label = first.xticks_surfaces[0].raw();
    test::push_key(SDLK_k, "k");
    driver.frame();
    const SDL_Surface* scheme_label = first.xticks_surfaces[0].raw();
    EXPECT_NE(scheme_label, design_label);
    EXPECT_EQ(first.xticks_color, (Color{0, 110, 0}));
    for (int i = 0; i < 3; ++i) driver.frame();
    EXPECT_EQ(first.xticks_surfaces[0].raw(), scheme_label);
}

// While a count box takes keys, K is a letter typed there, as every other key is.
TEST(ContrastScheme, KIsTypedIntoAnActiveCountBox) {
    test::DemoDriver driver(1280);
    const InputBox& box = driver.demo().input_boxes[DemoControl::left_count];
    driver.press(box.rect.center());
    driver.frame();
    test::push_key(SDLK_k, "k");
    driver.frame();
    EXPECT_FALSE(driver.app->contrast);
    EXPECT_EQ(box.text, "k");
}

}  // namespace
