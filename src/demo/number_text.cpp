#include "demo/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

#ifdef __EMSCRIPTEN__
// The browser build's C++ library has no std::to_chars for doubles; its printf rounds exactly,
// so the shortest form is the first precision whose text reads back as the same double.
std::string shortest_scientific(double value) {
    char buffer[64];
    // Seventeen significant digits always read back the same.
    for (int precision = 0;; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision, value);
        if (precision == 16 || std::strtod(buffer, nullptr) == value) return buffer;
    }
}

double rounded_fixed2(double value) {
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return std::strtod(buffer, nullptr);
}
#else
std::string shortest_scientific(double value) {
    char buffer[64];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
    return std::string(buffer, end);
}

double rounded_fixed2(double value) {
    char buffer[400];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2).ptr;
    double result = 0;
    std::from_chars(buffer, end, result);
    return result;
}
#endif

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    return text;
}

std::string real_text(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";

    // The shortest digits that read back as the same double, as d.ddde±x.
    const std::string scientific = shortest_scientific(std::abs(value));
    const auto e_at = scientific.find('e');
    std::string digits = scientific.substr(0, e_at);
    if (digits.size() > 1) digits.erase(1, 1);  // drop the point
    const int exponent = std::atoi(scientific.c_str() + e_at + 1);

    std::string text = std::signbit(value) ? "-" : "";
    if (exponent < -4 || exponent >= 16) {
        text += digits.substr(0, 1);
        if (digits.size() > 1) text.append(".").append(digits, 1);
        const int magnitude = std::abs(exponent);
        text += std::string(exponent < 0 ? "e-" : "e+") + (magnitude < 10 ? "0" : "") +
                std::to_string(magnitude);
    } else if (exponent < 0) {
        text += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    } else {
        const auto whole = static_cast<size_t>(exponent) + 1;
        if (digits.size() < whole) digits.append(whole - digits.size(), '0');
        const std::string fraction = digits.substr(whole);
        text += digits.substr(0, whole) + "." + (fraction.empty() ? "0" : fraction);
    }
    return text;
}

double round2(double value) {
    if (!std::isfinite(value)) return value;
    // Fixed notation with two decimals is rounded on the exact binary value, ties to even.
    return rounded_fixed2(value);
}

long long round_half_even(double value) {
    const double limit = 9.2e18;  // within long long
    if (std::isnan(value)) return 0;
    if (value >= limit) return static_cast<long long>(limit);
    if (value <= -limit) return -static_cast<long long>(limit);
    return std::llrint(value);  // the default rounding mode sends halves to even
}

std::string significant_text(double value, int digits) {
    if (!std::isfinite(value)) return real_text(value);
    char buffer[64];
    // printf rounds the exact binary value, so the digits kept are those a reader expects.
    std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, value);
    const double rounded = std::strtod(buffer, nullptr);
    // From `digits` whole digits on, real_text's ".0" would be a digit that was never kept.
    if (std::abs(rounded) >= std::pow(10.0, digits - 1) && std::abs(rounded) < 1e16) {
        std::snprintf(buffer, sizeof buffer, "%.0f", rounded);
        return buffer;
    }
    return real_text(rounded);
}
