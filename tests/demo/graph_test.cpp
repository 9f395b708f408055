/*
 * Checks the histogram `Graph` against worked layout numbers. Most cases use the `GraphAtScaleOne`
 * fixture: a 1920-wide desktop, which is scale 1, and a plot at (150, 150) of 650 × 300. The tests
 * read the graph's stored coordinates and rects and its helpers (`xtick_corner`, `ytick_corner`,
 * `column_rect`, `band_rect`) after construction, `move`, `reverse`, `_check_mousebutton` or a
 * change of `active_summing`. Drawn output is checked by clearing the app's screen to white,
 * calling `draw_graph`, then reading single pixels or matching a rendered text image at a corner.
 * The colour passed to `make` also selects the role: red marks the right-hand histogram and grey
 * the result.
 */
#include "demo/graph.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app.h"
#include "platform/draw.h"
#include "platform/text.h"
#include "support/test_app.h"

namespace {

using platform::Color;
using platform::Point;
using platform::Rect;
using platform::Vec2;

// Both carry alpha 10. `make` compares colours exactly, alpha included, so only these values
// select the red or the green role.
const Color green{0, 250, 0, 10};
const Color red{250, 0, 0, 10};
// Passing grey to `make` sets `result`; its value labels come out black.
const Color grey{100, 100, 100};

// Pixels as read back from the window surface (opaque).
const Color white{255, 255, 255};
const Color black{0, 0, 0};
// The band's grey. The band fills the lower part of the plot in proportion to the mass not yet
// given: at total 0 it fills the whole plot, and at total 1 there is none.
const Color band{230, 230, 230};
// The colour of the slot separators, which are drawn only in entry mode.
const Color delimiter{200, 200, 200};

// The column values 0 to n - 1, one per slot.
std::vector<int> values(int n) {
    std::vector<int> v;
    for (int i = 0; i < n; ++i) v.push_back(i);
    return v;
}

// Ten zero heights but column k, which holds p.
std::vector<double> one_column(int k, double p) {
    // Ten zero heights, so the single nonzero column stands alone in the pixel and click checks.
    std::vector<double> heights(10, 0.0);
    heights[static_cast<std::size_t>(k)] = p;
    return heights;
}

// The plot area of the layout examples: (150, 150), 650 × 300, at scale 1.
class GraphAtScaleOne : public ::testing::Test {
  protected:
    // `right` and `result` are derived from the colour, so a test picks a role just by passing
    // `red` or `grey`.
    Graph make(int n = 10, Color color = green, bool filling = false, double height = 1,
               Vec2 position = {150, 150}) {
        return Graph(/*app=*/*app, /*values=*/values(n), /*position=*/position,
                     /*size=*/{650, 300}, /*active_filling=*/filling, /*name=*/"1",
                     /*color=*/color, /*height=*/height, /*right=*/color == red,
                     /*result=*/color == grey);
    }

    // Clearing before each draw ensures that a pixel read reflects only the draw that follows.
    void clear() { platform::fill(app->screen, {255, 255, 255}); }

