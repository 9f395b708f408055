// The demonstration's construction, its controls made again by the language switch, and its
// drawing phase, the second half of App::run_frame: one frame drawn from the state the event
// phase (demo_events.cpp) left, then, while a sum pass runs, one step of it (sum_pass.cpp).
#include "demo/demo_screen.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "app.h"
#include "demo/demo_math.h"
#include "demo/hall_layout.h"
#include "platform/clock.h"
#include "platform/draw.h"
#include "platform/image_file.h"
#include "platform/text.h"
#include "ui/screen_parts.h"

namespace {

const platform::Color black{0, 0, 0};

const platform::Color box_color{240, 240, 240};
const platform::Color box_highlight{100, 200, 255};

}  // namespace

DemoScreen::DemoScreen(App& app_)
    : app(app_),
      screen(app_.screen),
      scale(app_.scale),
      speed(0.5),
      bg_color{255, 255, 255},
      font("corbel"),
      little_font(platform::Font::open(font, static_cast<int>(35 * scale), false)),
      left_graph_position{150 * scale, 150 * scale},
      right_graph_position{1000 * scale, 150 * scale},
      graph_size{650 * scale, 300 * scale},
      left_graph(_side_graph(Side::left, first_values(10), true)),
      right_graph(_side_graph(Side::right, first_values(10), true)),
      result_graph(),
      active_summing(false),
      step(1),
      limit(200),
      pause(false),
      option_boxes_positions{{{500, 600}, {1350, 600}, {1600, 800}}},
      buttons(_make_buttons()),
      option_boxes(_make_option_boxes(false)),
      checkbox_text(_render_caption(DemoControl::focus_duplicate)),
      checkbox2_text(_render_caption(DemoControl::focus_gauss)),
      input_boxes(_make_input_boxes()),
      checkbox(_make_checkbox()),
      show_formula(false),
      formula_image(platform::load_image(image_files(scale)[0])),
      formula_hall_image(image_files(scale)[2]),
      distr_text(_render_caption(DemoControl::focus_left_templates)),
      checkbox_2(app, "✖", {1100, 620}, {60, 60}, 30, "SegoeUISymbol"),
      time_check(platform::wall_time()),
      norm_img(platform::load_image(image_files(scale)[1])),
      norm_hall_image(image_files(scale)[3]),
      show_norm(false),
      resize(true) {}

std::vector<platform::ImageRequest> DemoScreen::image_files(double scale) {
    // Not on the title screen: decoded after the first frame; the hall's pictures only while
    // shown.
    return {{"CodeCogsEqn.png", static_cast<int>(380 * scale), static_cast<int>(100 * scale), true},
            {"norm.png", static_cast<int>(420 * scale), static_cast<int>(300 * scale), true},
            {"CodeCogsEqn_hall.png", static_cast<int>(686 * scale), static_cast<int>(125 * scale),
             false, true},
            {"norm_hall.png", static_cast<int>(1000 * scale), static_cast<int>(304 * scale), false,
             true}};
}

std::vector<Button> DemoScreen::_make_buttons() {
    // By their names: back, next step, reload, pause, formula.
    const platform::Vec2 places[] = {
        {1300, 900}, {1300, 800}, {1600, 900}, {1600, 700}, {1600, 600}};
    static_assert(std::size(places) == DemoControl::language);
    std::vector<Button> made;
    for (std::size_t name = 0; name < std::size(places); ++name) {
        const auto button = static_cast<DemoControl::ButtonName>(name);
        const Caption words = DemoControl::caption(DemoControl::focus_name_of(button));
        made.emplace_back(app, words.drawn(app.russian), places[name], platform::Vec2{250, 70}, 30);
    }
    made.push_back(language_button(app, {1680, 1000}));
    return made;
}

