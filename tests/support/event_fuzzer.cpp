#include "support/event_fuzzer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <variant>

#include "demo/demo_math.h"
#include "demo/demo_screen.h"
#include "page/page_description.h"
#include "screens/authors_screen.h"
#include "screens/menu_screen.h"
#include "screens/theory_screen.h"
#include "support/fingerprint.h"
#include "support/platform_probe.h"

namespace test {

namespace {

// Texts typed in any script, digits of other scripts, blanks, signs, and long runs.
const char* const texts[] = {"0",
                             "1",
                             "7",
                             "9",
                             "12",
                             "399",
                             "400",
                             " ",
                             "-",
                             "+",
                             ".",
                             "x",
                             "ж",
                             "Ё",
                             "١٢",
                             "٣",
                             "😀",
                             "１",
                             "\t",
                             "0000000000000000000000000009",
                             "99999999999999999999",
                             "abc",
                             "ß",
                             "中"};

// Counts a user might type: whole ones, and ones the screen must refuse.
const char* const counts[] = {"0",   "1",   "2",   "5",   "10", "37",  "100", "133",
                              "134", "250", "399", "400", "-3", " 7 ", "١٢",  "1e3"};
// The whole counts among them, the only text of the design's input.
const char* const whole_counts[] = {"1", "2", "5", "10", "37", "100", "133", "134", "250", "399"};

// A keyboard user's keys: the focus moved, and the focused control worked; with Shift, a
// histogram's height by tenths, or the focus back.
const SDL_Keycode focus_keys[] = {SDLK_TAB,  SDLK_TAB,    SDLK_LEFT,   SDLK_RIGHT, SDLK_UP,
                                  SDLK_DOWN, SDLK_RETURN, SDLK_ESCAPE, SDLK_SPACE};

const SDL_Keycode keys[] = {SDLK_RETURN, SDLK_BACKSPACE, SDLK_0,  SDLK_1,
                            SDLK_5,      SDLK_9,         SDLK_a,  SDLK_SPACE,
                            SDLK_TAB,    SDLK_ESCAPE,    SDLK_F1, SDLK_KP_ENTER,
                            SDLK_LSHIFT, SDLK_MINUS,     SDLK_UP, SDLK_DOWN};

// What a presenter remote sends, and F11; the letters and Space type their text as well.
struct RemoteKey {
    SDL_Keycode key;
    const char* typed;
};
const RemoteKey remote_keys[] = {
    {SDLK_PAGEDOWN, ""}, {SDLK_PAGEUP, ""},    {SDLK_RIGHT, ""},  {SDLK_LEFT, ""},
    {SDLK_SPACE, " "},   {SDLK_BACKSPACE, ""}, {SDLK_ESCAPE, ""}, {SDLK_p, "p"},
    {SDLK_f, "f"},       {SDLK_b, "b"},        {SDLK_F5, ""},     {SDLK_F11, ""},
    {SDLK_END, ""},      {SDLK_n, "n"},        {SDLK_o, "o"},     {SDLK_h, "h"}};

std::vector<platform::Rect> controls(const App& app) {
    std::vector<platform::Rect> rects;
    auto buttons = [&](const std::vector<Button>& list) {
        for (const Button& b : list) rects.push_back(b.rect);
    };
    std::visit(
        [&](auto* screen) {
            using Screen = std::remove_pointer_t<decltype(screen)>;
            buttons(screen->buttons);
            if constexpr (std::is_same_v<Screen, DemoScreen>) {
                rects.push_back(screen->checkbox.rect);
                rects.push_back(screen->checkbox_2.rect);
                for (const InputBox& box : screen->input_boxes) rects.push_back(box.rect);
                for (const OptionBox& box : screen->option_boxes) {
                    rects.push_back(box.rect);
                    for (int i = 0; i < box.option_count(); ++i)
                        rects.push_back(box.option_rect(i));
                }
                for (const Graph* g : {&screen->left_graph, &screen->right_graph}) {
                    rects.push_back(platform::truncated_rect(g->position, g->size));
                }
            }
        },
        app.active_screen);
    return rects;
}

std::vector<double> convolution(const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<double> c(a.size() + b.size() - 1, 0.0);
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (std::size_t j = 0; j < b.size(); ++j) c[i + j] += a[i] * b[j];
    }
    return c;
}

}  // namespace

