#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "demo/bell.h"
#include "demo/cdf_view.h"
#include "demo/draws.h"
#include "demo/graph.h"
#include "demo/lesson_text.h"
#include "demo/pair_set.h"
#include "platform/events.h"
#include "platform/font.h"
#include "platform/geometry.h"
#include "platform/image_file.h"
#include "platform/surface.h"
#include "ui/button.h"
#include "ui/caption.h"
#include "ui/focus.h"
#include "ui/input_box.h"
#include "ui/option_box.h"

class App;

// The demonstration's controls by name, each list in the design's order: a name is the index of
// its control in `buttons`, `option_boxes` or `input_boxes`.
struct DemoControl {
    enum ButtonName : std::size_t { back, next_step, reload, pause, formula, language };
    enum BoxName : std::size_t { left_templates, right_templates, speed_box };
    enum EntryName : std::size_t { left_count, right_count };
    // Every control of the screen in focus order (reading order, the entry first); the ids of
    // the demonstration's FocusItems.
    enum FocusName : int {
        focus_left_count,
        focus_right_count,
        focus_left_templates,
        focus_right_templates,
        focus_left_graph,
        focus_right_graph,
        focus_duplicate,
        focus_gauss,
        focus_formula,
        focus_pause,
        focus_next_step,
        focus_back,
        focus_reload,
        focus_speed,
        focus_language
    };

    // demo_focus.cpp: what the names stand for, the one place each is said.
    // Each control's words in both languages: the drawing, the focus list and the browser page
    // read them here. The two sides' count boxes, template lists and histograms share theirs.
    static Caption caption(FocusName control);
    // What the focus list and the page call a control: its caption's name, with the side's
    // number (1, 2) for the controls that each side has.
    static std::string name(FocusName control, bool russian);
    // The button, drop-down list or count box that a control of the focus order is, if it is one.
    static std::optional<ButtonName> button_of(int control);
    static std::optional<BoxName> list_of(int control);
    static std::optional<EntryName> count_box_of(int control);
    static FocusName focus_name_of(ButtonName button);
};

// The demonstration: two distributions are entered and the distribution of their sum is built.
// A frame is its event phase (demo_events.cpp, which calls into demo_entry.cpp for counts,
// templates and the duplicate copy, and demo_controls.cpp for the buttons and the speed), then
// its drawing (demo_screen.cpp, also the construction), which ends with a step of the sum pass
// (sum_pass.cpp) while one runs. Each section below lists what its file defines, and only that.
class DemoScreen {
  public:
    // The columns of the left, right and sum histograms, as Graph names them.
    static constexpr platform::Color LEFT_COLOR = Graph::LEFT_COLOR;
    static constexpr platform::Color RIGHT_COLOR = Graph::RIGHT_COLOR;
    static constexpr platform::Color SUM_COLOR = Graph::SUM_COLOR;
    // Where the sum histogram stands, and the size of its plot, in design units.
    static constexpr platform::Vec2 SUM_GRAPH_POSITION{150, 700};
    static constexpr platform::Vec2 SUM_GRAPH_SIZE{1000, 300};

    // demo_screen.cpp: construction, the drawing phase, and the language switch on this
    // screen.
    explicit DemoScreen(App& app);
    // The screen made anew at the App's new scale (App::rescale) with the work done on `before`:
    // the histograms entered, summed or kept for going back, each control's state, the focus,
    // the step, and a pass in progress at the same place of its slide.
    DemoScreen(App& app, const DemoScreen& before);
    // The pictures it loads, for a scale factor: the formula, the normal distribution, then the
    // formula at the lecture hall's sizes.
    static std::vector<platform::ImageRequest> image_files(double scale);
    void _update_screen();
    // The language switch on this screen, after App::switch_language has inverted `russian`:
    // the controls are made anew in the new language, the work stays.
    void relabel();
    // The step texts as drawn at the top right once there is a sum: the step, then the steps
    // Next step may still make.
    std::array<std::string, 2> step_texts(bool russian) const;

    // demo_events.cpp: the event phase, in its order.
    void _check_events();
    // True when a key acted; the start test follows it, as it follows a click.
    bool _check_keys(const platform::Event& event);
    void _check_buttons(platform::Point mouse_position);
    void _check_graphs(platform::Point mouse_position);
    // What a press at `mouse_position` acts on beyond the controls of the focus order: a row of
    // an open list in use, a column of a histogram being entered (App::press_target); 0 for none.
    long press_target(platform::Point mouse_position) const;

