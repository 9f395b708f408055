// The sum pass: the second histogram, mirrored, slides past the first, and each alignment adds
// one value of the convolution into the sum histogram.
#include "demo_screen.h"

void DemoScreen::_start_test() {
    if (!result_graph && !left_graph.active_filling && !right_graph.active_filling) {
        active_summing = true;
    }
}

void DemoScreen::_pass_step() {
    // The equalising and one frame of the pass come here.
}
