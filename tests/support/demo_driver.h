#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app.h"
#include "demo/demo_screen.h"
#include "demo/graph.h"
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
    void press_button(DemoControl::ButtonName name) const;
    void press_checkbox() const;
    void press_checkbox_2() const;
    // Opens the box in one frame and picks the entry in the next.
    void choose(DemoControl::BoxName box, int choice) const;
    // Types `text` into an entry box and confirms it with Return, all in one frame.
    void enter_count(DemoControl::EntryName box, const std::string& text) const;
    // A press on column `column` of `graph` at the height that gives the probability t.
    void press_column(const Graph& graph, int column, double t) const;

    // One alignment of a sum pass: the sums that grew, in increasing order, and by how much;
    // and the picture it leaves for the hold, seen through the sum it shows, the smallest.
    struct Alignment {
        std::vector<int> sums;
        std::vector<double> added;
        double speed = 0;  // of its frame
        // How far the left histogram moved beyond its frame's motion.
        double jump = 0;
        // The shown sum's gap between its left and right columns after the frame's motion,
        // before the jump: within the speed where the design's rule would have caught it.
        double gap = 0;
        // The largest distance between the shown sum's left and right columns during the
        // hold.
        double misalignment = 0;
        // The same for every sum of the stop: the others were due earlier and stand further
        // apart.
        double worst_misalignment = 0;
    };
    // Runs one frame of the pass after another, the test clock moved past every hold, until
    // the pass ends; returns its alignments in their order. The pass must have been started
    // by a frame (which equalises the histograms). `before_frame`, if given, runs before each
    // frame. Fails the test if the pass has not ended within `max_frames`.
    std::vector<Alignment> finish_pass(const std::function<void()>& before_frame = {},
                                       int max_frames = 100000);

    // Whole frames (`frame`), or frames of the sum pass alone (`summing_process`), each after
    // two seconds on the test clock, until `done` holds. Fails the test, naming `what`, and
    // returns false if it still does not hold after `max_frames`.
    bool frames_until(const std::function<bool()>& done, int max_frames, const char* what);
    bool pass_frames_until(const std::function<bool()>& done, int max_frames, const char* what);

    // How many pairs of columns the present sum pass has added.
    std::size_t added_pairs() const;

    // A design position in window pixels.
    platform::Point at(platform::Vec2 design) const;

    platform::ManualClock clock;
    std::unique_ptr<App> app;
};

}  // namespace test