    // demo_controls.cpp: each button's and check box's action, whoever presses it: a click, a
    // key, the focused control's Enter or Space.
    void press(std::size_t name);
    void go_back();
    void next_step();
    void toggle_pause();
    void toggle_formula();
    void switch_language();
    void toggle_duplicate();
    void toggle_gauss();
    // "Next step": the sum becomes the second distribution and the next pass follows.
    void start_new_lap();
    // "Reload": two empty ten-value histograms at step 1.
    void reset();

    // demo_lecture.cpp: a lecturer's keys beyond the buttons, and what they show.
    // End: the pass ends at once with its exact sum, the histograms where the slide ends.
    void finish_pass();
    // Page Up, Left: back to the previous step as it ended, its two operands and its sum.
    void step_back();
    // Digits, then End: on to that step at once, or back to it; Shift+End: on to the last step
    // the limit allows. Each step on the way is made as Next step and End make it, and kept for
    // Page Up; none holds for its second or its stops.
    void go_to_step(int target);
    // N, while a pause holds a pass: on to its next stop, as the running pass reaches it, with
    // the stop's products shown; past the last stop, to the end of the slide. Still paused.
    void next_alignment();
    // G and V: the curve and the values on the columns. They belong to the viewer and stay
    // through Reload, Next step and the language switch.
    void toggle_bell();
    void toggle_values();
    // C: the sum's plot as its distribution function against Φ, with the Kolmogorov distance and
    // the Berry–Esseen bound; also the viewer's.
    void toggle_cdf();
    // The independent terms the present sum adds up, as the steps have added them.
    std::vector<Term> sum_terms() const;
    // O: the values of the histograms start at 1 instead of 0, or at 0 again. Also a viewer's
    // setting; every histogram shown and kept follows it.
    void toggle_first_value();

    // demo_lesson.cpp: a prepared lesson, from a command line or a page's address, and back.
    // Before the first frame: the distributions given entered as if picked here (a template
    // through its box), the first pass requested, and with `to_step` (1 or more) the steps
    // made at once as digits then End make them.
    void open_lesson(const std::optional<WrittenDistribution>& left,
                     const std::optional<WrittenDistribution>& right, int to_step);
    // The options that open what is shown: the distributions as entered, the step once there
    // is a sum (a pass that runs at step 1 has none: it begins again), the viewer's aids.
    std::vector<LessonOption> lesson_options() const;
    // L: writes the command line of lesson_options, one line on standard output; in the
    // browser the page copies its address instead.
    void write_link();
    // demo_draws.cpp: random sums beside the exact one, which belong to the step.
    // The frequencies' bars, their white edge, and the readout's letters: a colour none of the
    // histograms or the curve has, 4.6:1 against the white background, its edge 3.3:1 against
    // the grey of the sum's columns.
    static constexpr platform::Color DRAWS_COLOR{200, 80, 0};
    static constexpr platform::Color DRAWS_EDGE_COLOR{255, 255, 255};
    static constexpr platform::Color DRAWS_TEXT_COLOR{160, 60, 0};
    // R: once the step's sum is finished, the next round of draws: 1 sum, then 10, 100, 1 000,
    // 10 000 and 100 000 in all; after that a press starts anew with 1.
    void draw_sums();
    // The terms of the present step's sum as it was built, one by one, in order: the first
    // distribution, then the second's terms (the second as entered, at step 1; the last step's
    // terms after).
    std::vector<DrawnTerm> drawn_terms() const;
    // The largest |frequency − P(S = s)| of the draws, 0 without draws.
    double draws_distance() const;
    // The readout's lines in either language: N and the distance, then the first draws.
    std::vector<std::string> draws_readout(bool russian) const;
    // The draws of the present step (none until R or --samples asks for them).
    std::optional<Draws> draws;
    // The readout as last drawn.
    std::vector<std::string> draws_texts;
    std::vector<platform::Surface> draws_lines;

    // demo_hall.cpp: the lecture hall's sizes (App::hall), which only drawing reads.
    // The letters of every text a lesson reads there.
    platform::Font hall_font() const;
    // A text a lesson reads, as the last frame drew it at the hall's sizes: which it is, where,
    // and the cap height of the letters it was drawn with, in pixels.
    struct LessonText {
        const char* what;
        platform::Rect rect;
        int cap_height;
    };

    // demo_focus.cpp: the keyboard's focus.
    // The controls shown and usable now, in focus order.
    std::vector<FocusItem> controls() const;
    // The keys of the focused control and Tab; true when they used the key.
    bool _check_focus_keys(const platform::Event& event);

