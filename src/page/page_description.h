#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "ui/focus.h"

class App;
class DemoScreen;
class Graph;

// What the picture shows, told in words for someone who cannot see it: the browser page turns
// it into real HTML beside the canvas (a twin for each control, tables of the histograms, the
// canvas's label). Plain data, made from the App's public state; nothing here draws.

// The value of column `i` of a histogram: the values of a histogram are whole numbers one
// apart, from its first.
int column_value(const Graph& graph, std::size_t i);

struct ProbabilityRow {
    int value = 0;
    std::string probability;
};

// One histogram as a table: a caption that names it and sums it up, and a row for each value.
struct HistogramTable {
    std::string caption;
    std::vector<ProbabilityRow> rows;
    // The sum's random draws: each row's frequency among them, in the rows' order; empty
    // without draws.
    std::vector<std::string> frequencies;
};

// The entries of a drop-down list, for the list's twin; `chosen` is an index into `rows`, none
// while the header shows no choice.
struct ListRows {
    int control = 0;
    std::vector<std::string> rows;
    std::optional<int> chosen;
};

struct PageDescription {
    bool russian = true;
    // The screen, by name ("menu", "demo", "theory", "authors"), and its name for a reader.
    std::string screen;
    std::string screen_name;
    int theory_page = 0;  // 1 to 6 on the theory screen
    std::vector<FocusItem> controls;
    std::vector<ListRows> lists;
    std::optional<int> focused;
    // The buttons that stay pressed until pressed again (the demonstration's Pause, Formula).
    std::vector<int> toggles;
    std::string canvas_label;
    // What the picture says beside its controls, line by line in reading order: the title's and
    // the credits' lines, the count boxes' labels, the step texts, the Gauss picture.
    std::vector<std::string> words;
    // The convolution formula is shown (the page holds it as MathML).
    bool formula = false;
    // The demonstration's histograms: the first, the second and, once a pass has begun, the sum.
    std::vector<HistogramTable> tables;
    // The lecture aids that only keys reach on the picture, and the state each is in.
    bool curve = false;
    bool cdf = false;  // the sum shown as its distribution function
    int slow_motion = 1;
    bool values = false;
    // The keys of one letter or digit act (the switch in the page's list of keys).
    bool letter_keys = true;
    // The contrast scheme, on every screen: the page's button shows it pressed.
    bool contrast = false;
};

PageDescription describe(const App& app);

// The description as the JSON object the page reads.
std::string page_json(const PageDescription& description);

// The lines of the readout beside the sum, as the last frame drew them: the curve's, or the
// distribution function's in its stead; none when neither is shown.
std::vector<std::string> readout_lines(const DemoScreen& demo);

// A count of values with its word in the language: "3 значения", "5 значений", "1 value".
std::string count_of_values(bool russian, std::size_t count);
// What a histogram holds, in words: "10 values from 0 to 9, total 1.0".
std::string histogram_summary(bool russian, const Graph& graph);

// The active screen's name for a reader, in the present language; on the theory screen with its
// page.
std::string screen_name(const App& app);

// The name of the theory screen at page `page` (1 to 6).
std::string theory_page_name(bool russian, int page);

// The name of the first (`side` 1) or the second (2) distribution.
std::string distribution_name(bool russian, int side);

// A probability as a reader hears it: three significant digits, "0" for none.
std::string probability_text(double p);
