#include "platform/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/process_state.h"

namespace platform {

namespace {

SDL_Color to_sdl(Color c) {
    return {static_cast<Uint8>(c.r), static_cast<Uint8>(c.g), static_cast<Uint8>(c.b), 255};
}

// An empty text is an image of no width and the font's line height, as tall as any other text.
Surface empty_text(const Font& font) {
    return Surface::adopt(
        SDL_CreateRGBSurfaceWithFormat(0, 0, font.line_height(), 32, SDL_PIXELFORMAT_ARGB8888));
}

enum class Mode { solid, smooth, smooth_on };

// Everything that shapes a text image's pixels. The opened font stands for its family, size
// and weight: fonts stay open, one per combination, for the whole run.
struct Key {
    TTF_Font* font;
    Mode mode;
    Color color;
    Color background;
    std::string text;
};

// A key looked up without copying the text.
struct KeyView {
    TTF_Font* font;
    Mode mode;
    Color color;
    Color background;
    std::string_view text;
};

struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(const KeyView& k) const {
        std::size_t h = std::hash<std::string_view>()(k.text);
        auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
        mix(std::hash<const void*>()(k.font));
        mix(static_cast<std::size_t>(k.mode));
        for (const Color& c : {k.color, k.background}) {
            mix(static_cast<std::size_t>((c.r << 16) | (c.g << 8) | c.b));
        }
        return h;
    }
    std::size_t operator()(const Key& k) const {
        return (*this)(KeyView{k.font, k.mode, k.color, k.background, k.text});
    }
};

struct KeyEqual {
    using is_transparent = void;
    static KeyView view(const Key& k) { return {k.font, k.mode, k.color, k.background, k.text}; }
    static KeyView view(const KeyView& k) { return k; }
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
        const KeyView x = view(a);
        const KeyView y = view(b);
        return x.font == y.font && x.mode == y.mode && x.color == y.color &&
               x.background == y.background && x.text == y.text;
    }
};

// The text images made lately, most recent first, within a budget of pixels: screens render
// the same captions, labels and titles in every frame, and typed text or step numbers must not
// make it grow without end.
class TextCache {
  public:
    static constexpr std::size_t budget_bytes = 2 << 20;

    // Nothing for an image that has been drawn on since it was made: that one no longer shows
    // its text alone, and is dropped.
    const Surface* find(const KeyView& key) {
        const auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        if (it->second->image.drawings() != 0) {
            used_ -= it->second->bytes;
            order_.erase(it->second);
            index_.erase(it);
            return nullptr;
        }
        order_.splice(order_.begin(), order_, it->second);
        return &it->second->image;
    }

    void add(const KeyView& key, const Surface& image) {
        const std::size_t bytes =
            static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height()) * 4;
        if (bytes > budget_bytes / 4) return;  // a freak, such as a very long typed text
        order_.push_front(
            {Key{key.font, key.mode, key.color, key.background, std::string(key.text)}, image,
             bytes});
        index_.emplace(order_.front().key, order_.begin());
        used_ += bytes;
        while (used_ > budget_bytes) {
            used_ -= order_.back().bytes;
            index_.erase(order_.back().key);
            order_.pop_back();
        }
    }

    void clear() {
        index_.clear();
        order_.clear();
        used_ = 0;
    }

    bool enabled = true;

  private:
    struct Entry {
        Key key;
        Surface image;
        std::size_t bytes;
    };
    std::list<Entry> order_;
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash, KeyEqual> index_;
    std::size_t used_ = 0;
};

TextCache& cache() {
    static auto* texts = new TextCache;  // never destroyed: images outlive static destruction
    return *texts;
}

template <typename Render>
Surface rendered(const Font& font, std::string_view text, Mode mode, Color color, Color background,
                 Render render) {
    TextCache& texts = cache();
    const KeyView key{font.raw(), mode, color, background, text};
    if (texts.enabled) {
        if (const Surface* made = texts.find(key)) return *made;
    }
    if (text.empty()) {
        // An empty entry box asks for one in every frame.
        Surface image = empty_text(font);
        if (texts.enabled) texts.add(key, image);
        return image;
    }
    const std::string copy(text);  // SDL_ttf wants a terminated string
    SDL_Surface* raw = render(copy.c_str());
    if (raw == nullptr) {
        // A text that cannot be drawn must not stop the program: show nothing for it.
        std::fprintf(stderr, "sumdemo: cannot render the text '%s': %s\n", copy.c_str(),
                     TTF_GetError());
        return empty_text(font);
    }
    Surface image = Surface::adopt(raw);
    mark_text(image, color, mode == Mode::smooth_on ? &background : nullptr);
    if (texts.enabled) texts.add(key, image);
    return image;
}

}  // namespace

// A text image carries its ink (and its box) in the surface's field for the application's own
// use, which SDL never reads: the tests measure the texts' contrast by it.
namespace {
constexpr std::uintptr_t text_tag = 0xA5;
std::uintptr_t packed(Color c) {
    return (static_cast<std::uintptr_t>(c.r) << 16) | (static_cast<std::uintptr_t>(c.g) << 8) |
           static_cast<std::uintptr_t>(c.b);
}
Color unpacked(std::uintptr_t v) {
    return {static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF),
            static_cast<int>(v & 0xFF)};
}
}  // namespace

void mark_text(const Surface& image, Color ink, const Color* box) {
    if (!image || sizeof(std::uintptr_t) < 8) return;
    const std::uintptr_t value = (text_tag << 56) | (std::uintptr_t{box != nullptr} << 48) |
                                 (packed(ink) << 24) | (box ? packed(*box) : 0);
    image.raw()->userdata = reinterpret_cast<void*>(value);
}

std::optional<TextInk> text_ink(const Surface& image) {
    if (!image || sizeof(std::uintptr_t) < 8) return std::nullopt;
    const auto value = reinterpret_cast<std::uintptr_t>(image.raw()->userdata);
    if ((value >> 56) != text_tag) return std::nullopt;
    return TextInk{unpacked(value >> 24), ((value >> 48) & 1) != 0, unpacked(value)};
}

Surface render_solid(const Font& font, std::string_view text, Color color) {
    return rendered(font, text, Mode::solid, color, {}, [&](const char* s) {
        return TTF_RenderUTF8_Solid(font.raw(), s, to_sdl(color));
    });
}

Surface render_smooth(const Font& font, std::string_view text, Color color) {
    return rendered(font, text, Mode::smooth, color, {}, [&](const char* s) {
        return TTF_RenderUTF8_Blended(font.raw(), s, to_sdl(color));
    });
}

Surface render_smooth_on(const Font& font, std::string_view text, Color color, Color background) {
    return rendered(font, text, Mode::smooth_on, color, background, [&](const char* s) {
        return TTF_RenderUTF8_Shaded(font.raw(), s, to_sdl(color), to_sdl(background));
    });
}

void use_text_cache(bool enabled) {
    cache().enabled = enabled;
    cache().clear();
}

}  // namespace platform
