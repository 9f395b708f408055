// The sum pass: the second histogram, mirrored, slides past the first, and each alignment adds
// one value of the convolution into the sum histogram.
#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "app.h"
#include "demo/demo_math.h"
#include "demo/demo_screen.h"
#include "platform/clock.h"

namespace {

// The same histogram on the values 0, 1, ..., n - 1, its missing heights 0.
Graph widened(const Graph& graph, int n, platform::Vec2 position, platform::Vec2 size,
              platform::Color color, bool right) {
    Graph made(/*app=*/*graph.app, /*values=*/first_values(n), /*position=*/position,
               /*size=*/size, /*active_filling=*/false, /*name=*/graph.name, /*color=*/color,
               /*height=*/1, /*right=*/right, /*result=*/false, /*first_value=*/graph.first_value);
    std::copy(graph.columns_height.begin(), graph.columns_height.end(),
              made.columns_height.begin());
    return made;
}

// The same histogram where it stands, measured against the height scale h.
Graph rescaled(const Graph& graph, double h, bool right) {
    Graph made(/*app=*/*graph.app, /*values=*/graph.xticks, /*position=*/graph.position,
               /*size=*/graph.size, /*active_filling=*/false, /*name=*/graph.name,
               /*color=*/graph.color, /*height=*/h, /*right=*/right, /*result=*/false,
               /*first_value=*/graph.first_value);
    made.columns_height = graph.columns_height;
    return made;
}

double tallest(const std::vector<double>& heights) {
    return heights.empty() ? 0 : *std::max_element(heights.begin(), heights.end());
}

}  // namespace

void DemoScreen::_pass_step() {
    if (resize) _equalise();
    summing_process();
}

void DemoScreen::_equalise() {
    // As entered, for a link to this lesson.
    entered_heights = {left_graph.columns_height, right_graph.columns_height};
    // Both get the larger number of values, so that their columns are equally wide.
    const int n = std::max(left_graph.number_of_values, right_graph.number_of_values);
    right_graph = widened(right_graph, n, right_graph_position, graph_size, RIGHT_COLOR, true);
    left_graph = widened(left_graph, n, left_graph_position, graph_size, LEFT_COLOR, false);
    resize = false;
}

void DemoScreen::summing_process() {
    // A hold, not a wait: frames and events go on meanwhile.
    if (platform::wall_time() - time_check < hold_time(speed)) return;

    if (!result_graph) _begin_pass();
    if (!right_graph.reversed) right_graph.reverse();

    _slide(pause ? 0 : speed);
    check_intersection();
    if (_slid_past()) _end_pass();
}

void DemoScreen::_slide(double m) {
    if (m > 0) _moved_since_stop = true;
    right_graph.move({right_graph.position.x - m, right_graph.position.y});
    left_graph.move({left_graph.position.x + m, left_graph.position.y});
}

bool DemoScreen::_slid_past() const {
    return right_graph.position.x + right_graph.size.x + 200 * scale < left_graph.position.x;
}

void DemoScreen::_end_pass() {
    active_summing = false;
    pass_made = PastStep{left_graph, right_graph, *result_graph, step};
    _draws_on_end();
}

void DemoScreen::_begin_pass() {
    _prepare_pass();
    // The drawing phase presents a frame of its own and holds it for a second, as designed: the
    // audience sees the sized sum histogram and the mirrored second one before anything moves.
    _draw_frame();
    app.window.present();
    platform::sleep_seconds(1);
}

void DemoScreen::_prepare_pass() {
    const double h =
        std::max(tallest(left_graph.columns_height), tallest(right_graph.columns_height));
    left_graph = rescaled(left_graph, h, false);
    right_graph = rescaled(right_graph, h, true);
    summed.reset(left_graph.number_of_values, right_graph.number_of_values);
    result_graph = build_result_graph_plot();
    bell.reset();
    cdf.reset();
    draws.reset();
    // The diagonals with a product, in the order the pass reaches them: the largest sum first.
    _diagonals.clear();
    const std::map<int, double> sums = build_distribution();
    for (auto it = sums.rbegin(); it != sums.rend(); ++it) {
        _diagonals.push_back(right_graph.number_of_values - 1 - it->first);
    }
    _next_diagonal = 0;
    last_stop.clear();
}

std::map<int, double> DemoScreen::build_distribution() const {
    return sum_distribution(left_graph.columns_height, right_graph.columns_height);
}

Graph DemoScreen::build_result_graph_plot() {
    const std::map<int, double> sums = build_distribution();
    _sum_fitted_to_bell = app.show_bell;
    // The smallest sum is that of the two smallest values of the histograms this pass sums.
    const Operands made_of = _sum_operands();
    return Graph(/*app=*/app, /*values=*/first_values(sums.rbegin()->first + 1),
                 /*position=*/SUM_GRAPH_POSITION * scale, /*size=*/SUM_GRAPH_SIZE * scale,
                 /*active_filling=*/false, /*name=*/std::string(sum_name(app.russian)),
                 /*color=*/SUM_COLOR, /*height=*/_sum_plot_height(), /*right=*/false,
                 /*result=*/true,
                 /*first_value=*/made_of.left.first_value + made_of.right.first_value);
}

