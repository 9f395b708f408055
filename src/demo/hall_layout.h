#pragma once

#include "platform/geometry.h"

// Where the demonstration puts what a lesson reads at the lecture hall's sizes (App::hall), in
// design units (× scale where drawn). The design's places are too small for letters that large,
// so each text goes to a place that nothing else takes in any state of the screen at any scale:
// the top right corner, the row between the upper histograms' labels and the sum's caption, and
// the column between the sum and the buttons.
namespace hall {

// Carlito at this size has capitals 28 px high in a window 1080 px high, and at least 2.5 % of
// the window's height at every scale the window may take (the size is truncated to whole pixels).
inline constexpr double TEXT_SIZE = 44;
// Between texts that share a row.
inline constexpr double GAP = 40;

// The step texts in the top right corner, their right edges at x = 1905, as in the design's
// place but larger: the step and, left of it, the paused sign in the first row; the steps left in
// the second. The histograms' titles, which rise as the scale falls (they stand 70 px above the
// plots whatever the scale), stay left of x = 1350 there.
inline constexpr double STEP_TEXTS_RIGHT = 1905;
inline constexpr double STEP_TEXTS_Y = 4;
inline constexpr double STEP_TEXTS_STEP = 48;
// The readout's panel, in the column between the sum's plot and the buttons where the design's
// smaller readout stands: from the top of the products' row (beside it, right of it) down to
// the Next step button, up to x = 1595, short of the buttons. Its lines one under the other,
// closer where more lines than it holds at that spacing come (not closer than the letters'
// height); a line too wide for it goes on in the next line.
inline constexpr double READOUT_LEFT = 1165;
inline constexpr double READOUT_RIGHT = 1595;
inline constexpr double READOUT_BOTTOM = 796;
inline constexpr double LINE_STEP = 46;
// The products of an alignment, in one row over the Gauss box's caption, as near above the new
// column as the row allows: between the sum's title and the readout's panel, a gap short of it
// (its first line stands in the same row).
inline constexpr double PRODUCTS_LEFT = 510;
inline constexpr double PRODUCTS_RIGHT = 1125;
// The top of that row in window pixels: just under the lowest the upper histograms' x labels
// reach (at the design's sizes three digits, turned, lowered during a pass; at the hall's two
// rows of upright digits), which stand 15 px below the axis whatever the scale.
inline int products_top(double scale) {
    return static_cast<int>((450 + 40 + 54) * scale) + 15 + 1;
}
// The formula picture: once there is a sum, in the top right corner, over the step texts, which
// it hides while it is shown (no other place of the window is free of the controls and the plots
// at every scale); while the histograms are entered, where the sum will stand, since the long
// titles of entry then cross the top right.
inline constexpr platform::Vec2 FORMULA_WITH_SUM{1234, 0};
inline constexpr platform::Vec2 FORMULA_IN_ENTRY{150, 930};
// The normal picture (norm_hall.png, 1000 × 304): centred where the design's smaller one is
// centred, over the middle of the sum, from below the Gauss box's caption down to where the
// design's ends, above the sum's axis and its values.
inline constexpr platform::Vec2 NORM{150, 696};

}  // namespace hall
