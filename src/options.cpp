/*
 * Turns the command line into an Options value and then hands that value to the App. parse_options
 * walks the arguments once, reading each switch or each option with the value that follows it. The
 * lesson options --left, --right and --step go through read_lesson_option, and once every argument
 * is read, check_lesson judges the step against both distributions. The first refusal stops the
 * walk and leaves its reason in error (and, for the lesson options, in error_russian too); a
 * refused line keeps no prepared lesson. apply_options copies the viewer's settings into the App
 * before it opens that lesson, whose histograms read them.
 */
#include "options.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <variant>

#include "app.h"
#include "demo/demo_math.h"
#include "demo/demo_screen.h"
#include "demo/draws.h"

namespace {

// The highest rate --frame-rate accepts. 0 is not excluded by frame_rate_of, and Options reads 0
// as drawing as fast as the machine allows.
constexpr int max_frame_rate = 1000;
// Values from -9 on cover a random walk's steps of -1, 0 and 1; up to 9 keeps labels short.
constexpr int max_first_value = 9;

// A whole number of frames a second, written in plain digits and within range, or -1.
int frame_rate_of(const std::string& text) {
    int value = -1;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // std::from_chars takes a leading minus for int, so a sign is refused by hand; without that
    // check '-0' would read as 0. The whole text must be used, so '60fps' is refused. A number too
    // big for int makes from_chars report an error rather than give a wrapped value.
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
    // Unlike frame_rate_of, this keeps a leading minus, so '-3' gives -3. '+3', ' 3' and '3.0' are
    // refused: from_chars takes no plus or space, and it stops at the point.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || value < -max_first_value ||
        value > max_first_value) {
        return std::nullopt;
    }
    return value;
}

// The prepared lesson's options: true when `args[i]` is one of them, read with its value (i moves
// past it). A refusal names the option and quotes what it refuses, in both languages.
bool read_lesson_option(const std::vector<std::string>& args, std::size_t& i, Options& options) {
    const std::string& arg = args[i];
    // Returns false before touching i or options, so parse_options can report the argument as
    // unknown.
    if (arg != "--left" && arg != "--right" && arg != "--step") return false;
    // Both texts begin with the option as written. The caller's loop then stops because error is
    // no longer empty.
    auto refuse = [&](const std::string& english, const std::string& russian) {
        options.error = arg + ": " + english;
        options.error_russian = arg + ": " + russian;
    };
    // Returns true, so that `return given_twice();` both records the refusal and reports the
    // option as read.
    auto given_twice = [&] {
        options.error = arg + " is given twice";
        options.error_russian = arg + " указан дважды";
        return true;
    };
    // The option is the last argument, so there is no value to read, and i is not moved.
    if (i + 1 == args.size()) {
        if (arg == "--step") {
            refuse("a step number is missing", "нет номера шага");
        } else {
            // A missing distribution is refused in the words parse_distribution gives for an empty
            // text, so leaving the value out and writing it empty read alike.
            const Refusal why = std::get<Refusal>(parse_distribution(""));
            refuse(why.english, why.russian);
        }
        return true;
    }
    // i now points at the value, so the caller's ++i moves past both the option and its value.
    const std::string& text = args[++i];
    if (arg == "--step") {
        // step stays 0 until a step is accepted, so a nonzero step means an earlier --step was
        // already read.
        if (options.step != 0) return given_twice();
        // The limit is known only with both distributions: it is checked after all the options.
        const bool digits =
            !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
        // A minus followed only by digits, such as '-3'. A lone '-' fails both this test and the
        // digits test, so it is called not a whole number.
        const bool negative = text.size() > 1 && text[0] == '-' &&
                              text.find_first_not_of("0123456789", 1) == std::string::npos;
        if (!digits && !negative) {
            refuse("'" + text + "' is not a whole number", "«" + text + "» — не целое число");
        } else if (negative || text.find_first_not_of('0') == std::string::npos) {
            refuse("'" + text + "' is under 1", "«" + text + "» меньше 1");
        } else {
            // More digits than any limit has stand for a step over it.
            const std::string kept =
                text.substr(std::min(text.find_first_not_of('0'), text.size()));
            options.step = kept.size() > 4 ? 99999 : std::stoi(kept);
            // The text as typed, zeros included, is what the over-the-limit refusal quotes.
            options.step_text = text;
        }
        return true;
    }
    // side refers to the Options field itself, so one path fills either left or right.
    std::optional<WrittenDistribution>& side = arg == "--left" ? options.left : options.right;
    if (side) return given_twice();
    std::variant<WrittenDistribution, Refusal> read = parse_distribution(text);
    if (const Refusal* why = std::get_if<Refusal>(&read)) {
        refuse(why->english, why->russian);
    } else {
        // Moved out of the variant, which is not used again.
        side = std::move(std::get<WrittenDistribution>(read));
    }
    return true;
}

