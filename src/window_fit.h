#pragma once

// The part of the desktop a window may take, and what its frame adds around it, in pixels.
struct DesktopRoom {
    int width = 0;  // the usable area, panels left out
    int height = 0;
    int frame_height = 0;  // the title bar and the bottom border together
};

// The design's scale, the desktop's width ÷ 1920, lowered only as far as needed for the window
// of 1920 × 1080 × scale to fit `room`, its title bar included: the largest scale at which it
// does. The side borders do not count: a window as wide as the desktop is the design, and a
// window manager lets a border of a pixel or two go past the screen's edge.
double fitted_scale(int desktop_width, const DesktopRoom& room);