    // A 1920-wide desktop gives scale 1, so the design numbers hold as plain pixels here.
    std::unique_ptr<App> app = test::make_app(1920);
};

// Ten values give slots of 650 / 10 = 65 px. The y labels are 300 / 5 = 60 px apart, and their
// corner is 150 - 65 = 85. ">" sits at 150 + 650 + 30 = 830 and 450 - 21.25 = 428.75.
TEST_F(GraphAtScaleOne, LayoutOfTenValues) {
    const Graph g = make();

    struct PointCase {
        const char* what;
        Vec2 got;
        Vec2 want;
    };
    const PointCase points[] = {
        {"title", g.text_positions.at(0), {150, 80}},
        {">", g.arrows_position.at(0), {830, 428.75}},
        {"^", g.arrows_position.at(1), {139, 120}},
        {"y label 0.0-", g.ytick_corner(0), {85, 435}},
        {"y label 0.2-", g.ytick_corner(1), {85, 375}},
        {"y label 0.4-", g.ytick_corner(2), {85, 315}},
        {"y label 0.6-", g.ytick_corner(3), {85, 255}},
        {"y label 0.8-", g.ytick_corner(4), {85, 195}},
        {"y label 1.0-", g.ytick_corner(5), {85, 135}},
    };
    for (const PointCase& c : points) {
        EXPECT_DOUBLE_EQ(c.got.x, c.want.x) << c.what;
        EXPECT_DOUBLE_EQ(c.got.y, c.want.y) << c.what;
    }
    // The y axis starts 20 px above the plot (130 + 320 = 450). The x axis runs 50 px past its
    // right edge (650 + 50 = 700).
    EXPECT_EQ(g.y_axis, (Rect{150, 130, 5, 320}));
    EXPECT_EQ(g.x_axis, (Rect{150, 450, 700, 5}));

    ASSERT_EQ(g.columns_x.size(), 10u);
    ASSERT_EQ(g.vertical_delimeters.size(), 10u);
    ASSERT_EQ(g.xticks_surfaces.size(), 10u);
    for (int k = 0; k < 10; ++k) {
        const auto i = static_cast<std::size_t>(k);
        EXPECT_DOUBLE_EQ(g.columns_x[i], 150 + 65 * k) << k;
        EXPECT_EQ(g.column_rect(i).w, 65) << k;
        // Each separator lies on the right edge of slot k, at 150 + 65(k + 1). It is 1 px wide
        // until the graph is moved.
        EXPECT_EQ(g.vertical_delimeters[i], (Rect{215 + 65 * k, 150, 1, 300})) << k;
        // Each value label is centred under its own slot.
        const Vec2 label = g.xtick_corner(i);
        EXPECT_DOUBLE_EQ(label.x + 0.5 * g.xticks_surfaces[i].width(), 150 + 65 * k + 32.5);
        EXPECT_DOUBLE_EQ(label.y, 465) << k;
    }
    // A new graph starts with every height at zero.
    EXPECT_EQ(g.columns_height, std::vector<double>(10, 0.0));
    EXPECT_FALSE(g.reversed);
    EXPECT_EQ(g.graph_font.size(), 30);
    EXPECT_EQ(g.little_font.size(), 40);
    EXPECT_EQ(g.middle_font.size(), 50);
}

// Only a red graph that is summing lowers its labels, by 40 px (465 → 505). The label colour is a
// darker shade of the histogram colour, or black for grey.
TEST_F(GraphAtScaleOne, OnlyTheRedHistogramsLabelsDropDuringASumPass) {
    struct Case {
        const char* what;
        Color color;
        bool summing;
        double top;
        Color label_color;
    };
    const Case cases[] = {
        {"green, no pass", green, false, 465, {0, 150, 0}},
        {"red, no pass", red, false, 465, {150, 0, 0}},
        {"grey, no pass", grey, false, 465, {0, 0, 0}},
        {"green during a pass", green, true, 465, {0, 150, 0}},
        {"red during a pass", red, true, 505, {150, 0, 0}},
        {"grey during a pass", grey, true, 465, {0, 0, 0}},
        // Only the exact colour counts, alpha included.
        {"opaque red during a pass", {250, 0, 0}, true, 465, {0, 150, 0}},
    };
    for (const Case& c : cases) {
        Graph g = make(10, c.color);
        g.active_summing = c.summing;
        EXPECT_EQ(g.xticks_color, c.label_color) << c.what;
        EXPECT_DOUBLE_EQ(g.xtick_corner(3).y, c.top) << c.what;

        // Drawing must place the label image at its corner, truncated to whole pixels.
        clear();
        g.draw_graph();
        EXPECT_TRUE(test::shows(app->screen, g.xticks_surfaces[3], truncated(g.xtick_corner(3))))
            << c.what;
    }
}

// Most design numbers are multiplied by the scale, a few are plain pixels, and the x offset
// of ">" is divided by it.
TEST(GraphLayout, ScaledAndUnscaledOffsets) {
    // The expected values follow from scale s = desktop / 1920. For example, at 1440, s = 0.75:
    // ">" sits 30 / 0.75 = 40 px right of the plot. The labels sit at 112.5 + 225 + 15 = 352.5,
    // which is 15 plain pixels below the plot. The lowered labels sit 40 × 0.75 = 30 px lower.
    struct Case {
        int desktop;
        double arrow_gap;    // from the plot's right edge to ">"
        double label_top;    // of the x labels: 15 px under the plot at every scale
        double lowered_top;  // of the red histogram's x labels during a sum pass
        double ytick1_top;   // whole-pixel steps even when the plot's height has a fraction
        int little_font;
    };
    // For ytick 1 at 1440: 337.5 - 15 = 322.5, minus a step of 225 / 5 = 45, gives 277.5. The
    // little font is 40 × s, as a whole size: 30, 53, 28.
    const Case cases[] = {
        {1920, 30, 465, 505, 375, 40},
        {1440, 40, 352.5, 382.5, 277.5, 30},
        {2560, 22.5, 615, 615 + 40 * 2560 / 1920.0, 505, 53},
        // 300 x 1366 / 1920 = 213.4375: the step to label 1 is 42, not 42.6875.
        {1366, 30 * 1920.0 / 1366, 335.15625, 335.15625 + 40 * 1366 / 1920.0, 263.15625, 28},
    };
    for (const Case& c : cases) {
        auto app = test::make_app(c.desktop);
        const double s = app->scale;
        const double x = 150 * s, y = 150 * s, w = 650 * s, h = 300 * s;
        Graph g(/*app=*/*app, /*values=*/values(10), /*position=*/Vec2{150, 150} * s,
                /*size=*/Vec2{650, 300} * s, /*active_filling=*/true, /*name=*/"1",
                /*color=*/green);
        EXPECT_NEAR(g.arrows_position[0].x - (x + w), c.arrow_gap, 1e-9) << c.desktop;
        EXPECT_NEAR(g.arrows_position[0].y, y + h - 21.25 * s, 1e-9) << c.desktop;
        EXPECT_NEAR(g.arrows_position[1].x, x - 11 * s, 1e-9) << c.desktop;
        EXPECT_NEAR(g.arrows_position[1].y, y - 30 * s, 1e-9) << c.desktop;
        EXPECT_NEAR(g.xtick_corner(0).y, c.label_top, 1e-9) << c.desktop;
        EXPECT_NEAR(g.ytick_corner(1).y, c.ytick1_top, 1e-9) << c.desktop;
        EXPECT_NEAR(g.ytick_corner(0).x, x - 65 * s, 1e-9) << c.desktop;
        // The title stays 70 plain pixels above the plot at every scale.
        EXPECT_NEAR(g.text_positions[0].y, y - 70, 1e-9) << c.desktop;
        EXPECT_EQ(g.y_axis, platform::truncated_rect(x, y - 20, 5, h + 20)) << c.desktop;
        EXPECT_EQ(g.little_font.size(), c.little_font) << c.desktop;

        Graph red_graph(/*app=*/*app, /*values=*/values(10), /*position=*/Vec2{1000, 150} * s,
                        /*size=*/Vec2{650, 300} * s, /*active_filling=*/false, /*name=*/"2",
                        /*color=*/red, /*height=*/1, /*right=*/true);
        red_graph.active_summing = true;
        EXPECT_NEAR(red_graph.xtick_corner(0).y, c.lowered_top, 1e-9) << c.desktop;

        // After `reverse`, "<" sits 55 plain pixels left of the plot and the x axis starts 50 px
        // left of it. Other offsets stay scaled.
        g.reverse();
        EXPECT_NEAR(g.arrows_position[0].x, x - 55, 1e-9) << c.desktop;
        EXPECT_NEAR(g.arrows_position[0].y, y + h - 21.25 * s, 1e-9) << c.desktop;
        EXPECT_NEAR(g.arrows_position[1].x, x + w - 15 * s, 1e-9) << c.desktop;
        EXPECT_NEAR(g.arrows_position[1].y, y - 29 * s, 1e-9) << c.desktop;
        EXPECT_EQ(g.x_axis.x, static_cast<int>(x - 50)) << c.desktop;
    }
}

// The label step keeps the count at 20 or fewer. 21 values give step 2 (11 labels), 41 give step 3
// (14 labels), and 200 give step 10 (20 labels, the last being 190). The labels are 0, step,
// 2·step, … below n.
TEST_F(GraphAtScaleOne, AtMostTwentyValueLabels) {
    struct Case {
        int n;
        int step;
        std::vector<int> labels;
    };
    const Case cases[] = {
        {1, 1, {0}},
        {3, 1, {0, 1, 2}},
        {21, 2, {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20}},
        {26, 2, {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24}},
        {41, 3, {0, 3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 33, 36, 39}},
    };
    for (const Case& c : cases) {
        const Graph g = make(c.n);
        EXPECT_EQ(g.step, c.step) << c.n;
        EXPECT_EQ(g.labels, c.labels) << c.n;
        ASSERT_EQ(g.xticks_surfaces.size(), c.labels.size()) << c.n;
        // Label v is centred in its own slot: 150 + (v + 0.5) × 650 / n.
        const double slot = 650.0 / c.n;
        for (std::size_t k = 0; k < c.labels.size(); ++k) {
            const double centre = g.xtick_corner(k).x + 0.5 * g.xticks_surfaces[k].width();
            EXPECT_NEAR(centre, 150 + (c.labels[k] + 0.5) * slot, 1e-9) << c.n << " label " << k;
        }
    }
    // Counts that run to twenty labels exactly.
    EXPECT_EQ(make(20).labels.size(), 20u);
    EXPECT_EQ(make(40).labels.size(), 20u);
    const Graph many = make(200);
    EXPECT_EQ(many.step, 10);
    EXPECT_EQ(many.labels.size(), 20u);
    EXPECT_EQ(many.labels.back(), 190);
}

// The texts are i × height / 5, shown with at most two decimals. A three-character text sits 65 px
// left of the plot and a four-character text 80 px left. For height 0.25: "0.05" → 80, "0.1" → 65.
TEST_F(GraphAtScaleOne, YLabelTextsAndOffsetsFollowTheHeight) {
    struct Case {
        double height;
        std::vector<std::string> texts;
        std::vector<double> offsets;
    };
    const Case cases[] = {
        {1, {"0.0", "0.2", "0.4", "0.6", "0.8", "1.0"}, {65, 65, 65, 65, 65, 65}},
        {0.25, {"0.0", "0.05", "0.1", "0.15", "0.2", "0.25"}, {65, 80, 65, 80, 65, 80}},
        {0.47, {"0.0", "0.09", "0.19", "0.28", "0.38", "0.47"}, {65, 80, 80, 80, 80, 80}},
        {0.625, {"0.0", "0.12", "0.25", "0.38", "0.5", "0.62"}, {65, 80, 80, 80, 65, 80}},
        // i * (0.125 / 5) gives 0.07500000000000001 for i = 3, i * 0.125 / 5 would give 0.075.
        {0.125, {"0.0", "0.03", "0.05", "0.08", "0.1", "0.12"}, {65, 80, 80, 80, 65, 80}},
    };
    for (const Case& c : cases) {
        const Graph g = make(10, grey, false, c.height);
        EXPECT_EQ(g.yticks, c.texts) << c.height;
        ASSERT_EQ(g.yticks_position.size(), 6u);
        for (std::size_t i = 0; i < 6; ++i) {
            EXPECT_DOUBLE_EQ(g.yticks_position[i], 150 - c.offsets[i]) << c.height << " " << i;
        }

        // What is drawn is the text with its tick mark after it.
        clear();
        g.draw_graph();
        // The label and its "-" tick are one image, so the match fails if either is missing.
        const auto top = platform::render_solid(g.little_font, c.texts[5] + "-", {0, 0, 0});
        EXPECT_TRUE(test::shows(app->screen, top, truncated(g.ytick_corner(5)))) << c.height;
    }
}

// Entry mode adds the instruction. Without it, the Russian title ends in a period and the English
// one does not.
TEST_F(GraphAtScaleOne, TitleFollowsEntryModeLanguageAndName) {
    struct Case {
        bool filling;
        bool russian;
        const char* title;
    };
    const Case cases[] = {
        {true, true, "Гистограмма 1. Задайте распределение"},
        {true, false, "Histogram 1. Enter distribution:"},
        {false, true, "Гистограмма 1."},
        {false, false, "Histogram 1"},
    };
    Graph g = make();
    for (const Case& c : cases) {
        g.active_filling = c.filling;
        app->russian = c.russian;
        EXPECT_EQ(g.title_text(), c.title);
        clear();
        g.draw_graph();
        const auto image = platform::render_solid(g.little_font, c.title, {0, 0, 0});
        EXPECT_TRUE(test::shows(app->screen, image, {150, 80})) << c.title;
    }
    // The name is inserted as given, so a word can stand where the number was.
    g.name = "суммы";
    app->russian = true;
    g.active_filling = false;
    EXPECT_EQ(g.title_text(), "Гистограмма суммы.");
}

// A click in entry mode gives its column the height (450 - y) / 300, at most 1 minus the whole
// current total. For example, (200, 240) is 50 px in, so column 0 gets 0.7. Then (300, 160) is
// column 2 at 0.9667, cut to 0.30000000000000004. That brings the total to 1 and ends entry.
// Heights are compared exactly, so the order of the arithmetic matters.
TEST_F(GraphAtScaleOne, ClicksSetHeightsAndDecideEntryMode) {
    struct Case {
        const char* what;
        int n;
        std::vector<double> heights;
        bool filling;
        std::vector<Point> clicks;
        std::vector<double> heights_after;
        bool filling_after;
    };
    std::vector<double> zeros7(7, 0.0);
    std::vector<double> first7 = zeros7, last7 = zeros7;
    first7[0] = 0.5;
    last7[6] = 0.5;
    const auto none = one_column(0, 0);
    const std::vector<double> rest = {0.7, 0, 0.30000000000000004, 0, 0, 0, 0, 0, 0, 0};
    const std::vector<double> nearly_full = {0.5, 0.4, 0, 0, 0, 0, 0, 0, 0, 0};
    // Column 0's own 0.5 counts as taken: 1 - (0.5 + 0.4) gives 0.09999999999999998, not 0.6.
    const std::vector<double> topped = {0.09999999999999998, 0.4, 0, 0, 0, 0, 0, 0, 0, 0};
    // The click at y 390 gives (450 - 390) / 300 = 0.19999999999999996, which replaces the taller
    // 0.6.
    const auto lowered = one_column(4, 0.19999999999999996);
    const auto short_of_1 = one_column(2, 0.9995);
    const Case cases[] = {
        {"the click's height", 10, none, true, {{200, 240}}, one_column(0, 0.7), true},
        {"the rest, ending entry", 10, none, true, {{200, 240}, {300, 160}}, rest, false},
        {"own mass counts as taken", 10, nearly_full, true, {{180, 151}}, topped, true},
        {"a click below the top", 10, one_column(4, 0.6), true, {{420, 390}}, lowered, true},
        // Slots of 92.857... pixels: 92 px in is column 0, 649 px in the last column.
        {"92 px in", 7, zeros7, true, {{242, 300}}, first7, true},
        {"649 px in", 7, zeros7, true, {{799, 300}}, last7, true},
        // Inside, each of these clicks would change a column; on the border they only turn
        // entry mode back on.
        {"left edge", 10, one_column(5, 0.5), false, {{150, 300}}, one_column(5, 0.5), true},
        {"right edge", 10, one_column(5, 0.5), false, {{800, 300}}, one_column(5, 0.5), true},
        {"top edge", 10, one_column(5, 0.5), false, {{300, 150}}, one_column(5, 0.5), true},
        {"bottom edge", 10, one_column(2, 0.5), false, {{300, 450}}, one_column(2, 0.5), true},
        {"outside, complete", 10, one_column(2, 1), true, {{5, 5}}, one_column(2, 1), false},
        {"outside, short of 1", 10, short_of_1, false, {{5, 5}}, short_of_1, true},
    };
    // Entry-mode cases end with the total below 1, so entry stays on. Clicks outside the plot
    // switch entry on or off depending on whether the total reaches 1.
    for (const Case& c : cases) {
        Graph g = make(c.n, green, c.filling);
        g.columns_height = c.heights;
        for (const Point& at : c.clicks) g._check_mousebutton(at);
        ASSERT_EQ(g.columns_height.size(), c.heights_after.size()) << c.what;
        for (std::size_t i = 0; i < c.heights_after.size(); ++i) {
            EXPECT_EQ(g.columns_height[i], c.heights_after[i]) << c.what << ", column " << i;
        }
        EXPECT_EQ(g.active_filling, c.filling_after) << c.what;
    }
}

// Every stored coordinate, split into the x and y parts.
struct Stored {
    std::vector<double> xs;
    std::vector<double> ys;
};

Stored stored(const Graph& g) {
    Stored s;
    auto both = [&](Vec2 p) {
        s.xs.push_back(p.x);
        s.ys.push_back(p.y);
    };
    both(g.y_axis_coords);
    both(g.x_axis_coords);
    for (Vec2 p : g.arrows_position) both(p);
    for (Vec2 p : g.vertical_delimeters_coords) both(p);
    for (double x : g.columns_x) s.xs.push_back(x);
    for (double x : g.yticks_position) s.xs.push_back(x);
    return s;
}

// Halves add up exactly in binary, so ten 0.5 px moves shift every x by exactly 5 and leave every
// y alone. The whole-pixel rects end up 5 px over too. The separators become 2 px wide after a
// move.
TEST_F(GraphAtScaleOne, TenHalfPixelMovesShiftEveryXByFive) {
    Graph g = make();
    const Stored before = stored(g);
    for (int i = 1; i <= 10; ++i) g.move({150 + 0.5 * i, 150});
    const Stored after = stored(g);

    ASSERT_EQ(after.xs.size(), before.xs.size());
    for (std::size_t i = 0; i < before.xs.size(); ++i) EXPECT_EQ(after.xs[i], before.xs[i] + 5);
    EXPECT_EQ(after.ys, before.ys);
    EXPECT_EQ(g.position, (Vec2{155, 150}));
    EXPECT_EQ(g.text_positions, (std::vector<Vec2>{{155, 80}}));
    EXPECT_EQ(g.y_axis, (Rect{155, 130, 5, 320}));
    EXPECT_EQ(g.x_axis, (Rect{155, 450, 700, 5}));
    EXPECT_EQ(g.vertical_delimeters[0], (Rect{220, 150, 2, 300}));
}

// Moving to the current position changes no coordinate. It only widens the separators from 1 to 2
// px.
TEST_F(GraphAtScaleOne, MoveInPlaceOnlyWidensTheDelimiters) {
    Graph g = make();
    const Stored before = stored(g);
    g.move({150, 150});
    const Stored after = stored(g);
    EXPECT_EQ(after.xs, before.xs);
    EXPECT_EQ(after.ys, before.ys);
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(g.vertical_delimeters[static_cast<std::size_t>(k)],
                  (Rect{215 + 65 * k, 150, 2, 300}));
    }
}