// What the lesson's options ask only together: a step needs both distributions, and stays
// within the steps they allow.
void check_lesson(Options& options) {
    // 0 means --step was not given. parse_options calls this only when no error is set, so a
    // refused step never reaches here.
    if (options.step == 0) return;
    if (!options.left || !options.right) {
        options.error = "--step needs both --left and --right";
        options.error_russian = "--step: нужны и --left, и --right";
        return;
    }
    // The larger entry count of the two distributions sets the limit, through step_limit.
    const int limit = step_limit(std::max(options.left->count, options.right->count));
    if (options.step > limit) {
        const std::string at_most = std::to_string(limit);
        options.error = "--step: '" + options.step_text + "' is over the limit of " + at_most +
                        " steps for these distributions";
        options.error_russian =
            "--step: «" + options.step_text + "» больше предела для этих распределений: " + at_most;
    }
}

// A whole number from `low` to `high`, in plain digits, or nothing.
template <typename Number>
std::optional<Number> whole_number(const std::string& text, Number low, Number high) {
    Number value = 0;
    const char* end = text.data() + text.size();
    // Serves signed and unsigned types alike. A leading minus is refused for both, so '--samples
    // -5' is refused on its text. A number past the type's range makes from_chars report an error,
    // which is how a seed above 2^64 - 1 is refused even though high is UINT64_MAX.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || text[0] == '-' || error != std::errc() || stop != end || value < low ||
        value > high) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