EventFuzzer::EventFuzzer(App& app, platform::ManualClock& clock, Pick pick)
    : app_(app), clock_(clock), pick_(std::move(pick)) {}

platform::Point EventFuzzer::_somewhere() {
    const int w = app_.screen.width();
    const int h = app_.screen.height();
    const std::uint32_t where = pick_(100);
    if (where < 45) {
        const std::vector<platform::Rect> rects = controls(app_);
        const platform::Rect r = rects[pick_(static_cast<std::uint32_t>(rects.size()))];
        return {
            r.x + static_cast<int>(pick_(static_cast<std::uint32_t>(std::max(r.w, 1)) + 20)) - 10,
            r.y + static_cast<int>(pick_(static_cast<std::uint32_t>(std::max(r.h, 1)) + 20)) - 10};
    }
    if (where < 90) return {static_cast<int>(pick_(w)), static_cast<int>(pick_(h))};
    return {static_cast<int>(pick_(w + 200)) - 100, static_cast<int>(pick_(h + 200)) - 100};
}

void EventFuzzer::_push_press() {
    const platform::Point at = _somewhere();
    SDL_WarpMouseInWindow(platform::raw_window(app_.window), at.x, at.y);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    const std::uint32_t b = pick_(10);
    e.button.button = static_cast<Uint8>(b < 6 ? SDL_BUTTON_LEFT : b - 4);  // 1 to 5
    e.button.state = SDL_PRESSED;
    e.button.clicks = 1;
    e.button.x = at.x;
    e.button.y = at.y;
    SDL_PushEvent(&e);
}

void EventFuzzer::_push_keyboard_key() {
    ++events;
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = focus_keys[pick_(std::size(focus_keys))];
    if (pick_(4) == 0) e.key.keysym.mod = KMOD_LSHIFT;
    // Enter on the title's "Exit" would end the run: the focus goes on instead.
    const bool on_exit = app_.active_screen == ActiveScreen(app_.menu_screen.get()) &&
                         app_.menu_screen->focus.at == MenuControl::exit_program;
    if (on_exit && (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_SPACE)) {
        e.key.keysym.sym = SDLK_TAB;
    }
    SDL_PushEvent(&e);
    if (e.key.keysym.sym == SDLK_SPACE) {
        e = SDL_Event{};
        e.type = SDL_TEXTINPUT;
        SDL_strlcpy(e.text.text, " ", sizeof e.text.text);
        SDL_PushEvent(&e);
    }
}

