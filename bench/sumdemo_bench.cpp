// What one pass of the main loop costs on each screen, beside a bare pass that only fills the
// window and presents it, on both of SDL's ways of showing the window surface; the time from
// process start to the first present; peak memory; and how long whole sum passes last.
//
// Run it on a display of 1920 × 1080, for instance:
//   xvfb-run -s "-screen 0 1920x1080x24" build/release/bench/sumdemo_bench
//
// The measurements of each present path run in child processes of their own, because SDL reads
// the path when it opens the window.

#include <SDL.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app.h"
#include "demo/demo_math.h"
#include "demo/demo_screen.h"
#include "demo/draws.h"
#include "demo/graph.h"
#include "page/page_bridge.h"
#include "page/page_description.h"
#include "platform/clock.h"
#include "platform/draw.h"
#include "platform/frame_pacer.h"
#include "platform/system.h"
#include "screens/menu_screen.h"
#include "screens/theory_screen.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

long long monotonic_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
        .count();
}

template <typename Pass>
double median_ms(int passes, Pass pass) {
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(passes));
    for (int i = 0; i < passes; ++i) {
        const auto start = Clock::now();
        pass();
        times.push_back(ms_since(start));
    }
    std::nth_element(times.begin(), times.begin() + passes / 2, times.end());
    return times[static_cast<std::size_t>(passes / 2)];
}

double resident_mb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

// Frames while `going` holds, `before` ahead of each, for at most `max_seconds`: a wait that
// did not end stops the benchmark with a line saying what it waited for. Bounded in seconds,
// not frames: the holds last real time, in which an unpaced frame costs microseconds.
void frames_while(App& app, const std::function<bool()>& going, double max_seconds,
                  const char* what, const std::function<void()>& before = {}) {
    const auto start = Clock::now();
    for (long n = 0; going(); ++n) {
        if (ms_since(start) > max_seconds * 1000) {
            std::fprintf(stderr, "sumdemo_bench: %s not done after %.0f s (%ld frames)\n", what,
                         max_seconds, n);
            std::exit(1);
        }
        if (before) before();
        app.run_frame();
    }
}

// Until a pass moves: the longest hold (2 s) since the last stop, the second before the pass,
// and room for a loaded machine.
constexpr double seconds_to_move = 2 + 1 + 20;

// The longest wait for the pass that the demonstration runs, or begins in its next frame, at
// its present speed: the pass's own length by its rule (the second before it, its moving frames,
// its holds), were its frames as slow as ten a second, twice over and thirty seconds more. The
// pass of 399 values at "x8" moves 0.75 px a frame (its step limit is 1) and holds 0.44 s at
// each of its 797 stops: 373 s at 60 frames a second, and a bound of 953 s.
double seconds_of_a_pass(const DemoScreen& demo) {
    const int n = std::max(demo.left_graph.number_of_values, demo.right_graph.number_of_values);
    // The diagonals with a product, the largest sum first, as the pass reaches them.
    std::vector<int> diagonals;
    const std::map<int, double> sums =
        sum_distribution(demo.left_graph.columns_height, demo.right_graph.columns_height);
    for (auto it = sums.rbegin(); it != sums.rend(); ++it) diagonals.push_back(n - 1 - it->first);
    return 2 * pass_pace(diagonals, demo.scale, n, demo.speed).seconds(10) + 30;
}

// Frames until the demonstration's pass moves (the one-second pause at its start included).
void run_until_moving(App& app) {
    DemoScreen& demo = *app.demo_screen;
    frames_while(
        app, [&] { return !demo.result_graph || !demo.right_graph.reversed; }, seconds_to_move,
        "the pass's first motion");
}

// Both histograms get the uniform template in the next frame.
void choose_uniform(DemoScreen& demo) {
    demo.option_boxes[DemoControl::left_templates].selected = Template::uniform;
    demo.option_boxes[DemoControl::right_templates].selected = Template::uniform;
}

