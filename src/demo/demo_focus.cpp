// The keyboard's way through the demonstration, reached from a frame's event phase
// (demo_events.cpp, before the lecturer's keys) and drawn last in a frame: the controls in focus
// order as plain data, Tab, the keys of the focused control, the focus ring, and the reason of a
// refused count. Nothing here shows before a key asks for it.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "app.h"
#include "demo/demo_math.h"
#include "demo/demo_screen.h"
#include "demo/number_text.h"
#include "platform/draw.h"
#include "platform/text.h"
#include "ui/screen_events.h"

namespace {

using Name = DemoControl::FocusName;

// The buttons by their focus names, in focus order.
struct FocusButton {
    Name focus_name;
    DemoControl::ButtonName button;
    const char* russian;
    const char* english;
};
constexpr FocusButton focus_buttons[] = {
    {Name::focus_formula, DemoControl::formula, "Формула", "Formula"},
    {Name::focus_pause, DemoControl::pause, "Пауза", "Pause"},
    {Name::focus_next_step, DemoControl::next_step, "Следующий шаг", "Next step"},
    {Name::focus_back, DemoControl::back, "Назад", "Back"},
    {Name::focus_reload, DemoControl::reload, "Перезапустить", "Reload"}};

}  // namespace

std::vector<FocusItem> DemoScreen::controls() const {
    const bool ru = app.russian;
    std::vector<FocusItem> shown;
    auto add = [&](Name id, std::string name, ControlRole role, platform::Rect rect) -> FocusItem& {
        FocusItem item;
        item.id = id;
        item.name = std::move(name);
        item.role = role;
        item.rect = rect;
        shown.push_back(std::move(item));
        return shown.back();
    };
    const Graph* graphs[] = {&left_graph, &right_graph};
    for (std::size_t side = 0; side < 2; ++side) {
        if (!graphs[side]->active_filling) continue;
        const InputBox& box = input_boxes[side];
        const std::string n = std::to_string(side + 1);
        add(static_cast<Name>(Name::focus_left_count + side),
            ru ? "Кол-во значений величины " + n : "Number of values of variable " + n,
            ControlRole::count_box, box.rect)
            .value = box.text;
    }
    for (std::size_t side = 0; side < 2; ++side) {
        if (!graphs[side]->active_filling) continue;
        const OptionBox& box = option_boxes[side];
        FocusItem& item = add(
            static_cast<Name>(Name::focus_left_templates + side),
            (ru ? "Типовые распределения " : "Typical distributions ") + std::to_string(side + 1),
            ControlRole::list, box.rect);
        item.value = box.option_list[static_cast<std::size_t>(box.selected)];
        item.expanded = box.draw_menu;
    }
    for (std::size_t side = 0; side < 2; ++side) {
        const Graph& graph = *graphs[side];
        if (!graph.active_filling || graph.number_of_values < 1) continue;
        const std::size_t k = std::min(chosen_column[side], graph.columns_height.size() - 1);
        const double slot = graph.size.x / graph.number_of_values;
        FocusItem& item =
            add(static_cast<Name>(Name::focus_left_graph + side),
                (ru ? "Распределение " : "Distribution ") + std::to_string(side + 1),
                ControlRole::histogram,
                platform::truncated_rect(graph.columns_x[k], graph.position.y, slot, graph.size.y));
        item.value = std::to_string(graph.first_value + graph.xticks[k]) + ": " +
                     std::to_string(graph.columns_height[k]);
    }
    if (right_graph.active_filling) {
        add(Name::focus_duplicate,
            ru ? "Дублировать 1-е распределение" : "Duplicate 1-st distribution",
            ControlRole::check_box, checkbox.rect)
            .checked = checkbox.active;
    }
    if (result_graph) {
        add(Name::focus_gauss, ru ? "Показать распределение Гаусса" : "Show Gauss distribution",
            ControlRole::check_box, checkbox_2.rect)
            .checked = checkbox_2.active;
    }
    for (const FocusButton& b : focus_buttons) {
        FocusItem& item = add(b.focus_name, ru ? b.russian : b.english, ControlRole::button,
                              buttons[b.button].rect);
        if (b.button == DemoControl::pause) item.pressed = pause;
        if (b.button == DemoControl::formula) item.pressed = show_formula;
        if (b.button == DemoControl::next_step) item.unavailable = !result_graph || step >= limit;
    }
    const OptionBox& speed_list = option_boxes[DemoControl::speed_box];
    FocusItem& speed_item =
        add(Name::focus_speed, ru ? "Скорость" : "Speed", ControlRole::list, speed_list.rect);
    speed_item.value = speed_list.option_list[static_cast<std::size_t>(speed_list.selected)];
    speed_item.expanded = speed_list.draw_menu;
    add(Name::focus_language, "RUS/ENG", ControlRole::button, buttons[DemoControl::language].rect);
    return shown;
}