    // sum_pass.cpp: the sum pass.
    // One frame of a running pass: the hold, the slide, and the stop it may reach.
    void summing_process();
    // The exact distribution of the sum of the two histograms; the pass sizes its sum histogram
    // and orders its stops by it, and the tests hold the pass's result against it.
    std::map<int, double> build_distribution() const;
    // The empty sum histogram a pass fills, sized for the exact distribution (and, with the
    // curve on, for the curve's peak).
    Graph build_result_graph_plot();
    // Not a test: adds the sums a stop has reached, aligns the last, and presents the frame.
    void check_intersection();
    // The name a sum's histogram shows, in either language; the entered distributions are "1"
    // and "2".
    static std::string_view sum_name(bool russian);
    // Whether a histogram is a sum: a pass's, or the one Next step made the second distribution.
    static bool is_sum(const Graph& graph);

    App& app;
    platform::Surface screen;
    double scale;
    double speed;
    platform::Color bg_color;
    std::string font;
    platform::Font little_font;
    platform::Vec2 left_graph_position;
    platform::Vec2 right_graph_position;
    platform::Vec2 graph_size;
    Graph left_graph;
    Graph right_graph;
    std::optional<Graph> result_graph;
    // A pass is running (requested by the start test, until it has slid past).
    bool active_summing;
    // The number of the present step, shown as "Шаг" / "Step": 1 for the first sum, one more
    // with each Next step (not Graph::step, the spacing of the x labels).
    int step;
    // The last step Next step may reach: 200 shared out over the larger histogram's values.
    int limit;
    bool pause;
    // Design positions: the option boxes multiply them by the scale themselves.
    std::array<platform::Point, 3> option_boxes_positions;
    std::vector<Button> buttons;
    std::vector<OptionBox> option_boxes;
    // The captions of `checkbox` ("Duplicate 1-st distribution") and `checkbox_2` ("Show
    // Gauss distribution").
    platform::Surface checkbox_text;
    platform::Surface checkbox2_text;
    std::vector<InputBox> input_boxes;
    // The duplicate box under the second histogram: ticked, the first is copied into it.
    Button checkbox;
    bool show_formula;
    platform::Surface formula_image;
    // The same formula typeset for the lecture hall (App::hall), shown in its stead there; it
    // holds its pixels only while it is shown.
    platform::ShownPicture formula_hall_image;
    platform::Surface distr_text;
    // The Gauss box under the sum: ticked, the picture of the normal distribution is shown.
    Button checkbox_2;
    // When the present hold began: the last stop of the pass, or the screen's construction.
    double time_check;
    platform::Surface norm_img;
    // The same picture at the lecture hall's sizes, shown in its stead there; it holds its
    // pixels only while it is shown.
    platform::ShownPicture norm_hall_image;
    bool show_norm;
    // Not yet equalised: the two histograms still need the same number of values before a
    // pass (nothing to do with the window's size).
    bool resize;

    // Rendered anew by every frame.
    platform::Surface input_text_surface;
    platform::Surface step_text;
    platform::Surface step_left_text;
    // The pairs (left column, right value) already added in the present sum pass.
    PairSet summed;
    // The normal curve of the present pass and its readout, made when first shown.
    std::optional<Bell> bell;
    // The sum of the present pass as its distribution function, made when first shown.
    std::optional<CdfView> cdf;
    // A step as its pass made it: the two histograms it summed, where the slide left them, and
    // its finished, exact sum.
    struct PastStep {
        Graph left, right, sum;
        int step;
    };
    // The present step as its pass ended (by the slide, End, or going back to it). Kept apart
    // from the histograms shown, since a press on the duplicate box may still copy the first
    // into the second after the pass.
    std::optional<PastStep> pass_made;
    // The steps before the present one, the last on top; Reload empties it.
    std::vector<PastStep> history;
    // What the last stop of the pass added: for each of its sums the pairs of probabilities
    // multiplied, shown beside the new column while the hold lasts and the values are on.
    struct StopProducts {
        int sum;
        std::vector<std::pair<double, double>> factors;
    };
    std::vector<StopProducts> last_stop;
    // Whether the values show the last stop's products now: during its hold, and after it for
    // as long as a pause keeps the pass where the stop left it.
    bool products_shown() const;

