#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app.h"
#include "demo_screen.h"
#include "graph.h"
#include "platform/clock.h"
#include "platform/geometry.h"

namespace test {

// The demonstration screen, active, driven through real SDL events one frame at a time, on a
// test clock.
class DemoDriver {
  public:
    explicit DemoDriver(int desktop_width = 1920, bool russian = true);

    DemoScreen& demo() const { return *app->demo_screen; }
    void frame() const { app->run_frame(); }

    // A press at a window position, handled in the next frame.
    void press(platform::Point at, int button = 1) const;
    void press_button(int index) const;
    void press_checkbox() const;
    void press_checkbox_2() const;
    // Opens the box in one frame and picks the entry in the next.
    void choose(int box, int choice) const;
    // Types `text` into an entry box and confirms it with Return, all in one frame.
    void enter_count(int box, const std::string& text) const;
    // A press on column `column` of `graph` at the height that gives the probability t.
    void press_column(const Graph& graph, int column, double t) const;

    // One alignment of a sum pass: the sums that grew, in increasing order, and by how much.
    struct Alignment {
        std::vector<int> sums;
        std::vector<double> added;
    };
    // Runs one frame of the pass after another, the test clock moved past every hold, until
    // the pass ends; returns its alignments in their order. The pass must have been started
    // by a frame (which equalises the histograms).
    std::vector<Alignment> finish_pass();

    // A design position in window pixels.
    platform::Point at(platform::Vec2 design) const;

    platform::ManualClock clock;
    std::unique_ptr<App> app;
};

}  // namespace test
