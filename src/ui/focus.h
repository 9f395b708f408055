#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/events.h"
#include "platform/geometry.h"
#include "platform/surface.h"

// What a control is to someone who cannot see the picture; a browser layer names its HTML
// twin by it.
enum class ControlRole { button, check_box, list, count_box, histogram };

// One control of a screen as plain data: its name in the present language, its role and
// state, and where the focus ring goes around it. `id` is the screen's own name for it.
struct FocusItem {
    int id = 0;
    std::string name;
    ControlRole role = ControlRole::button;
    bool pressed = false;
    bool checked = false;
    bool expanded = false;
    bool unavailable = false;
    std::string value;
    platform::Rect rect;
};

// The keyboard focus of one screen: nothing until the first Tab, then one control at a time.
// The controls are named by ids in their focus order; a screen says which are shown now.
class KeyFocus {
  public:
    // Tab goes to the next shown control, Shift+Tab to the one before, both wrapping around.
    // False for any other event.
    bool tab(const platform::Event& event, const std::vector<FocusItem>& shown);
    // The focused control when it is shown now.
    const FocusItem* focused(const std::vector<FocusItem>& shown) const;
    // A mouse press: the ring goes, so a mouse user sees the design's picture.
    void drop() { at.reset(); }
    // After a frame's input: where the focused control has gone (a pick or a last column that
    // ends an entry, a box whose tick hides it), the focus moves on to the control that came
    // after it in the order it was in, or else to the nearest one before it that remains, so
    // that the keyboard and a screen reader keep their place. No focus stays none.
    void follow(const std::vector<FocusItem>& shown);

    std::optional<int> at;

  private:
    void _remember(const std::vector<FocusItem>& shown);

    // The ids last seen shown while a control had the focus, in focus order.
    std::vector<int> _order;
};

// The focus ring around `around`: a dark band of RING_WIDTH pixels between two white lines, so
// that it stands out on the background and against every control colour, dark or light.
inline constexpr platform::Color FOCUS_RING_COLOR{170, 60, 0};
inline constexpr int FOCUS_RING_WIDTH = 3;
void draw_focus_ring(const platform::Surface& screen, platform::Rect around);
