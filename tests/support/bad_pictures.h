#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test {

using Bytes = std::vector<unsigned char>;

// The bytes of one of the program's own pictures.
Bytes picture_bytes(const std::string& file);

// Broken copies of a picture.
Bytes first_half(const Bytes& bytes);
// The header claims another size; a PNG's checksum is made to match it.
Bytes claiming_size(const Bytes& bytes, std::uint32_t width, std::uint32_t height);

// A PNG whose structure and checksums are sound but whose compressed pixels are not: only
// decoding finds the fault.
Bytes with_garbled_pixels(const Bytes& png);

}  // namespace test
