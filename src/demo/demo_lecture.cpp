// What a lecturer's keys do beyond the buttons (reached from the event phase, demo_events.cpp):
// finishing a pass at once, going back a step, slow motion; the probabilities shown on the
// columns; and which presses an open drop-down list takes for itself.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app.h"
#include "demo/demo_math.h"
#include "demo/demo_screen.h"
#include "demo/number_text.h"
#include "platform/clock.h"
#include "platform/draw.h"
#include "platform/text.h"

void DemoScreen::finish_pass() {
    if (!active_summing) return;
    if (resize) _equalise();
    if (!result_graph) _prepare_pass();
    if (!right_graph.reversed) right_graph.reverse();
    PastStep ended = _ended_pass();
    left_graph = ended.left;
    right_graph = ended.right;
    result_graph = ended.sum;
    _next_diagonal = _diagonals.size();
    last_stop.clear();
    active_summing = false;
    pass_made = std::move(ended);
}

void DemoScreen::step_back() {
    if (history.empty()) return;
    pass_made = std::move(history.back());
    history.pop_back();
    left_graph = pass_made->left;
    right_graph = pass_made->right;
    result_graph = pass_made->sum;
    step = pass_made->step;
    active_summing = false;
    last_stop.clear();
    bell.reset();
    cdf.reset();
    // Named in the present language, which may not be the one they were made in.
    _name_sums();
    // Its scale for the curve as it is now, on or off, whatever it was then, and its values
    // where they start now.
    _fit_sum_scale();
    _number_values();
    _draws_on_end();
}

void DemoScreen::go_to_step(int target) {
    // A pass asked for has a sum to come, even before it begins.
    if (!result_graph && !active_summing) return;
    // The pass a pause holds ends here, and the steps on the way run through unpaused: a pause
    // kept would show Pause pressed and the hall's sign over no paused pass.
    if (pause) toggle_pause();
    // Each going back takes one step off the history.
    for (std::size_t back = history.size(); back > 0 && step > target; --back) step_back();
    finish_pass();
    // The laps are counted before the first, up to the limit and no further: past it the
    // speed falls to none (speed_for), and a pass would never end.
    for (int laps = std::min(target, limit) - step; laps > 0; --laps) {
        const int before = step;
        start_new_lap();
        if (step == before) return;
        // What the frames of Next step and of End do: the speed rule for the new step, the start
        // test, then the pass finished at once.
        _speed_rule();
        _start_test();
        finish_pass();
    }
}

bool DemoScreen::_check_step_keys(const platform::Event& event) {
    if (event.type != platform::EventType::key_down) return false;
    const bool digit = event.text.size() == 1 && event.text[0] >= '0' && event.text[0] <= '9';
    // Only once there is a sum to go on from; three digits reach past every limit.
    if (digit && (result_graph || active_summing)) {
        if (typed_step.size() < 3) typed_step += event.text;
        return true;
    }
    if (event.key == platform::Key::backspace && !typed_step.empty()) {
        typed_step.pop_back();
        return true;
    }
    if (event.key == platform::Key::end && !event.repeat && (event.shift || !typed_step.empty())) {
        const int target = event.shift ? limit : std::stoi(typed_step);
        typed_step.clear();
        go_to_step(target);
        return true;
    }
    // Any other key forgets the digits, so that a later End only finishes the pass.
    typed_step.clear();
    return false;
}

void DemoScreen::next_alignment() {
    if (!active_summing || !pause || speed <= 0) return;
    if (resize) _equalise();
    if (!result_graph) _prepare_pass();
    if (!right_graph.reversed) right_graph.reverse();
    // The running pass's own frames, at its speed and without their pictures, until it stops;
    // the frame after this key's shows the stop, and its hold begins now. No more of them than
    // the slide has room for.
    const double to_go =
        right_graph.position.x + right_graph.size.x + 200 * scale - left_graph.position.x;
    for (long frames = slide_frames_at_most(to_go, speed, 0); frames > 0 && !_slid_past();
         --frames) {
        _slide(speed);
        if (_reach_stop()) {
            time_check = platform::wall_time();
            return;
        }
    }
    _end_pass();
}

void DemoScreen::toggle_bell() {
    app.show_bell = !app.show_bell;
}

void DemoScreen::toggle_cdf() {
    app.show_cdf = !app.show_cdf;
}