// A pass of 399 uniform values on both sides, at the speed of the given choice, until it moves.
void start_399_values(App& app, int speed_choice) {
    DemoScreen& demo = *app.demo_screen;
    demo.reset();
    demo.left_graph = Graph(/*app=*/app, /*values=*/first_values(MAX_COUNT),
                            /*position=*/demo.left_graph_position, /*size=*/demo.graph_size,
                            /*active_filling=*/true, /*name=*/"1",
                            /*color=*/DemoScreen::LEFT_COLOR);
    demo.right_graph = Graph(/*app=*/app, /*values=*/first_values(MAX_COUNT),
                             /*position=*/demo.right_graph_position, /*size=*/demo.graph_size,
                             /*active_filling=*/true, /*name=*/"2",
                             /*color=*/DemoScreen::RIGHT_COLOR, /*height=*/1, /*right=*/true);
    choose_uniform(demo);
    demo.option_boxes[DemoControl::speed_box].selected = speed_choice;
    run_until_moving(app);
}

// ---- child: the rows of one present path -------------------------------------------------

// `only`: a single row, measured ten times as long, for a profiler; empty: every row.
int measure_rows(const std::string& only) {
    App app;
    app.make_screens();
    const int passes = only.empty() ? 300 : 3000;
    const auto bare = [&] {
        platform::fill(app.screen, {255, 255, 255});
        app.window.present();
    };
    DemoScreen& demo = *app.demo_screen;
    // A hold after an alignment repeats one frame, at next to no cost, for up to two seconds:
    // how many of them a row met would depend on where it began. The rows of a pass cut every
    // hold short and so measure frames that move.
    const auto frame = [&] {
        demo.time_check = platform::wall_time() - 10;
        app.run_frame();
    };
    auto row = [&](const char* name, int n) {
        if (!only.empty() && only != name) return;
        const double cost = median_ms(n, frame);
        const double floor = median_ms(n, bare);
        std::printf("row %s %.4f %.4f\n", name, cost, floor);
        std::fflush(stdout);
    };

    app.active_screen = app.menu_screen.get();
    row("title", passes);
    app.active_screen = app.theory_screen.get();
    row("theory", passes);
    app.active_screen = app.authors_screen.get();
    row("credits", passes);
    app.active_screen = &demo;
    row("demo_entry", passes);

    // Ten values at "x1": some 500 frames of motion before the first alignment.
    choose_uniform(demo);
    demo.option_boxes[DemoControl::speed_box].selected = Speed::x1;
    run_until_moving(app);
    row("pass_10", passes);

    // Step 20 of 20: the sum of nineteen uniform ten-value variables slides past the first.
    demo.reset();
    demo.left_graph.columns_height = uniform_heights(10);
    demo.left_graph.active_filling = false;
    std::vector<double> sum = uniform_heights(10);
    for (int i = 1; i < 20; ++i) {
        const std::map<int, double> next = sum_distribution(sum, uniform_heights(10));
        sum.assign(next.size(), 0.0);
        for (const auto& [value, p] : next) sum[static_cast<std::size_t>(value)] = p;
    }
    demo.result_graph = Graph(/*app=*/app, /*values=*/first_values(static_cast<int>(sum.size())),
                              /*position=*/platform::Vec2{150, 700} * app.scale,
                              /*size=*/platform::Vec2{1000, 300} * app.scale,
                              /*active_filling=*/false, /*name=*/"суммы",
                              /*color=*/DemoScreen::SUM_COLOR, /*height=*/1, /*right=*/false,
                              /*result=*/true);
    demo.result_graph->columns_height = sum;
    demo.resize = false;
    demo.limit = 20;
    demo.step = 19;
    // Next step files the step as its pass ended: this one is made up, so it is given as such.
    demo.pass_made =
        DemoScreen::PastStep{demo.left_graph, demo.right_graph, *demo.result_graph, demo.step};
    demo.start_new_lap();
    run_until_moving(app);
    row("pass_step20", passes);

    // 399 values on both sides, without and with the normal curve and its readout.
    start_399_values(app, Speed::x1);
    row("pass_399", passes / 3);
    app.show_bell = true;
    start_399_values(app, Speed::x1);
    row("pass_399_bell", passes / 3);
    app.show_bell = false;

    // Whole passes of ten uniform values, holds and the pause at the start included.
    if (!only.empty()) return 0;
    for (int choice : {Speed::x1, Speed::x8}) {
        demo.reset();
        choose_uniform(demo);
        demo.option_boxes[DemoControl::speed_box].selected = choice;
        // From the frame in which both histograms are complete to the end of the pass.
        const auto start = Clock::now();
        app.run_frame();
        frames_while(
            app, [&] { return demo.active_summing; }, seconds_of_a_pass(demo), "a whole pass");
        std::printf("whole_pass %s %.2f\n", choice == Speed::x1 ? "x1" : "x8",
                    ms_since(start) / 1000);
        std::fflush(stdout);
    }
    return 0;
}

