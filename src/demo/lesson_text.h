#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A prepared lesson as text: the distributions a command line or a page's address gives, and the
// command line or address that gives the lesson shown. Free of any drawing.

// A distribution as written: a template of the template boxes, or weights.
struct WrittenDistribution {
    // The template box's choice (Template::uniform ... Template::toothed), or Template::caption
    // for weights.
    int choice = 0;
    // The number of values: of the uniform template, or of the weights.
    int count = 0;
    // The probabilities, for weights: as written where they add up to 1 already (see
    // parse_distribution), else divided by their total.
    std::vector<double> heights;
};

// Why a text was refused, in both languages, quoting it: "'x' is not a number".
struct Refusal {
    std::string english;
    std::string russian;
};

// A distribution written as weights ("1,1,1,1,1,1", "0.9,0.1", "1/6,1/3,1/2"; decimals with a
// point, exponents, fractions of two decimals; blanks around each) or as a template
// ("uniform:N", "bernoulli", "striped", "toothed", in any case). Weights that add up to between
// 0.999 and 1 are taken as they are, as the program counts a distribution complete, so that the
// text it writes reads back to the same heights; others are divided by their total.
std::variant<WrittenDistribution, Refusal> parse_distribution(std::string_view text);

// The text that parse_distribution reads back as exactly these heights: a template's name where
// they are exactly a template's, else every weight in the fewest digits that read back the same.
std::string distribution_text(const std::vector<double>& heights);

// One option of a lesson: its name without the dashes, and its value ("" for a switch).
struct LessonOption {
    std::string name;
    std::string value;
};
// "sumdemo --left uniform:6 --right 0.9,0.1 --step 2 --bell"
std::string command_line(const std::vector<LessonOption>& options);
// "left=uniform:6&right=0.9,0.1&step=2&bell", for a page's address.
std::string address_query(const std::vector<LessonOption>& options);