std::vector<Term> DemoScreen::sum_terms() const {
    // Next step makes each sum the second histogram of the next pass and keeps the first, so at
    // step k the sum is the second distribution of step 1 and k copies of the first.
    const Operands made_of = _sum_operands();
    const Graph& second = history.empty() ? made_of.right : history.front().right;
    return {{second.columns_height, 1}, {made_of.left.columns_height, step}};
}

void DemoScreen::toggle_values() {
    app.show_values = !app.show_values;
}

void DemoScreen::toggle_first_value() {
    app.first_value = app.first_value == 0 ? 1 : 0;
    _number_values();
    // The readout's means move with the values; the draws' terms too.
    bell.reset();
    if (draws) {
        for (DrawnTerm& term : draws->terms) term.first_value = app.first_value;
    }
}

void DemoScreen::_number_values() {
    // At step k the second histogram is the sum of k copies of the first (the second
    // distribution itself at step 1) and the sum one more.
    const int first = app.first_value;
    left_graph.set_first_value(first);
    right_graph.set_first_value(step * first);
    if (result_graph) result_graph->set_first_value((step + 1) * first);
    // The step as its pass made it too: the curve's readout and going back read it.
    if (pass_made) {
        pass_made->left.set_first_value(first);
        pass_made->right.set_first_value(pass_made->step * first);
        pass_made->sum.set_first_value((pass_made->step + 1) * first);
    }
}

void DemoScreen::_cycle_slow_motion() {
    app.slow_motion = app.slow_motion == 1 ? 2 : app.slow_motion == 2 ? 4 : 1;
}

// Not as designed: there no control takes a press from another, so a row of the open speed list
// over Pause or Formula also pressed that button, behind the user's back. The row covers the
// button, so the press is the list's alone.
bool DemoScreen::_on_open_list(platform::Point mouse_position) const {
    auto on_rows = [&](const OptionBox& box) {
        if (!box.draw_menu) return false;
        for (int i = 0; i < box.option_count(); ++i) {
            if (box.option_rect(i).contains(mouse_position)) return true;
        }
        return false;
    };
    // A template box is in use only while its histogram is entered.
    return on_rows(option_boxes[DemoControl::speed_box]) ||
           (left_graph.active_filling && on_rows(option_boxes[DemoControl::left_templates])) ||
           (right_graph.active_filling && on_rows(option_boxes[DemoControl::right_templates]));
}