// ---- steps in one go ----------------------------------------------------------------------

// Digits and End from step 2 to step 8, and Shift+End from step 1 to the limit, for ten uniform
// values on both sides: the time of the one frame's key that makes them all.
int steps_at_once() {
    App app;
    app.make_screens();
    DemoScreen& demo = *app.demo_screen;
    app.active_screen = &demo;
    for (const auto& [from, to] : {std::pair{2, 8}, std::pair{1, 20}}) {
        demo.reset();
        choose_uniform(demo);
        app.run_frame();  // both histograms complete: the pass is asked for
        demo.go_to_step(from);
        const auto start = Clock::now();
        demo.go_to_step(to);
        std::printf("steps %d to %d in one go: %.1f ms (now at step %d)\n", from, to,
                    ms_since(start), demo.step);
    }
    return 0;
}

// ---- what the browser page is told ---------------------------------------------------------

// The description of the picture for the page, made and written as the JSON it reads
// (describe, page_json), and what the page's bridge costs after a frame in which nothing
// changed: in microseconds, the median of many, on each screen and with long histograms.
int page_costs() {
    App app;
    app.make_screens();
    DemoScreen& demo = *app.demo_screen;
    PageBridge bridge([](const std::string&) {}, [](const std::string&, bool) {});
    double now = 0;
    auto row = [&](const char* name) {
        std::size_t bytes = 0;
        const double describing = median_ms(2001, [&] { bytes = page_json(describe(app)).size(); });
        bridge.after_frame(app, now += 1);
        const double at_rest = median_ms(2001, [&] { bridge.after_frame(app, now += 1.0 / 60); });
        std::printf("| %s | %.1f | %zu | %.2f |\n", name, describing * 1000, bytes, at_rest * 1000);
        std::fflush(stdout);
    };
    std::printf(
        "| screen | describe and page_json, µs | bytes | bridge after a frame at rest, µs |\n"
        "|---|---|---|---|\n");
    app.active_screen = app.menu_screen.get();
    row("title");
    app.active_screen = app.theory_screen.get();
    row("theory");
    app.active_screen = &demo;
    row("demo_entry (10 values each)");
    // Ten uniform values each, the pass finished at once.
    choose_uniform(demo);
    app.run_frame();
    demo.finish_pass();
    row("demo, sum of ten and ten");
    // 399 values on both sides, entered, then summed.
    demo.reset();
    demo.left_graph = Graph(app, first_values(MAX_COUNT), demo.left_graph_position, demo.graph_size,
                            true, "1", DemoScreen::LEFT_COLOR);
    demo.right_graph = Graph(app, first_values(MAX_COUNT), demo.right_graph_position,
                             demo.graph_size, true, "2", DemoScreen::RIGHT_COLOR, 1, true);
    choose_uniform(demo);
    app.run_frame();
    row("demo, 399 values each, pass asked for");
    demo.finish_pass();
    row("demo, sum of 399 and 399");
    return 0;
}

// ---- child: frames at the program's own pace -------------------------------------------

double cpu_seconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1));
    return values[at];
}

// The main loop as the program runs it, for `seconds`: frames a second, the share of one core
// that the process used, and how late frames started after their deadlines.
void paced_row(App& app, const char* name, double seconds) {
    platform::FramePacer pacer(60);
    // A second first, unmeasured: the display may still be busy with what came before.
    for (const double settle = platform::wall_time(); platform::wall_time() - settle < 1;) {
        app.run_frame();
        pacer.wait_for_next_frame();
    }
    std::vector<double> late;
    const double start = platform::wall_time();
    const double cpu_start = cpu_seconds();
    long frames = 0;
    while (platform::wall_time() - start < seconds) {
        app.run_frame();
        ++frames;
        pacer.wait_for_next_frame();
        late.push_back((platform::wall_time() - pacer.deadline) * 1000);
    }
    const double wall = platform::wall_time() - start;
    std::printf("paced %s %.2f %.2f %.3f %.3f\n", name, static_cast<double>(frames) / wall,
                100 * (cpu_seconds() - cpu_start) / wall, percentile(late, 0.5),
                percentile(late, 0.99));
    std::fflush(stdout);
}