// A move of 100 px down shifts the rects and label corners by 100. A height of 0.5 gives a 150 px
// column from y 400 to the bottom at 550. The band covers the same lower half.
TEST_F(GraphAtScaleOne, DrawnPartsFollowAVerticalMove) {
    Graph g = make();
    g.columns_height = one_column(0, 0.5);
    g.move({150, 250});
    EXPECT_EQ(g.y_axis, (Rect{150, 230, 5, 320}));
    EXPECT_EQ(g.column_rect(0), (Rect{150, 400, 65, 150}));
    EXPECT_EQ(g.band_rect(), (Rect{150, 400, 650, 150}));
    EXPECT_DOUBLE_EQ(g.xtick_corner(0).y, 565);
    EXPECT_DOUBLE_EQ(g.ytick_corner(0).y, 535);
    // The x coordinates that draw reads did not move.
    EXPECT_DOUBLE_EQ(g.columns_x[0], 150);
    EXPECT_DOUBLE_EQ(g.ytick_corner(0).x, 85);
}

// The red graph at x 1000, mirrored. The y axis moves to the right edge (1000 + 650 - 5 = 1645)
// and the y labels sit right of it at 1650. The x axis starts at 950. The arrows sit at 945 and at
// 1000 + 650 - 15 = 1635.
TEST_F(GraphAtScaleOne, MirroredLayout) {
    Graph g = make(10, red, false, 1, {1000, 150});
    g.columns_height = {0.1, 0, 0, 0, 0, 0, 0, 0, 0, 0.9};
    g.reverse();
    for (int twice = 0; twice < 2; ++twice) {
        EXPECT_TRUE(g.reversed);
        EXPECT_EQ(g.y_axis, (Rect{1645, 130, 5, 320}));
        EXPECT_EQ(g.x_axis, (Rect{950, 450, 700, 5}));
        EXPECT_EQ(g.arrows_position, (std::vector<Vec2>{{945, 428.75}, {1635, 121}}));
        EXPECT_EQ(g.yticks_position, std::vector<double>(6, 1650));
        for (int k = 0; k < 10; ++k) {
            const auto i = static_cast<std::size_t>(k);
            EXPECT_EQ(g.vertical_delimeters[i], (Rect{1000 + 65 * k, 150, 2, 300}));
            EXPECT_DOUBLE_EQ(g.columns_x[i], 1000 + 65 * k);
        }
        // Slot 0 shows the value 9, slot 9 the value 0.
        EXPECT_EQ(g.column_rect(0), (Rect{1000, 180, 65, 270}));
        EXPECT_EQ(g.column_rect(9), (Rect{1585, 420, 65, 30}));
        // A second `reverse` leaves `reversed` true and the layout the same, as the second pass
        // checks.
        g.reverse();  // recomputes the same layout
    }

    clear();
    g.draw_graph();
    // In the mirrored graph the y label's tick comes before the text ("-1.0"), and "<" is drawn in
    // `middle_font`.
    EXPECT_TRUE(test::shows(app->screen, platform::render_solid(g.little_font, "-1.0", {0, 0, 0}),
                            {1650, 135}));
    EXPECT_TRUE(test::shows(app->screen, platform::render_solid(g.middle_font, "<", {0, 0, 0}),
                            {945, 428}));
    EXPECT_EQ(app->screen.pixel({1030, 440}), (Color{250, 0, 0}));  // value 9's column
}

