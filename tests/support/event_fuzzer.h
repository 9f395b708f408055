#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app.h"
#include "page/page_bridge.h"
#include "platform/clock.h"

class DemoScreen;

namespace test {

// Feeds an App random input through SDL's queue, a burst per frame, and checks after every
// frame what must always hold. The choices come from `pick(n)`, a whole number below n: a seeded
// generator, or the bytes of a fuzzer's input.
class EventFuzzer {
  public:
    using Pick = std::function<std::uint32_t(std::uint32_t)>;

    EventFuzzer(App& app, platform::ManualClock& clock, Pick pick);

    // One burst of events and one frame; what broke, or nothing.
    std::string frame();

    long events = 0;
    long frames = 0;
    long passes_ended = 0;
    // Frames that showed random sums (R, outside the design's input).
    long frames_with_draws = 0;
    // When set, the fingerprint of the window after every frame: the same seed with and without
    // frame reuse and caches must give the same pictures.
    bool keep_pictures = false;
    std::vector<std::uint64_t> pictures;
    // Alongside: whether the frame showed the picture of the normal distribution.
    std::vector<bool> norm_shown;
    // And whether it showed the theory screen, whose pictures are data that may change.
    std::vector<bool> theory_shown;
    // When set, only input whose meaning the design fixes: no Page Up or Left (which go back a
    // step on the demonstration), and no press on an open list's row where it also lies on
    // another control (the list takes it alone). The frames can then be held against those of
    // a program from before those keys and that mend. Nor Tab, which brings the keyboard's
    // focus ring; nor any text but whole counts typed and confirmed, so that no count is
    // refused (a refused count says why, which the design does not); nor H, which brings the
    // lecture hall's sizes; nor a rescale (App::rescale), which only the browser build makes.
    bool design_input = false;

  private:
    void _push_event();
    void _push_press();
    void _push_keyboard_key();
    void _drop_presses_on_open_lists();
    platform::Point _somewhere();
    std::string _check();
    std::string _check_sum(const DemoScreen& demo);
    std::string _check_page();

    App& app_;
    platform::ManualClock& clock_;
    Pick pick_;
    // Presses planned for the coming frames, one a frame, each the last event of its burst:
    // choosing from a drop-down list takes two frames with the pointer resting in between.
    std::vector<platform::Point> planned_;
    // Frames still to run without any input, so that a pass can go its way.
    int quiet_ = 0;
    // Frames still to run with a key a frame and nothing else, as a keyboard user works.
    int keyboard_ = 0;
    // The pass seen in the last frame: its screen and whether it ran.
    const DemoScreen* demo_ = nullptr;
    bool summing_ = false;
    // The exact distribution of the sum of the inputs, kept while they stay the same.
    std::vector<double> left_, right_, exact_;
    // The browser page's side, as after every frame of the browser build: what the page was last
    // told must be what the picture's description says now, unless a change of the sum alone
    // waits for its gap.
    std::string told_;
    PageBridge page_{[this](const std::string& json) { told_ = json; },
                     [](const std::string&, bool) {}};
};

}  // namespace test