int measure_paced(const std::string& only) {
    App app;
    app.run_frame();
    app.finish_start_up();
    const double seconds = 5;
    DemoScreen& demo = *app.demo_screen;
    const auto row = [&](const char* name) {
        if (only.empty() || only == name) paced_row(app, name, seconds);
    };
    app.active_screen = app.menu_screen.get();
    row("title");
    app.active_screen = app.theory_screen.get();
    row("theory");
    app.active_screen = app.authors_screen.get();
    row("credits");
    app.active_screen = &demo;
    row("demo_entry");

    // Ten values at "x1": the mirrored histogram slides and stops at each alignment.
    choose_uniform(demo);
    demo.option_boxes[DemoControl::speed_box].selected = Speed::x1;
    run_until_moving(app);
    row("pass_10");
    const platform::Point pause = demo.buttons[DemoControl::pause].rect.center();
    demo._check_buttons(pause);
    row("paused");
    demo._check_buttons(pause);

    if (only != "whole_passes") {
        // 399 values on both sides at "x8": columns narrower than a frame's move, an alignment and
        // its at-once present in nearly every frame.
        start_399_values(app, Speed::x8);
        row("pass_399");
        // The same with the normal curve and its readout: drawn when they change, not every frame.
        app.show_bell = true;
        start_399_values(app, Speed::x8);
        row("pass_399_bell");
        app.show_bell = false;
        if (only.empty() || only == "pass_finished") {
            start_399_values(app, Speed::x8);
            frames_while(
                app, [&] { return demo.active_summing; }, seconds_of_a_pass(demo),
                "the 399 values' pass");
            row("pass_finished");
        }
    }

    // Whole passes of ten uniform values at the program's pace, holds and the second before
    // each pass included; slow motion ½ at x2, against the times the pass's rule gives.
    if (!only.empty() && only != "whole_passes") return 0;
    struct Whole {
        int choice;
        int slow;
        const char* name;
    };
    for (const Whole& whole : {Whole{Speed::x1, 1, "x1"}, Whole{Speed::x8, 1, "x8"},
                               Whole{Speed::x4, 1, "x4"}, Whole{Speed::x2, 2, "x2/2"}}) {
        const int choice = whole.choice;
        app.slow_motion = whole.slow;
        demo.reset();
        choose_uniform(demo);
        demo.option_boxes[DemoControl::speed_box].selected = choice;
        platform::FramePacer pacer(60);
        const double start = platform::wall_time();
        app.run_frame();
        frames_while(
            app, [&] { return demo.active_summing; }, seconds_of_a_pass(demo), "a paced pass",
            [&] { pacer.wait_for_next_frame(); });
        std::printf("paced_whole_pass %s %.2f\n", whole.name, platform::wall_time() - start);
        std::fflush(stdout);
    }
    return 0;
}

// ---- child: start-up ---------------------------------------------------------------------

// The moment of the first present, and the processor time of all the process's threads until
// then: on a machine that other work shares, the wall clock says more of the scheduler than of
// the program.
void print_presented() {
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    std::printf("%lld %.3f\n", monotonic_ns(),
                static_cast<double>(cpu.tv_sec) * 1e3 + static_cast<double>(cpu.tv_nsec) / 1e6);
    std::fflush(stdout);
}

// Printed at once, while the window and the App still stand: their ends (the App completes the
// pictures it put off) come after the first present.
int first_present(const std::string& what) {
    if (what == "bare") {
        platform::init_graphics();
        const int width = platform::desktop_width();
        platform::Window window(width, width * 1080 / 1920);
        platform::fill(window.surface(), {255, 255, 255});
        window.present();
        print_presented();
    } else {
        App app;
        app.run_frame();
        print_presented();
    }
    return 0;
}

