/*
 * Builds the lines a screen reader hears from what changed in the App between frames. frame calls
 * look for a Seen snapshot and also keeps the sum's column heights. It compares both with those
 * kept from the frame before, and only on a difference does it ask _changes for lines in the
 * present language. A pass that has just ended is told one frame later by _pass_end. New lines
 * replace any still pending, and a pending line is released only once MIN_GAP seconds have passed
 * since the last one, so frame must be called every frame with a rising time.
 */
#include "page/narrator.h"

#include <cstdio>
#include <variant>

#include "app.h"
#include "demo/demo_screen.h"
#include "page/page_description.h"
#include "screens/theory_screen.h"

namespace {

// The sum's heights shown now, or none off the demonstration and before a pass.
const std::vector<double>& sum_heights(const App& app) {
    // A static empty vector, so that a reference can be returned when there is no sum and compared
    // like any other.
    static const std::vector<double> none;
    const auto* demo = std::get_if<DemoScreen*>(&app.active_screen);
    if (demo == nullptr || !(*demo)->result_graph) return none;
    return (*demo)->result_graph->columns_height;
}

// Sums shown in a line at most; a stop of a long pass may add many.
constexpr std::size_t MAX_SUMS_SAID = 3;

}  // namespace

Narrator::Seen Narrator::look(const App& app) {
    Seen s;
    // The variant's index identifies the screen, so switching screens changes this number.
    s.screen = static_cast<int>(app.active_screen.index());
    s.russian = app.russian;
    s.hall = app.hall;
    s.curve = app.show_bell;
    s.slow_motion = app.slow_motion;
    s.values = app.show_values;
    s.letter_keys = app.letter_keys;
    if (const auto* theory = std::get_if<TheoryScreen*>(&app.active_screen)) {
        // Counted from 1, so the default 0 stays distinct from the first page.
        s.theory_page = (*theory)->active_picture + 1;
    }
    if (const auto* demo_screen = std::get_if<DemoScreen*>(&app.active_screen)) {
        const DemoScreen& demo = **demo_screen;
        s.left_filling = demo.left_graph.active_filling;
        s.right_filling = demo.right_graph.active_filling;
        s.summing = demo.active_summing;
        s.paused = demo.pause;
        s.step = demo.step;
        s.has_sum = demo.result_graph.has_value();
        // -1 when no count is refused, so a refusal of any count, 0 included, differs from none.
        s.refused = demo.refused_count ? static_cast<int>(*demo.refused_count) : -1;
        s.speed = demo.option_boxes[DemoControl::speed_box].selected;
        s.gauss = demo.checkbox_2.active;
        s.formula = demo.show_formula;
        s.draws = demo.draws ? demo.draws->total : 0;
    }
    return s;
}

