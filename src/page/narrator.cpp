#include "page/narrator.h"

#include <variant>

#include "app.h"
#include "demo/demo_screen.h"
#include "page/page_description.h"
#include "screens/theory_screen.h"

namespace {

// The sum's heights shown now, or none off the demonstration and before a pass.
const std::vector<double>& sum_heights(const App& app) {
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
    s.screen = static_cast<int>(app.active_screen.index());
    s.russian = app.russian;
    if (const auto* theory = std::get_if<TheoryScreen*>(&app.active_screen)) {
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
        s.refused = demo.refused_count ? static_cast<int>(*demo.refused_count) : -1;
    }
    return s;
}

std::vector<std::string> Narrator::_changes(const App& app, const Seen& now) const {
    const bool ru = now.russian;
    std::vector<std::string> lines;
    if (now.russian != _seen.russian) lines.emplace_back(ru ? "Русский язык" : "English");
    if (now.screen != _seen.screen || now.theory_page != _seen.theory_page) {
        lines.push_back(screen_name(app));
        return lines;
    }
    const auto* demo_screen = std::get_if<DemoScreen*>(&app.active_screen);
    if (demo_screen == nullptr) return lines;
    const DemoScreen& demo = **demo_screen;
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
    if (now.step != _seen.step) lines.push_back((ru ? "Шаг " : "Step ") + std::to_string(now.step));
    if (now.summing && !_seen.summing)
        lines.emplace_back(ru ? "Проход начался" : "The pass has begun");
    if (now.summing && _seen.summing && now.paused != _seen.paused) {
        lines.emplace_back(now.paused ? (ru ? "Пауза" : "Paused")
                                      : (ru ? "Продолжение" : "Resumed"));
    }
    // A stop's new sums, when there is time to hear them: paused, or in slow motion.
    const std::vector<double>& heights = sum_heights(app);
    if (now.summing && (now.paused || app.slow_motion > 1) &&
        heights.size() == _sum_heights.size()) {
        std::string sums;
        std::size_t said = 0;
        for (std::size_t i = 0; i < heights.size() && said < MAX_SUMS_SAID; ++i) {
            if (heights[i] == _sum_heights[i]) continue;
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
        _end_due = false;
        if (std::optional<std::string> end = _pass_end(app)) lines.push_back(std::move(*end));
    }
    if (seen != _seen || heights != _sum_heights) {
        const std::vector<std::string> changes = _changes(app, seen);
        lines.insert(lines.end(), changes.begin(), changes.end());
        _end_due = _seen.summing && !seen.summing && seen.has_sum;
        _seen = seen;
        _sum_heights = heights;
    }
    if (!lines.empty()) {
        // The newest changes replace those still waiting.
        _pending.clear();
        for (const std::string& line : lines) _pending += (_pending.empty() ? "" : ". ") + line;
    }
    if (_pending.empty() || (_said_once && now - _last_said < MIN_GAP)) return std::nullopt;
    _said_once = true;
    _last_said = now;
    std::string line = std::move(_pending);
    _pending.clear();
    return line;
}
