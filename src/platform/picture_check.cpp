/*
 * Checks the structure of a PNG or JPEG file's bytes without decoding them, and returns the first
 * problem found in a few words, or an empty string. picture_problem picks the format from the
 * leading bytes. png_problem walks the chunks, checking each one's length and checksum; it takes
 * the size from the first chunk, which must be the header, and stops at the end chunk.
 * jpeg_problem walks the marker segments up to the start of the compressed data, takes the size
 * from a frame header, then looks for the end marker. Both formats send the claimed size through
 * size_problem.
 */
#include "platform/picture_check.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace platform {

namespace {

using Bytes = std::vector<unsigned char>;

std::uint32_t big_endian32(const Bytes& b, std::size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) |
           (std::uint32_t{b[at + 2]} << 8) | std::uint32_t{b[at + 3]};
}

std::uint32_t big_endian16(const Bytes& b, std::size_t at) {
    return (std::uint32_t{b[at]} << 8) | std::uint32_t{b[at + 1]};
}

std::uint32_t crc32(const Bytes& b, std::size_t from, std::size_t count) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    // Each byte updates the running value through the table, which is built once on the first
    // call; the value starts and ends inverted.
    for (std::size_t i = from; i < from + count; ++i) c = table[(c ^ b[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::string size_problem(long long width, long long height) {
    if (width <= 0 || height <= 0) return "the picture has no pixels";
    // Because || stops at the first true side, the product is taken only when both sides are at
    // most 20000, so it stays at or below 400,000,000 and cannot overflow.
    if (width > MAX_PICTURE_SIDE || height > MAX_PICTURE_SIDE ||
        width * height > MAX_PICTURE_PIXELS) {
        return "the picture claims " + std::to_string(width) + " x " + std::to_string(height) +
               " pixels, far more than any picture of this program";
    }
    return {};
}

const char* const truncated = "the file is cut short";

std::string png_problem(const Bytes& b) {
    // Chunks begin after the 8-byte signature: 4 bytes of length, 4 of type, the data, then 4 of
    // checksum, which is where the 12 comes from.
    std::size_t at = 8;
    bool header = false;
    while (at + 8 <= b.size()) {
        const std::uint32_t length = big_endian32(b, at);
        // Once b.size() >= at + 12 holds, the length is compared by subtraction, so no sum can
        // wrap.
        if (b.size() < at + 12 || length > 0x7FFFFFFFu || b.size() - at - 12 < length) {
            return truncated;
        }
        const std::string type(b.begin() + static_cast<long>(at) + 4,
                               b.begin() + static_cast<long>(at) + 8);
        // The checksum covers the type and the data: length + 4 bytes, starting at the type.
        if (crc32(b, at + 4, length + 4) != big_endian32(b, at + 8 + length)) {
            return "the file is damaged (the checksum of its " + type + " part does not match)";
        }
        if (!header) {
            // The width is read at offset +8 and the height at +12, so the header needs at least 8
            // bytes of data.
            if (type != "IHDR" || length < 8) return "the file is damaged (it has no PNG header)";
            const std::string size =
                size_problem(big_endian32(b, at + 8), big_endian32(b, at + 12));
            if (!size.empty()) return size;
            header = true;
        }
        // An end chunk first in the file is refused above as a missing header.
        if (type == "IEND") return {};
        at += 12 + length;
    }
    return truncated;
}

bool is_frame_header(unsigned char marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::string jpeg_problem(const Bytes& b) {
    // Scanning starts after the two-byte start marker.
    std::size_t at = 2;
    bool sized = false;
    for (;;) {
        if (at + 2 > b.size()) return truncated;
        if (b[at] != 0xFF) return "the file is damaged (a JPEG marker is missing)";
        while (at + 1 < b.size() && b[at + 1] == 0xFF) ++at;  // fill bytes
        if (at + 2 > b.size()) return truncated;
        const unsigned char marker = b[at + 1];
        // These markers carry no length, so only their two bytes are skipped.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        if (marker == 0xD9) return "the file is damaged (it ends before its picture)";
        if (at + 4 > b.size()) return truncated;
        const std::uint32_t length = big_endian16(b, at + 2);
        // The length counts its own two bytes, so a value below 2 cannot be valid.
        if (length < 2 || at + 2 + length > b.size()) return truncated;
        if (is_frame_header(marker)) {
            if (length < 7) return "the file is damaged (its frame header is too short)";
            // The height sits at +5 and the width at +7; size_problem takes the width first.
            const std::string size = size_problem(big_endian16(b, at + 7), big_endian16(b, at + 5));
            if (!size.empty()) return size;
            sized = true;
        }
        if (marker == 0xDA) break;  // the compressed picture follows
        at += 2 + length;
    }
    if (!sized) return "the file is damaged (it gives no picture size)";
    // The compressed data never holds FF D9 but at its end.
    for (std::size_t i = at; i + 1 < b.size(); ++i) {
        if (b[i] == 0xFF && b[i + 1] == 0xD9) return {};
    }
    return truncated;
}

}  // namespace

std::string picture_problem(const Bytes& bytes) {
    if (bytes.empty()) return "the file is empty";
    static const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() >= 8 && std::equal(png, png + 8, bytes.begin())) return png_problem(bytes);
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) {
        return jpeg_problem(bytes);
    }
    return "it is not a PNG or JPEG picture";
}

}  // namespace platform
