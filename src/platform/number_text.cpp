#include "platform/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace platform {

std::string real_text(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";

    // The shortest digits that read back as the same double, as d.ddde±x.
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::abs(value),
                                   std::chars_format::scientific)
                         .ptr;
    const std::string scientific(buffer, end);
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
    char buffer[400];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2).ptr;
    double result = 0;
    std::from_chars(buffer, end, result);
    return result;
}

long long round_half_even(double value) {
    const double limit = 9.2e18;  // within long long
    if (std::isnan(value)) return 0;
    if (value >= limit) return static_cast<long long>(limit);
    if (value <= -limit) return -static_cast<long long>(limit);
    return std::llrint(value);  // the default rounding mode sends halves to even
}

}  // namespace platform