void EventFuzzer::_push_event() {
    ++events;
    SDL_Event e{};
    switch (pick_(9)) {
        case 0:
        case 1:
        case 2:
            _push_press();
            return;
        case 3: {
            const platform::Point at = _somewhere();
            SDL_WarpMouseInWindow(platform::raw_window(app_.window), at.x, at.y);
            return;
        }
        case 4:
            e.type = SDL_MOUSEWHEEL;
            e.wheel.y = static_cast<Sint32>(pick_(7)) - 3;
            break;
        case 5: {
            e.type = SDL_KEYDOWN;
            e.key.state = SDL_PRESSED;
            e.key.keysym.sym = keys[pick_(std::size(keys))];
            if (design_input && e.key.keysym.sym == SDLK_TAB) return;
            // Now and then with Shift held: Shift+Tab goes back.
            if (pick_(4) == 0) e.key.keysym.mod = KMOD_LSHIFT;
            SDL_PushEvent(&e);
            if (design_input || pick_(2) == 0) return;
            e = SDL_Event{};
            [[fallthrough]];
        }
        case 6:
            if (design_input) return;
            e.type = SDL_TEXTINPUT;
            SDL_strlcpy(e.text.text, texts[pick_(std::size(texts))], sizeof e.text.text);
            break;
        case 7: {
            // Now and then, outside the design's input, the distribution function or the curve:
            // asked of no random number there, so that the design's input stays as recorded.
            if (!design_input && pick_(8) == 0) {
                const bool cdf = pick_(2) == 0;
                e.type = SDL_KEYDOWN;
                e.key.state = SDL_PRESSED;
                e.key.keysym.sym = cdf ? SDLK_c : SDLK_g;
                SDL_PushEvent(&e);
                e = SDL_Event{};
                e.type = SDL_TEXTINPUT;
                SDL_strlcpy(e.text.text, cdf ? "c" : "g", sizeof e.text.text);
                break;
            }
            // A remote's key, now and then held down.
            RemoteKey key = remote_keys[pick_(std::size(remote_keys))];
            // Half the hall's keys outside design input switch the contrast scheme instead, and
            // now and then R, which the design has not, draws random sums: draws made only there,
            // so that design input keeps its sequence of events.
            if (!design_input && key.key == SDLK_h && pick_(2) == 0) key = {SDLK_k, "k"};
            if (!design_input && pick_(12) == 0) key = {SDLK_r, "r"};
            const std::uint32_t presses = pick_(4) == 0 ? 2 + pick_(5) : 1;
            // Keys the design has not: going back, End (after digits, to a step), the next
            // alignment, values from 1, the hall's sizes, the contrast scheme.
            const bool lecturers = key.key == SDLK_PAGEUP || key.key == SDLK_LEFT ||
                                   key.key == SDLK_END || key.key == SDLK_n || key.key == SDLK_o ||
                                   key.key == SDLK_h || key.key == SDLK_k || key.key == SDLK_r;
            if (design_input && lecturers) return;
            for (std::uint32_t i = 0; i < presses; ++i) {
                e = SDL_Event{};
                e.type = SDL_KEYDOWN;
                e.key.state = SDL_PRESSED;
                e.key.repeat = i > 0 ? 1 : 0;
                e.key.keysym.sym = key.key;
                SDL_PushEvent(&e);
                if (*key.typed == '\0' || design_input) continue;
                e = SDL_Event{};
                e.type = SDL_TEXTINPUT;
                SDL_strlcpy(e.text.text, key.typed, sizeof e.text.text);
                SDL_PushEvent(&e);
            }
            return;
        }
        default:
            // The browser's page resized, zoomed or turned: the picture laid out anew.
            if (!design_input && pick_(200) == 0) {
                app_.rescale(480 + static_cast<int>(pick_(1921)));
                return;
            }
            if (pick_(40) == 0) {
                // Some window managers resize even a fixed-size window.
                SDL_SetWindowSize(platform::raw_window(app_.window),
                                  200 + static_cast<int>(pick_(1800)),
                                  150 + static_cast<int>(pick_(1000)));
                return;
            }
            e.type = SDL_WINDOWEVENT;
            e.window.windowID = SDL_GetWindowID(platform::raw_window(app_.window));
            e.window.event = static_cast<Uint8>(SDL_WINDOWEVENT_SHOWN + pick_(16));
            break;
    }
    SDL_PushEvent(&e);
}

