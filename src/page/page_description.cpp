/*
 * Turns the App's active screen into a PageDescription and then into one JSON object for the
 * browser page. describe branches on the screen type held in app.active_screen: the demonstration
 * goes through describe_demo, which gathers its controls, list rows, one table per histogram, a
 * spoken label and the words drawn beside the controls, while the menu, theory and authors screens
 * give their controls, focus and a few fixed lines. page_json then writes every field in a fixed
 * order, passing each string through add_json_string. PageBridge::_publish calls describe and
 * page_json and sends the result only when it differs from the last JSON sent.
 */
#include "page/page_description.h"

#include <cmath>
#include <cstdio>
#include <type_traits>
#include <variant>

#include "app.h"
#include "demo/demo_math.h"
#include "demo/demo_screen.h"
#include "demo/graph.h"
#include "demo/number_text.h"
#include "screens/authors_screen.h"
#include "screens/menu_screen.h"
#include "screens/theory_screen.h"

namespace {

// Only the "of N" in theory_page_name reads this; the page numbers passed in are 1-based, since
// callers add 1 to active_picture.
constexpr int THEORY_PAGES = 6;

std::string summary(bool ru, const Graph& graph) {
    return histogram_summary(ru, graph);
}

// One row per column, its value being first_value plus the column index: first_value 2 with three
// heights gives rows for 2, 3 and 4, each with its height through probability_text.
HistogramTable table(const std::string& name, bool ru, const Graph& graph) {
    HistogramTable t;
    t.caption = name + ": " + summary(ru, graph);
    t.rows.reserve(graph.columns_height.size());
    for (std::size_t i = 0; i < graph.columns_height.size(); ++i) {
        t.rows.push_back({column_value(graph, i), probability_text(graph.columns_height[i])});
    }
    return t;
}

// What the Gauss box shows, in words: with the curve on, its bands on the sum's own values;
// otherwise the design's picture of the standard normal density and its three bands.
std::string gauss_words(const DemoScreen& demo) {
    // The bands need both the curve switched on and a bell that carries a curve; otherwise the
    // generic normal-density text below is given.
    const bool ru = demo.app.russian;
    const bool banded = demo.app.show_bell && demo.bell && demo.bell->curve;
    std::string text;
    if (banded) {
        const Bell& bell = *demo.bell;
        // The centre is the sum's mean plus left_first and right_first as held in the bell, and
        // sigma is the root of the sum's variance.
        const double mean = bell.sum.mean + bell.left_first + bell.right_first;
        const double sigma = std::sqrt(bell.sum.variance);
        text = ru ? "Полосы под кривой вокруг E[S] = " : "Bands under the curve around E[S] = ";
        text += significant_text(mean, 3);
        // With mean 7 and sigma 2 the three bands run from 5 to 9, 3 to 11 and 1 to 13, each
        // followed by its share BAND_SHARES[k − 1]; ": " comes before the first band and "; "
        // before the others.
        for (int k = 1; k <= 3; ++k) {
            text += std::string(k == 1 ? ": " : "; ") + "±" + std::to_string(k) + "σ" +
                    (ru ? ", от " : ", from ") + significant_text(mean - k * sigma, 3) +
                    (ru ? " до " : " to ") + significant_text(mean + k * sigma, 3) + ", " +
                    Bell::BAND_SHARES[static_cast<std::size_t>(k - 1)];
        }
        return text;
    }
    text = ru ? "Нормальное распределение: φ(z) = e^(−z²/2) / √(2π), z = (s − nμ) / (σ√n)"
              : "The normal distribution: φ(z) = e^(−z²/2) / √(2π), z = (s − nμ) / (σ√n)";
    // The standard bands: "; " joins the first to the formula, ", " the rest.
    for (int k = 1; k <= 3; ++k) {
        text += std::string(k == 1 ? "; " : ", ") + "P(|Z| < " + std::to_string(k) +
                ") = " + Bell::BAND_SHARES[static_cast<std::size_t>(k - 1)];
    }
    return text;
}

// Fills the demonstration's part of `d`; describe has already set language, screen_name and the
// common fields, and the label below starts from d.screen_name.
void describe_demo(const DemoScreen& demo, PageDescription& d) {
    const bool ru = d.russian;
    d.controls = demo.controls();
    for (const FocusItem& item : d.controls) {
        if (item.role != ControlRole::list) continue;
        const OptionBox& box = demo.option_boxes[*DemoControl::list_of(item.id)];
        ListRows list;
        list.control = item.id;
        // The first entry is the header's own text, not a choice.
        list.rows.assign(box.option_list.begin() + 1, box.option_list.end());
        if (box.selected > 0) list.chosen = box.selected - 1;
        d.lists.push_back(std::move(list));
    }
    d.focused = demo.focus.at;
    // The ids of the formula and pause controls go in as toggles, listed in the JSON.
    d.toggles = {DemoControl::focus_formula, DemoControl::focus_pause};

    const Graph* graphs[] = {&demo.left_graph, &demo.right_graph};
    // Tables 0 and 1 are the two distributions; the sum's table is appended as the third only once
    // result_graph exists, so d.tables.back() below is the sum's.
    for (int side = 0; side < 2; ++side) {
        d.tables.push_back(table(distribution_name(ru, side + 1), ru, *graphs[side]));
    }
    std::string label = d.screen_name + ". " + (ru ? "Шаг " : "Step ") + std::to_string(demo.step);
    // Before summing, the label states for each side whether it is still being entered and
    // summarises what it holds so far.
    if (!demo.result_graph) {
        label += ru ? ". Ввод распределений" : ". Entering the distributions";
        for (int side = 0; side < 2; ++side) {
            const Graph& graph = *graphs[side];
            label += ". " + distribution_name(ru, side + 1) + ": " +
                     (graph.active_filling ? (ru ? "вводится, " : "being entered, ")
                                           : (ru ? "введено, " : "entered, ")) +
                     summary(ru, graph);
        }
    } else {
        const std::string sum_name = ru ? "Сумма" : "Sum";
        d.tables.push_back(table(sum_name, ru, *demo.result_graph));
        // The distribution function's numbers belong to the sum's table as much as to the
        // picture.
        const std::vector<std::string> readout = readout_lines(demo);
        // readout_lines returns the cdf lines when show_cdf is on, so only those reach the
        // caption; the bell's lines go into the label alone.
        if (demo.app.show_cdf) {
            for (const std::string& line : readout) d.tables.back().caption += ". " + line;
        }
        // One frequency per row of the sum's table, by column index; page_json adds it as each
        // row's third entry.
        if (demo.draws) {
            HistogramTable& sum = d.tables.back();
            for (std::size_t s = 0; s < sum.rows.size(); ++s) {
                sum.frequencies.push_back(probability_text(demo.draws->frequency(s)));
            }
        }
        // Not summing means the pass has ended; while summing, pause picks between Paused and
        // running.
        label += ". " + std::string(!demo.active_summing
                                        ? (ru ? "Проход закончен" : "The pass has ended")
                                    : demo.pause ? (ru ? "Пауза" : "Paused")
                                                 : (ru ? "Идёт проход" : "The pass is running"));
        label += ". " + sum_name + ": " + summary(ru, *demo.result_graph);
        for (const std::string& line : readout) label += ". " + line;
        for (const std::string& line : demo.draws_readout(ru)) label += ". " + line;
    }
    d.canvas_label = label;

    // The words drawn beside the controls, in the order a reader meets them.
    for (int side = 0; side < 2; ++side) {
        // A count box's caption is spoken only while its graph is being filled. The count's focus
        // name is focus_left_count plus the side, and input box index `side` is taken as that
        // side's box.
        if (!graphs[side]->active_filling) continue;
        const auto count =
            static_cast<DemoControl::FocusName>(DemoControl::focus_left_count + side);
        const std::string& typed = demo.input_boxes[static_cast<std::size_t>(side)].text;
        d.words.push_back(distribution_name(ru, side + 1) + ". " +
                          std::string(DemoControl::caption(count).drawn(ru)) +
                          (typed.empty() ? "" : " " + typed));
    }
    if (demo.result_graph) {
        for (const std::string& line : demo.step_texts(ru)) d.words.push_back(line);
    }
    d.formula = demo.show_formula;
    // The Gauss box's words come only while show_norm is set, after the step texts.
    if (demo.show_norm) d.words.push_back(gauss_words(demo));
    d.curve = demo.app.show_bell;
    d.cdf = demo.app.show_cdf;
    d.slow_motion = demo.app.slow_motion;
    d.values = demo.app.show_values;
}

// The two emblems at the top corners, named by the screen's first two lines.
std::string emblems(bool ru, const std::vector<std::string>& lines) {
    // Reads lines[0] and lines[1], so the screen's strings must hold at least two lines.
    return (ru ? "Эмблемы: " : "Emblems: ") + lines[0] + ", " + lines[1];
}

// The credits' lines in reading order, top to bottom: the institution, the two authors under
// their photographs, the head, the lecturer.
std::vector<std::string> credits_words(const AuthorsScreen& screen, bool ru) {
    const std::vector<std::string>& lines = ru ? screen.strings : screen.eng_strings;
    return {lines[0],
            lines[1],
            (ru ? "Авторы, на фотографиях: " : "Authors, in their photographs: ") + lines[4] +
                ", " + lines[5],
            lines[3],
            lines[2],
            emblems(ru, lines)};
}

void add_json_string(std::string& out, const std::string& text) {
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

// The fallback after the switch covers a value outside the enum, naming it a button.
const char* role_name(ControlRole role) {
    switch (role) {
        case ControlRole::button:
            return "button";
        case ControlRole::check_box:
            return "checkbox";
        case ControlRole::list:
            return "list";
        case ControlRole::count_box:
            return "count";
        case ControlRole::histogram:
            return "histogram";
    }
    return "button";
}

}  // namespace

// The cdf takes precedence: with show_cdf on, an absent cdf yields no lines even when a bell
// exists; the bell's lines are returned only when the cdf is off and the curve is shown.
std::vector<std::string> readout_lines(const DemoScreen& demo) {
    // The distribution function takes the sum's place and the readout's: then its lines alone.
    if (demo.app.show_cdf) return demo.cdf ? demo.cdf->texts : std::vector<std::string>{};
    if (demo.app.show_bell && demo.bell) return demo.bell->texts;
    return {};
}

// The histogram's columns hold consecutive values starting at first_value.
int column_value(const Graph& graph, std::size_t i) {
    return graph.first_value + static_cast<int>(i);
}

// The teens 11 to 14 are tested first because they take "значений" despite ending in 1 to 4: 112
// gives значений, 21 gives значение, 23 gives значения.
std::string count_of_values(bool ru, std::size_t n) {
    if (!ru) return std::to_string(n) + (n == 1 ? " value" : " values");
    // 1, 21, 31 значение; 2 to 4, 22 to 24 значения; 5 to 20, 25 to 30 значений.
    const std::size_t last = n % 10, last_two = n % 100;
    if (last_two >= 11 && last_two <= 14) return std::to_string(n) + " значений";
    if (last == 1) return std::to_string(n) + " значение";
    if (last >= 2 && last <= 4) return std::to_string(n) + " значения";
    return std::to_string(n) + " значений";
}

// Three columns from 2 give "3 values from 2 to 4, total" and the heights' sum; an empty histogram
// gives "0 values" with no range.
std::string histogram_summary(bool ru, const Graph& graph) {
    const std::size_t n = graph.columns_height.size();
    std::string text = count_of_values(ru, n);
    if (n > 0) {
        text += (ru ? " от " : " from ") + std::to_string(column_value(graph, 0)) +
                (ru ? " до " : " to ") + std::to_string(column_value(graph, n - 1));
    }
    return text + (ru ? ", всего " : ", total ") + probability_text(total(graph.columns_height));
}

std::string distribution_name(bool ru, int side) {
    return DemoControl::name(
        side == 1 ? DemoControl::focus_left_graph : DemoControl::focus_right_graph, ru);
}

// Any screen type other than the three named falls into the last branch, read as a theory screen
// through active_picture.
std::string screen_name(const App& app) {
    const bool ru = app.russian;
    return std::visit(
        [&](const auto* screen) -> std::string {
            using Screen = std::remove_cv_t<std::remove_pointer_t<decltype(screen)>>;
            if constexpr (std::is_same_v<Screen, MenuScreen>) {
                return ru ? "Титульный экран" : "Title screen";
            } else if constexpr (std::is_same_v<Screen, AuthorsScreen>) {
                return ru ? "Авторы" : "Authors";
            } else if constexpr (std::is_same_v<Screen, DemoScreen>) {
                return ru ? "Демонстрация" : "Demonstration";
            } else {
                return theory_page_name(ru, screen->active_picture + 1);
            }
        },
        app.active_screen);
}

std::string theory_page_name(bool ru, int page) {
    const std::string n = std::to_string(page);
    return ru ? "Теория, страница " + n + " из " + std::to_string(THEORY_PAGES)
              : "Theory, page " + n + " of " + std::to_string(THEORY_PAGES);
}

// An exact zero is written as "0" rather than passed to significant_text.
std::string probability_text(double p) {
    return p == 0 ? "0" : significant_text(p, 3);
}

// Text language follows app.russian read once here; every screen gets controls and focus, the
// demonstration through describe_demo and the others directly.
PageDescription describe(const App& app) {
    PageDescription d;
    d.russian = app.russian;
    d.letter_keys = app.letter_keys;
    d.contrast = app.contrast;
    const bool ru = app.russian;
    d.screen_name = screen_name(app);
    std::visit(
        [&](const auto* screen) {
            using Screen = std::remove_cv_t<std::remove_pointer_t<decltype(screen)>>;
            if constexpr (std::is_same_v<Screen, DemoScreen>) {
                d.screen = "demo";
                describe_demo(*screen, d);
            } else {
                d.controls = screen->controls();
                d.focused = screen->focus.at;
                if constexpr (std::is_same_v<Screen, MenuScreen>) {
                    d.screen = "menu";
                    d.words = ru ? screen->strings : screen->eng_strings;
                    d.words.push_back(emblems(ru, d.words));
                    d.canvas_label =
                        ru ? "Титульный экран: сумма случайных величин, учебная демонстрация"
                           : "Title screen: sum of random variables, a teaching demonstration";
                } else if constexpr (std::is_same_v<Screen, TheoryScreen>) {
                    d.screen = "theory";
                    d.theory_page = screen->active_picture + 1;
                    d.canvas_label = d.screen_name;
                } else {
                    d.screen = "authors";
                    d.words = credits_words(*screen, ru);
                    d.canvas_label = ru ? "Авторы программы" : "The authors of the program";
                }
            }
        },
        app.active_screen);
    return d;
}

// Keys are always written in the same order and all present, so the page can read each one; a
// missing focus or chosen row is written as null.
std::string page_json(const PageDescription& d) {
    std::string out = "{\"lang\":";
    add_json_string(out, d.russian ? "ru" : "en");
    out += ",\"screen\":";
    add_json_string(out, d.screen);
    out += ",\"screenName\":";
    add_json_string(out, d.screen_name);
    out += ",\"theoryPage\":" + std::to_string(d.theory_page);
    out += ",\"label\":";
    add_json_string(out, d.canvas_label);
    out += ",\"words\":[";
    for (std::size_t i = 0; i < d.words.size(); ++i) {
        if (i > 0) out += ',';
        add_json_string(out, d.words[i]);
    }
    out += std::string("],\"formula\":") + (d.formula ? "true" : "false");
    out += ",\"focused\":" + (d.focused ? std::to_string(*d.focused) : std::string("null"));
    out += ",\"controls\":[";
    for (std::size_t i = 0; i < d.controls.size(); ++i) {
        const FocusItem& c = d.controls[i];
        if (i > 0) out += ',';
        out +=
            "{\"id\":" + std::to_string(c.id) + ",\"role\":\"" + role_name(c.role) + "\",\"name\":";
        add_json_string(out, c.name);
        out += ",\"value\":";
        add_json_string(out, c.value);
        out += std::string(",\"pressed\":") + (c.pressed ? "true" : "false") +
               ",\"checked\":" + (c.checked ? "true" : "false") +
               ",\"expanded\":" + (c.expanded ? "true" : "false") +
               ",\"unavailable\":" + (c.unavailable ? "true" : "false") + "}";
    }
    out += "],\"toggles\":[";
    for (std::size_t i = 0; i < d.toggles.size(); ++i) {
        // The toggles are bare control ids, comma-separated with no trailing comma.
        out += (i > 0 ? "," : "") + std::to_string(d.toggles[i]);
    }
    out += "],\"lists\":[";
    for (std::size_t i = 0; i < d.lists.size(); ++i) {
        if (i > 0) out += ',';
        out += "{\"id\":" + std::to_string(d.lists[i].control) + ",\"chosen\":" +
               (d.lists[i].chosen ? std::to_string(*d.lists[i].chosen) : std::string("null")) +
               ",\"rows\":[";
        for (std::size_t r = 0; r < d.lists[i].rows.size(); ++r) {
            if (r > 0) out += ',';
            add_json_string(out, d.lists[i].rows[r]);
        }
        out += "]}";
    }
    out += "],\"tables\":[";
    for (std::size_t i = 0; i < d.tables.size(); ++i) {
        if (i > 0) out += ',';
        out += "{\"caption\":";
        add_json_string(out, d.tables[i].caption);
        out += ",\"rows\":[";
        for (std::size_t r = 0; r < d.tables[i].rows.size(); ++r) {
            if (r > 0) out += ',';
            // Each table row is an array: value and probability, plus a third entry, the
            // frequency, only for rows below frequencies.size().
            out += "[" + std::to_string(d.tables[i].rows[r].value) + ",";
            add_json_string(out, d.tables[i].rows[r].probability);
            if (r < d.tables[i].frequencies.size()) {
                out += ",";
                add_json_string(out, d.tables[i].frequencies[r]);
            }
            out += "]";
        }
        out += "]}";
    }
    out += std::string("],\"curve\":") + (d.curve ? "true" : "false") +
           ",\"cdf\":" + (d.cdf ? "true" : "false") +
           ",\"slowMotion\":" + std::to_string(d.slow_motion) +
           ",\"values\":" + (d.values ? "true" : "false") +
           ",\"letterKeys\":" + (d.letter_keys ? "true" : "false") +
           ",\"contrast\":" + (d.contrast ? "true" : "false") + "}";
    return out;
}