// ---- child: memory over many frames of repeated passes -----------------------------------

// Passes of ten uniform values at "x8", one after the other, each followed by Next step and
// then by Reload, with a language switch now and then: the screen's whole state is made anew
// again and again. The resident size is sampled after a first tenth of the frames, which fills
// the caches. Time goes by a sixtieth of a second a frame, so that holds and the pause before
// each pass last as many frames however fast the frames are.
int soak(long frames) {
    platform::ManualClock clock;
    App app;
    app.make_screens();
    DemoScreen& demo = *app.demo_screen;
    app.active_screen = &demo;
    auto start = [&] {
        demo.reset();
        demo.option_boxes[DemoControl::speed_box].selected = Speed::x8;
        choose_uniform(demo);
    };
    start();
    double low = 1e9, high = 0;
    long passes = 0;
    for (long i = 1; i <= frames; ++i) {
        clock.advance(1.0 / 60);
        app.run_frame();
        if (!demo.active_summing && demo.result_graph) {
            ++passes;
            if (demo.step == 1) {
                demo.start_new_lap();
            } else {
                if (passes % 10 == 0) app.russian = !app.russian;
                start();
            }
        }
        if (i % (frames / 10) == 0) {
            const double mb = resident_mb();
            if (i > frames / 10) {
                low = std::min(low, mb);
                high = std::max(high, mb);
            }
            std::printf("soak frame %ld: %.2f MB\n", i, mb);
            std::fflush(stdout);
        }
    }
    std::printf("soak: %ld passes; resident size from frame %ld on between %.2f and %.2f MB\n",
                passes, frames / 5, low, high);
    return 0;
}

// 100 000 random sums of 20 terms, the alias tables made first: the median of nine runs each,
// for terms of 10, 100 and 399 values; then, for two dice, the distance of the frequencies from
// the exact sum after each round beside 1/sqrt(N), the size it shrinks like.
int draws_costs() {
    std::printf(
        "| terms | values a term | draws | tables, ms | draws, ms |\n|---|---|---|---|---|\n");
    for (int values : {10, 100, 399}) {
        std::vector<double> tables_ms, draws_ms;
        long checksum = 0;
        for (int run = 0; run < 9; ++run) {
            std::mt19937_64 engine(static_cast<std::uint64_t>(run));
            const auto started = Clock::now();
            Draws draws(std::vector<DrawnTerm>(20, DrawnTerm{uniform_heights(values), 0}));
            tables_ms.push_back(ms_since(started));
            const auto drawing = Clock::now();
            draws.draw(MAX_DRAWS, engine);
            draws_ms.push_back(ms_since(drawing));
            checksum += draws.counts[draws.counts.size() / 2];
        }
        std::sort(tables_ms.begin(), tables_ms.end());
        std::sort(draws_ms.begin(), draws_ms.end());
        std::printf("| 20 | %d | %ld | %.3f | %.2f |\n", values, MAX_DRAWS, tables_ms[4],
                    draws_ms[4]);
        if (checksum < 0) return 1;  // keeps the draws from being optimised away
    }
    std::printf(
        "\n| two dice, seed 41: N | max abs(f - P) | 1/sqrt(N) | ratio |\n|---|---|---|---|\n");
    const std::vector<DrawnTerm> dice(2, DrawnTerm{uniform_heights(6), 1});
    std::vector<double> exact(11, 0);
    for (const auto& [s, p] : sum_distribution(dice[0].heights, dice[1].heights)) exact[s] = p;
    Draws draws(dice);
    std::mt19937_64 engine(41);
    for (long n = 1; n != 0; n = next_round(n)) {
        draws.draw(n - draws.total, engine);
        const double d = draws.distance(exact);
        const double root = 1 / std::sqrt(static_cast<double>(n));
        std::printf("| %ld | %.4f | %.4f | %.2f |\n", n, d, root, d / root);
    }
    return 0;
}

// ---- parent ------------------------------------------------------------------------------

struct Child {
    std::string output;
    double peak_mb = 0;
    long long started_ns = 0;
};