bool DemoScreen::_check_focus_keys(const platform::Event& event) {
    if (event.type != platform::EventType::key_down) return false;
    using platform::Key;
    const std::vector<FocusItem> shown = controls();
    if (focus.tab(event, shown)) {
        // The focus leaves: a count being typed keeps its text, a list the keys opened closes.
        for (InputBox& box : input_boxes) {
            if (box.active) box.stop_typing(false);
        }
        for (OptionBox& box : option_boxes) {
            if (box.key_row >= 0) box.close_by_keys();
        }
        return true;
    }
    const FocusItem* item = focus.focused(shown);
    if (item == nullptr) return false;
    const bool enter_or_space = pressed(event, {Key::return_key, Key::space});
    switch (item->id) {
        case Name::focus_left_count:
        case Name::focus_right_count: {
            InputBox& box = input_boxes[item->id == Name::focus_left_count ? 0 : 1];
            if (box.active) {
                // Typing: the box takes every key (its entry reads them), Esc drops the text.
                if (!pressed(event, {Key::escape})) return false;
                box.stop_typing(true);
                return true;
            }
            // A digit starts the typing, which then takes every key; before it, and again after
            // Enter, the letters and Space are the lecture's.
            if (event.text.size() == 1 && std::isdigit(static_cast<unsigned char>(event.text[0]))) {
                box.start_typing();
            }
            return false;
        }
        case Name::focus_left_templates:
        case Name::focus_right_templates:
        case Name::focus_speed: {
            OptionBox& box = option_boxes[item->id == Name::focus_speed ? DemoControl::speed_box
                                          : item->id == Name::focus_left_templates
                                              ? DemoControl::left_templates
                                              : DemoControl::right_templates];
            if (box.key_row < 0) {
                if (!pressed(event, {Key::return_key, Key::space, Key::down})) return false;
                box.open_by_keys();
                return true;
            }
            // Down goes down the screen: away from the header, or towards it in a list that
            // opens upward.
            if (pressed(event, {Key::down, Key::up})) {
                box.move_by_keys((event.key == Key::down) == !box.back ? 1 : -1);
            } else if (pressed(event, {Key::return_key})) {
                box.pick_by_keys();
            } else if (pressed(event, {Key::escape})) {
                box.close_by_keys();
            } else if (!pressed(event, {Key::space})) {
                return false;
            }
            return true;
        }
        case Name::focus_left_graph:
        case Name::focus_right_graph:
            return _check_histogram_keys(item->id == Name::focus_left_graph ? 0 : 1, event);
        case Name::focus_duplicate:
            if (enter_or_space) toggle_duplicate();
            return enter_or_space;
        case Name::focus_gauss:
            if (enter_or_space) toggle_gauss();
            return enter_or_space;
        case Name::focus_language:
            if (enter_or_space) switch_language();
            return enter_or_space;
        default:
            for (const FocusButton& b : focus_buttons) {
                if (b.focus_name == item->id && enter_or_space) {
                    press(b.button);
                    return true;
                }
            }
            return false;
    }
}

bool DemoScreen::_check_histogram_keys(std::size_t side, const platform::Event& event) {
    using platform::Key;
    Graph& graph = side == 0 ? left_graph : right_graph;
    std::size_t& k = chosen_column[side];
    k = std::min(k, graph.columns_height.size() - 1);
    std::string& typed = typed_height[side];
    // A height typed: digits, a point or a comma, a fraction's bar; Backspace takes one back,
    // Enter sets it, Escape drops it.
    const bool height_character =
        event.text.size() == 1 &&
        std::string_view("0123456789.,/").find(event.text[0]) != std::string_view::npos;
    if (height_character) {
        if (typed.size() < 12) typed += event.text;
        return true;
    }
    if (!typed.empty() && pressed(event, {Key::backspace})) {
        typed.pop_back();
        return true;
    }
    if (!typed.empty() && pressed(event, {Key::return_key})) {
        const std::optional<double> height = parse_height(typed);
        typed.clear();
        // Past what remains by more than a hair, a height does not fit: the column stays.
        if (!height || *height > graph.room_for(k) + 1e-9) {
            refused_height = side;
        } else {
            graph.set_column(k, *height);
        }
        return true;
    }
    if (!typed.empty() && pressed(event, {Key::escape})) {
        typed.clear();
        return true;
    }
    // Any other key drops what was typed.
    typed.clear();
    if (pressed(event, {Key::left})) {
        if (k > 0) --k;
    } else if (pressed(event, {Key::right})) {
        if (k + 1 < graph.columns_height.size()) ++k;
    } else if (pressed(event, {Key::up, Key::down})) {
        // A hundredth, or a tenth with Shift: 1/6 is some twenty presses away, not fifty.
        const double by = event.shift ? 0.1 : 0.01;
        graph.set_column(k, stepped_height(graph.columns_height[k], by, event.key == Key::up));
    } else {
        return false;
    }
    return true;
}

