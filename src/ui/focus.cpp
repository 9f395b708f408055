#include "ui/focus.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <optional>

#include "platform/draw.h"

bool KeyFocus::tab(const platform::Event& event, const std::vector<FocusItem>& shown) {
    if (event.type != platform::EventType::key_down || event.key != platform::Key::tab) {
        return false;
    }
    if (shown.empty()) return true;
    const auto here = std::find_if(shown.begin(), shown.end(),
                                   [&](const FocusItem& item) { return at && item.id == *at; });
    const auto count = static_cast<std::ptrdiff_t>(shown.size());
    if (here != shown.end()) {
        const std::ptrdiff_t i = here - shown.begin();
        at = shown[static_cast<std::size_t>((i + (event.shift ? count - 1 : 1)) % count)].id;
        _remember(shown);
        return true;
    }
    // Nothing focused yet, or the focused control has just been hidden: ids grow in focus
    // order, so the next control is the first shown after it.
    if (!event.shift) {
        const auto next = std::find_if(shown.begin(), shown.end(),
                                       [&](const FocusItem& item) { return !at || item.id > *at; });
        at = next == shown.end() ? shown.front().id : next->id;
    } else {
        const auto before = std::find_if(shown.rbegin(), shown.rend(), [&](const FocusItem& item) {
            return !at || item.id < *at;
        });
        at = before == shown.rend() ? shown.back().id : before->id;
    }
    _remember(shown);
    return true;
}

void KeyFocus::follow(const std::vector<FocusItem>& shown) {
    if (!at) return;
    const auto is_shown = [&](int id) {
        return std::any_of(shown.begin(), shown.end(),
                           [&](const FocusItem& item) { return item.id == id; });
    };
    if (is_shown(*at)) {
        _remember(shown);
        return;
    }
    if (shown.empty()) {
        at.reset();
        return;
    }
    std::optional<int> next;
    const auto gone = std::find(_order.begin(), _order.end(), *at);
    if (gone != _order.end()) {
        const auto after = std::find_if(gone + 1, _order.end(), is_shown);
        const auto before = std::find_if(std::make_reverse_iterator(gone), _order.rend(), is_shown);
        if (after != _order.end()) {
            next = *after;
        } else if (before != _order.rend()) {
            next = *before;
        }
    }
    if (!next) {
        // A control never seen with the focus (set by the page, or just come): on the screens
        // where controls come and go, ids grow in focus order.
        const auto after = std::find_if(shown.begin(), shown.end(),
                                        [&](const FocusItem& item) { return item.id > *at; });
        next = after == shown.end() ? shown.back().id : after->id;
    }
    at = next;
    _remember(shown);
}

void KeyFocus::_remember(const std::vector<FocusItem>& shown) {
    // Kept in place: at rest this costs no allocation.
    _order.clear();
    for (const FocusItem& item : shown) _order.push_back(item.id);
}

const FocusItem* KeyFocus::focused(const std::vector<FocusItem>& shown) const {
    if (!at) return nullptr;
    const auto hit = std::find_if(shown.begin(), shown.end(),
                                  [&](const FocusItem& item) { return item.id == *at; });
    return hit == shown.end() ? nullptr : &*hit;
}

void draw_focus_ring(const platform::Surface& screen, platform::Rect around) {
    auto grown = [&](int by) {
        return platform::Rect{around.x - by, around.y - by, around.w + 2 * by, around.h + 2 * by};
    };
    const platform::Color white{255, 255, 255};
    // A white line on each side of the band: a dark control or a dark edge never touches it.
    platform::outline(screen, grown(1), white, 1);
    platform::outline(screen, grown(1 + FOCUS_RING_WIDTH), FOCUS_RING_COLOR, FOCUS_RING_WIDTH);
    platform::outline(screen, grown(2 + FOCUS_RING_WIDTH), white, 1);
}
