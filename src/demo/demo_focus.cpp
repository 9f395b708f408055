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
#include <utility>

#include "app.h"
#include "demo/demo_math.h"
#include "demo/demo_screen.h"
#include "demo/number_text.h"
#include "platform/draw.h"
#include "platform/text.h"
#include "ui/screen_events.h"
#include "ui/screen_parts.h"

namespace {

using Name = DemoControl::FocusName;

// The buttons by their focus names, in focus order (RUS/ENG comes after the speed list).
constexpr std::pair<Name, DemoControl::ButtonName> focus_buttons[] = {
    {Name::focus_formula, DemoControl::formula},     {Name::focus_pause, DemoControl::pause},
    {Name::focus_next_step, DemoControl::next_step}, {Name::focus_back, DemoControl::back},
    {Name::focus_reload, DemoControl::reload},       {Name::focus_language, DemoControl::language}};

// The side (0, 1) of a control that each side has, from the left one's name.
std::optional<std::size_t> side_of(int control, Name left) {
    if (control != left && control != left + 1) return std::nullopt;
    return static_cast<std::size_t>(control - left);
}

}  // namespace

Caption DemoControl::caption(FocusName control) {
    switch (control) {
        case focus_left_count:
        case focus_right_count:
            // Called by its drawn words, so that one who says what they see is understood.
            return {"Кол-во значений случайной величины:", "Number of random variable values:"};
        case focus_left_templates:
        case focus_right_templates:
            return {"Типовые распределения:", "Typical distributions:"};
        case focus_left_graph:
        case focus_right_graph:
            // Drawn as the histogram's own title.
            return {"", "", "Распределение", "Distribution"};
        case focus_duplicate:
            return {"Дублировать 1-е распределение:", "Duplicate 1-st distribution:"};
        case focus_gauss:
            return {"Показать распределение Гаусса:", "Show Gauss distribution:"};
        case focus_formula:
            return {"Формула", "Formula"};
        case focus_pause:
            return {"Пауза", "Pause"};
        case focus_next_step:
            return {"Следующий шаг", "Next step"};
        case focus_back:
            return {"Назад", "Back"};
        case focus_reload:
            return {"Перезапустить", "Reload"};
        case focus_speed:
            // The speed box's header.
            return {"Скорость", "Speed"};
        case focus_language:
            return LANGUAGE_CAPTION;
    }
    return {};
}

std::string DemoControl::name(FocusName control, bool russian) {
    std::string called(caption(control).name(russian));
    for (const Name left : {focus_left_count, focus_left_templates, focus_left_graph}) {
        if (const std::optional<std::size_t> side = side_of(control, left)) {
            called += " " + std::to_string(*side + 1);
        }
    }
    return called;
}

std::optional<DemoControl::ButtonName> DemoControl::button_of(int control) {
    for (const auto& [focus_name, button] : focus_buttons) {
        if (focus_name == control) return button;
    }
    return std::nullopt;
}

std::optional<DemoControl::BoxName> DemoControl::list_of(int control) {
    if (control == focus_speed) return speed_box;
    if (const std::optional<std::size_t> side = side_of(control, focus_left_templates)) {
        return *side == 0 ? left_templates : right_templates;
    }
    return std::nullopt;
}

std::optional<DemoControl::EntryName> DemoControl::count_box_of(int control) {
    if (const std::optional<std::size_t> side = side_of(control, focus_left_count)) {
        return *side == 0 ? left_count : right_count;
    }
    return std::nullopt;
}

DemoControl::FocusName DemoControl::focus_name_of(ButtonName button) {
    for (const auto& [focus_name, named] : focus_buttons) {
        if (named == button) return focus_name;
    }
    return focus_language;
}