namespace {

const platform::Color black{0, 0, 0};
const platform::Color white{255, 255, 255};

std::string probability_text(double p) {
    return significant_text(p, 2);
}

bool overlap(platform::Rect a, platform::Rect b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool on_any(platform::Rect r, const std::vector<platform::Rect>& taken) {
    return std::any_of(taken.begin(), taken.end(), [&](platform::Rect t) { return overlap(r, t); });
}

// A column's probability where it is written: over the column, or inside its top where the
// column is too tall for the text above it.
struct ColumnValue {
    platform::Rect rect;
    platform::Surface image;
};

// The probabilities of the columns wide enough for their text. In the contrast scheme each
// stands on a box of the background: inside a column it would stand on the stripes.
std::vector<ColumnValue> column_values(const Graph& graph, const platform::Font& font,
                                       platform::Color inside) {
    const Palette& colors = graph.app->colors();
    std::vector<ColumnValue> values;
    const std::size_t n = graph.columns_height.size();
    for (std::size_t k = 0; k < n && k < graph.columns_x.size(); ++k) {
        const double p = graph.columns_height[graph.reversed ? n - 1 - k : k];
        if (p == 0) continue;
        const platform::Rect column = graph.column_rect(k);
        const bool above = column.y - font.line_height() >= static_cast<int>(graph.position.y);
        platform::Surface text =
            colors.boxed_values
                ? platform::render_smooth_on(font, probability_text(p), colors.text,
                                             colors.background)
                : platform::render_solid(font, probability_text(p), above ? black : inside);
        if (text.width() + 2 > column.w) continue;
        const int y = above ? column.y - text.height() : column.y + 1;
        const platform::Rect at{column.x + (column.w - text.width()) / 2, y, text.width(),
                                text.height()};
        values.push_back({at, std::move(text)});
    }
    return values;
}

// Each value of `graph` that leaves the texts `taken` clear, which it then joins; noted in
// `noted` where given.
void draw_column_values(const platform::Surface& screen, const Graph& graph,
                        const platform::Font& font, platform::Color inside,
                        std::vector<platform::Rect>& taken,
                        std::vector<DemoScreen::LessonText>* noted) {
    for (const ColumnValue& value : column_values(graph, font, inside)) {
        // Over another histogram's axis numbers while the pass slides them past, or where the
        // other's value stands at an alignment: left out until the place is clear.
        if (on_any(value.rect, taken)) continue;
        platform::blit(screen, value.image, {value.rect.x, value.rect.y});
        taken.push_back(value.rect);
        if (noted) noted->push_back({"value", value.rect, font.cap_height()});
    }
}

}  // namespace

platform::Font DemoScreen::_values_font() const {
    return app.hall ? hall_font() : platform::Font::open(font, static_cast<int>(18 * scale), false);
}

std::vector<platform::Rect> DemoScreen::_values_on_sum() const {
    std::vector<platform::Rect> rects;
    if (!app.show_values || !result_graph) return rects;
    for (const ColumnValue& value : column_values(*result_graph, _values_font(), white)) {
        rects.push_back(value.rect);
    }
    return rects;
}

std::vector<platform::Rect> DemoScreen::_axis_numbers() const {
    std::vector<platform::Rect> rects;
    for (const Graph* graph :
         {&left_graph, &right_graph, result_graph ? &*result_graph : nullptr}) {
        if (!graph) continue;
        if (app.hall) {
            for (const Graph::Placed& label : graph->hall_y_labels()) rects.push_back(label.rect);
            continue;
        }
        for (std::size_t i = 0; i < graph->yticks_surfaces.size(); ++i) {
            const platform::Point at = platform::truncated(graph->ytick_corner(i));
            const platform::Surface& image = graph->yticks_surfaces[i];
            rects.push_back({at.x, at.y, image.width(), image.height()});
        }
    }
    return rects;
}

bool DemoScreen::products_shown() const {
    if (!active_summing || last_stop.empty()) return false;
    const bool holding = platform::wall_time() - time_check < hold_time(speed);
    // A lecturer pauses to explain the products, so a pause keeps them until the slide moves.
    return holding || (pause && !_moved_since_stop);
}

void DemoScreen::_draw_values() const {
    const platform::Font values_font = _values_font();
    std::vector<LessonText>* noted = app.hall ? &lesson_texts : nullptr;
    // No value covers another text: the axes' numbers, the bands' shares, what the lesson at
    // the hall's sizes shows already, and the values drawn before it.
    std::vector<platform::Rect> taken = _axis_numbers();
    if (result_graph && app.show_bell && show_norm && bell && bell->curve) {
        for (const Bell::BandLabel& label : bell->band_labels) taken.push_back(label.rect);
    }
    for (const LessonText& text : lesson_texts) taken.push_back(text.rect);
    draw_column_values(screen, left_graph, values_font, black, taken, noted);
    draw_column_values(screen, right_graph, values_font, black, taken, noted);
    // The distribution function has no columns to write them on.
    if (result_graph && !app.show_cdf) {
        draw_column_values(screen, *result_graph, values_font, white, taken, noted);
    }

    // The products just added, beside the sum's new column; at the hall's sizes in their row,
    // and the value pointed at after them, clear of them. The hall's letters fit fewer
    // columns: the others show one value at a time, on demand.
    const StopProducts* stop = nullptr;
    if (result_graph && products_shown() && !last_stop.back().factors.empty()) {
        stop = &last_stop.back();
    }
    if (app.hall) {
        if (stop) {
            _draw_hall_products(*stop, values_font);
            taken.push_back(lesson_texts.back().rect);
        }
        _draw_pointed_value(values_font, taken);
        return;
    }
    if (!stop || app.show_cdf) return;
    std::string text;
    double added = 0;
    for (std::size_t i = 0; i < stop->factors.size(); ++i) {
        const auto [p, q] = stop->factors[i];
        added += p * q;
        if (i < 3) {
            text += (i > 0 ? " + " : "") + probability_text(p) + "·" + probability_text(q);
        } else if (i == 3) {
            text += " + …";
        }
    }
    text += " = " + probability_text(added);
    const platform::Surface image = platform::render_smooth_on(values_font, text, black, white);
    const platform::Rect column = result_graph->column_rect(static_cast<std::size_t>(stop->sum));
    // Right of the column, or left of it where the window ends.
    int x = column.x + column.w + 4;
    if (x + image.width() > screen.width()) x = column.x - 4 - image.width();
    const int y = std::max(column.y - image.height(), 0);
    platform::blit(screen, image, {std::max(x, 0), y});
}
