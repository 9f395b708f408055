#pragma once

#include "platform/geometry.h"

// The colours every screen draws with, in one table for each scheme: the design's, and the
// contrast scheme (App::contrast, K, --contrast), for readers who need more contrast and for a
// projector in a lit hall, where pale fills wash out. In it every text is at least 4.5:1 against
// what is behind it, every control's edge and every state indicator at least 3:1 against its
// neighbours, a pressed button shows so by its thick edge as well as its fill, and the second
// distribution's columns are striped, so that the two operands differ by more than red and
// green. The design's table gives the design's pixels exactly.
struct Palette {
    platform::Color background;
    platform::Color text;

    // Buttons and check boxes: the fill of a new one and of Pause once released, a pressed
    // Pause or Formula and its label, and the edge round each of them (none in the design).
    platform::Color button;
    platform::Color button_released;
    platform::Color button_pressed;
    platform::Color pressed_text;
    platform::Color edge;
    int edge_width;          // design units; 0: no edge
    int pressed_edge_width;  // design units

    // The drop-down lists: the rows, the row (or header) under the pointer or the keys, and its
    // text.
    platform::Color list;
    platform::Color list_highlight;
    platform::Color list_highlight_text;

    // A histogram being entered: the band of the probability still unassigned, its edge, and the
    // lines between the columns' slots.
    platform::Color band;
    platform::Color band_edge;
    int band_edge_width;  // pixels; 0: no edge
    platform::Color delimiter;

    // The x labels of the first and the second distribution (a sum's are `text`).
    platform::Color left_labels;
    platform::Color right_labels;

    // Stripes over the second distribution's columns, as theory page 3 stripes Y.
    bool stripe_second;
    platform::Color stripe;

    // The probabilities on the columns stand on a box of the background, whatever is behind.
    bool boxed_values;

    // The hall's paused sign, which stands for the pressed Pause button.
    platform::Color paused_sign;
    platform::Color paused_text;

    static const Palette& of(bool contrast);
};

inline constexpr Palette DESIGN_PALETTE{
    .background{255, 255, 255},
    .text{0, 0, 0},
    .button{240, 240, 240},
    .button_released{230, 230, 230},
    .button_pressed{100, 200, 255},
    .pressed_text{0, 0, 0},
    .edge{0, 0, 0},
    .edge_width = 0,
    .pressed_edge_width = 0,
    .list{240, 240, 240},
    .list_highlight{100, 200, 255},
    .list_highlight_text{0, 0, 0},
    .band{230, 230, 230},
    .band_edge{0, 0, 0},
    .band_edge_width = 0,
    .delimiter{200, 200, 200},
    .left_labels{0, 150, 0},
    .right_labels{150, 0, 0},
    .stripe_second = false,
    .stripe{0, 0, 0},
    .boxed_values = false,
    .paused_sign{100, 200, 255},
    .paused_text{0, 0, 0},
};

// The ratios in the comments are WCAG's, against white unless said otherwise.
inline constexpr Palette CONTRAST_PALETTE{
    .background{255, 255, 255},
    .text{0, 0, 0},
    .button{240, 240, 240},
    .button_released{240, 240, 240},  // released is not pressed: the same as a new button
    .button_pressed{0, 60, 150},      // 10.1:1 with its white label
    .pressed_text{255, 255, 255},
    .edge{0, 0, 0},  // 21:1, and 18.4:1 against a button's fill
    .edge_width = 3,
    .pressed_edge_width = 8,
    .list{240, 240, 240},
    .list_highlight{0, 60, 150},
    .list_highlight_text{255, 255, 255},
    .band{230, 230, 230},
    .band_edge{80, 80, 80},  // 8.1:1, and 6.5:1 against the band
    .band_edge_width = 2,
    .delimiter{80, 80, 80},    // the edge's, which the last slot's line continues
    .left_labels{0, 110, 0},   // 6.5:1; the design's (0, 150, 0) is 3.92:1
    .right_labels{150, 0, 0},  // 9.1:1
    .stripe_second = true,
    .stripe{0, 0, 0},  // 5.1:1 against the red column
    .boxed_values = true,
    .paused_sign{0, 60, 150},
    .paused_text{255, 255, 255},
};

inline const Palette& Palette::of(bool contrast) {
    return contrast ? CONTRAST_PALETTE : DESIGN_PALETTE;
}