Child run_child(const std::vector<std::string>& args, const char* acceleration) {
    std::vector<std::string> env_strings;
    for (char** e = environ; *e != nullptr; ++e) {
        if (std::strncmp(*e, "SDL_FRAMEBUFFER_ACCELERATION=", 29) != 0) env_strings.push_back(*e);
    }
    if (acceleration != nullptr) {
        env_strings.push_back(std::string("SDL_FRAMEBUFFER_ACCELERATION=") + acceleration);
    }
    std::vector<char*> env;
    for (std::string& s : env_strings) env.push_back(s.data());
    env.push_back(nullptr);
    std::vector<std::string> argv_strings{"/proc/self/exe"};
    argv_strings.insert(argv_strings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& s : argv_strings) argv.push_back(s.data());
    argv.push_back(nullptr);

    int out[2];
    if (pipe(out) != 0) std::exit(1);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    Child child;
    child.started_ns = monotonic_ns();
    pid_t pid = 0;
    if (posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), env.data()) != 0) {
        std::fprintf(stderr, "sumdemo_bench: cannot start a measurement\n");
        std::exit(1);
    }
    close(out[1]);
    char buffer[4096];
    ssize_t got = 0;
    while ((got = read(out[0], buffer, sizeof buffer)) > 0) {
        child.output.append(buffer, static_cast<std::size_t>(got));
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "sumdemo_bench: a measurement failed\n%s", child.output.c_str());
        std::exit(1);
    }
    child.peak_mb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return child;
}

std::string last_line(const std::string& output) {
    const std::size_t end = output.find_last_not_of('\n');
    const std::size_t start = output.rfind('\n', end);
    return output.substr(start == std::string::npos ? 0 : start + 1, end - start);
}

// Milliseconds from spawning to the first present, and the processor time the process spent
// until then: the median of nine starts each.
struct StartUp {
    double wall_ms = 0;
    double cpu_ms = 0;
};
StartUp start_up_ms(const std::string& what, const char* acceleration) {
    std::vector<double> walls, cpus;
    for (int i = 0; i < 9; ++i) {
        const Child child = run_child({"--first-present", what}, acceleration);
        long long presented = 0;
        double cpu = 0;
        std::sscanf(last_line(child.output).c_str(), "%lld %lf", &presented, &cpu);
        walls.push_back(static_cast<double>(presented - child.started_ns) / 1e6);
        cpus.push_back(cpu);
    }
    std::sort(walls.begin(), walls.end());
    std::sort(cpus.begin(), cpus.end());
    return {walls[4], cpus[4]};
}

void print_start_up(const char* acceleration) {
    const StartUp program = start_up_ms("program", acceleration);
    const StartUp bare = start_up_ms("bare", acceleration);
    std::printf("first present: program %.0f ms, bare window %.0f ms (ratio %.2f)\n",
                program.wall_ms, bare.wall_ms, program.wall_ms / bare.wall_ms);
    std::printf("processor time to it: program %.0f ms, bare window %.0f ms (ratio %.2f)\n",
                program.cpu_ms, bare.cpu_ms, program.cpu_ms / bare.cpu_ms);
    std::fflush(stdout);
}

std::string programs_default() {
    const char* hint = SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    if (hint == nullptr || *hint == '\0') return "SDL's own choice (an OpenGL texture)";
    return std::string(hint) == "0" ? "X11 shared memory (SDL_FRAMEBUFFER_ACCELERATION=0)"
                                    : std::string("SDL_FRAMEBUFFER_ACCELERATION=") + hint;
}

// The rows as the program runs them, paced at 60 frames a second, on its own present path.
void paced_report() {
    std::printf("\n## Paced at 60 frames a second (the program's own present path)\n\n");
    std::printf(
        "| row | frames a second | CPU, %% of one core | late, median ms | late, 99th "
        "percentile ms |\n|---|---|---|---|---|\n");
    const Child paced = run_child({"--paced"}, nullptr);
    for (std::size_t at = 0; at < paced.output.size();) {
        const std::size_t end = paced.output.find('\n', at);
        const std::string line = paced.output.substr(at, end - at);
        at = end == std::string::npos ? paced.output.size() : end + 1;
        char name[64];
        double fps = 0, cpu = 0, median = 0, p99 = 0;
        if (std::sscanf(line.c_str(), "paced %63s %lf %lf %lf %lf", name, &fps, &cpu, &median,
                        &p99) == 5) {
            std::printf("| %s | %.1f | %.1f | %.2f | %.2f |\n", name, fps, cpu, median, p99);
        } else if (std::sscanf(line.c_str(), "paced_whole_pass %63s %lf", name, &fps) == 2) {
            std::printf("| whole pass of ten uniform values at %s | %.1f s | | | |\n", name, fps);
        }
    }
    std::printf("\npeak RSS through the paced rows: %.1f MB\n", paced.peak_mb);
    std::fflush(stdout);
}

