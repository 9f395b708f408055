#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "demo/lesson_text.h"

class App;

// What the command line asks for. With no arguments the program runs as designed.
struct Options {
    bool help = false;
    bool version = false;
    int frame_rate = 60;  // frames a second; 0: as fast as the machine allows
    bool full_screen = false;
    bool bell = false;        // the normal curve over the sum from the start
    int slow = 1;             // slow motion from the start: 1, 2 or 4
    bool values = false;      // probabilities on the columns from the start
    bool hall = false;        // the lecture hall's sizes from the start
    int first_value = 0;      // the value of an entered histogram's first column
    bool letter_keys = true;  // the keys of one letter or digit act (off: --no-letter-keys)
    bool cdf = false;         // the sum as its distribution function from the start
    bool contrast = false;    // the contrast scheme from the start
    // --speech, --no-speech; neither: speech when the desktop's screen reader is on
    std::optional<bool> speech;
    long samples = 0;                   // random sums drawn as soon as each pass has finished
    std::optional<std::uint64_t> seed;  // the random sums' seed; none: a fresh one each run
    std::string error;                  // why the command line was refused; empty when it was not
    // The same line in Russian, for the page, where the option has it.
    std::string error_russian;

    // A prepared lesson: the distributions entered at start (--left, --right) and the step gone
    // to at once (--step; 0 when not given).
    std::optional<WrittenDistribution> left;
    std::optional<WrittenDistribution> right;
    int step = 0;
    std::string step_text;  // --step as written, for the line that refuses it
};

// Reads the arguments after the program's name.
Options parse_options(const std::vector<std::string>& args);

// Gives the App made for the run what the command line asks of it, once, before its first
// frame; the desktop and the browser both start so. The frame rate is not the App's: it paces
// the loop that runs it.
void apply_options(const Options& options, App& app);

// What --help prints.
extern const char* const usage;
