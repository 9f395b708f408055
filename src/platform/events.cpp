#include "platform/events.h"

#include <SDL.h>

namespace platform {

namespace {

Key key_of(SDL_Keycode code) {
    if (code == SDLK_RETURN) return Key::return_key;
    if (code == SDLK_BACKSPACE) return Key::backspace;
    return Key::other;
}

std::vector<SDL_Event> pending_sdl_events() {
    SDL_PumpEvents();
    std::vector<SDL_Event> events;
    SDL_Event chunk[64];
    int got = 0;
    do {
        got = SDL_PeepEvents(chunk, 64, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
        events.insert(events.end(), chunk, chunk + (got > 0 ? got : 0));
    } while (got == 64);
    return events;
}

}  // namespace

std::vector<Event> fetch_events() {
    const std::vector<SDL_Event> raw = pending_sdl_events();
    std::vector<Event> events;
    events.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        const SDL_Event& e = raw[i];
        Event event;
        switch (e.type) {
            case SDL_QUIT:
                event.type = EventType::quit;
                break;
            case SDL_MOUSEBUTTONDOWN:
                event.type = EventType::mouse_down;
                event.position = {e.button.x, e.button.y};
                event.button = e.button.button;
                break;
            case SDL_KEYDOWN:
                event.type = EventType::key_down;
                event.key = key_of(e.key.keysym.sym);
                // SDL sends what a key types right after the key itself.
                if (i + 1 < raw.size() && raw[i + 1].type == SDL_TEXTINPUT) {
                    event.text = raw[++i].text.text;
                }
                break;
            case SDL_TEXTINPUT:
                event.type = EventType::key_down;
                event.text = e.text.text;
                break;
            default:
                break;
        }
        events.push_back(std::move(event));
    }
    return events;
}

Point mouse_position() {
    int x = 0;
    int y = 0;
    SDL_GetMouseState(&x, &y);
    return {x, y};
}

}  // namespace platform