std::vector<FocusItem> DemoScreen::controls() const {
    const bool ru = app.russian;
    std::vector<FocusItem> shown;
    auto add = [&](Name id, ControlRole role, platform::Rect rect) -> FocusItem& {
        FocusItem item;
        item.id = id;
        item.name = DemoControl::name(id, ru);
        item.role = role;
        item.rect = rect;
        shown.push_back(std::move(item));
        return shown.back();
    };
    const Graph* graphs[] = {&left_graph, &right_graph};
    for (std::size_t side = 0; side < 2; ++side) {
        if (!graphs[side]->active_filling) continue;
        const InputBox& box = input_boxes[side];
        add(static_cast<Name>(Name::focus_left_count + side), ControlRole::count_box, box.rect)
            .value = box.text;
    }
    for (std::size_t side = 0; side < 2; ++side) {
        if (!graphs[side]->active_filling) continue;
        const OptionBox& box = option_boxes[side];
        FocusItem& item =
            add(static_cast<Name>(Name::focus_left_templates + side), ControlRole::list, box.rect);
        item.value = box.option_list[static_cast<std::size_t>(box.selected)];
        item.expanded = box.draw_menu;
    }
    for (std::size_t side = 0; side < 2; ++side) {
        const Graph& graph = *graphs[side];
        if (!graph.active_filling || graph.number_of_values < 1) continue;
        const std::size_t k = std::min(chosen_column[side], graph.columns_height.size() - 1);
        const double slot = graph.size.x / graph.number_of_values;
        FocusItem& item =
            add(static_cast<Name>(Name::focus_left_graph + side), ControlRole::histogram,
                platform::truncated_rect(graph.columns_x[k], graph.position.y, slot, graph.size.y));
        item.value = std::to_string(graph.first_value + graph.xticks[k]) + ": " +
                     std::to_string(graph.columns_height[k]);
    }
    if (right_graph.active_filling) {
        add(Name::focus_duplicate, ControlRole::check_box, checkbox.rect).checked = checkbox.active;
    }
    if (result_graph) {
        add(Name::focus_gauss, ControlRole::check_box, checkbox_2.rect).checked = checkbox_2.active;
    }
    for (const auto& [focus_name, button] : focus_buttons) {
        if (button == DemoControl::language) continue;
        FocusItem& item = add(focus_name, ControlRole::button, buttons[button].rect);
        if (button == DemoControl::pause) item.pressed = pause;
        if (button == DemoControl::formula) item.pressed = show_formula;
        if (button == DemoControl::next_step) item.unavailable = !result_graph || step >= limit;
    }
    const OptionBox& speed_list = option_boxes[DemoControl::speed_box];
    FocusItem& speed_item = add(Name::focus_speed, ControlRole::list, speed_list.rect);
    speed_item.value = speed_list.option_list[static_cast<std::size_t>(speed_list.selected)];
    speed_item.expanded = speed_list.draw_menu;
    add(Name::focus_language, ControlRole::button, buttons[DemoControl::language].rect);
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
    if (const std::optional<DemoControl::EntryName> count = DemoControl::count_box_of(item->id)) {
        InputBox& box = input_boxes[*count];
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
    if (const std::optional<DemoControl::BoxName> list = DemoControl::list_of(item->id)) {
        OptionBox& box = option_boxes[*list];
        if (box.key_row < 0) {
            if (!pressed(event, {Key::return_key, Key::space, Key::down})) return false;
            box.open_by_keys();
            return true;
        }
        // Down goes down the screen: away from the header, or towards it in a list that opens
        // upward.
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
    if (const std::optional<std::size_t> side = side_of(item->id, Name::focus_left_graph)) {
        return _check_histogram_keys(*side, event);
    }
    if (!enter_or_space) return false;
    if (item->id == Name::focus_duplicate) {
        toggle_duplicate();
    } else if (item->id == Name::focus_gauss) {
        toggle_gauss();
    } else if (const std::optional<DemoControl::ButtonName> button =
                   DemoControl::button_of(item->id)) {
        press(*button);
    }
    return true;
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
    return focus.at && DemoControl::count_box_of(*focus.at) == name;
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