bool DemoScreen::_count_box_focused(DemoControl::EntryName name) const {
    return focus.at == Name::focus_left_count + static_cast<int>(name);
}

void DemoScreen::_draw_focus() const {
    // The usual frame, a mouse user's, has no focus: it lists no controls.
    if (!focus.at) return;
    const std::vector<FocusItem> shown = controls();
    if (const FocusItem* item = focus.focused(shown)) draw_focus_ring(screen, item->rect);
}

std::string DemoScreen::refused_count_reason() const {
    const std::string limit_text = std::to_string(MAX_COUNT);
    return app.russian ? "Введите целое число от 1 до " + limit_text
                       : "Enter a whole number from 1 to " + limit_text;
}

std::string DemoScreen::refused_height_reason(std::size_t side) const {
    const Graph& graph = side == 0 ? left_graph : right_graph;
    const std::size_t k = std::min(chosen_column[side], graph.columns_height.size() - 1);
    // What remains, in hundredths rounded down, so that the number said is one that fits.
    const double room = graph.room_for(k);
    const double shown = std::floor(room * 100 + 1e-9) / 100;
    std::string most = shown > 0 || room == 0 ? real_text(shown) : significant_text(room, 2);
    if (most.ends_with(".0")) most.resize(most.size() - 2);
    return app.russian ? "Введите число от 0 до " + most + " или дробь, например 1/6"
                       : "Enter a number from 0 to " + most + " or a fraction such as 1/6";
}

void DemoScreen::_draw_height_entry() const {
    for (std::size_t side = 0; side < 2; ++side) {
        const Graph& graph = side == 0 ? left_graph : right_graph;
        if (!graph.active_filling || graph.columns_height.empty()) continue;
        const bool typing = !typed_height[side].empty() &&
                            focus.at == Name::focus_left_graph + static_cast<int>(side);
        if (!typing && refused_height != side) continue;
        std::string text;
        platform::Color color{0, 0, 0};
        if (typing) {
            const std::size_t k = std::min(chosen_column[side], graph.columns_height.size() - 1);
            const std::string value = std::to_string(graph.first_value + graph.xticks[k]);
            const std::string& typed = typed_height[side];
            text = app.russian ? "Высота столбца " + value + ": " + typed + " — Enter"
                               : "Height of column " + value + ": " + typed + " — Enter";
        } else {
            text = refused_height_reason(side);
            color = {170, 0, 0};  // dark red on white, 7.8:1, as a refused count's
        }
        const platform::Font letters =
            platform::Font::open(font, static_cast<int>(24 * scale), false);
        // Under the row of the histogram's count box, from the left of its caption.
        const platform::Rect box = input_boxes[side].rect;
        const int x = static_cast<int>((side == 0 ? 100 : 950) * scale);
        platform::blit(screen, platform::render_solid(letters, text, color),
                       {x, box.y + box.h + 2});
    }
}

void DemoScreen::_draw_refused_count() const {
    if (!refused_count) return;
    const Graph& graph = *refused_count == DemoControl::left_count ? left_graph : right_graph;
    if (!graph.active_filling) return;
    const std::string reason = refused_count_reason();
    const platform::Font reason_font =
        platform::Font::open(font, static_cast<int>(24 * scale), false);
    // Dark red on white, 7.8:1.
    const platform::Surface image = platform::render_solid(reason_font, reason, {170, 0, 0});
    const platform::Rect box = input_boxes[*refused_count].rect;
    platform::blit(screen, image, {box.x, box.y + box.h + 2});
}
