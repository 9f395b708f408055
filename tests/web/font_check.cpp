// The fonts the page packs are cut down to the letters the program draws (scripts/font_letters.py).
// This draws those letters and the program's texts with the page's own SDL_ttf and FreeType (built
// for the browser by scripts/web, run here under Node.js) from each whole font and from its cut,
// and compares the images pixel by pixel: every letter at every size from 6 to 100 pixels, every
// text at the sizes below, each as the program draws text (solid, smooth, smooth on a background).
//
//   node font_check.js CUT_DIR LETTERS_FILE TEXTS_FILE TEXT_FONT... --symbols SYMBOL_FONT...
//
// LETTERS_FILE has two lines: the letters of the text fonts, then those of the symbol fonts (the
// ones whose cut holds only the signs no text font has). Prints what it compared, or the first
// difference, with status 1.

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> lines_of(const char* path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The UTF-8 characters of a line, each as a string of its own.
std::vector<std::string> characters(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = 1;
        while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

bool same_pixels(SDL_Surface* a, SDL_Surface* b) {
    if (a == nullptr || b == nullptr) return a == b;
    if (a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
    const int row = a->w * a->format->BytesPerPixel;
    for (int y = 0; y < a->h; ++y) {
        if (std::memcmp(static_cast<char*>(a->pixels) + y * a->pitch,
                        static_cast<char*>(b->pixels) + y * b->pitch, row) != 0) {
            return false;
        }
    }
    if (a->format->palette != nullptr) {
        const SDL_Palette* p = a->format->palette;
        const SDL_Palette* q = b->format->palette;
        if (p->ncolors != q->ncolors ||
            std::memcmp(p->colors, q->colors, p->ncolors * sizeof(SDL_Color)) != 0) {
            return false;
        }
    }
    return true;
}

// Draws `text` at `size` from both files in the three ways; the first way that differs, or null.
const char* differs(TTF_Font* whole, TTF_Font* cut, const std::string& text) {
    const SDL_Color ink{20, 30, 40, 255};
    const SDL_Color paper{240, 240, 240, 255};
    struct Way {
        const char* name;
        SDL_Surface* (*draw)(TTF_Font*, const char*, SDL_Color, SDL_Color);
    };
    static const Way ways[] = {
        {"solid", [](TTF_Font* f, const char* s, SDL_Color c,
                     SDL_Color) { return TTF_RenderUTF8_Solid(f, s, c); }},
        {"smooth", [](TTF_Font* f, const char* s, SDL_Color c,
                      SDL_Color) { return TTF_RenderUTF8_Blended(f, s, c); }},
        {"smooth on a background", [](TTF_Font* f, const char* s, SDL_Color c,
                                      SDL_Color b) { return TTF_RenderUTF8_Shaded(f, s, c, b); }},
    };
    for (const Way& way : ways) {
        SDL_Surface* a = way.draw(whole, text.c_str(), ink, paper);
        SDL_Surface* b = way.draw(cut, text.c_str(), ink, paper);
        const bool same = same_pixels(a, b);
        SDL_FreeSurface(a);
        SDL_FreeSurface(b);
        if (!same) return way.name;
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 6) {
        std::fprintf(stderr,
                     "usage: font_check CUT_DIR LETTERS_FILE TEXTS_FILE TEXT_FONT... "
                     "--symbols SYMBOL_FONT...\n");
        return 2;
    }
    const std::string cut_dir = argv[1];
    const std::vector<std::string> letters = lines_of(argv[2]);
    const std::vector<std::string> texts = lines_of(argv[3]);
    if (letters.size() != 2 || TTF_Init() != 0) {
        std::fprintf(stderr, "font_check: no letters, or no font library\n");
        return 2;
    }
    const int text_sizes[] = {10, 14, 17, 21, 25, 30, 35, 42, 50, 71};
    long compared = 0;
    bool symbols = false;
    for (int f = 4; f < argc; ++f) {
        if (std::strcmp(argv[f], "--symbols") == 0) {
            symbols = true;
            continue;
        }
        const std::string whole_file = argv[f];
        const std::string name = whole_file.substr(whole_file.rfind('/') + 1);
        const std::string cut_file = cut_dir + "/" + name;
        // A symbol font is cut to the signs no text font has, and draws only those.
        const std::string& line = symbols ? letters[1] : letters[0];
        std::vector<std::string> own = characters(line);
        own.push_back(line);
        for (int size = 6; size <= 100; ++size) {
            TTF_Font* whole = TTF_OpenFont(whole_file.c_str(), size);
            TTF_Font* cut = TTF_OpenFont(cut_file.c_str(), size);
            if (whole == nullptr || cut == nullptr) {
                std::fprintf(stderr, "font_check: cannot open %s: %s\n", name.c_str(),
                             TTF_GetError());
                return 1;
            }
            if (TTF_FontHeight(whole) != TTF_FontHeight(cut) ||
                TTF_FontAscent(whole) != TTF_FontAscent(cut) ||
                TTF_FontLineSkip(whole) != TTF_FontLineSkip(cut)) {
                std::fprintf(stderr, "font_check: %s at %d px: the cut font's line differs\n",
                             name.c_str(), size);
                return 1;
            }
            std::vector<std::string> drawn = own;
            for (int s : text_sizes) {
                if (s == size && !symbols) drawn.insert(drawn.end(), texts.begin(), texts.end());
            }
            for (const std::string& text : drawn) {
                if (const char* way = differs(whole, cut, text)) {
                    std::fprintf(stderr,
                                 "font_check: %s at %d px, %s: \"%s\" differs in the cut font\n",
                                 name.c_str(), size, way, text.c_str());
                    return 1;
                }
                ++compared;
            }
            TTF_CloseFont(whole);
            TTF_CloseFont(cut);
        }
    }
    std::printf(
        "font check: %ld texts and letters drawn three ways from each whole and cut font "
        "at 6 to 100 px: the same pixels\n",
        compared);
    return 0;
}