int report() {
    // What the program itself asks for, with no setting in the environment.
    unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
    platform::init_graphics();
    const std::string default_path = programs_default();
    SDL_Quit();

    std::printf("present path chosen by the program: %s\n", default_path.c_str());
    struct Path {
        const char* name;
        const char* acceleration;
    };
    for (const Path& path : {Path{"X11 shared memory (SDL_FRAMEBUFFER_ACCELERATION=0)", "0"},
                             Path{"OpenGL texture (SDL_FRAMEBUFFER_ACCELERATION=1)", "1"}}) {
        std::printf("\n## %s\n\n", path.name);
        std::printf("| row | one pass, ms | bare pass, ms | ratio |\n|---|---|---|---|\n");
        const Child rows = run_child({"--rows"}, path.acceleration);
        std::string line;
        for (std::size_t at = 0; at < rows.output.size();) {
            const std::size_t end = rows.output.find('\n', at);
            line = rows.output.substr(at, end - at);
            at = end == std::string::npos ? rows.output.size() : end + 1;
            char name[64];
            double cost = 0, floor = 0;
            if (std::sscanf(line.c_str(), "row %63s %lf %lf", name, &cost, &floor) == 3) {
                std::printf("| %s | %.3f | %.3f | %.2f |\n", name, cost, floor, cost / floor);
            } else if (std::sscanf(line.c_str(), "whole_pass %63s %lf", name, &cost) == 2) {
                std::printf("| whole pass of ten uniform values at %s | %.1f s | | |\n", name,
                            cost);
            }
        }
        std::printf("\n");
        print_start_up(path.acceleration);
        const Child bare_child = run_child({"--first-present", "bare"}, path.acceleration);
        std::printf("peak RSS: program through all rows %.1f MB, bare window %.1f MB\n",
                    rows.peak_mb, bare_child.peak_mb);
        std::fflush(stdout);
    }
    paced_report();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (chdir(SUMDEMO_ASSETS_DIR) != 0) {
        std::fprintf(stderr, "sumdemo_bench: cannot enter %s\n", SUMDEMO_ASSETS_DIR);
        return 1;
    }
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "--rows") return measure_rows(args.size() > 1 ? args[1] : "");
    if (args.size() == 2 && args[0] == "--first-present") return first_present(args[1]);
    if (!args.empty() && args[0] == "--paced") return measure_paced(args.size() > 1 ? args[1] : "");
    if (args.size() == 1 && args[0] == "--paced-only") {
        // The paced rows alone, on the program's own present path.
        paced_report();
        return 0;
    }
    if (args.size() == 1 && args[0] == "--start-up") {
        // Start-up alone, on the program's own present path.
        print_start_up(nullptr);
        return 0;
    }
    if (args.size() == 2 && args[0] == "--soak") {
        // Memory over many frames, on the program's own present path.
        const Child child = run_child({"--soak-child", args[1]}, nullptr);
        std::printf("%speak RSS %.1f MB\n", child.output.c_str(), child.peak_mb);
        return 0;
    }
    if (args.size() == 1 && args[0] == "--steps-at-once") return steps_at_once();
    if (args.size() == 1 && args[0] == "--page") return page_costs();
    if (args.size() == 1 && args[0] == "--draws") return draws_costs();
    if (args.size() == 2 && args[0] == "--soak-child") return soak(std::atol(args[1].c_str()));
    if (!args.empty()) {
        std::fprintf(stderr,
                     "usage: sumdemo_bench [--start-up | --paced-only | --soak FRAMES | "
                     "--steps-at-once | --page | --draws]\n");
        return 2;
    }
    return report();
}
