#pragma once

#include <string>
#include <string_view>

// The shortest decimal text that reads back as the same double, with at least one digit after
// the point (0.2, 1.0, 0.05); very large or small magnitudes use an exponent (1e-05).
std::string real_text(double value);
// Rounds to two decimals, exactly on the stored double, ties to even: 0.125 gives 0.12.
double round2(double value);
// Rounds to a whole number with halves to the even neighbour: 12.5 gives 12.
long long round_half_even(double value);
// `value` rounded to `digits` significant digits, in the text of real_text: 4.0620 gives 4.06,
// 16.5 stays 16.5, 9 gives 9.0; a value of `digits` whole digits or more has no point, since
// its ".0" would claim a digit more: 117.79 gives 118, 1234 gives 1230.
std::string significant_text(double value, int digits);
// `text` without the blanks (spaces, tabs, line ends) before and after it: what is typed or given
// on the command line is read so.
std::string_view trimmed(std::string_view text);