// 26 values give step 2 and 13 labels. At this count the labels are drawn turned clockwise in
// `graph_font`, in the red label shade. Mirrored, label k shows value 24 - 2k.
TEST_F(GraphAtScaleOne, MirroredLabelsRunFromRightToLeft) {
    Graph g = make(26, red, false, 1, {1000, 150});
    for (std::size_t i = 0; i < 26; ++i) g.columns_height[i] = (i == 25 || i == 1) ? 0.5 : 0;
    g.reverse();
    ASSERT_EQ(g.xticks_surfaces.size(), 13u);
    const double slot = 650.0 / 26;

    clear();
    g.draw_graph();
    // The label of value 24 - 2k stands under slot 2k.
    for (int k = 0; k < 13; ++k) {
        const Vec2 corner = g.xtick_corner(static_cast<std::size_t>(k));
        const auto text = std::to_string(24 - 2 * k);
        const auto image =
            platform::turned_clockwise(platform::render_solid(g.graph_font, text, {150, 0, 0}));
        EXPECT_NEAR(corner.x + 0.5 * image.width(), 1000 + (2 * k + 0.5) * slot, 1e-9) << text;
        EXPECT_TRUE(test::shows(app->screen, image, truncated(corner))) << text;
    }
    // Slot 0 shows the column of value 25, slot 24 that of value 1.
    EXPECT_EQ(g.column_rect(0).h, 150);
    EXPECT_EQ(g.column_rect(24).h, 150);
    EXPECT_EQ(g.column_rect(1).h, 0);
    EXPECT_EQ(g.column_rect(25).h, 0);
}

