#include "platform/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <string>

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

template <typename Render>
Surface rendered(const Font& font, std::string_view text, Render render) {
    if (text.empty()) return empty_text(font);
    const std::string copy(text);  // SDL_ttf wants a terminated string
    SDL_Surface* raw = render(copy.c_str());
    if (raw == nullptr) {
        // A text that cannot be drawn must not stop the program: show nothing for it.
        std::fprintf(stderr, "sumdemo: cannot render the text '%s': %s\n", copy.c_str(),
                     TTF_GetError());
        return empty_text(font);
    }
    return Surface::adopt(raw);
}

}  // namespace

Surface render_solid(const Font& font, std::string_view text, Color color) {
    return rendered(font, text, [&](const char* s) {
        return TTF_RenderUTF8_Solid(font.raw(), s, to_sdl(color));
    });
}

Surface render_smooth(const Font& font, std::string_view text, Color color) {
    return rendered(font, text, [&](const char* s) {
        return TTF_RenderUTF8_Blended(font.raw(), s, to_sdl(color));
    });
}

Surface render_smooth_on(const Font& font, std::string_view text, Color color, Color background) {
    return rendered(font, text, [&](const char* s) {
        return TTF_RenderUTF8_Shaded(font.raw(), s, to_sdl(color), to_sdl(background));
    });
}

}  // namespace platform