std::vector<std::string> Narrator::_changes(const App& app, const Seen& now) const {
    const bool ru = now.russian;
    std::vector<std::string> lines;
    if (now.russian != _seen.russian) lines.emplace_back(ru ? "Русский язык" : "English");
    // The settings a viewer switches, said as the switch's words with its new state.
    auto switched = [&](bool changed, bool on, const char* ru_name, const char* en_name) {
        if (!changed) return;
        lines.push_back(std::string(ru ? ru_name : en_name) +
                        (ru ? (on ? ": включено" : ": выключено") : (on ? ": on" : ": off")));
    };
    switched(now.hall != _seen.hall, now.hall, "Крупный шрифт для аудитории", "Lecture hall sizes");
    switched(now.letter_keys != _seen.letter_keys, now.letter_keys, "Клавиши-буквы", "Letter keys");
    // On a change of screen or theory page, only the new screen's name follows; the
    // demonstration's other changes in that frame are not said.
    if (now.screen != _seen.screen || now.theory_page != _seen.theory_page) {
        lines.push_back(screen_name(app));
        return lines;
    }
    const auto* demo_screen = std::get_if<DemoScreen*>(&app.active_screen);
    if (demo_screen == nullptr) return lines;
    const DemoScreen& demo = **demo_screen;
    switched(now.curve != _seen.curve, now.curve, "Колокол над суммой", "Bell curve over the sum");
    switched(now.values != _seen.values, now.values, "Значения на столбцах",
             "Values on the columns");
    if (now.slow_motion != _seen.slow_motion) {
        const char* factor = now.slow_motion == 4 ? "¼" : now.slow_motion == 2 ? "½" : "1";
        lines.push_back(std::string(ru ? "Замедление ×" : "Slow motion ×") + factor);
    }
    const OptionBox& speed_box = demo.option_boxes[DemoControl::speed_box];
    // Index 0, and any index outside the list, is not said.
    if (now.speed != _seen.speed && now.speed > 0 &&
        static_cast<std::size_t>(now.speed) < speed_box.option_list.size()) {
        lines.push_back(DemoControl::name(DemoControl::focus_speed, ru) + " " +
                        speed_box.option_list[static_cast<std::size_t>(now.speed)]);
    }
    if (now.gauss != _seen.gauss) {
        lines.push_back(DemoControl::name(DemoControl::focus_gauss, ru) +
                        (ru ? (now.gauss ? ": отмечено" : ": не отмечено")
                            : (now.gauss ? ": ticked" : ": not ticked")));
    }
    if (now.formula != _seen.formula) {
        lines.emplace_back(ru ? (now.formula ? "Формула показана" : "Формула скрыта")
                              : (now.formula ? "The formula is shown" : "The formula is hidden"));
    }
    if (now.refused >= 0 && now.refused != _seen.refused) {
        lines.push_back(demo.refused_count_reason());
    }
    const Graph* graphs[] = {&demo.left_graph, &demo.right_graph};
    const bool was_filling[] = {_seen.left_filling, _seen.right_filling};
    const bool filling[] = {now.left_filling, now.right_filling};
    for (int side = 0; side < 2; ++side) {
        if (was_filling[side] && !filling[side]) {
            lines.push_back(distribution_name(ru, side + 1) + (ru ? " введено: " : " entered: ") +
                            histogram_summary(ru, *graphs[side]));
        }
    }
    // Going back is worded apart, so the listener hears the direction.
    if (now.step < _seen.step) {
        lines.push_back((ru ? "Шаг назад: шаг " : "Back a step: step ") + std::to_string(now.step));
    } else if (now.step != _seen.step) {
        lines.push_back((ru ? "Шаг " : "Step ") + std::to_string(now.step));
    }
    if (now.summing && !_seen.summing)
        lines.emplace_back(ru ? "Проход начался" : "The pass has begun");
    if (now.summing && _seen.summing && now.paused != _seen.paused) {
        lines.emplace_back(now.paused ? (ru ? "Пауза" : "Paused")
                                      : (ru ? "Продолжение" : "Resumed"));
    }
    // A round of random sums: how many, and how far their frequencies are from the sum.
    if (now.draws != _seen.draws && now.draws > 0) {
        char distance[32];
        std::snprintf(distance, sizeof distance, "%.4f", demo.draws_distance());
        lines.push_back(demo.draws_readout(ru)[0] +
                        (ru ? ", наибольшее отклонение частоты от вероятности: "
                            : ", largest gap between frequency and probability: ") +
                        distance);
    }
    // A stop's new sums, when there is time to hear them: paused, or in slow motion.
    const std::vector<double>& heights = sum_heights(app);
    // Heights are compared column by column only when their number is unchanged. For example, old
    // {0.25, 0, 0} and new {0.25, 0.5, 0.25} name the second and third columns.
    if (now.summing && (now.paused || app.slow_motion > 1) &&
        heights.size() == _sum_heights.size()) {
        std::string sums;
        std::size_t said = 0;
        for (std::size_t i = 0; i < heights.size() && said < MAX_SUMS_SAID; ++i) {
            if (heights[i] == _sum_heights[i]) continue;
            // Each changed column is named by its value through column_value, not by its index.
            sums += (said++ == 0 ? "" : ", ") +
                    std::to_string(column_value(*demo.result_graph, i)) + ": " +
                    probability_text(heights[i]);
        }
        if (!sums.empty()) lines.push_back((ru ? "Сумма " : "Sum ") + sums);
    }
    return lines;
}

std::optional<std::string> Narrator::_pass_end(const App& app) {
    const auto* demo_screen = std::get_if<DemoScreen*>(&app.active_screen);
    if (demo_screen == nullptr || !(*demo_screen)->result_graph) return std::nullopt;
    const DemoScreen& demo = **demo_screen;
    const bool ru = app.russian;
    std::string line = (ru ? "Проход закончен. Сумма: " : "The pass has ended. Sum: ") +
                       histogram_summary(ru, *demo.result_graph);
    for (const std::string& text : readout_lines(demo)) line += ". " + text;
    return line;
}

std::string Narrator::farewell(bool ru) {
    return ru ? "Выход: программа завершена" : "Exit: the program has ended";
}

std::optional<std::string> Narrator::frame(const App& app, double now) {
    const Seen seen = look(app);
    const std::vector<double>& heights = sum_heights(app);
    if (!_started) {
        _started = true;
        _seen = seen;
        _sum_heights = heights;
        return std::nullopt;
    }
    std::vector<std::string> lines;
    // The readout of the curve says the gap once the frame after the pass's end has drawn it.
    if (_end_due) {
        // Cleared first, so the pass's end is said once even if _pass_end finds no sum.
        _end_due = false;
        if (std::optional<std::string> end = _pass_end(app)) lines.push_back(std::move(*end));
    }
    if (seen != _seen || heights != _sum_heights) {
        const std::vector<std::string> changes = _changes(app, seen);
        lines.insert(lines.end(), changes.begin(), changes.end());
        // Set only on the frame whose pass stops summing with a sum present, so its line comes
        // from the check above in the next frame.
        _end_due = _seen.summing && !seen.summing && seen.has_sum;
        _seen = seen;
        _sum_heights = heights;
    }
    if (!lines.empty()) {
        // The newest changes replace those still waiting.
        _pending.clear();
        // Lines of one frame are joined with '. ', for example 'Step 3. Paused'.
        for (const std::string& line : lines) _pending += (_pending.empty() ? "" : ". ") + line;
    }
    // The first line ever is said at once, whatever now is. After that, a line said at 10.0 s
    // holds a new one back until a frame at 11.0 s or later.
    if (_pending.empty() || (_said_once && now - _last_said < MIN_GAP)) return std::nullopt;
    _said_once = true;
    _last_said = now;
    std::string line = std::move(_pending);
    _pending.clear();
    return line;
}
