// Random sums beside the exact one: R (and --samples) draws sums of the finished step's terms,
// and their frequencies stand as outlined bars over the sum's columns, at the sum's scale, with
// a readout of how many there are and how far they are from the exact sum. They belong to the
// step: a new pass, Next step, going back and Reload forget them.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app.h"
#include "demo/demo_screen.h"
#include "demo/hall_layout.h"
#include "platform/draw.h"
#include "platform/text.h"

namespace {

// "100 000": thousands apart, as the rounds are said.
std::string grouped(long n) {
    std::string digits = std::to_string(n);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(i, " ");
    return digits;
}

std::string four_places(double x) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", x);
    return text;
}

}  // namespace

std::vector<DrawnTerm> DemoScreen::drawn_terms() const {
    // Every term's values start where the first distribution's do (see _number_values).
    const Operands made_of = _sum_operands();
    const int first = made_of.left.first_value;
    std::vector<DrawnTerm> terms{{made_of.left.columns_height, first}};
    if (!is_sum(made_of.right)) {
        terms.push_back({made_of.right.columns_height, first});
        return terms;
    }
    // The second is the last step's sum: its terms are those of the steps kept for going back.
    for (auto kept = history.rbegin(); kept != history.rend(); ++kept) {
        terms.push_back({kept->left.columns_height, first});
        if (!is_sum(kept->right)) {
            terms.push_back({kept->right.columns_height, first});
            break;
        }
    }
    return terms;
}

bool DemoScreen::_sum_finished() const {
    return result_graph && pass_made && !active_summing;
}

void DemoScreen::draw_sums() {
    if (!_sum_finished()) return;
    const long drawn = draws ? draws->total : 0;
    const long next = next_round(drawn);
    // After the last round a press starts the experiment anew.
    if (next == 0) {
        draws.reset();
        draw_sums();
        return;
    }
    _draw_up_to(next);
}

void DemoScreen::_draw_up_to(long total) {
    if (!draws) draws.emplace(drawn_terms());
    if (total > draws->total) draws->draw(total - draws->total, app.draw_engine);
}

void DemoScreen::_draws_on_end() {
    draws.reset();
    _draws_due = app.samples > 0;
}

void DemoScreen::_draw_due_samples() {
    // Steps made in one go end many passes in a frame; only the step shown draws.
    if (!_draws_due || !_sum_finished()) return;
    _draws_due = false;
    _draw_up_to(app.samples);
}

double DemoScreen::draws_distance() const {
    return draws ? draws->distance(pass_made->sum.columns_height) : 0;
}

std::vector<std::string> DemoScreen::draws_readout(bool ru) const {
    if (!draws) return {};
    const long n = draws->total;
    std::vector<std::string> texts{(ru ? "Случайных сумм: N = " : "Random sums: N = ") + grouped(n),
                                   "max |f − P| = " + four_places(draws_distance()) + "   1/√N = " +
                                       four_places(1 / std::sqrt(static_cast<double>(n)))};
    // One roll at a time for the first few; a long sum keeps its first terms and its total.
    for (std::size_t i = 0; i < draws->shown.size(); ++i) {
        std::string text = draws->shown_text(i);
        constexpr std::size_t widest = 44;
        if (text.size() > widest) {
            const std::size_t equals = text.rfind(" = ");
            const std::size_t cut = text.rfind(" + ", widest - (text.size() - equals) - 6);
            text = text.substr(0, cut) + " + … " + text.substr(equals + 1);
        }
        texts.push_back(text);
    }
    return texts;
}

void DemoScreen::_draw_draws() {
    const Graph& sum = *result_graph;
    // The bars: one outline a column, its top at the column's frequency on the sum's own
    // scale; a column too narrow for an outline gets its top alone.
    const int line = std::max(2, static_cast<int>(3 * scale));
    const double plot_bottom = sum.position.y + sum.size.y;
    const double width = sum.size.x / sum.number_of_values;
    for (std::size_t s = 0; s < draws->counts.size() && s < sum.columns_x.size(); ++s) {
        const double f = draws->frequency(s);
        if (f <= 0) continue;
        const double bar = sum.height > 0 ? std::min(f / sum.height, 1.0) * sum.size.y : 0;
        const platform::Rect rect =
            platform::truncated_rect(sum.columns_x[s], plot_bottom - bar, width, bar);
        if (rect.w > 4 * line) {
            platform::outline(screen, rect, DRAWS_EDGE_COLOR, line + 2);
            platform::outline(screen, {rect.x + 1, rect.y + 1, rect.w - 2, rect.h - 1}, DRAWS_COLOR,
                              line);
        } else {
            platform::fill(screen, {rect.x, rect.y - line, std::max(rect.w, 1), line + 2},
                           DRAWS_EDGE_COLOR);
            platform::fill(screen, {rect.x, rect.y - line + 1, std::max(rect.w, 1), line},
                           DRAWS_COLOR);
        }
    }

    // The readout, made anew only when what it says or its letters change.
    const DrawsMadeFor now{draws->total, app.russian, app.hall, app.first_value};
    if (now != _draws_made_for || draws_lines.empty()) {
        _draws_made_for = now;
        draws_texts = draws_readout(app.russian);
        const platform::Font letters = platform::Font::open(
            "corbel", static_cast<int>((app.hall ? hall::TEXT_SIZE : 24) * scale), false);
        draws_lines.clear();
        for (const std::string& text : draws_texts) {
            draws_lines.push_back(platform::render_smooth(letters, text, DRAWS_TEXT_COLOR));
        }
    }
    // Between the two histograms above and the sum, where nothing stands once the pass has
    // ended: the count and the distance on the left, the first draws beside them.
    const double line_step = app.hall ? hall::LINE_STEP : 26;
    for (std::size_t i = 0; i < draws_lines.size(); ++i) {
        const double column = i < 2 ? 160 : 700;
        const double row = static_cast<double>(i < 2 ? i : i - 2);
        _draw_at(draws_lines[i], {column, 530 + line_step * row});
    }
}
