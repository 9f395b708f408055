#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/geometry.h"

namespace platform {

enum class EventType { quit, mouse_down, key_down, other };
// The keys that the boxes and the keyboard shortcuts tell apart; every other key is `other`.
enum class Key {
    other,
    return_key,
    backspace,
    page_down,
    page_up,
    left,
    right,
    space,
    escape,
    end,
    c,
    f,
    g,
    h,
    k,
    l,
    n,
    o,
    p,
    s,
    v,
    r,
    f11,
    tab,
    up,
    down
};

struct Event {
    EventType type = EventType::other;
    Point position;        // mouse_down: where the press was
    int button = 0;        // mouse_down: 1 left, 2 middle, 3 right, ...
    Key key = Key::other;  // key_down
    std::string text;      // key_down: what the key typed (UTF-8), possibly empty
    bool repeat = false;   // key_down: sent again by a key held down
    bool shift = false;    // key_down: a Shift key was held
    // Queued from outside the window (queue_events): a button of the page, not a key typed.
    bool queued = false;
};

// All events pending now, in one fetch, in the order in which they came. A key press carries
// the text it typed; text typed without a key press of its own (an input method) comes as a
// key press of Key::other.
std::vector<Event> fetch_events();
// Input that comes from outside the window: the browser page's twins of the controls ask for
// presses and typing so. Handed out by the next fetch after the window's own events, in order,
// so that a screen handles them as it handles keys.
void queue_events(std::vector<Event> events);
// From now on a press acts when its button is released, and only where `same_target` says that
// the release is over what the press began on: moving away first cancels it. It then comes as a
// mouse_down at the release, as the design's press does. The browser build asks for it; the
// desktop keeps the design's press on the button's going down. Nothing given: back to that.
void act_on_release(std::function<bool(Point pressed, Point released)> same_target);
// Forgets the input queued and not fetched yet.
void discard_queued_events();
// The pointer's present position in the window.
Point mouse_position();
// The window's pixels go from `old_size` to `new_size` with the picture laid out anew on them: a
// pointer that rests keeps its place on the picture, for mouse_position and the presses it
// makes, until it moves (the system tells its new place only then).
void keep_pointer_place(Point old_size, Point new_size);
// Forgets such a place.
void forget_pointer_place();

}  // namespace platform
