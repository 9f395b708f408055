// The demonstration at the lecture hall's sizes (App::hall, the H key): the texts a lesson reads
// in letters large enough for the back rows, each in a place of its own (hall_layout.h). Only
// the drawing phase (demo_screen.cpp, and the values in demo_lecture.cpp) reads the switch:
// what it shows is made at the size of the frame that shows it, and the text cache keeps it.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app.h"
#include "demo/demo_screen.h"
#include "demo/hall_layout.h"
#include "demo/number_text.h"
#include "platform/draw.h"
#include "platform/events.h"
#include "platform/text.h"

namespace {

const platform::Color black{0, 0, 0};
const platform::Color white{255, 255, 255};

bool overlap(platform::Rect a, platform::Rect b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Where the value `text` of `column` goes: over the column, or inside its top where the plot has
// no room above it, centred as far as the window allows. Where that covers one of the texts
// `taken`, the nearest place further from the column's top that leaves them clear, still
// centred (over a band's share), or else one moved sideways as little as clears them, the text
// still touching its column (off an axis's numbers beside a narrow first or last column); all
// within the plot. None when the plot has no such place.
std::optional<platform::Point> pointed_value_place(const Graph& graph, platform::Rect column,
                                                   const platform::Surface& text,
                                                   const std::vector<platform::Rect>& taken,
                                                   int window_width) {
    const int w = text.width();
    const int h = text.height();
    const platform::Rect plot = platform::truncated_rect(graph.position, graph.size);
    const bool above = column.y - h >= plot.y;
    const int first_y = above ? column.y - h : column.y + 1;
    const int centre_x =
        std::clamp(column.x + (column.w - w) / 2, 0, std::max(window_width - w, 0));
    const auto clear = [&](int x, int y) {
        if (x < 0 || x + w > window_width || x > column.x + column.w || x + w < column.x) {
            return false;
        }
        const platform::Rect rect{x, y, w, h};
        return std::none_of(taken.begin(), taken.end(),
                            [&](platform::Rect t) { return overlap(rect, t); });
    };
    // The heights to try, nearest the column's top first, within the plot.
    std::vector<int> rows;
    for (int dy = 0, step = std::max(1, h / 4);; dy += step) {
        const int y = above ? first_y - dy : first_y + dy;
        if (y < plot.y || y + h > plot.y + plot.h) break;
        rows.push_back(y);
    }
    for (const int y : rows) {
        if (clear(centre_x, y)) return platform::Point{centre_x, y};
    }
    const int reach = (w + column.w) / 2;
    for (const int y : rows) {
        for (int dx = 1; dx <= reach; ++dx) {
            for (const int x : {centre_x - dx, centre_x + dx}) {
                if (clear(x, y)) return platform::Point{x, y};
            }
        }
    }
    return std::nullopt;
}

}  // namespace

platform::Font DemoScreen::hall_font() const {
    return platform::Font::open(font, static_cast<int>(hall::TEXT_SIZE * scale), false);
}

void DemoScreen::_show_lesson_text(const char* what, const platform::Surface& image,
                                   platform::Point at, const platform::Font& letters) const {
    platform::blit(screen, image, at);
    lesson_texts.push_back(
        {what, {at.x, at.y, image.width(), image.height()}, letters.cap_height()});
}

void DemoScreen::_note_readout() const {
    const std::vector<platform::Point> corners = bell->line_corners();
    for (std::size_t i = 0; i < bell->lines.size(); ++i) {
        const platform::Surface& line = bell->lines[i];
        lesson_texts.push_back({i < 3 ? "readout" : "gap",
                                {corners[i].x, corners[i].y, line.width(), line.height()},
                                bell->font.cap_height()});
    }
    // The bands' shares, in the readout's letters, where the Gauss box shows them.
    if (!show_norm || !bell->curve) return;
    for (const Bell::BandLabel& label : bell->band_labels) {
        lesson_texts.push_back({"band share", label.rect, bell->font.cap_height()});
    }
}

void DemoScreen::_arrange_hall_titles() {
    right_graph.title_raised = active_summing;
    right_graph.numbers_clear_of.clear();
    if (!active_summing) return;
    for (const Graph::Placed& label : left_graph.hall_y_labels()) {
        right_graph.numbers_clear_of.push_back(label.rect);
    }
}

void DemoScreen::_note_titles() const {
    for (const Graph* graph :
         {&left_graph, &right_graph, result_graph ? &*result_graph : nullptr}) {
        if (!graph) continue;
        lesson_texts.push_back(
            {"title", graph->hall_title().rect, graph->hall_font().cap_height()});
    }
}

void DemoScreen::_note_cdf_readout() const {
    const std::vector<platform::Point> corners = cdf->line_corners();
    for (std::size_t i = 0; i < cdf->lines.size(); ++i) {
        const platform::Surface& line = cdf->lines[i];
        lesson_texts.push_back({"readout",
                                {corners[i].x, corners[i].y, line.width(), line.height()},
                                cdf->font.cap_height()});
    }
}

void DemoScreen::_draw_hall_step_texts() const {
    const platform::Font letters = hall_font();
    const int right = static_cast<int>(hall::STEP_TEXTS_RIGHT * scale);
    const int first_y = static_cast<int>(hall::STEP_TEXTS_Y * scale);
    const int second_y = static_cast<int>((hall::STEP_TEXTS_Y + hall::STEP_TEXTS_STEP) * scale);
    const int step_x = right - step_text.width();
    _show_lesson_text("step", step_text, {step_x, first_y}, letters);
    _show_lesson_text("steps left", step_left_text, {right - step_left_text.width(), second_y},
                      letters);
    // Seen from the back rows, a paused pass looks like a slow one: the sign says which.
    if (!pause) return;
    // It has the colours of the pressed Pause button, which it stands for.
    const platform::Surface sign =
        platform::render_smooth_on(letters, app.russian ? " Пауза " : " Paused ",
                                   app.colors().paused_text, app.colors().paused_sign);
    const int gap = static_cast<int>(hall::GAP * scale);
    _show_lesson_text("paused", sign, {step_x - gap - sign.width(), first_y}, letters);
}

void DemoScreen::_draw_hall_formula() const {
    _draw_at(formula_hall_image.shown(),
             result_graph ? hall::FORMULA_WITH_SUM : hall::FORMULA_IN_ENTRY);
}

void DemoScreen::_draw_hall_products(const StopProducts& stop,
                                     const platform::Font& values_font) const {
    const int left = static_cast<int>(hall::PRODUCTS_LEFT * scale);
    const int right = static_cast<int>(hall::PRODUCTS_RIGHT * scale);
    // As many products as the design's line shows, three, then "…" for the rest; fewer where
    // the row has no room for them.
    platform::Surface image;
    for (std::size_t shown = 3; shown > 0; --shown) {
        std::string text;
        double added = 0;
        for (std::size_t i = 0; i < stop.factors.size(); ++i) {
            const auto [p, q] = stop.factors[i];
            added += p * q;
            if (i < shown) {
                text +=
                    (i > 0 ? " + " : "") + significant_text(p, 2) + "·" + significant_text(q, 2);
            } else if (i == shown) {
                text += " + …";
            }
        }
        text += " = " + significant_text(added, 2);
        image = platform::render_smooth_on(values_font, text, black, white);
        if (image.width() <= right - left) break;
    }
    // Centred over the new column, as near as the row allows.
    const platform::Rect column = result_graph->column_rect(static_cast<std::size_t>(stop.sum));
    const int x = std::clamp(column.x + column.w / 2 - image.width() / 2, left,
                             std::max(left, right - image.width()));
    _show_lesson_text("products", image, {x, hall::products_top(scale)}, values_font);
}

void DemoScreen::_draw_pointed_value(const platform::Font& values_font,
                                     const std::vector<platform::Rect>& taken) const {
    // The keyboard's chosen column while a histogram being entered has the focus, else the
    // pointer's column in whichever histogram it is over.
    const Graph* graph = nullptr;
    std::optional<std::size_t> slot;
    for (std::size_t side = 0; side < 2; ++side) {
        const Graph& entered = side == 0 ? left_graph : right_graph;
        if (focus.at == DemoControl::focus_left_graph + static_cast<int>(side) &&
            entered.active_filling && !entered.columns_height.empty()) {
            graph = &entered;
            slot = std::min(chosen_column[side], entered.columns_height.size() - 1);
        }
    }
    if (!graph) {
        const platform::Point pointer = platform::mouse_position();
        // The distribution function shows no columns of the sum.
        const Graph* sum = result_graph && !app.show_cdf ? &*result_graph : nullptr;
        for (const Graph* shown : {&left_graph, &right_graph, sum}) {
            if (!shown || shown->columns_x.empty()) continue;
            const platform::Rect plot = platform::truncated_rect(shown->position, shown->size);
            if (!plot.contains(pointer)) continue;
            const double width = shown->size.x / shown->number_of_values;
            const auto k = static_cast<std::size_t>(
                std::max(0.0, (pointer.x - shown->columns_x.front()) / width));
            graph = shown;
            slot = std::min(k, shown->columns_x.size() - 1);
        }
    }
    if (!graph) return;
    const std::size_t n = graph->columns_height.size();
    const double p = graph->columns_height[graph->reversed ? n - 1 - *slot : *slot];
    const platform::Surface text =
        platform::render_smooth_on(values_font, significant_text(p, 2), black, white);
    const platform::Rect column = graph->column_rect(*slot);
    // Where the column carries its own value, nothing more is needed; it may have been left
    // out for another text in its place.
    if (p != 0 && text.width() + 2 <= column.w) {
        const bool written =
            std::any_of(lesson_texts.begin(), lesson_texts.end(), [&](const LessonText& t) {
                return std::string_view(t.what) == "value" && t.rect.x >= column.x &&
                       t.rect.x + t.rect.w <= column.x + column.w;
            });
        if (written) return;
    }
    const std::optional<platform::Point> at =
        pointed_value_place(*graph, column, text, taken, screen.width());
    if (at) _show_lesson_text("pointed value", text, *at, values_font);
}