// Each case draws one green graph, plus a red one on top when red heights are given, then reads
// one pixel. Points just outside the plot (y 149, x 800) show that the band stops at its edges.
TEST_F(GraphAtScaleOne, PixelsOfBandDelimitersColumnsAndAxes) {
    struct Case {
        const char* what;
        std::vector<double> green_heights;
        bool entry;
        std::vector<double> red_heights;  // empty: no red histogram on top
        Point at;
        Color want;
    };
    const std::vector<double> zeros(10, 0.0);
    const Case cases[] = {
        {"band at the top-left at sum 0", zeros, false, {}, {156, 150}, band},
        {"band at the bottom-right at sum 0", zeros, false, {}, {799, 449}, band},
        {"no band at sum 1", one_column(3, 1), false, {}, {600, 200}, white},
        {"nothing above the plot", zeros, false, {}, {600, 149}, white},
        {"nothing right of the plot", zeros, false, {}, {800, 300}, white},
        {"above the band at sum 0.5", one_column(0, 0.5), false, {}, {600, 299}, white},
        {"band top at sum 0.5", one_column(0, 0.5), false, {}, {600, 300}, band},
        {"green column over white", one_column(3, 1), false, {}, {375, 300}, {0, 250, 0}},
        {"column outline, left", one_column(3, 1), false, {}, {345, 300}, black},
        {"column outline, top", one_column(3, 1), false, {}, {375, 150}, black},
        {"red over green", one_column(3, 1), false, one_column(3, 1), {375, 300}, black},
        {"red over white", one_column(3, 1), false, one_column(6, 1), {570, 300}, {250, 0, 0}},
        {"delimiter in entry mode", zeros, true, {}, {215, 300}, delimiter},
        // Column 1's left outline lies on the delimiter at the right edge of slot 0.
        {"columns over the delimiters", one_column(1, 1), true, {}, {215, 300}, black},
        {"delimiters are one pixel wide", zeros, true, {}, {216, 300}, band},
        {"no delimiter outside entry mode", zeros, false, {}, {215, 300}, band},
        {"y axis", zeros, false, {}, {152, 135}, black},
        {"x axis", zeros, false, {}, {845, 452}, black},
    };
    for (const Case& c : cases) {
        Graph left = make(10, green, c.entry);
        left.columns_height = c.green_heights;
        clear();
        left.draw_graph();
        // The red graph is drawn after the green one on the same screen, so the read pixel shows
        // what the red graph leaves over the green one.
        if (!c.red_heights.empty()) {
            Graph right = make(10, red);
            right.columns_height = c.red_heights;
            right.draw_graph();
        }
        EXPECT_EQ(app->screen.pixel(c.at), c.want) << c.what;
    }

    // Over the band a column is darker than over white.
    Graph left = make();
    left.columns_height = one_column(0, 0.5);
    clear();
    left.draw_graph();
    const Color over_band = app->screen.pixel({180, 400});
    EXPECT_EQ(over_band.r, 0);
    EXPECT_LT(over_band.g, 250);
    EXPECT_GT(over_band.g, 0);
}