std::vector<OptionBox> DemoScreen::_make_option_boxes(bool by_switch) {
    const bool ru = app.russian;
    // Each box gets a list of its own. The boxes that the language switch makes spell the last
    // template with a capital letter and, in English, stand further left.
    auto templates = [&] {
        return ru ? std::vector<std::string>{"Шаблоны", "Равномерное", "Бернулли, p=0.1",
                                             "\"Полосатое\"", "\"Зубчатое\""}
                  : std::vector<std::string>{"Templates", "Uniform", "Bernulli, p=0.1",
                                             "\"Striped\"",
                                             by_switch ? "\"Toothed\"" : "\"toothed\""};
    };
    const int shift = by_switch && !ru ? -100 : 0;
    const std::vector<std::string> speeds{
        std::string(DemoControl::caption(DemoControl::focus_speed).drawn(ru)), "x1", "x2", "x4",
        "x8"};
    const auto& at = option_boxes_positions;
    std::vector<OptionBox> made;
    for (const auto box : {DemoControl::left_templates, DemoControl::right_templates}) {
        made.emplace_back(at[box].x + shift, at[box].y, 200, 60, box_color, box_highlight, 25,
                          templates(), app);
    }
    const platform::Point speed_at = at[DemoControl::speed_box];
    made.emplace_back(speed_at.x, speed_at.y, 250, 70, box_color, box_highlight, 30, speeds, app, 0,
                      true);
    return made;
}

std::vector<InputBox> DemoScreen::_make_input_boxes() {
    const double shift = app.russian ? 0 : -100;
    std::vector<InputBox> made;
    made.emplace_back(700 + shift, 515, 140, 50, app);
    made.emplace_back(1550 + shift, 515, 140, 50, app);
    return made;
}

Button DemoScreen::_make_checkbox() {
    const platform::Vec2 at = app.russian ? platform::Vec2{1460, 685} : platform::Vec2{1330, 685};
    return Button(app, "✖", at, {60, 60}, 30, "SegoeUISymbol");
}

platform::Surface DemoScreen::_render_text(std::string_view russian,
                                           std::string_view english) const {
    return platform::render_solid(little_font, app.russian ? russian : english, black);
}

platform::Surface DemoScreen::_render_caption(DemoControl::FocusName control) const {
    const Caption words = DemoControl::caption(control);
    return _render_text(words.russian, words.english);
}

Graph& DemoScreen::_graph(Side side) {
    return side == Side::left ? left_graph : right_graph;
}

DemoControl::EntryName DemoScreen::_entry_name(Side side) {
    return side == Side::left ? DemoControl::left_count : DemoControl::right_count;
}

DemoControl::BoxName DemoScreen::_box_name(Side side) {
    return side == Side::left ? DemoControl::left_templates : DemoControl::right_templates;
}

Graph DemoScreen::_side_graph(Side side, std::vector<int> values, bool filling,
                              platform::Vec2 position, platform::Vec2 size) {
    const bool right = side == Side::right;
    return Graph(/*app=*/app, /*values=*/std::move(values), /*position=*/position, /*size=*/size,
                 /*active_filling=*/filling, /*name=*/right ? "2" : "1",
                 /*color=*/right ? RIGHT_COLOR : LEFT_COLOR, /*height=*/1, /*right=*/right,
                 /*result=*/false, /*first_value=*/app.first_value);
}

Graph DemoScreen::_side_graph(Side side, std::vector<int> values, bool filling) {
    const platform::Vec2 home = side == Side::left ? left_graph_position : right_graph_position;
    return _side_graph(side, std::move(values), filling, home, graph_size);
}

void DemoScreen::relabel() {
    _name_sums();
    // Its names are made with it.
    cdf.reset();

    // The controls start afresh; histograms, the pass, pictures and the Gauss box stay.
    buttons = _make_buttons();
    option_boxes = _make_option_boxes(true);
    _boxes_by_switch = true;
    checkbox_text = _render_caption(DemoControl::focus_duplicate);
    checkbox2_text = _render_caption(DemoControl::focus_gauss);
    input_boxes = _make_input_boxes();
    checkbox = _make_checkbox();
    distr_text = _render_caption(DemoControl::focus_left_templates);
}

