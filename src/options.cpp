#include "options.h"

#include <charconv>
#include <optional>

#include "app.h"
#include "demo/draws.h"

namespace {

constexpr int max_frame_rate = 1000;
// Values from -9 on cover a random walk's steps of -1, 0 and 1; up to 9 keeps labels short.
constexpr int max_first_value = 9;

// A whole number of frames a second, written in plain digits and within range, or -1.
int frame_rate_of(const std::string& text) {
    int value = -1;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || text[0] == '-' || text[0] == '+' || error != std::errc() || stop != end ||
        value > max_frame_rate) {
        return -1;
    }
    return value;
}

// A whole number from -max_first_value to max_first_value, in plain digits, or nothing.
std::optional<int> first_value_of(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || value < -max_first_value ||
        value > max_first_value) {
        return std::nullopt;
    }
    return value;
}

// A whole number from `low` to `high`, in plain digits, or nothing.
template <typename Number>
std::optional<Number> whole_number(const std::string& text, Number low, Number high) {
    Number value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || text[0] == '-' || error != std::errc() || stop != end || value < low ||
        value > high) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

const char* const usage =
    "Usage: sumdemo [--frame-rate N] [--fullscreen] [--bell] [--slow 2|4] [--values]\n"
    "               [--hall]\n"
    "               [--first-value K] [--no-letter-keys] [--samples N] [--seed K]\n"
    "   or: sumdemo --help | --version\n"
    "\n"
    "A teaching demonstration for a course in statistical physics: how the probability\n"
    "distribution of a sum of independent discrete random variables is built. The window is as\n"
    "wide as the desktop; its pictures are read from the working directory, where the installed\n"
    "launcher starts it.\n"
    "\n"
    "  --frame-rate N  frames a second, 1 to 1000 (60 when not given), or 0 for as many as the\n"
    "                  machine can draw. The histograms move a fixed distance a frame, so this\n"
    "                  sets the pace of the slide; the pauses at each alignment keep their "
    "length.\n"
    "  --fullscreen    start in full screen (F11 turns it on and off)\n"
    "  --bell          show the normal curve the sum approaches, with its mean, variance and\n"
    "                  gap to the sum (G turns it on and off); the Gauss box then shows the\n"
    "                  bands of 1, 2 and 3 standard deviations under it\n"
    "  --slow 2|4      start in slow motion: the chosen speed's motion a frame is halved or\n"
    "                  quartered, and the holds grow as for a slower speed (S cycles it)\n"
    "  --values        show the probabilities on the columns, and the products being added\n"
    "                  at each alignment (V turns it on and off)\n"
    "  --hall          the lecture hall's sizes: the texts a lesson reads are large enough for\n"
    "                  the back rows, and the formula with them (H turns them on and off)\n"
    "  --first-value K\n"
    "                  the values of an entered distribution start at K, from -9 to 9 (0\n"
    "                  when not given): from 1, two dice run 1 to 6 and their sum 2 to 12\n"
    "                  (O switches between 0 and 1)\n"
    "  --no-letter-keys\n"
    "                  the keys of one letter or digit do nothing (P, F, G, S, V, H, N, O, R\n"
    "                  and the digits before End), so that speech input cannot press them by\n"
    "                  chance; Tab, Enter, Space, the arrows, Page Up and Down, End, Escape,\n"
    "                  F11 and every button still act (in the browser, ?no-letter-keys or the\n"
    "                  switch in its list of keys)\n"
    "  --samples N     draw N random sums of the terms, 1 to 100000, as soon as each pass has\n"
    "                  finished: their frequencies stand over the sum's columns (R draws\n"
    "                  rounds of 1, 10, 100 ... 100 000 in all)\n"
    "  --seed K        the random sums' seed, a whole number from 0 to 2^64 - 1, so that\n"
    "                  they come the same each run (a fresh seed each run when not given)\n"
    "  --help          this text\n"
    "  --version       the program's version\n"
    "\n"
    "Keys, for a presenter remote (a key held down acts once):\n"
    "  every screen    F11: full screen on and off; H: the lecture hall's sizes\n"
    "  theory          Page Down, Right, Space: next page; Page Up, Left, Backspace: previous\n"
    "                  page; Escape: back to the title screen\n"
    "  credits         Escape: back to the title screen\n"
    "  demonstration   Page Down, Right: Next step; Space, P: Pause; F: Formula; Escape: Back;\n"
    "                  G: the normal curve; S: slow motion x1, x1/2, x1/4; End: finish the\n"
    "                  pass at once; Page Up, Left: back one step; V: the probabilities;\n"
    "                  N, while paused: on to the next alignment, still paused; digits then\n"
    "                  End: on (or back) to that step at once, each step kept for Page Up;\n"
    "                  Shift+End: on to the last step; O: values from 0 or from 1;\n"
    "                  R, once the sum is finished: random sums of its terms, 1, then 10,\n"
    "                  100 ... 100 000 in all, beside the exact sum.\n"
    "                  While an entry box is active (blue) the keys type into it instead.\n"
    "  title screen    no key quits the program\n"
    "\n"
    "Every control by keyboard: Tab and Shift+Tab move a focus ring through the screen's\n"
    "controls; Enter or Space presses a button or ticks a box; on a list Enter, Space or Down\n"
    "opens it, Up and Down move, Enter picks, Escape closes; on a count box digits type the\n"
    "count and Enter applies it; on a histogram being entered Left and Right choose a column,\n"
    "Up and Down change its height by 0.01 (with Shift by 0.1), and a decimal or a fraction\n"
    "typed (0.25, 1/6) and Enter set it exactly. Other keys act as above. A click hides the\n"
    "ring.\n";