std::string EventFuzzer::frame() {
    if (quiet_ > 0) {
        --quiet_;
    } else if (keyboard_ > 0) {
        --keyboard_;
        _push_keyboard_key();
    } else {
        const std::uint32_t burst = pick_(10) == 0 ? 1 + pick_(200) : pick_(6);
        for (std::uint32_t i = 0; i < burst; ++i) _push_event();
        auto* demo = std::get_if<DemoScreen*>(&app_.active_screen);
        if (planned_.empty() && demo != nullptr && pick_(6) == 0) {
            // A count typed and confirmed the way a user does it.
            const std::uint32_t side = pick_(2);
            const InputBox& box = (*demo)->input_boxes[side];
            const Graph& graph = side == 0 ? (*demo)->left_graph : (*demo)->right_graph;
            // Digits that no box takes choose a step for End, which the design has not.
            if (!design_input || graph.active_filling) {
                if (!box.active) {
                    const platform::Point at = box.rect.center();
                    SDL_WarpMouseInWindow(platform::raw_window(app_.window), at.x, at.y);
                    SDL_Event press{};
                    press.type = SDL_MOUSEBUTTONDOWN;
                    press.button.button = SDL_BUTTON_LEFT;
                    press.button.state = SDL_PRESSED;
                    press.button.x = at.x;  // an entry box judges the press where it happened
                    press.button.y = at.y;
                    SDL_PushEvent(&press);
                }
                SDL_Event enter{};
                enter.type = SDL_KEYDOWN;
                enter.key.keysym.sym = SDLK_RETURN;
                SDL_PushEvent(&enter);  // empties the box first
                SDL_Event typed{};
                typed.type = SDL_TEXTINPUT;
                const char* count = design_input ? whole_counts[pick_(std::size(whole_counts))]
                                                 : counts[pick_(std::size(counts))];
                SDL_strlcpy(typed.text.text, count, sizeof typed.text.text);
                SDL_PushEvent(&typed);
                SDL_PushEvent(&enter);
                events += 4;
            }
        } else if (planned_.empty() && demo != nullptr && pick_(4) == 0) {
            // A template or a speed, chosen the way a user chooses it.
            const OptionBox& box = (*demo)->option_boxes[pick_(3)];
            planned_ = {box.option_rect(static_cast<int>(pick_(4))).center(), box.rect.center()};
        }
        if (!planned_.empty()) {
            const platform::Point at = planned_.back();
            planned_.pop_back();
            SDL_WarpMouseInWindow(platform::raw_window(app_.window), at.x, at.y);
            SDL_Event e{};
            e.type = SDL_MOUSEBUTTONDOWN;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = SDL_PRESSED;
            e.button.x = at.x;
            e.button.y = at.y;
            SDL_PushEvent(&e);
            ++events;
        } else if (pick_(12) == 0) {
            quiet_ = static_cast<int>(pick_(2000));
        } else if (!design_input && pick_(12) == 0) {
            // The design has no focus, which Tab brings.
            keyboard_ = 1 + static_cast<int>(pick_(80));
        }
    }
    // The pointer never rests on "Выход": a press there would quit the program, which is right
    // but ends the run. Presses of a burst are judged where the pointer is last.
    const platform::Rect exit_button = app_.menu_screen->buttons[MenuControl::exit_program].rect;
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    if (exit_button.contains({x, y}))
        SDL_WarpMouseInWindow(platform::raw_window(app_.window), 0, 0);
    if (design_input) _drop_presses_on_open_lists();
    // Time goes on by bits, or by leaps that let holds run out.
    clock_.advance(pick_(4) == 0 ? pick_(3000) / 1000.0 : pick_(50) / 1000.0);
    app_.run_frame();
    ++frames;
    if (!app_.quit) page_.after_frame(app_, clock_.now);
    if (keep_pictures) {
        pictures.push_back(fingerprint(app_.screen));
        auto* const* shown = std::get_if<DemoScreen*>(&app_.active_screen);
        norm_shown.push_back(shown != nullptr && (*shown)->show_norm);
        theory_shown.push_back(std::holds_alternative<TheoryScreen*>(app_.active_screen));
    }
    return _check();
}

void EventFuzzer::_drop_presses_on_open_lists() {
    auto* const* demo = std::get_if<DemoScreen*>(&app_.active_screen);
    if (demo == nullptr) return;
    const DemoScreen& screen = **demo;
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    const platform::Point at{x, y};
    auto on_rows = [&](const OptionBox& box) {
        if (!box.draw_menu) return false;
        for (int i = 0; i < box.option_count(); ++i) {
            if (box.option_rect(i).contains(at)) return true;
        }
        return false;
    };
    const bool on_list = on_rows(screen.option_boxes[DemoControl::speed_box]) ||
                         (screen.left_graph.active_filling &&
                          on_rows(screen.option_boxes[DemoControl::left_templates])) ||
                         (screen.right_graph.active_filling &&
                          on_rows(screen.option_boxes[DemoControl::right_templates]));
    if (!on_list) return;
    // Ticked, the duplicate box copies on a press anywhere: a press the list now keeps did that.
    if (screen.checkbox.active) {
        SDL_FlushEvent(SDL_MOUSEBUTTONDOWN);
        return;
    }
    std::vector<platform::Rect> others;
    for (const Button& b : screen.buttons) others.push_back(b.rect);
    others.push_back(screen.checkbox.rect);
    others.push_back(screen.checkbox_2.rect);
    for (const InputBox& box : screen.input_boxes) others.push_back(box.rect);
    for (const Graph* g : {&screen.left_graph, &screen.right_graph}) {
        others.push_back(platform::truncated_rect(g->position, g->size));
    }
    for (const platform::Rect& r : others) {
        if (r.contains(at)) {
            // Every press of the batch is judged here.
            SDL_FlushEvent(SDL_MOUSEBUTTONDOWN);
            return;
        }
    }
}