DemoScreen::DemoScreen(App& app_, const DemoScreen& before) : DemoScreen(app_) {
    // The histograms, each at the new scale where it stood: its offset from its home grows with
    // the window, so that one at home stands exactly where a new screen puts it, and one in
    // mid-slide at the same place of the slide.
    const double k = scale / before.scale;
    auto in_place = [&](const Graph& graph, platform::Vec2 home_before, platform::Vec2 home,
                        platform::Vec2 size) {
        return graph.remade(home + (graph.position - home_before) * k, size);
    };
    auto left = [&](const Graph& graph) {
        return in_place(graph, before.left_graph_position, left_graph_position, graph_size);
    };
    auto right = [&](const Graph& graph) {
        return in_place(graph, before.right_graph_position, right_graph_position, graph_size);
    };
    auto sum = [&](const Graph& graph) {
        return in_place(graph, SUM_GRAPH_POSITION * before.scale, SUM_GRAPH_POSITION * scale,
                        SUM_GRAPH_SIZE * scale);
    };
    auto past = [&](const PastStep& made) {
        return PastStep{left(made.left), right(made.right), sum(made.sum), made.step};
    };
    left_graph = left(before.left_graph);
    right_graph = right(before.right_graph);
    if (before.result_graph) result_graph = sum(*before.result_graph);
    if (before.pass_made) pass_made = past(*before.pass_made);
    for (const PastStep& made : before.history) history.push_back(past(made));
    // The curve is made anew for the new sum when it is next drawn.

    // The controls as the user left them.
    if (before._boxes_by_switch) option_boxes = _make_option_boxes(true);
    _boxes_by_switch = before._boxes_by_switch;
    for (std::size_t i = 0; i < buttons.size(); ++i) buttons[i].take_state(before.buttons[i]);
    for (std::size_t i = 0; i < option_boxes.size(); ++i) {
        option_boxes[i].take_state(before.option_boxes[i]);
    }
    for (std::size_t i = 0; i < input_boxes.size(); ++i) {
        input_boxes[i].take_state(before.input_boxes[i]);
    }
    checkbox.take_state(before.checkbox);
    checkbox_2.take_state(before.checkbox_2);
    show_formula = before.show_formula;
    show_norm = before.show_norm;
    focus = before.focus;
    chosen_column = before.chosen_column;
    typed_step = before.typed_step;
    refused_count = before.refused_count;
    entered_heights = before.entered_heights;

    // The step and the pass: the slide's motion a frame is in pixels, whatever the scale.
    speed = before.speed;
    active_summing = before.active_summing;
    step = before.step;
    limit = before.limit;
    pause = before.pause;
    resize = before.resize;
    time_check = before.time_check;
    summed = before.summed;
    last_stop = before.last_stop;
    _diagonals = before._diagonals;
    _next_diagonal = before._next_diagonal;
    _moved_since_stop = before._moved_since_stop;
    _sum_fitted_to_bell = before._sum_fitted_to_bell;
    // The draws as they were; their readout is made anew at the new size when next drawn.
    draws = before.draws;
    _draws_due = before._draws_due;
}

void DemoScreen::_follow_scheme() {
    for (std::size_t name = 0; name < buttons.size(); ++name) {
        // The two buttons that stay pressed: Pause while it holds, Formula while it shows.
        const bool pressed = (name == DemoControl::pause && buttons[name].active) ||
                             (name == DemoControl::formula && show_formula);
        buttons[name].follow_scheme(pressed);
    }
    checkbox.follow_scheme();
    checkbox_2.follow_scheme();
    left_graph.follow_scheme();
    right_graph.follow_scheme();
    if (result_graph) result_graph->follow_scheme();
}

void DemoScreen::_draw_at(const platform::Surface& image, platform::Vec2 design_position) const {
    platform::blit(screen, image, platform::truncated(design_position * scale));
}

std::array<std::string, 2> DemoScreen::step_texts(bool ru) const {
    const std::string available = std::to_string(std::max(limit - step, 0));
    return {(ru ? "Шаг: " : "Step: ") + std::to_string(step),
            (ru ? "Шагов доступно: " : "Steps available: ") + available};
}

void DemoScreen::_update_screen() {
    // Not drawing but the frame's own work: the draws a finished pass is due (--samples).
    _draw_due_samples();
    _draw_frame();
    if (active_summing) _pass_step();
}

