#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "demo/demo_math.h"
#include "platform/font.h"
#include "platform/geometry.h"
#include "platform/surface.h"

class App;
class Graph;

// The normal curve that the sum of a pass approaches, drawn over the sum histogram in the
// columns' own units, and a readout beside it: the sum's mean and variance as the two operands'
// add up and, once the pass has ended, the gap between the sum and the curve. What it shows is
// made when it changes (a new pass, the language, the pass ending), not in every frame.
class Bell {
  public:
    // The colour the normal density has on the theory pages; none of the histograms' colours.
    static constexpr platform::Color CURVE_COLOR{120, 30, 150};
    // The curve's edge. The curve alone stands 8.7:1 against the white background but only
    // 1.46:1 against the grey of the sum's columns (100, 100, 100); the white edge stands 5.9:1
    // against that grey and 8.7:1 against the curve.
    static constexpr platform::Color EDGE_COLOR{255, 255, 255};
    // Where the readout's lines begin, and how far apart they stand, in design units: beside the
    // sum histogram, between the formula picture and the Next step button.
    static constexpr platform::Vec2 READOUT_POSITION{1220, 688};
    static constexpr double LINE_STEP = 26;
    // How wide a line may be, in design units: up to the column of buttons on the right.
    static constexpr double READOUT_WIDTH = 370;

    // The bands of one, two and three standard deviations around the mean, the inner one the
    // darkest: the curve's own colour, see-through so that the columns show through them.
    static constexpr std::array<platform::Color, 3> BAND_COLORS{
        {{120, 30, 150, 110}, {120, 30, 150, 64}, {120, 30, 150, 30}}};
    // The share of a normal variable within each band, as the picture of the normal distribution
    // writes them.
    static constexpr std::array<const char*, 3> BAND_SHARES{"68.3 %", "95.4 %", "99.7 %"};

    // The probability the sum's y axis must reach for the whole curve of `sum` to show: its
    // peak with room above it for the stroke; 0 when σ = 0 and there is no curve. On a lattice
    // of step h > 1 the curve is h times the density (see `lattice`).
    static double peak_height(Moments sum, int lattice = 1);

    // The bell of the sum of the pass whose operands are `left` and `right` and whose sum
    // histogram is `sum`.
    // The readout's values start where the operands' do, `left_first` and `right_first`; the
    // curve stands on the columns whatever their values.
    Bell(App& app, const std::vector<double>& left, const std::vector<double>& right,
         const Graph& sum, int left_first = 0, int right_first = 0);

    // `ended`: the pass has ended, so the sum is whole and its gap to the curve is shown. At the
    // lecture hall's sizes (App::hall) the readout has the hall's letters and its panel
    // (hall_layout.h), its lines broken or shortened to the panel's width.
    // `bands`: the Gauss box is ticked, so the bands stand under the curve with their shares,
    // which keep clear of `texts_on_sum` (the probabilities written on the sum's columns).
    void draw(const Graph& sum, bool ended, bool bands,
              const std::vector<platform::Rect>& texts_on_sum = {});
    // Where draw puts each of `lines`, in window pixels.
    std::vector<platform::Point> line_corners() const;
    // The readout's places beside the sum for `count` lines, in window pixels, at the design's
    // sizes or in the hall's panel (App::hall), and how wide a line there may be: the curve's
    // readout and the distribution function's stand there alike, one at a time.
    // `line_height`: of the lines' letters, which the hall's lines never come closer than.
    static std::vector<platform::Point> readout_corners(const App& app, std::size_t count,
                                                        int line_height);
    static int readout_room(const App& app);
    // The tallest of `lines`, whose letters may reach above the font's own height.
    static int tallest_line(const std::vector<platform::Surface>& lines);
    // A curve over a plot `width` × `height` pixels in the curve's colour with its light edge,
    // thick for the scale, in an image of the plot's size, so that what falls outside the plot
    // is cut off; `row_at` gives its row over each pixel edge from the plot's left.
    static platform::Surface curve_image(int width, int height,
                                         const std::function<double(double)>& row_at, double scale);

    App* app;
    // On the columns' indices 0, 1, ..., n - 1, whatever the values shown.
    Moments left;
    Moments right;
    // The sum's: the operands' means and variances added.
    Moments sum;
    // The step h of the lattice the sum's values lie on (sum_lattice_step), 1 when they leave
    // no gaps. The local limit theorem puts P(S = s) near h·f(s) at the lattice points, so the
    // curve is drawn as h·f and the gap measured there.
    int lattice;
    int left_first;
    int right_first;
    // The sum histogram's plot area, see-through but for the curve; empty when σ = 0.
    platform::Surface curve;
    platform::Point curve_corner;
    // The bands under the curve, in an image like the curve's; made when first shown.
    platform::Surface bands;
    // A band's share, written on the band's shade where it covers no column of the sum, no text
    // on them and not the curve; a band whose share finds no such place has none. In the
    // readout's letters, so at the hall's sizes in the hall's.
    struct BandLabel {
        std::size_t band;  // 0 for ±1σ, 1 for ±2σ, 2 for ±3σ
        platform::Rect rect;
        platform::Surface image;
    };
    std::vector<BandLabel> band_labels;
    // The readout's letters: the design's, or the hall's.
    platform::Font font;
    // The readout as last made, for the language, state and sizes it was made in.
    std::vector<std::string> texts;
    std::vector<platform::Surface> lines;
    std::optional<double> gap;

  private:
    void _make_lines(bool ended, const std::vector<double>& sum_heights);
    void _make_bands(const Graph& sum);
    // The labels placed anew for the sum's columns as they stand now.
    void _place_band_labels(const Graph& sum, const std::vector<platform::Rect>& texts_on_sum);
    // What the labels were placed for: they move only when a stop adds to the sum, the texts on
    // it change or the letters do (H).
    std::vector<double> _labelled_heights;
    std::vector<platform::Rect> _labelled_around;
    int _labelled_size = 0;
    // The curve's stroke, edge included, in each pixel column of the plot: top and bottom rows,
    // in the plot's own pixels.
    std::vector<std::pair<int, int>> _stroke_rows;
    bool _made_russian = false;
    bool _made_ended = false;
    bool _made_hall = false;
};
