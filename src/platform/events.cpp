/*
 * Turns the SDL events pending now into the program's Events and appends, after them, the events
 * queued from outside the window. The shared state lives in function-local statics: the queue, a
 * pointer place remembered across a resize, and a release judge with the press it holds. With a
 * judge set by act_on_release, a press is held back and comes out as a mouse_down only at a
 * release of the same button that the judge accepts. Every pointer position passes through
 * on_picture, so a pointer resting since keep_pointer_place reports its rescaled place.
 */
#include "platform/events.h"

#include <SDL.h>

#include <iterator>
#include <optional>
#include <utility>

namespace platform {

namespace {

// Filled by queue_events and emptied by each fetch or by discard_queued_events.
std::vector<Event>& queued_events() {
    static std::vector<Event> queued;
    return queued;
}

// Where the system still puts a resting pointer after the picture was laid out at another size,
// and where that place is on the new picture.
struct PointerPlace {
    Point told;
    Point on_picture;
};
// Empty except between keep_pointer_place and the first report of the pointer anywhere else.
std::optional<PointerPlace>& pointer_place() {
    static std::optional<PointerPlace> place;
    return place;
}

// The place on the picture of a pointer the system puts at `told`: the one kept while it rests
// there, `told` itself once it has moved.
Point on_picture(Point told) {
    std::optional<PointerPlace>& place = pointer_place();
    // Any other position clears the place for good, so a pointer that moves away and comes back
    // reports its raw position.
    if (place && place->told == told) return place->on_picture;
    place.reset();
    return told;
}

// With presses acting at their release: the judge of a release, and the press it waits for.
struct HeldPress {
    int button;
    Point at;
};
// Empty means presses act on going down; set, a press waits in held_press for its release.
std::function<bool(Point, Point)>& release_judge() {
    static std::function<bool(Point, Point)> judge;
    return judge;
}
std::optional<HeldPress>& held_press() {
    static std::optional<HeldPress> held;
    return held;
}

// A letter key of a Cyrillic layout sends a Cyrillic key code; the key's place decides then.
Key letter_by_place(SDL_Scancode place) {
    switch (place) {
        case SDL_SCANCODE_C:
            return Key::c;
        case SDL_SCANCODE_F:
            return Key::f;
        case SDL_SCANCODE_G:
            return Key::g;
        case SDL_SCANCODE_H:
            return Key::h;
        case SDL_SCANCODE_K:
            return Key::k;
        case SDL_SCANCODE_L:
            return Key::l;
        case SDL_SCANCODE_N:
            return Key::n;
        case SDL_SCANCODE_O:
            return Key::o;
        case SDL_SCANCODE_P:
            return Key::p;
        case SDL_SCANCODE_S:
            return Key::s;
        case SDL_SCANCODE_V:
            return Key::v;
        case SDL_SCANCODE_R:
            return Key::r;
        default:
            return Key::other;
    }
}

Key key_of(const SDL_Keysym& key) {
    switch (key.sym) {
        case SDLK_RETURN:
            return Key::return_key;
        case SDLK_BACKSPACE:
            return Key::backspace;
        case SDLK_PAGEDOWN:
            return Key::page_down;
        case SDLK_PAGEUP:
            return Key::page_up;
        case SDLK_LEFT:
            return Key::left;
        case SDLK_RIGHT:
            return Key::right;
        case SDLK_SPACE:
            return Key::space;
        case SDLK_ESCAPE:
            return Key::escape;
        case SDLK_END:
            return Key::end;
        case SDLK_c:
            return Key::c;
        case SDLK_f:
            return Key::f;
        case SDLK_g:
            return Key::g;
        case SDLK_h:
            return Key::h;
        case SDLK_k:
            return Key::k;
        case SDLK_l:
            return Key::l;
        case SDLK_n:
            return Key::n;
        case SDLK_o:
            return Key::o;
        case SDLK_p:
            return Key::p;
        case SDLK_s:
            return Key::s;
        case SDLK_v:
            return Key::v;
        case SDLK_r:
            return Key::r;
        case SDLK_F11:
            return Key::f11;
        case SDLK_TAB:
            return Key::tab;
        case SDLK_UP:
            return Key::up;
        case SDLK_DOWN:
            return Key::down;
        default:
            // Keys that type nothing have codes made from their place, outside any script.
            const bool typed_in_other_script =
                key.sym >= 128 && (key.sym & SDLK_SCANCODE_MASK) == 0;
            // For example, a letter whose code is 128 or above and has no scancode bit, typed on
            // the key in the place of C, becomes Key::c.
            return typed_in_other_script ? letter_by_place(key.scancode) : Key::other;
    }
}

std::vector<SDL_Event> pending_sdl_events() {
    SDL_PumpEvents();
    std::vector<SDL_Event> events;
    SDL_Event chunk[64];
    int got = 0;
    do {
        // A full chunk of 64 may leave more events behind, so the loop goes on until a chunk comes
        // back short; a negative count on error adds nothing and ends the loop.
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
                if (release_judge()) {
                    // Nothing is emitted for the press; a second press before any release replaces
                    // the held one.
                    held_press() = HeldPress{e.button.button, on_picture({e.button.x, e.button.y})};
                    continue;
                }
                event.type = EventType::mouse_down;
                event.position = on_picture({e.button.x, e.button.y});
                event.button = e.button.button;
                break;
            case SDL_MOUSEBUTTONUP: {
                std::optional<HeldPress>& held = held_press();
                // A release with no judge, no held press or another button breaks out and is still
                // pushed, as an Event of type other.
                if (!release_judge() || !held || held->button != e.button.button) break;
                const Point at = on_picture({e.button.x, e.button.y});
                // The held press is dropped before the verdict, so a release the judge rejects
                // cancels the press and emits nothing.
                const bool same = release_judge()(held->at, at);
                held.reset();
                if (!same) continue;
                event.type = EventType::mouse_down;
                event.position = at;
                event.button = e.button.button;
                break;
            }
            case SDL_KEYDOWN:
                event.type = EventType::key_down;
                event.key = key_of(e.key.keysym);
                event.repeat = e.key.repeat != 0;
                event.shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
                // SDL sends what a key types right after the key itself.
                if (i + 1 < raw.size() && raw[i + 1].type == SDL_TEXTINPUT) {
                    // Skipping the text event here keeps it from also coming out on its own below
                    // as a second key_down.
                    event.text = raw[++i].text.text;
                }
                break;
            case SDL_TEXTINPUT:
                // Reached only for text with no key press just before it, such as input-method
                // text, so its key stays Key::other.
                event.type = EventType::key_down;
                event.text = e.text.text;
                break;
            default:
                break;
        }
        // Event types not handled above still produce an Event of type other.
        events.push_back(std::move(event));
    }
    std::vector<Event>& queued = queued_events();
    if (!queued.empty()) {
        // The queued events come after the window's own events from this fetch, each already
        // marked queued.
        events.insert(events.end(), std::make_move_iterator(queued.begin()),
                      std::make_move_iterator(queued.end()));
        queued.clear();
    }
    return events;
}

void act_on_release(std::function<bool(Point pressed, Point released)> same_target) {
    release_judge() = std::move(same_target);
    // Dropping the held press keeps a press made under the old rule from completing under the new
    // one.
    held_press().reset();
}

void discard_queued_events() {
    queued_events().clear();
}

void queue_events(std::vector<Event> events) {
    for (Event& event : events) event.queued = true;
    std::vector<Event>& queued = queued_events();
    queued.insert(queued.end(), std::make_move_iterator(events.begin()),
                  std::make_move_iterator(events.end()));
}

Point mouse_position() {
    int x = 0;
    int y = 0;
    SDL_GetMouseState(&x, &y);
    return on_picture({x, y});
}

void keep_pointer_place(Point old_size, Point new_size) {
    // A zero or negative old size would make the division below undefined, so nothing is
    // remembered.
    if (old_size.x <= 0 || old_size.y <= 0) return;
    int x = 0;
    int y = 0;
    SDL_GetMouseState(&x, &y);
    const Point at = on_picture({x, y});
    pointer_place() =
        PointerPlace{{x, y}, {at.x * new_size.x / old_size.x, at.y * new_size.y / old_size.y}};
}

void forget_pointer_place() {
    pointer_place().reset();
}

}  // namespace platform
