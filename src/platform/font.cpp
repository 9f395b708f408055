#include "platform/font.h"

#include <SDL_ttf.h>
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/system.h"

namespace platform {

namespace {

// The design names Windows families; these installed families have the same metrics.
std::string installed_family(std::string_view family) {
    std::string key(family);
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (key == "corbel") return "Carlito";
    if (key == "couriernew") return "Liberation Mono";
    if (key == "segoeuisymbol") return "DejaVu Sans";
    return key;
}

struct FontFile {
    std::string path;
    int index = 0;
    bool bold_face = false;
};

#ifdef __EMSCRIPTEN__

// A browser has no fontconfig: the page packs the files of the installed families under /fonts.
FontFile match_font_file(const std::string& family, bool bold) {
    struct Packed {
        const char* family;
        const char* regular;
        const char* bold;
    };
    static const Packed packed[] = {
        {"Carlito", "Carlito-Regular.ttf", "Carlito-Bold.ttf"},
        {"Liberation Mono", "LiberationMono-Regular.ttf", "LiberationMono-Bold.ttf"},
        {"DejaVu Sans", "DejaVuSans.ttf", "DejaVuSans-Bold.ttf"},
    };
    // Any other family gets the sans-serif one, as fontconfig would give some installed font.
    const Packed* chosen = &packed[0];
    for (const Packed& p : packed) {
        if (family == p.family) chosen = &p;
    }
    return {std::string("/fonts/") + (bold ? chosen->bold : chosen->regular), 0, bold};
}

// Nothing starts fontconfig there, so nothing is waited for.
void wait_for_fontconfig() {}

#else

std::thread& fontconfig_start() {
    static auto* start = new std::thread;
    return *start;
}

// Every font asked for waits for fontconfig's start to end, whether or not it needs fontconfig:
// the thread is joined at the first font, even when earlier windows opened every font already.
void wait_for_fontconfig() {
    if (fontconfig_start().joinable()) fontconfig_start().join();
}

FontFile match_font_file(const std::string& family, bool bold) {
    if (FcInit() == FcFalse) fail("cannot start fontconfig");
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);

    FontFile found;
    FcChar8* file = nullptr;
    if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        found.path = reinterpret_cast<const char*>(file);
        FcPatternGetInteger(match, FC_INDEX, 0, &found.index);
        int weight = FC_WEIGHT_REGULAR;
        FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
        found.bold_face = weight >= FC_WEIGHT_DEMIBOLD;
    }
    if (match != nullptr) FcPatternDestroy(match);
    if (found.path.empty()) fail("no installed font can serve the family '" + family + "'");
    return found;
}

#endif

// The file does not depend on the size: one fontconfig match per family and weight.
FontFile find_font_file(const std::string& family, bool bold) {
    static auto* files = new std::map<std::pair<std::string, bool>, FontFile>;
    const auto key = std::make_pair(family, bold);
    auto it = files->find(key);
    if (it == files->end()) it = files->emplace(key, match_font_file(family, bold)).first;
    return it->second;
}

// A font file's bytes, read once and kept for as long as the process runs (the fonts made from
// them stay open as long). FreeType reading the file itself would seek and read anew for every
// glyph it loads: thousands of system calls before the first frame, for the same pixels.
const std::vector<char>& font_bytes(const std::string& path) {
    static auto* files = new std::map<std::string, std::vector<char>>;
    auto it = files->find(path);
    if (it == files->end()) {
        // C's stdio, not <fstream>, which would bring the locale machinery into the browser
        // build's download.
        std::vector<char> bytes;
        if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
            if (std::fseek(file, 0, SEEK_END) == 0) {
                const long size = std::ftell(file);
                if (size > 0 && std::fseek(file, 0, SEEK_SET) == 0) {
                    bytes.resize(static_cast<std::size_t>(size));
                    if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
                        bytes.clear();
                    }
                }
            }
            std::fclose(file);
        }
        if (bytes.empty()) fail("cannot open the font '" + path + "': it cannot be read");
        it = files->emplace(path, std::move(bytes)).first;
    }
    return it->second;
}

using Key = std::tuple<std::string, int, bool>;

// Never destroyed: fonts stay open until the process ends.
std::map<Key, TTF_Font*>& cache() {
    static auto* fonts = new std::map<Key, TTF_Font*>;
    return *fonts;
}

}  // namespace

void prepare_fonts() {
#ifndef __EMSCRIPTEN__
    if (!fontconfig_start().joinable()) fontconfig_start() = std::thread([] { FcInit(); });
#endif
}

Font Font::open(std::string_view family, int size, bool bold) {
    // A tiny desktop can truncate a size to 0, which no font can be opened at.
    size = std::max(size, 1);
    wait_for_fontconfig();
    const std::string name = installed_family(family);
    auto& fonts = cache();
    const Key key{name, size, bold};
    auto it = fonts.find(key);
    if (it == fonts.end()) {
        const FontFile file = find_font_file(name, bold);
        const std::vector<char>& bytes = font_bytes(file.path);
        TTF_Font* opened = TTF_OpenFontIndexRW(
            SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, size, file.index);
        if (opened == nullptr) {
            fail("cannot open the font '" + file.path + "': " + TTF_GetError());
        }
        // Where the family has no bold face of its own, embolden the regular one.
        if (bold && !file.bold_face) TTF_SetFontStyle(opened, TTF_STYLE_BOLD);
        it = fonts.emplace(key, opened).first;
    }
    Font font;
    font.font_ = it->second;
    font.size_ = size;
    font.bold_ = bold;
    return font;
}

int Font::line_height() const {
    return font_ != nullptr ? TTF_FontHeight(font_) : 0;
}

int Font::cap_height() const {
    int min_x = 0, max_x = 0, min_y = 0, max_y = 0, advance = 0;
    if (font_ == nullptr ||
        TTF_GlyphMetrics32(font_, 'H', &min_x, &max_x, &min_y, &max_y, &advance) != 0) {
        return 0;
    }
    return max_y;
}

// Declared for the tests only (tests/support/platform_probe.h).
std::string font_file_for(std::string_view family, bool bold) {
    wait_for_fontconfig();
    return find_font_file(installed_family(family), bold).path;
}

std::size_t opened_font_count() {
    return cache().size();
}

}  // namespace platform