    KeyFocus focus;
    // The column that Left and Right have chosen in each histogram being entered, by the keys.
    std::array<std::size_t, 2> chosen_column{0, 0};
    // The digits typed for End to go to, shown beside the step texts until End or another key.
    std::string typed_step;
    // A count box whose last count was refused; its reason is shown beside it until the next key.
    std::optional<DemoControl::EntryName> refused_count;
    // The height typed for the chosen column of each histogram being entered, until Enter sets
    // it; shown under the histogram while it has the focus. A side (0, 1) whose typed height was
    // refused, its reason shown there until the next key.
    std::array<std::string, 2> typed_height;
    std::optional<std::size_t> refused_height;
    // Why a height is refused: the range the chosen column of that side has, in the present
    // language.
    std::string refused_height_reason(std::size_t side) const;
    // What the last frame drew of the lesson's texts at the hall's sizes; empty at the design's.
    // Kept for the tests and the measures by a drawing phase that changes nothing else.
    mutable std::vector<LessonText> lesson_texts;
    // Why a count is refused, in the present language.
    std::string refused_count_reason() const;
    // The two distributions as entered, kept when the first pass widens them to a common number
    // of values (and its sum is what Next step takes on); until then the histograms hold them.
    std::array<std::vector<double>, 2> entered_heights;

  private:
    enum class Side { left, right };

    // demo_screen.cpp
    std::vector<Button> _make_buttons();
    std::vector<OptionBox> _make_option_boxes(bool by_switch);
    std::vector<InputBox> _make_input_boxes();
    Button _make_checkbox();
    platform::Surface _render_text(std::string_view russian, std::string_view english) const;
    // A control's caption as the screen's texts are drawn, in the present language.
    platform::Surface _render_caption(DemoControl::FocusName control) const;
    // The drawing of one frame, without the pass step; the sum pass also draws and presents
    // frames of its own with it.
    void _draw_frame();
    // The buttons' labels and the histograms' x labels made anew where the scheme of colours,
    // or a button's being shown pressed, has changed since they were made.
    void _follow_scheme();
    void _draw_at(const platform::Surface& image, platform::Vec2 design_position) const;
    Graph& _graph(Side side);
    // The count box and the template box of a side.
    static DemoControl::EntryName _entry_name(Side side);
    static DemoControl::BoxName _box_name(Side side);
    // A histogram made by the rule of its side (name, colour, right-hand flag), all heights 0.
    Graph _side_graph(Side side, std::vector<int> values, bool filling, platform::Vec2 position,
                      platform::Vec2 size);
    Graph _side_graph(Side side, std::vector<int> values, bool filling);

    // demo_draws.cpp
    // There is a finished sum to draw from: its pass has ended and none runs.
    bool _sum_finished() const;
    // Draws added until there are `total` in all.
    void _draw_up_to(long total);
    // The step's pass has ended, or going back has shown another step: its draws forgotten, and
    // with --samples as many drawn again.
    void _draws_on_end();
    // The draws --samples asks for, made in the first frame that shows the step.
    void _draw_due_samples();
    bool _draws_due = false;
    void _draw_draws();
    // What the readout was made for.
    struct DrawsMadeFor {
        long total = -1;
        bool russian = false;
        bool hall = false;
        int first_value = 0;
        bool operator==(const DrawsMadeFor&) const = default;
    };
    DrawsMadeFor _draws_made_for;

    // demo_events.cpp
    void _press_at(platform::Point mouse_position);
    // Not a test but an action: starts the sum pass once both distributions are entered and no
    // sum is shown yet.
    void _start_test();

    // demo_entry.cpp
    void _read_entry_box(Side side, const platform::Event& event);
    void _count_entry(Side side, const std::string& text);
    // With the duplicate box ticked, a click goes on to the second histogram after the copy.
    void _copy_on_click(platform::Point mouse_position);
    void _graph_turn(Side side, const std::vector<platform::Event>& events);
    void _apply_template(Side side, int choice);
    void _duplicate_copy();

    // demo_controls.cpp
    void _press_checkbox(platform::Point mouse_position);
    void _press_checkbox_2(platform::Point mouse_position);
    void _speed_rule();

    // demo_focus.cpp
    // Whether the keyboard's focus is on the count box `name`.
    bool _count_box_focused(DemoControl::EntryName name) const;
    // The ring on the focused control, and the reason of a refused count.
    void _draw_focus() const;
    void _draw_refused_count() const;
    // The keys of a focused histogram being entered, on side `side`; true when they used it.
    bool _check_histogram_keys(std::size_t side, const platform::Event& event);
    // What is typed for a height, or why it was refused, under the count box's row.
    void _draw_height_entry() const;