std::string EventFuzzer::_check_page() {
    if (app_.quit || page_.holding_sum()) return {};
    const std::string now = page_json(describe(app_));
    if (now == told_) return {};
    // Where the two part, with a little before it, cut between whole characters.
    std::size_t at = 0;
    while (at < now.size() && at < told_.size() && now[at] == told_[at]) ++at;
    std::size_t from = at > 40 ? at - 40 : 0;
    while (from > 0 && (static_cast<unsigned char>(now[from]) & 0xC0) == 0x80) --from;
    auto part = [from](const std::string& json) {
        std::size_t end = std::min(json.size(), from + 100);
        while (end < json.size() && (static_cast<unsigned char>(json[end]) & 0xC0) == 0x80) ++end;
        return json.substr(from, end - from);
    };
    return "the page was not told of a change: it was told …" + part(told_) +
           "… but the picture is now …" + part(now) + "…";
}

std::string EventFuzzer::_check() {
    if (std::string broken = _check_page(); !broken.empty()) return broken;
    const bool one_of_four = std::visit(
        [&](auto* s) {
            return static_cast<const void*>(s) == app_.menu_screen.get() ||
                   static_cast<const void*>(s) == app_.authors_screen.get() ||
                   static_cast<const void*>(s) == app_.demo_screen.get() ||
                   static_cast<const void*>(s) == app_.theory_screen.get();
        },
        app_.active_screen);
    if (!one_of_four) return "the active screen is none of the App's four";
    // Before the title's first frame is out the other screens may not be made yet.
    if (!app_.demo_screen) return "";

    const DemoScreen& demo = *app_.demo_screen;
    for (const Graph* g : {&demo.left_graph, &demo.right_graph}) {
        if (g->number_of_values < 1) return "a histogram without values";
        if (g->columns_height.size() != static_cast<std::size_t>(g->number_of_values)) {
            return "a histogram's heights do not match its values";
        }
        for (double h : g->columns_height) {
            if (!(h >= 0 && h <= 1)) return "a height outside [0, 1]: " + std::to_string(h);
        }
        if (total(g->columns_height) > 1 + 1e-9) return "heights add up to more than 1";
    }
    // Next step, by its button or its keys, never goes past the last step.
    if (demo.step < 1 || demo.step > std::max(demo.limit, 1)) {
        return "step " + std::to_string(demo.step) + " of " + std::to_string(demo.limit);
    }
    if (demo.result_graph && demo.result_graph->number_of_values < 1) {
        return "a sum histogram without values";
    }
    // Random sums belong to a finished step: drawn only from its terms, which add up to its
    // sum's columns, and never more than the last round.
    if (demo.draws) {
        ++frames_with_draws;
        if (!demo.result_graph || demo.active_summing || !demo.pass_made) {
            return "random sums without a finished sum";
        }
        long counted = 0;
        for (std::size_t s = 0; s < demo.draws->counts.size(); ++s) {
            counted += demo.draws->counts[s];
            if (demo.draws->counts[s] > 0 && (s >= demo.result_graph->columns_height.size() ||
                                              demo.result_graph->columns_height[s] <= 0)) {
                return "a random sum of " + std::to_string(s) + ", which the sum cannot be";
            }
        }
        if (counted != demo.draws->total || demo.draws->total > MAX_DRAWS) {
            return "random sums counted " + std::to_string(counted) + " of " +
                   std::to_string(demo.draws->total);
        }
    }
    // At the hall's sizes each text of the lesson stands clear of every control shown (the
    // values stand on their columns, as designed), and no two of them cover each other.
    if (app_.hall && app_.active_screen == ActiveScreen(app_.demo_screen.get())) {
        const auto overlap = [](platform::Rect a, platform::Rect b) {
            return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
        };
        const std::vector<FocusItem> shown = demo.controls();
        const std::vector<DemoScreen::LessonText>& texts = demo.lesson_texts;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const std::string what = texts[i].what;
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                if (overlap(texts[i].rect, texts[j].rect)) {
                    const auto at = [](platform::Rect r) {
                        return std::to_string(r.x) + "," + std::to_string(r.y) + " " +
                               std::to_string(r.w) + "x" + std::to_string(r.h);
                    };
                    return "the hall's " + what + " (" + at(texts[i].rect) + ") over its " +
                           texts[j].what + " (" + at(texts[j].rect) + ") in a window " +
                           std::to_string(app_.screen.width()) + " wide";
                }
            }
            if (what == "value" || what == "pointed value") continue;
            for (const FocusItem& control : shown) {
                if (control.role != ControlRole::histogram &&
                    overlap(texts[i].rect, control.rect)) {
                    return "the hall's " + what + " over " + control.name;
                }
            }
        }
    }
    // The theorem the distribution function shows: the distance it measures stays within the
    // Berry–Esseen bound of the terms the steps added.
    if (demo.cdf && demo.cdf->distance && demo.cdf->bound &&
        *demo.cdf->distance > demo.cdf->bound->bound) {
        return "a Kolmogorov distance of " + std::to_string(*demo.cdf->distance) +
               " over its Berry–Esseen bound " + std::to_string(demo.cdf->bound->bound);
    }
    std::string broken = _check_sum(demo);
    demo_ = &demo;
    summing_ = demo.active_summing;
    return broken;
}

