#include "window_fit.h"

#include <algorithm>

double fitted_scale(int desktop_width, const DesktopRoom& room) {
    const double design = desktop_width / 1920.0;
    // A window truncates 1920 × scale and 1080 × scale: the design's window of a 1366 × 768
    // desktop is 768.375 high and fits, and keeps the design's scale.
    if (static_cast<int>(1920 * design) <= room.width &&
        static_cast<int>(1080 * design) + room.frame_height <= room.height) {
        return design;
    }
    const double across = room.width / 1920.0;
    const double down = (room.height - room.frame_height) / 1080.0;
    // A scale at which they fit exactly fits.
    return std::max(std::min({design, across, down}), 1 / 1920.0);
}