void DemoScreen::_draw_frame() {
    const bool ru = app.russian;

    // The caption of the entry boxes, then a blank background.
    input_text_surface = _render_caption(DemoControl::focus_left_count);
    platform::fill(screen, bg_color);
    lesson_texts.clear();
    // At the hall's sizes the formula is large, and under everything: the histograms' titles
    // and arrowheads may pass over its blank lower edge.
    if (show_formula && app.hall) _draw_hall_formula();

    // What is made in the scheme's colours follows a switch of it, once.
    _follow_scheme();

    // The buttons and the histograms.
    for (const Button& button : buttons) button.draw_button();
    // Each histogram is told before it draws whether this screen runs a pass.
    left_graph.active_summing = right_graph.active_summing = active_summing;
    if (app.hall) _arrange_hall_titles();
    left_graph.draw_graph();
    right_graph.draw_graph();
    // The curve switched on or off since the sum was sized: a pass may be halfway.
    if (result_graph && app.show_bell != _sum_fitted_to_bell) _fit_sum_scale();
    if (result_graph) {
        result_graph->active_summing = active_summing;
        // Not in the design: the sum's plot as its distribution function, in the histogram's
        // place and with its readout in the curve's (C).
        if (app.show_cdf) {
            if (!cdf) {
                const Operands made_of = _sum_operands();
                cdf.emplace(
                    app, *result_graph, sum_terms(),
                    sum_lattice_step(made_of.left.columns_height, made_of.right.columns_height));
            }
            cdf->draw(*result_graph, !active_summing, app.show_bell);
            if (app.hall) _note_cdf_readout();
        } else {
            result_graph->draw_graph();
        }
    }
    // With the curve on, the Gauss box puts its bands under the curve instead of the picture.
    bool bell_banded = false;
    if (result_graph && app.show_bell && !app.show_cdf) {
        if (!bell) {
            const Operands made_of = _sum_operands();
            bell.emplace(app, made_of.left.columns_height, made_of.right.columns_height,
                         *result_graph, made_of.left.first_value, made_of.right.first_value);
        }
        bell->draw(*result_graph, !active_summing, show_norm,
                   show_norm ? _values_on_sum() : std::vector<platform::Rect>{});
        bell_banded = show_norm && bell->curve;
        if (app.hall) _note_readout();
    }
    if (app.hall) _note_titles();
    if (result_graph && draws) _draw_draws();
    if (app.show_values) _draw_values();

    // The entry controls of each histogram still being entered, then what a sum shows.
    if (left_graph.active_filling) {
        _draw_at(distr_text, {100, 610});
        _draw_at(input_text_surface, {100, 520});
        input_boxes[DemoControl::left_count].draw(screen);
    }
    if (right_graph.active_filling) {
        _draw_at(distr_text, {950, 610});
        _draw_at(input_text_surface, {950, 520});
        _draw_at(checkbox_text, {950, 700});
        input_boxes[DemoControl::right_count].draw(screen);
        checkbox.draw_button();
    }
    if (result_graph) {
        _draw_at(checkbox2_text, ru ? platform::Vec2{600, 630} : platform::Vec2{750, 630});
        checkbox_2.draw_button();
    }

    // The formula, then the template boxes after the captions, so that an open list lies over them.
    if (show_formula && !app.hall) _draw_at(formula_image, {1220, 585});
    if (left_graph.active_filling) option_boxes[DemoControl::left_templates].draw(screen);
    if (right_graph.active_filling) option_boxes[DemoControl::right_templates].draw(screen);

    // The step texts, shown once there is a sum; in the hall's letters at the hall's sizes.
    const platform::Font step_font = app.hall ? hall_font() : little_font;
    // The drawing sets the step limit, as designed: it follows the histograms as entered until
    // the first pass equalises them; Next step and the speed rule read it in the next event
    // phase.
    if (resize) {
        limit = step_limit(std::max(left_graph.number_of_values, right_graph.number_of_values));
    }
    const std::array<std::string, 2> steps = step_texts(ru);
    step_text = platform::render_solid(step_font, steps[0], black);
    step_left_text = platform::render_solid(step_font, steps[1], black);
    if (result_graph && app.hall) {
        // The formula stands in their corner while it is shown.
        if (!show_formula) _draw_hall_step_texts();
    } else if (result_graph) {
        _draw_at(step_text, {1600, 20});
        _draw_at(step_left_text, {1600, 60});
        // Not in the design: the step that digits have chosen for End, once any is typed.
        if (!typed_step.empty()) {
            _draw_at(
                _render_text("К шагу " + typed_step + ": End", "To step " + typed_step + ": End"),
                {1600, 100});
        }
    }

    // The speed box, then the normal distribution over everything else: the design's picture,
    // unless the curve over the sum already shows it on the sum's own scale.
    option_boxes[DemoControl::speed_box].draw(screen);
    if (show_norm && !bell_banded && app.hall) {
        // Over the same middle of the sum, larger: its texts in the hall's letters.
        _draw_at(norm_hall_image.shown(), hall::NORM);
    } else if (show_norm && !bell_banded) {
        _draw_at(norm_img, {440, 700});
    }

    // Not in the design, over everything: why a count was refused, and the keyboard's focus
    // ring once a Tab has asked for it.
    _draw_refused_count();
    _draw_height_entry();
    _draw_focus();
}
