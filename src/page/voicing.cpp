#include "page/voicing.h"

#include <cstdlib>
#include <variant>

#include "app.h"
#include "demo/demo_screen.h"
#include "page/page_description.h"
#include "screens/authors_screen.h"
#include "screens/menu_screen.h"
#include "screens/theory_screen.h"

namespace {

using platform::SpeechPriority;

const char* role_words(ControlRole role, bool ru) {
    switch (role) {
        case ControlRole::button:
            return ru ? "кнопка" : "button";
        case ControlRole::check_box:
            return ru ? "флажок" : "check box";
        case ControlRole::list:
            return ru ? "список" : "list";
        case ControlRole::count_box:
            return ru ? "поле ввода" : "edit box";
        case ControlRole::histogram:
            return ru ? "гистограмма" : "histogram";
    }
    return "";
}

// The state a reader says after the role; empty where there is none to say. Russian agrees
// with the role's gender: кнопка нажата, флажок отмечен, список развёрнут.
std::string state_words(const FocusItem& item, bool ru, bool toggle) {
    switch (item.role) {
        case ControlRole::button:
            if (item.unavailable) return ru ? "недоступна" : "unavailable";
            if (toggle) {
                return item.pressed ? (ru ? "нажата" : "pressed")
                                    : (ru ? "не нажата" : "not pressed");
            }
            return "";
        case ControlRole::check_box:
            return item.checked ? (ru ? "отмечен" : "checked")
                                : (ru ? "не отмечен" : "not checked");
        case ControlRole::list:
            return item.expanded ? (ru ? "развёрнут" : "expanded") : (ru ? "свёрнут" : "collapsed");
        default:
            return "";
    }
}

// The value as said: a histogram's "3: 0.25" (its chosen column and that column's height) in
// words, an empty count box as empty.
std::string value_words(const FocusItem& item, bool ru) {
    if (item.role == ControlRole::histogram) {
        const std::size_t colon = item.value.find(": ");
        if (colon == std::string::npos) return item.value;
        const double height = std::strtod(item.value.c_str() + colon + 2, nullptr);
        return (ru ? "столбец " : "column ") + item.value.substr(0, colon) +
               (ru ? ", высота " : ", height ") + probability_text(height);
    }
    if (item.role == ControlRole::count_box && item.value.empty()) return ru ? "пусто" : "empty";
    return item.value;
}

void add_part(std::string& line, const std::string& part) {
    if (part.empty()) return;
    line += (line.empty() ? "" : ", ") + part;
}

// The demonstration's Pause and Formula stay pressed until pressed again.
bool is_toggle(const App& app, int control) {
    return std::holds_alternative<DemoScreen*>(app.active_screen) &&
           (control == DemoControl::focus_pause || control == DemoControl::focus_formula);
}

// The row the keys highlight in the focused list while they keep it open, as its text.
std::optional<std::string> highlighted_row(const App& app, const FocusItem& item, int& row) {
    row = -1;
    const auto* demo = std::get_if<DemoScreen*>(&app.active_screen);
    if (demo == nullptr || item.role != ControlRole::list) return std::nullopt;
    const std::optional<DemoControl::BoxName> list = DemoControl::list_of(item.id);
    if (!list) return std::nullopt;
    const OptionBox& box = (*demo)->option_boxes[*list];
    row = box.draw_menu ? box.key_row : -1;
    if (row < 0 || row + 1 >= static_cast<int>(box.option_list.size())) return std::nullopt;
    return box.option_list[static_cast<std::size_t>(row) + 1];
}

}  // namespace

std::string focus_line(const FocusItem& item, bool ru, bool toggle) {
    std::string line = item.name;
    add_part(line, role_words(item.role, ru));
    add_part(line, state_words(item, ru, toggle));
    add_part(line, value_words(item, ru));
    return line;
}

std::vector<SpokenLine> Voicing::frame(const App& app, double now) {
    std::vector<SpokenLine> lines;
    const bool ru = app.russian;
    const auto* demo = std::get_if<DemoScreen*>(&app.active_screen);
    const bool summing = demo != nullptr && (*demo)->active_summing;
    if (std::optional<std::string> line = _narrator.frame(app, now)) {
        // The stops of a running pass come in quick succession; any other line is the
        // program's answer to what was done, and a focus line after it waits for it.
        lines.push_back(
            {std::move(*line), ru,
             summing && _was_summing ? SpeechPriority::progress : SpeechPriority::message});
    }
    _was_summing = summing;

    const int screen = static_cast<int>(app.active_screen.index());
    // Listed only while a control has the focus: a mouse user's frames make nothing.
    std::optional<FocusItem> focused;
    std::visit(
        [&](const auto* s) {
            if (!s->focus.at) return;
            const std::vector<FocusItem> shown = s->controls();
            if (const FocusItem* item = s->focus.focused(shown)) focused = *item;
        },
        app.active_screen);
    int row = -1;
    std::optional<std::string> row_text;
    if (focused) row_text = highlighted_row(app, *focused, row);

    if (focused && (screen != _screen || !_focused || _focused->id != focused->id)) {
        lines.push_back(
            {focus_line(*focused, ru, is_toggle(app, focused->id)), ru, SpeechPriority::text});
    } else if (focused && _focused) {
        // The same control: what changed on it, as a reader says a state change.
        std::string change;
        const FocusItem& was = *_focused;
        if (focused->pressed != was.pressed || focused->checked != was.checked ||
            focused->expanded != was.expanded || focused->unavailable != was.unavailable) {
            add_part(change, state_words(*focused, ru, is_toggle(app, focused->id)));
        }
        if (focused->value != was.value) add_part(change, value_words(*focused, ru));
        if (row_text && row != _list_row) add_part(change, *row_text);
        if (!change.empty()) lines.push_back({change, ru, SpeechPriority::text});
    }
    _screen = screen;
    _focused = std::move(focused);
    _list_row = row;
    return lines;
}
