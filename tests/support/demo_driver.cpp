/*
 * Drives the demonstration screen in tests. DemoDriver owns an app with its demonstration screen
 * active, and turns control names into a click at the control's rect centre followed by one frame.
 * finish_pass and pass_frames_until step the summing directly with summing_process, while
 * frames_until runs whole frames; each step advances the test clock by 2. When its frame limit is
 * reached, each loop reports a gtest failure instead of running on. finish_pass records, for each
 * step, which sums grew and how far apart the paired columns stood.
 */
#include "support/demo_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "support/test_app.h"

namespace test {

DemoDriver::DemoDriver(int desktop_width, bool russian) : app(make_app(desktop_width)) {
    if (!russian) {
        // As after a language switch on another screen: a new screen made in English.
        app->russian = false;
        // The language is cleared before the screen is made, so the replacement demonstration
        // screen is built in English.
        app->demo_screen = std::make_unique<DemoScreen>(*app);
    }
    app->active_screen = app->demo_screen.get();
}

void DemoDriver::press(platform::Point at, int button) const {
    click(*app, at, button);
    frame();
}

void DemoDriver::press_button(DemoControl::ButtonName name) const {
    press(demo().buttons.at(name).rect.center());
}

void DemoDriver::press_checkbox() const {
    press(demo().checkbox.rect.center());
}

void DemoDriver::press_checkbox_2() const {
    press(demo().checkbox_2.rect.center());
}

void DemoDriver::choose(DemoControl::BoxName box, int choice) const {
    const OptionBox& options = demo().option_boxes.at(box);
    press(options.rect.center());
    // choice is 1-based: the first press opens the box, and choice 1 then hits option_rect(0).
    press(options.option_rect(choice - 1).center());
}

void DemoDriver::enter_count(DemoControl::EntryName box, const std::string& text) const {
    const InputBox& input = demo().input_boxes.at(box);
    // A press in an active box would make it inactive.
    if (!input.active) click(*app, input.rect.center());
    type_text(text);
    frame();
}

void DemoDriver::press_column(const Graph& graph, int column, double t) const {
    // The column's centre is at x = position.x + (column + 0.5) * slot, and t runs from the bottom
    // (0) to the top (1). For example, a 400-px graph of 10 values gives a slot of 40, so column 2
    // is pressed at position.x + 100.
    const double slot = graph.size.x / graph.number_of_values;
    press(platform::truncated(
        {graph.position.x + (column + 0.5) * slot, graph.position.y + (1 - t) * graph.size.y}));
}

namespace {

// The pairs of the sum s during a pass: left column i and the mirrored right histogram's slot
// k, which shows the value n - 1 - k; only those with a non-zero product.
std::vector<std::pair<std::size_t, std::size_t>> pairs_of(const DemoScreen& screen, int s) {
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    const int n = screen.right_graph.number_of_values;
    for (int i = 0; i < screen.left_graph.number_of_values; ++i) {
        const int r = s - i;
        if (r < 0 || r >= n) continue;
        const auto left = static_cast<std::size_t>(i);
        const auto right = static_cast<std::size_t>(r);
        if (screen.left_graph.columns_height[left] * screen.right_graph.columns_height[right] == 0)
            continue;
        // The right histogram is mirrored: with n = 5, the value r = 1 stands in slot 3.
        pairs.emplace_back(left, static_cast<std::size_t>(n - 1 - r));
    }
    return pairs;
}

}  // namespace

std::vector<DemoDriver::Alignment> DemoDriver::finish_pass(
    const std::function<void()>& before_frame, int max_frames) {
    DemoScreen& screen = demo();
    std::vector<Alignment> alignments;
    int frame = 0;
    for (; frame < max_frames && screen.active_summing; ++frame) {
        if (before_frame) before_frame();
        clock.advance(2);
        // If time_check is unchanged after summing_process, the step was held; no alignment is
        // recorded for it.
        const double held_since = screen.time_check;
        const std::vector<double> before =
            screen.result_graph ? screen.result_graph->columns_height : std::vector<double>();
        const double left_x = screen.left_graph.position.x;
        // The left graph is expected to move by speed, or by 0 when paused; jump is whatever it
        // moved beyond that.
        const double motion = screen.pause ? 0 : screen.speed;
        const double speed = screen.speed;
        screen.summing_process();
        if (screen.time_check == held_since) continue;
        Alignment alignment;
        const std::vector<double>& after = screen.result_graph->columns_height;
        for (std::size_t s = 0; s < after.size(); ++s) {
            const double was = s < before.size() ? before[s] : 0;
            if (after[s] != was) {
                alignment.sums.push_back(static_cast<int>(s));
                alignment.added.push_back(after[s] - was);
            }
        }
        alignment.speed = speed;
        alignment.jump = screen.left_graph.position.x - left_x - motion;
        if (!alignment.sums.empty()) {
            const std::vector<double>& left = screen.left_graph.columns_x;
            const std::vector<double>& right = screen.right_graph.columns_x;
            // The misalignment is the largest |apart| among the first changed sum's pairs. Because
            // the comparison uses >=, a later tie sets gap, which is the signed distance plus the
            // jump.
            for (const auto& [i, k] : pairs_of(screen, alignment.sums.front())) {
                const double apart = right[k] - left[i];
                if (std::abs(apart) >= alignment.misalignment) {
                    alignment.misalignment = std::abs(apart);
                    alignment.gap = apart + alignment.jump;
                }
            }
            // The worst misalignment is taken over every sum that changed in this step.
            for (const int s : alignment.sums) {
                for (const auto& [i, k] : pairs_of(screen, s)) {
                    alignment.worst_misalignment =
                        std::max(alignment.worst_misalignment, std::abs(right[k] - left[i]));
                }
            }
        }
        alignments.push_back(alignment);
    }
    // The steps recorded so far are still returned after the failure is reported.
    if (screen.active_summing) {
        ADD_FAILURE() << "the sum pass has not ended after " << frame << " frames";
    }
    return alignments;
}

bool DemoDriver::frames_until(const std::function<bool()>& done, int max_frames, const char* what) {
    for (int n = 0; n < max_frames; ++n) {
        if (done()) return true;
        clock.advance(2);
        frame();
    }
    // A last check after the loop lets the effect of the final frame count.
    if (done()) return true;
    ADD_FAILURE() << "still waiting for " << what << " after " << max_frames << " frames";
    return false;
}

bool DemoDriver::pass_frames_until(const std::function<bool()>& done, int max_frames,
                                   const char* what) {
    for (int n = 0; n < max_frames; ++n) {
        if (done()) return true;
        clock.advance(2);
        // Only the summing advances here: no events are handled and nothing is drawn.
        demo().summing_process();
    }
    if (done()) return true;
    ADD_FAILURE() << "still waiting for " << what << " after " << max_frames
                  << " frames of the sum pass";
    return false;
}

std::size_t DemoDriver::added_pairs() const {
    const DemoScreen& screen = demo();
    if (!screen.result_graph) return 0;
    std::size_t added = 0;
    for (int i = 0; i < screen.left_graph.number_of_values; ++i) {
        for (int r = 0; r < screen.right_graph.number_of_values; ++r) {
            // Each pair (i, r) recorded in summed is counted; without a result graph the count is
            // 0.
            if (screen.summed.contains(i, r)) ++added;
        }
    }
    return added;
}

platform::Point DemoDriver::at(platform::Vec2 design) const {
    // Design coordinates are converted to screen pixels the same way the screen tests do, scaled
    // and truncated.
    return platform::truncated(design * app->scale);
}

}  // namespace test
