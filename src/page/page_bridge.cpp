#include "page/page_bridge.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <type_traits>
#include <utility>
#include <variant>

#include "app.h"
#include "demo/demo_screen.h"
#include "page/page_description.h"
#include "screens/authors_screen.h"
#include "screens/menu_screen.h"
#include "screens/theory_screen.h"

namespace {

using platform::Key;

struct Named {
    std::string_view name;
    Key key;
    bool shift = false;
};
// The keys a page may send: those of the lecture aids and of a focused list or histogram, whose
// Shift+Up and Shift+Down step its height by tenths.
constexpr Named page_keys[] = {{"shift_up", Key::up, true},
                               {"shift_down", Key::down, true},
                               {"return", Key::return_key},
                               {"escape", Key::escape},
                               {"space", Key::space},
                               {"page_down", Key::page_down},
                               {"page_up", Key::page_up},
                               {"end", Key::end},
                               {"left", Key::left},
                               {"right", Key::right},
                               {"up", Key::up},
                               {"down", Key::down},
                               {"f", Key::f},
                               {"c", Key::c},
                               {"g", Key::g},
                               {"k", Key::k},
                               {"l", Key::l},
                               {"p", Key::p},
                               {"s", Key::s},
                               {"v", Key::v},
                               {"r", Key::r}};

constexpr std::pair<std::string_view, PageAsk> asks[] = {{"focus", PageAsk::focus},
                                                         {"activate", PageAsk::activate},
                                                         {"pick", PageAsk::pick},
                                                         {"count", PageAsk::count},
                                                         {"key", PageAsk::key},
                                                         {"leave", PageAsk::leave},
                                                         {"letter_keys", PageAsk::letter_keys}};

std::optional<int> whole_number(std::string_view text) {
    int n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return n;
}

platform::Event key_event(Key key, std::string text = "") {
    platform::Event event;
    event.type = platform::EventType::key_down;
    event.key = key;
    event.text = std::move(text);
    return event;
}

// The demonstration's input that a list's or a count's twin stands for: what its keys would do.
std::vector<platform::Event> demo_input(DemoScreen& demo, const PageRequest& request) {
    std::vector<platform::Event> events;
    const std::optional<DemoControl::BoxName> list = DemoControl::list_of(request.control);
    const std::optional<DemoControl::EntryName> count = DemoControl::count_box_of(request.control);
    if (request.ask == PageAsk::pick && list) {
        const OptionBox& box = demo.option_boxes[*list];
        if (request.row < 0 || request.row >= box.option_count()) return events;
        if (box.key_row >= 0) events.push_back(key_event(Key::escape));
        // Opened by the keys, a list stands on its first entry; Down goes down the screen, which
        // is back up a list that opens upward.
        events.push_back(key_event(Key::return_key));
        for (int row = 0; row < request.row; ++row) {
            events.push_back(key_event(box.back ? Key::up : Key::down));
        }
        events.push_back(key_event(Key::return_key));
    } else if (request.ask == PageAsk::count && count) {
        InputBox& box = demo.input_boxes[*count];
        // The twin holds the whole count: it replaces what the box had, as if typed anew.
        box.stop_typing(true);
        box.start_typing();
        for (const char c : request.text)
            events.push_back(key_event(Key::other, std::string(1, c)));
        events.push_back(key_event(Key::return_key));
    }
    return events;
}

// Carries out `request` on the active screen; true when it gave the screen input to handle.
template <typename Screen>
bool carry_out(Screen& screen, const PageRequest& request) {
    KeyFocus& focus = screen.focus;
    if (request.ask == PageAsk::leave) {
        focus.drop();
        return false;
    }
    if (request.ask == PageAsk::letter_keys) {
        screen.app.letter_keys = request.row != 0;
        return false;
    }
    std::vector<platform::Event> events;
    if (request.control == PageRequest::NO_CONTROL) {
        if (request.ask != PageAsk::key) return false;
        platform::queue_events({key_event(request.key)});
        return true;
    }
    const std::vector<FocusItem> shown = screen.controls();
    if (shown.empty()) return false;
    if (request.control == PageRequest::FIRST_CONTROL) {
        focus.at = shown.front().id;
        return false;
    }
    if (request.control == PageRequest::LAST_CONTROL) {
        focus.at = shown.back().id;
        return false;
    }
    // A twin of a control no longer shown: the page has not heard of the change yet.
    const bool is_shown = std::any_of(shown.begin(), shown.end(), [&](const FocusItem& item) {
        return item.id == request.control;
    });
    if (!is_shown) return false;
    focus.at = request.control;
    switch (request.ask) {
        case PageAsk::activate:
            events.push_back(key_event(Key::return_key));
            break;
        case PageAsk::key:
            events.push_back(key_event(request.key));
            events.back().shift = request.shift;
            break;
        case PageAsk::pick:
        case PageAsk::count:
            if constexpr (std::is_same_v<Screen, DemoScreen>) events = demo_input(screen, request);
            break;
        default:
            break;
    }
    if (events.empty()) return false;
    platform::queue_events(std::move(events));
    return true;
}

// FNV-1a, over the bytes of the values the description is made of.
class Digest {
  public:
    template <typename T>
    void add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (const unsigned char b : bytes) _hash = (_hash ^ b) * 1099511628211ULL;
    }
    void add(const std::string& text) {
        add(text.size());
        for (const char c : text) add(c);
    }
    void add(const std::vector<double>& values) {
        add(values.size());
        for (const double v : values) add(v);
    }
    std::uint64_t value() const { return _hash; }

  private:
    std::uint64_t _hash = 14695981039346656037ULL;
};

