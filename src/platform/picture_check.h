#pragma once

#include <string>
#include <vector>

namespace platform {

// The largest pictures accepted: far beyond the program's own, far below what would exhaust
// memory when decoded.
constexpr long long MAX_PICTURE_SIDE = 20000;
constexpr long long MAX_PICTURE_PIXELS = 50'000'000;

// What is wrong with the bytes of a picture file, in a few words, or nothing when they hold a
// whole PNG or JPEG picture of a sensible size. Decoders report broken files with messages of
// their own, and a header that claims a huge size makes them ask for all the memory there is;
// this looks first, at the structure only.
std::string picture_problem(const std::vector<unsigned char>& bytes);

}  // namespace platform