Options parse_options(const std::vector<std::string>& args) {
    Options options;
    for (std::size_t i = 0; i < args.size() && options.error.empty(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--fullscreen") {
            options.full_screen = true;
        } else if (arg == "--bell") {
            options.bell = true;
        } else if (arg == "--values") {
            options.values = true;
        } else if (arg == "--hall") {
            options.hall = true;
        } else if (arg == "--no-letter-keys") {
            options.letter_keys = false;
        } else if (arg == "--slow") {
            const std::string factor = i + 1 < args.size() ? args[++i] : "";
            if (factor != "2" && factor != "4") {
                options.error = "--slow takes 2 or 4, not '" + factor + "'";
                break;
            }
            options.slow = factor == "2" ? 2 : 4;
        } else if (arg == "--first-value") {
            const std::string text = i + 1 < args.size() ? args[++i] : "";
            const std::optional<int> value = first_value_of(text);
            if (!value) {
                options.error =
                    "--first-value takes a whole number from -9 to 9, not '" + text + "'";
                break;
            }
            options.first_value = *value;
        } else if (arg == "--samples") {
            const std::string text = i + 1 < args.size() ? args[++i] : "";
            const std::optional<long> n = whole_number<long>(text, 1, MAX_DRAWS);
            if (!n) {
                options.error =
                    "--samples takes a whole number from 1 to 100000, not '" + text + "'";
                break;
            }
            options.samples = *n;
        } else if (arg == "--seed") {
            const std::string text = i + 1 < args.size() ? args[++i] : "";
            options.seed = whole_number<std::uint64_t>(text, 0, UINT64_MAX);
            if (!options.seed) {
                options.error =
                    "--seed takes a whole number from 0 to 18446744073709551615, not '" + text +
                    "'";
                break;
            }
        } else if (arg == "--frame-rate") {
            if (i + 1 == args.size()) {
                options.error = "--frame-rate needs a number of frames a second";
                break;
            }
            options.frame_rate = frame_rate_of(args[++i]);
            if (options.frame_rate < 0) {
                options.error =
                    "--frame-rate takes a whole number from 0 to 1000, not '" + args[i] + "'";
            }
        } else {
            options.error = "unknown argument '" + arg + "'";
        }
    }
    return options;
}

void apply_options(const Options& options, App& app) {
    app.show_bell = options.bell;
    app.slow_motion = options.slow;
    app.show_values = options.values;
    app.hall = options.hall;
    app.first_value = options.first_value;
    app.letter_keys = options.letter_keys;
    app.samples = options.samples;
    if (options.seed) app.draw_engine.seed(*options.seed);
#ifndef __EMSCRIPTEN__
    // A page may take the whole screen only at a press (F11 there), never as it loads.
    if (options.full_screen) app.window.set_full_screen(true);
#endif
}