    // demo_lesson.cpp
    // A distribution written in a lesson, entered on `side`.
    void _enter_written(Side side, const WrittenDistribution& written);

    // demo_lecture.cpp
    // Whether a press there lands on a row of an open drop-down list in use.
    bool _on_open_list(platform::Point mouse_position) const;
    void _cycle_slow_motion();
    // The digits of a step to go to, their Backspace, and the End that goes there; true when
    // the key was one of them.
    bool _check_step_keys(const platform::Event& event);
    // Each histogram shown starts its values where the setting says: the first and the second
    // distribution at it, a sum at the sum of its operands' starts.
    void _number_values();
    // The probabilities on the columns, and during a hold the products just added.
    void _draw_values() const;
    platform::Font _values_font() const;
    // Where the probabilities on the sum's columns stand, for the bands' shares to keep clear.
    std::vector<platform::Rect> _values_on_sum() const;
    // The histograms' y labels, which no value may cover.
    std::vector<platform::Rect> _axis_numbers() const;

    // demo_hall.cpp
    // Draws a text of the lesson at the hall's sizes and notes it in lesson_texts.
    void _show_lesson_text(const char* what, const platform::Surface& image, platform::Point at,
                           const platform::Font& letters) const;
    // Notes the readout's lines as the curve drew them, and the bands' shares.
    void _note_readout() const;
    // While a pass slides the two upper histograms past each other, the second's title a row
    // higher and its y numbers, the same as the first's, left to the first's where they meet.
    void _arrange_hall_titles();
    // Notes the histograms' titles as drawn.
    void _note_titles() const;
    // Notes the distribution function's readout.
    void _note_cdf_readout() const;
    // The step texts, and the paused sign beside them, along the top.
    void _draw_hall_step_texts() const;
    void _draw_hall_formula() const;
    // The products an alignment added, one under the other, and their sum.
    void _draw_hall_products(const StopProducts& stop, const platform::Font& values_font) const;
    // The value of the one column the pointer is on, or that the keyboard has chosen, where the
    // column is too narrow to carry it; clear of the texts `taken`.
    void _draw_pointed_value(const platform::Font& values_font,
                             const std::vector<platform::Rect>& taken) const;

    // sum_pass.cpp
    // The sums shown named in the present language.
    void _name_sums();
    // The last step of a frame while a sum pass runs.
    void _pass_step();
    // One frame's motion of the slide, `m` pixels each way.
    void _slide(double m);
    // Adds the sums due where the slide stands, aligns the last of them: whether a stop came.
    bool _reach_stop();
    // The slide has gone its whole way, and the pass ends there.
    bool _slid_past() const;
    void _end_pass();
    void _equalise();
    // A pass begins: its histograms, sum and diagonals made (_prepare_pass), then shown for a
    // second.
    void _begin_pass();
    void _prepare_pass();
    // The two histograms the shown sum is made of: those of its pass, as it ended or runs.
    struct Operands {
        const Graph& left;
        const Graph& right;
    };
    Operands _sum_operands() const;
    // The probability at the top of the sum's y axis: the tallest sum, as designed, or with the
    // curve on the curve's peak where that is higher.
    double _sum_plot_height() const;
    // The sum histogram remade, its heights kept, when the curve's being on or off calls for
    // another height scale; the curve is then made anew on it.
    void _fit_sum_scale();
    // The slide has moved since the last stop, so its products are no longer the present ones.
    bool _moved_since_stop = false;
    // Whether the sum histogram's scale was last fitted with the curve on.
    bool _sum_fitted_to_bell = false;
    // The next `count` waiting diagonals added into the sum.
    void _add_diagonals(std::size_t count);
    // The present pass as it will end: the rest of its products added into a copy of its sum,
    // its histograms where the slide leaves them. Changes nothing shown.
    PastStep _ended_pass() const;
    // Adds the products of `diagonals` that `summed` does not hold yet into `sum`, what a stop
    // adds, and returns them.
    static std::vector<StopProducts> _add_products(const Graph& left, const Graph& right,
                                                   Graph& sum, PairSet& summed,
                                                   std::span<const int> diagonals);

    // The present pass's diagonals with a product, in the order it reaches them (see
    // due_diagonals), and the first of them not yet added.
    std::vector<int> _diagonals;
    std::size_t _next_diagonal = 0;
    // The option boxes were last made by the language switch on this screen, which makes them
    // otherwise than the construction does.
    bool _boxes_by_switch = false;
};