std::string EventFuzzer::_check_sum(const DemoScreen& demo) {
    if (!demo.result_graph) return {};
    const std::vector<double>& sum = demo.result_graph->columns_height;
    auto compare = [](const std::vector<double>& got, const std::vector<double>& want,
                      bool whole) -> std::string {
        for (std::size_t s = 0; s < std::max(got.size(), want.size()); ++s) {
            const double g = s < got.size() ? got[s] : 0;
            const double w = s < want.size() ? want[s] : 0;
            if (g > w + 1e-12 || (whole && std::abs(g - w) > 1e-12)) {
                return "the sum of " + std::to_string(s) + " holds " + std::to_string(g) +
                       (whole ? ", not " : ", more than ") + std::to_string(w);
            }
        }
        return {};
    };
    // Kept while the two histograms stay the same.
    auto exact = [this](const Graph& left, const Graph& right) -> const std::vector<double>& {
        if (left.columns_height != left_ || right.columns_height != right_) {
            left_ = left.columns_height;
            right_ = right.columns_height;
            exact_ = convolution(left_, right_);
        }
        return exact_;
    };
    // A running pass: never more than the exact convolution of the histograms it slides.
    if (demo.active_summing) {
        return compare(sum, exact(demo.left_graph, demo.right_graph), false);
    }
    // Outside a pass (after its end, End, or going back a step) the sum shown is the one its
    // pass finished, and that is the exact sum of the two histograms the pass summed. Those may
    // differ from the ones shown: a press on the duplicate box still copies the first into the
    // second after the pass.
    if (!demo.pass_made) return "a sum outside a pass that no pass made";
    const DemoScreen::PastStep& made = *demo.pass_made;
    if (made.sum.columns_height != sum) return "the sum shown is not the one its pass made";
    if (made.step != demo.step) return "the sum shown was made at another step";
    const std::string broken = compare(sum, exact(made.left, made.right), true);
    if (!broken.empty()) return "the finished " + broken.substr(4);
    if (demo_ == &demo && summing_) ++passes_ended;
    return {};
}

}  // namespace test