// What the description depends on, but for the sum's heights, as one number: cheap enough for
// every frame, and it changes with every control's state, the focus, the language and the entry.
// Describing every frame would cost up to a millisecond with long histograms. A field the
// description reads and this misses leaves the page stale: the fuzzer finds it, holding what the
// page was last told to the description after every frame.
std::uint64_t state_digest(const App& app) {
    Digest d;
    d.add(app.active_screen.index());
    d.add(app.russian);
    d.add(app.show_bell);
    d.add(app.show_cdf);
    d.add(app.slow_motion);
    d.add(app.show_values);
    d.add(app.letter_keys);
    d.add(app.contrast);
    d.add(app.hall);
    std::visit([&](const auto* screen) { d.add(screen->focus.at.value_or(-1)); },
               app.active_screen);
    if (const auto* theory = std::get_if<TheoryScreen*>(&app.active_screen)) {
        d.add((*theory)->active_picture);
    }
    if (const auto* demo_screen = std::get_if<DemoScreen*>(&app.active_screen)) {
        const DemoScreen& demo = **demo_screen;
        d.add(demo.step);
        d.add(demo.limit);
        d.add(demo.pause);
        d.add(demo.show_formula);
        d.add(demo.active_summing);
        d.add(demo.result_graph.has_value());
        for (const Graph* graph : {&demo.left_graph, &demo.right_graph}) {
            d.add(graph->active_filling);
            d.add(graph->first_value);
            d.add(graph->columns_height);
        }
        for (const InputBox& box : demo.input_boxes) {
            d.add(box.text);
            d.add(box.active);
        }
        for (const OptionBox& box : demo.option_boxes) {
            d.add(box.selected);
            d.add(box.draw_menu);
            d.add(box.key_row);
        }
        d.add(demo.checkbox.active);
        d.add(demo.checkbox_2.active);
        // Left and Right on a focused histogram change nothing else.
        d.add(demo.chosen_column);
        d.add(demo.refused_count.has_value() ? static_cast<int>(*demo.refused_count) : -1);
        // The readout's lines change as the pass ends, and lose their names in the hall's sizes:
        // a few short lines, read whole.
        if (demo.bell) {
            for (const std::string& line : demo.bell->texts) d.add(line);
        }
        d.add(demo.bell.has_value() ? demo.bell->texts.size() : 0);
        if (demo.cdf) {
            for (const std::string& line : demo.cdf->texts) d.add(line);
        }
        d.add(demo.cdf.has_value() ? demo.cdf->texts.size() : 0);
        d.add(demo.draws ? demo.draws->total : 0);
    }
    return d.value();
}

std::uint64_t sum_digest(const App& app) {
    Digest d;
    if (const auto* demo_screen = std::get_if<DemoScreen*>(&app.active_screen)) {
        if ((*demo_screen)->result_graph) d.add((*demo_screen)->result_graph->columns_height);
    }
    return d.value();
}

}  // namespace

std::optional<PageRequest> parse_page_request(std::string_view line) {
    std::string_view fields[4];
    for (std::size_t i = 0; i < 3; ++i) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) return std::nullopt;
        fields[i] = line.substr(0, tab);
        line.remove_prefix(tab + 1);
    }
    fields[3] = line;
    PageRequest request;
    const auto ask = std::find_if(std::begin(asks), std::end(asks),
                                  [&](const auto& a) { return a.first == fields[0]; });
    const std::optional<int> control = whole_number(fields[1]);
    const std::optional<int> row = whole_number(fields[2]);
    if (ask == std::end(asks) || !control || !row) return std::nullopt;
    request.ask = ask->second;
    request.control = *control;
    request.row = *row;
    request.text = std::string(fields[3]);
    if (request.ask == PageAsk::key) {
        const auto key = std::find_if(std::begin(page_keys), std::end(page_keys),
                                      [&](const Named& k) { return k.name == fields[3]; });
        if (key == std::end(page_keys)) return std::nullopt;
        request.key = key->key;
        request.shift = key->shift;
    }
    return request;
}

PageBridge::PageBridge(Send publish, Say announce)
    : _publish_description(std::move(publish)), _announce(std::move(announce)) {}

void PageBridge::request(PageRequest request) {
    _requests.push_back(std::move(request));
}

void PageBridge::before_frame(App& app) {
    // Up to the first request that gives the screen input: that input may switch the screen,
    // and the requests after it are meant for the screen it leaves shown.
    std::size_t done = 0;
    while (done < _requests.size()) {
        const PageRequest& request = _requests[done++];
        if (std::visit([&](auto* screen) { return carry_out(*screen, request); },
                       app.active_screen)) {
            break;
        }
    }
    _requests.erase(_requests.begin(), _requests.begin() + static_cast<std::ptrdiff_t>(done));
}

void PageBridge::after_frame(const App& app, double now) {
    // A line is made in the language of its frame: a switch of language replaces one waiting.
    if (std::optional<std::string> line = _narrator.frame(app, now)) _announce(*line, app.russian);
    const std::uint64_t state = state_digest(app);
    const std::uint64_t sum = sum_digest(app);
    if (!_published || state != _state) {
        _publish(app, now);
    } else if (sum != _sum || _sum_waiting) {
        _sum_waiting = now - _published_at < SUM_UPDATE_GAP;
        if (!_sum_waiting) _publish(app, now);
    }
    _state = state;
    _sum = sum;
}

void PageBridge::farewell(const App& app) {
    _announce(Narrator::farewell(app.russian), app.russian);
}

void PageBridge::_publish(const App& app, double now) {
    _published = true;
    _sum_waiting = false;
    _published_at = now;
    std::string json = page_json(describe(app));
    if (json == _last_json) return;
    _last_json = std::move(json);
    _publish_description(_last_json);
}