// Printed for --help. The ranges it gives are the ones the refusals in parse_options repeat in
// words.
const char* const usage =
    "Usage: sumdemo [--frame-rate N] [--fullscreen] [--bell] [--slow 2|4] [--values]\n"
    "               [--hall] [--contrast]\n"
    "               [--first-value K] [--no-letter-keys] [--cdf]\n"
    "               [--speech | --no-speech] [--samples N] [--seed K]\n"
    "               [--left D --right D [--step K]]\n"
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
    "  --contrast      the contrast scheme, also for a projector in a lit hall: every text at\n"
    "                  least 4.5:1 against what is behind it, every control edged at least\n"
    "                  3:1, Pause and Formula pressed with a thick edge, the second\n"
    "                  distribution's columns striped (K turns it on and off)\n"
    "  --first-value K\n"
    "                  the values of an entered distribution start at K, from -9 to 9 (0\n"
    "                  when not given): from 1, two dice run 1 to 6 and their sum 2 to 12\n"
    "                  (O switches between 0 and 1)\n"
    "  --no-letter-keys\n"
    "                  the keys of one letter or digit do nothing (P, F, G, C, K, L, R, S, V,\n"
    "                  H, N, O and the digits before End), so that speech input cannot press\n"
    "                  them by chance; Tab, Enter, Space, the arrows, Page Up and Down, End,\n"
    "                  Escape, F11 and every button still act (in the browser,\n"
    "                  ?no-letter-keys or the switch in its list of keys)\n"
    "  --cdf           show the sum as its distribution function F over the standardised\n"
    "                  axis z = (s - E[S])/sqrt(D[S]), with the normal one, Phi, over it; beside\n"
    "                  it the Berry-Esseen bound and, after a pass, the Kolmogorov distance\n"
    "                  sup|F - Phi| (with the curve on, the continuity-corrected one too; C\n"
    "                  turns it on and off)\n"
    "  --left D, --right D\n"
    "                  open on the demonstration with the first and the second distribution\n"
    "                  entered, as if picked there, and the first pass begun. D is weights,\n"
    "                  1 to 399 of them (1,1,1,1,1,1 or 0.9,0.1 or 1/6,1/3,1/2), divided by\n"
    "                  their total unless they add up to 1 already, or a template: uniform:N,\n"
    "                  bernoulli, striped, toothed\n"
    "  --step K        with both: on to step K at once, as digits then End go there, each\n"
    "                  step kept for Page Up (1 to the limit of steps the distributions allow)\n"
    "  --speech        say through speech-dispatcher what the lesson does and the control the\n"
    "                  keyboard is on, each line in its language; on by default when the\n"
    "                  desktop's screen reader is (--no-speech: never)\n"
    "  --samples N     draw N random sums of the terms, 1 to 100000, as soon as each pass has\n"
    "                  finished: their frequencies stand over the sum's columns (R draws\n"
    "                  rounds of 1, 10, 100 ... 100 000 in all)\n"
    "  --seed K        the random sums' seed, a whole number from 0 to 2^64 - 1, so that\n"
    "                  they come the same each run (a fresh seed each run when not given)\n"
    "  --help          this text\n"
    "  --version       the program's version\n"
    "\n"
    "Keys, for a presenter remote (a key held down acts once):\n"
    "  every screen    F11: full screen on and off; H: the lecture hall's sizes;\n"
    "                  K: the contrast scheme\n"
    "  theory          Page Down, Right, Space: next page; Page Up, Left, Backspace: previous\n"
    "                  page; Escape: back to the title screen\n"
    "  credits         Escape: back to the title screen\n"
    "  demonstration   Page Down, Right: Next step; Space, P: Pause; F: Formula; Escape: Back;\n"
    "                  G: the normal curve; S: slow motion x1, x1/2, x1/4; End: finish the\n"
    "                  pass at once; Page Up, Left: back one step; V: the probabilities;\n"
    "                  N, while paused: on to the next alignment, still paused; digits then\n"
    "                  End: on (or back) to that step at once, each step kept for Page Up;\n"
    "                  Shift+End: on to the last step; O: values from 0 or from 1;\n"
    "                  C: the distribution function against Phi.\n"
    "                  L: write the command line that opens what is shown (the\n"
    "                  distributions, the step, the aids on) to standard output.\n"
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
    // Starts at the defaults its fields hold.
    Options options;
    // The loop condition ends the walk at the first argument that sets error, so later arguments
    // are neither read nor refused.
    for (std::size_t i = 0; i < args.size() && options.error.empty(); ++i) {
        const std::string& arg = args[i];
        // --help and --version only set flags. Arguments after them are still read and can still
        // be refused.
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
        } else if (arg == "--cdf") {
            options.cdf = true;
        } else if (arg == "--contrast") {
            options.contrast = true;
        } else if (arg == "--speech" || arg == "--no-speech") {
            // Each of the two overwrites speech, so the later of --speech and --no-speech wins.
            options.speech = arg == "--speech";
        } else if (arg == "--slow") {
            // A missing value reads as an empty text, which the check refuses, quoting ''. i moves
            // only when a value is there.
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
            // The upper bound is MAX_DRAWS, while the refusal states the range in words.
            const std::optional<long> n = whole_number<long>(text, 1, MAX_DRAWS);
            if (!n) {
                options.error =
                    "--samples takes a whole number from 1 to 100000, not '" + text + "'";
                break;
            }
            options.samples = *n;
        } else if (arg == "--seed") {
            const std::string text = i + 1 < args.size() ? args[++i] : "";
            // seed is set even on refusal, when it is empty, and the test on the next line reads
            // it directly.
            options.seed = whole_number<std::uint64_t>(text, 0, UINT64_MAX);
            if (!options.seed) {
                options.error =
                    "--seed takes a whole number from 0 to 18446744073709551615, not '" + text +
                    "'";
                break;
            }
        } else if (arg == "--frame-rate") {
            // Tested before reading, unlike --slow and the others, so a missing rate has its own
            // wording.
            if (i + 1 == args.size()) {
                options.error = "--frame-rate needs a number of frames a second";
                break;
            }
            options.frame_rate = frame_rate_of(args[++i]);
            // There is no break here: the loop condition ends the walk because error is now set.
            if (options.frame_rate < 0) {
                options.error =
                    "--frame-rate takes a whole number from 0 to 1000, not '" + args[i] + "'";
            }
        } else if (!read_lesson_option(args, i, options)) {
            options.error = "unknown argument '" + arg + "'";
        }
    }
    if (options.error.empty()) check_lesson(options);
    // Nothing of a refused command line is applied, so none of it is kept.
    if (!options.error.empty()) {
        // Clearing left, right and step means apply_options opens no lesson for a refused line.
        options.left.reset();
        options.right.reset();
        options.step = 0;
    }
    return options;
}

void apply_options(const Options& options, App& app) {
    // Every setting is copied whether or not it was given, so the App takes the defaults Options
    // holds.
    app.show_bell = options.bell;
    app.slow_motion = options.slow;
    app.show_values = options.values;
    app.hall = options.hall;
    app.contrast = options.contrast;
    app.first_value = options.first_value;
    app.letter_keys = options.letter_keys;
    app.show_cdf = options.cdf;
    app.samples = options.samples;
    // Without --seed, the engine keeps whatever seed the App gave it.
    if (options.seed) app.draw_engine.seed(*options.seed);
#ifndef __EMSCRIPTEN__
    // A page may take the whole screen only at a press (F11 there), never as it loads.
    if (options.full_screen) app.window.set_full_screen(true);
#endif
    // The prepared lesson, entered on the demonstration as if picked there, after the viewer's
    // settings that its histograms read.
    if (options.left || options.right) {
        // The screens are made here, before the first frame, so that demo_screen exists to open
        // the lesson on. A single --left or --right also opens it, with the other passed as
        // nullopt.
        app.make_screens();
        app.active_screen = app.demo_screen.get();
        app.demo_screen->open_lesson(options.left, options.right, options.step);
    }
}