std::string_view DemoScreen::sum_name(bool russian) {
    return russian ? "суммы" : "of sum";
}

bool DemoScreen::is_sum(const Graph& graph) {
    return graph.name == sum_name(true) || graph.name == sum_name(false);
}

void DemoScreen::_name_sums() {
    if (is_sum(right_graph)) right_graph.name = sum_name(app.russian);
    if (result_graph) result_graph->name = sum_name(app.russian);
}

DemoScreen::Operands DemoScreen::_sum_operands() const {
    // After its pass the duplicate box may have copied the first histogram into the second.
    if (!active_summing && pass_made) return {pass_made->left, pass_made->right};
    return {left_graph, right_graph};
}

double DemoScreen::_sum_plot_height() const {
    const Operands made_of = _sum_operands();
    double h = 0;
    for (const auto& [value, p] :
         sum_distribution(made_of.left.columns_height, made_of.right.columns_height)) {
        h = std::max(h, p);
    }
    if (!app.show_bell) return h;
    const Moments l = moments(made_of.left.columns_height);
    const Moments r = moments(made_of.right.columns_height);
    const int lattice = sum_lattice_step(made_of.left.columns_height, made_of.right.columns_height);
    return std::max(h, Bell::peak_height({l.mean + r.mean, l.variance + r.variance}, lattice));
}

void DemoScreen::_fit_sum_scale() {
    _sum_fitted_to_bell = app.show_bell;
    if (!result_graph) return;
    const double h = _sum_plot_height();
    // Unchanged where the scale already fits: the design's sum stays the design's object.
    if (h == result_graph->height) return;
    const Graph& old = *result_graph;
    Graph made(/*app=*/app, /*values=*/old.xticks, /*position=*/old.position, /*size=*/old.size,
               /*active_filling=*/false, /*name=*/old.name, /*color=*/SUM_COLOR, /*height=*/h,
               /*right=*/false, /*result=*/true, /*first_value=*/old.first_value);
    made.columns_height = old.columns_height;
    result_graph = std::move(made);
    bell.reset();
}

void DemoScreen::check_intersection() {
    if (!_reach_stop()) return;
    // A stop shows its new sum at once, in a frame of its own inside the drawing phase; the hold
    // that follows starts from here (time_check), not from the end of the frame.
    _draw_frame();
    app.window.present();
    time_check = platform::wall_time();
}

bool DemoScreen::_reach_stop() {
    // Both histograms have n values and equally wide columns during a pass. When a stop comes,
    // and why not as the design's two-sided window says: due_diagonals.
    const double width = left_graph.size.x / left_graph.number_of_values;
    const std::span<const int> waiting(_diagonals.data() + _next_diagonal,
                                       _diagonals.size() - _next_diagonal);
    const Stop stop =
        due_diagonals(waiting, right_graph.position.x - left_graph.position.x, width, speed);
    if (stop.caught == 0) return false;

    _add_diagonals(stop.caught);
    _moved_since_stop = false;
    left_graph.move({left_graph.position.x + stop.jump, left_graph.position.y});
    return true;
}

void DemoScreen::_add_diagonals(std::size_t count) {
    last_stop = _add_products(left_graph, right_graph, *result_graph, summed,
                              std::span<const int>(_diagonals).subspan(_next_diagonal, count));
    _next_diagonal += count;
}

DemoScreen::PastStep DemoScreen::_ended_pass() const {
    PastStep ended{left_graph, right_graph, *result_graph, step};
    PairSet pairs = summed;
    const std::span<const int> waiting = std::span<const int>(_diagonals).subspan(_next_diagonal);
    // The slide's own rule, run without frames.
    const Pace rest = pass_pace(waiting, scale, right_graph.number_of_values, speed,
                                left_graph.position.x, right_graph.position.x);
    _add_products(ended.left, ended.right, ended.sum, pairs, waiting);
    ended.right.move({rest.right_x, right_graph.position.y});
    ended.left.move({rest.left_x, left_graph.position.y});
    return ended;
}

std::vector<DemoScreen::StopProducts> DemoScreen::_add_products(const Graph& left,
                                                                const Graph& right, Graph& sum,
                                                                PairSet& summed,
                                                                std::span<const int> diagonals) {
    const int n = right.number_of_values;
    std::vector<StopProducts> stop;
    for (const int d : diagonals) {
        StopProducts added{n - 1 - d, {}};
        for (int i = std::max(0, -d); i < left.number_of_values && i + d < n; ++i) {
            const int r = n - 1 - (i + d);
            const double p_left = left.columns_height[static_cast<std::size_t>(i)];
            const double p_right = right.columns_height[static_cast<std::size_t>(r)];
            const double p = p_left * p_right;
            if (p == 0 || summed.contains(i, r)) continue;
            const int s = left.xticks[static_cast<std::size_t>(i)] +
                          right.xticks[static_cast<std::size_t>(r)];
            sum.columns_height[static_cast<std::size_t>(s)] += p;
            summed.insert(i, r);
            added.sum = s;
            added.factors.emplace_back(p_left, p_right);
        }
        stop.push_back(std::move(added));
    }
    return stop;
}
