/*
 * Makes damaged copies of the program's PNG and JPEG pictures for tests of picture loading: cut in
 * half, claiming another size in the header, or with corrupt compressed pixels behind sound
 * checksums. Every function works on a copy of the byte vector. Multi-byte values are written
 * big-endian, as both formats store them.
 */
#include "support/bad_pictures.h"

#include <fstream>
#include <iterator>

namespace test {

namespace {

// The value is written big-endian: 1920 = 0x780 becomes 00 00 07 80. The caller must leave four
// bytes from at.
void put32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (std::size_t i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (24 - 8 * i));
}

// Computes the reflected bitwise CRC-32 that PNG chunks carry, over count bytes starting at from.
std::uint32_t crc(const Bytes& b, std::size_t from, std::size_t count) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = from; i < from + count; ++i) {
        c ^= b[i];
        for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

}  // namespace

Bytes picture_bytes(const std::string& file) {
    std::ifstream in(std::string(SUMDEMO_ASSETS_DIR) + "/" + file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

Bytes first_half(const Bytes& bytes) {
    // The size is halved with rounding down, so a 7-byte input keeps 3 bytes.
    return Bytes(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2));
}

Bytes claiming_size(const Bytes& bytes, std::uint32_t width, std::uint32_t height) {
    Bytes b = bytes;
    // PNG layout: after the 8-byte signature, the header chunk's type starts at 12, width at 16
    // and height at 20. Its 13 data bytes end at 28, and its CRC at 29 covers the 17 bytes from
    // 12.
    if (b.size() > 33 && b[0] == 0x89) {  // PNG: the header chunk comes first
        put32(b, 16, width);
        put32(b, 20, height);
        put32(b, 29, crc(b, 12, 17));
        return b;
    }
    // The scan starts past the 2-byte start marker and keeps i + 8 inside the vector. It takes the
    // first marker from 0xC0 to 0xC2 as the frame header: two length bytes and one precision byte
    // come first, then 16-bit height and width. Values above 65535 lose their high bits. Bytes
    // with no such marker come back unchanged.
    for (std::size_t i = 2; i + 9 < b.size(); ++i) {  // JPEG: the frame header
        if (b[i] == 0xFF && b[i + 1] >= 0xC0 && b[i + 1] <= 0xC2) {
            b[i + 5] = static_cast<unsigned char>(height >> 8);
            b[i + 6] = static_cast<unsigned char>(height);
            b[i + 7] = static_cast<unsigned char>(width >> 8);
            b[i + 8] = static_cast<unsigned char>(width);
            break;
        }
    }
    return b;
}

Bytes with_garbled_pixels(const Bytes& png) {
    Bytes b = png;
    // Walks the chunks after the signature; each takes 12 + length bytes (length, type, data,
    // CRC). The walk stops at a chunk that would run past the end.
    for (std::size_t at = 8; at + 12 <= b.size();) {
        const std::uint32_t length = std::uint32_t{b[at]} << 24 | std::uint32_t{b[at + 1]} << 16 |
                                     std::uint32_t{b[at + 2]} << 8 | b[at + 3];
        if (at + 12 + length > b.size()) break;
        if (b[at + 4] == 'I' && b[at + 5] == 'D' && b[at + 6] == 'A' && b[at + 7] == 'T') {
            for (std::size_t i = 0; i < length; ++i) b[at + 8 + i] = 0xFF;
            // Recomputing the CRC over type and data keeps the chunk's checksum valid, so only
            // decoding the pixels fails.
            put32(b, at + 8 + length, crc(b, at + 4, 4 + length));
        }
        at += 12 + length;
    }
    return b;
}

}  // namespace test
