#include "demo/lesson_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "demo/demo_math.h"
#include "demo/number_text.h"

namespace {

// A long text is quoted by its beginning: a line names what is wrong, it does not repeat it.
std::string quoted(std::string_view text, const char* open, const char* close) {
    constexpr std::size_t shown = 40;
    std::string inner(text.substr(0, shown));
    if (text.size() > shown) inner += "…";
    return open + inner + close;
}

Refusal refusal(std::string_view text, const std::string& english, const std::string& russian) {
    return {quoted(text, "'", "'") + " " + english, quoted(text, "«", "»") + " " + russian};
}

// One number as written, or why it is not one: a decimal, possibly with an exponent, or a
// fraction of two of them.
std::variant<double, Refusal> weight_of(std::string_view text) {
    auto decimal = [](std::string_view digits) -> std::optional<double> {
        // from_chars alone would also read "inf" and "nan", which are no weights.
        const bool plain = !digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) {
            return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' ||
                   c == '-';
        });
        const bool has_digit =
            std::any_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (!plain || !has_digit || digits.front() == '+' || digits.front() == '-') {
            return std::nullopt;
        }
        // The C library's numbers stay C's (platform/system), so a point is the point here;
        // the browser's C++ library has no from_chars for doubles.
        const std::string copy(digits);
        char* stop = nullptr;
        const double value = std::strtod(copy.c_str(), &stop);
        if (stop != copy.c_str() + copy.size()) return std::nullopt;
        return value;
    };
    const bool negative = !text.empty() && text.front() == '-';
    const std::string_view unsigned_text = negative ? text.substr(1) : text;
    const std::size_t bar = unsigned_text.find('/');
    std::optional<double> value;
    if (bar == std::string_view::npos) {
        value = decimal(unsigned_text);
    } else {
        const std::optional<double> over = decimal(trimmed(unsigned_text.substr(0, bar)));
        const std::optional<double> under = decimal(trimmed(unsigned_text.substr(bar + 1)));
        if (over && under && *under == 0) {
            return refusal(text, "divides by zero", "— деление на ноль");
        }
        if (over && under) value = *over / *under;
    }
    if (!value) return refusal(text, "is not a number", "— не число");
    if (!std::isfinite(*value)) return refusal(text, "is too large", "— слишком большое число");
    if (negative && *value != 0) return refusal(text, "is negative", "— отрицательное число");
    // "-0" is none: a weight of 0, and no negative zero among the heights.
    return *value + 0.0;
}

std::variant<WrittenDistribution, Refusal> template_of(std::string_view text) {
    std::string name(text);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const struct {
        const char* name;
        int choice;
    } named[] = {{"bernoulli", Template::bernoulli},
                 {"striped", Template::striped},
                 {"toothed", Template::toothed}};
    for (const auto& t : named) {
        if (name == t.name) {
            return WrittenDistribution{
                t.choice, static_cast<int>(template_distribution(t.choice).values.size()),
                template_distribution(t.choice).heights};
        }
    }
    const std::string_view uniform = "uniform";
    if (name.starts_with(uniform)) {
        const std::string_view rest = std::string_view(name).substr(uniform.size());
        const std::optional<int> count =
            rest.starts_with(':') ? parse_count(rest.substr(1)) : std::nullopt;
        if (!count) {
            return refusal(text, "needs a number of values from 1 to 399: uniform:N",
                           "— нужно число значений от 1 до 399: uniform:N");
        }
        return WrittenDistribution{Template::uniform, *count, uniform_heights(*count)};
    }
    return refusal(text, "is not a number nor a template: uniform:N, bernoulli, striped, toothed",
                   "— не число и не шаблон: uniform:N, bernoulli, striped, toothed");
}

// The fewest significant digits that read back as the same double (17 always do).
std::string shortest_text(double value) {
    char digits[40];
    for (int precision = 1;; ++precision) {
        std::snprintf(digits, sizeof digits, "%.*g", precision, value);
        if (precision >= 17 || std::strtod(digits, nullptr) == value) return digits;
    }
}

}  // namespace

std::variant<WrittenDistribution, Refusal> parse_distribution(std::string_view text) {
    text = trimmed(text);
    if (text.empty()) {
        return Refusal{"a distribution is missing: weights such as 1,1,1, or a template",
                       "нет распределения: веса, например 1,1,1, или шаблон"};
    }
    // What begins with a letter is a template's name, unless it is a list or a fraction.
    const bool word = std::isalpha(static_cast<unsigned char>(text.front())) &&
                      text.find_first_of(",/") == std::string_view::npos;
    if (word || text.find(':') != std::string_view::npos) return template_of(text);

    WrittenDistribution weights;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        const std::string_view item = trimmed(text.substr(start, comma - start));
        if (item.empty()) return refusal(text, "has an empty weight", "— пустой вес");
        const std::variant<double, Refusal> weight = weight_of(item);
        if (const Refusal* why = std::get_if<Refusal>(&weight)) return *why;
        weights.heights.push_back(std::get<double>(weight));
        if (weights.heights.size() > static_cast<std::size_t>(MAX_COUNT)) {
            return refusal(text, "has more than 399 weights", "— больше 399 весов");
        }
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    std::vector<double>& heights = weights.heights;
    weights.count = static_cast<int>(heights.size());
    const double largest = *std::max_element(heights.begin(), heights.end());
    if (largest == 0) return refusal(text, "has no weight above 0", "— все веса равны нулю");
    double sum = total(heights);
    // Weights so large that their total overflows are brought down first.
    if (!std::isfinite(sum)) {
        for (double& h : heights) h /= largest;
        sum = total(heights);
    }
    // What adds up to 1 as the program judges a distribution complete is one already: divided,
    // the heights of a link the program wrote would move by a last digit.
    if (sum < 0.999 || sum > 1 + 1e-9) {
        for (double& h : heights) h /= sum;
    }
    return weights;
}

std::string distribution_text(const std::vector<double>& heights) {
    for (const char* name : {"bernoulli", "striped", "toothed"}) {
        if (std::get<WrittenDistribution>(template_of(name)).heights == heights) return name;
    }
    const int n = static_cast<int>(heights.size());
    if (n > 0 && n <= MAX_COUNT && heights == uniform_heights(n)) {
        return "uniform:" + std::to_string(n);
    }
    std::string text;
    for (const double h : heights) {
        if (!text.empty()) text += ',';
        text += shortest_text(h);
    }
    return text;
}

std::string command_line(const std::vector<LessonOption>& options) {
    std::string line = "sumdemo";
    for (const LessonOption& option : options) {
        line += " --" + option.name;
        if (!option.value.empty()) line += " " + option.value;
    }
    return line;
}

std::string address_query(const std::vector<LessonOption>& options) {
    std::string query;
    for (const LessonOption& option : options) {
        if (!query.empty()) query += '&';
        query += option.name;
        if (!option.value.empty()) query += "=" + option.value;
    }
    return query;
}
