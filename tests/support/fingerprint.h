#pragma once

#include <cstdint>

#include "platform/surface.h"

namespace test {

// A hash of the colour of every pixel of `image` (not of the byte that is no colour): two
// pictures with one pixel apart give different values.
std::uint64_t fingerprint(const platform::Surface& image);

}  // namespace test