// The grey result graph with a y range of 0.25: a column of 0.25 reaches the top at y 150. There
// it has a black outline line with grey below. The band still follows 1 - 0.25 of the 300 px, from
// y 225 down.
TEST_F(GraphAtScaleOne, ColumnAsHighAsTheYRangeReachesTheTop) {
    Graph sum = make(10, grey, false, 0.25);
    sum.columns_height = one_column(4, 0.25);
    EXPECT_EQ(sum.column_rect(4), (Rect{410, 150, 65, 300}));
    clear();
    sum.draw_graph();
    EXPECT_EQ(app->screen.pixel({440, 149}), white);
    EXPECT_EQ(app->screen.pixel({440, 150}), black);  // the outline's top line
    EXPECT_EQ(app->screen.pixel({440, 151}), grey);
    EXPECT_EQ(sum.yticks.back(), "0.25");
    // The band measures the total against the plot's height, not against the y range: a total
    // of 0.25 leaves the top quarter free.
    EXPECT_EQ(app->screen.pixel({200, 224}), white);
    EXPECT_EQ(app->screen.pixel({200, 225}), band);
    EXPECT_EQ(app->screen.pixel({200, 449}), band);
}

// With no values the step is 1 and there are no labels. A click inside the plot leaves entry on,
// and the plot draws as band only.
TEST_F(GraphAtScaleOne, HistogramWithoutValuesIsHarmless) {
    Graph empty = make(0, green, true);
    EXPECT_EQ(empty.step, 1);
    EXPECT_TRUE(empty.labels.empty());
    empty._check_mousebutton({300, 300});
    EXPECT_TRUE(empty.active_filling);
    clear();
    empty.draw_graph();
    EXPECT_EQ(app->screen.pixel({300, 300}), band);

    // A y range of 0 is drawn, reversed, moved and drawn again with a column set, and nothing
    // fails.
    Graph flat = make(10, grey, false, 0);
    flat.columns_height = one_column(0, 0.5);
    clear();
    flat.draw_graph();
    flat.reverse();
    flat.move({100, 100});
    flat.draw_graph();  // and the sanitizers stay quiet
}
}  // namespace
