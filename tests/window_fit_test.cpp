/*
 * Checks fitted_scale: for each desktop and usable area, the 1920 × 1080 design scaled by it and
 * truncated to whole pixels must give the expected size and fit the area with its frame. Three
 * scales are also checked exactly.
 */
#include "window_fit.h"

#include <gtest/gtest.h>

namespace {

// The window as designed where it fits the usable area with its title bar; the largest that fits
// where it does not.
TEST(WindowFit, LargestScaleThatFitsTheUsableArea) {
    struct Case {
        const char* what;
        int desktop;
        DesktopRoom room;
        int width, height;  // of the window that results
    };
    const Case cases[] = {
        {"a desktop without panels or frame", 1920, {1920, 1080, 0}, 1920, 1080},
        {"Xvfb with a window manager on a taller screen", 1920, {1920, 1200, 30}, 1920, 1080},
        {"a 1600 desktop", 1600, {1600, 900, 0}, 1600, 900},
        {"a 1366 × 768 desktop, whose window is 768.375 high before truncation",
         1366,
         {1366, 768, 0},
         1366,
         768},
        {"a title bar of 30 px", 1920, {1920, 1080, 30}, 1866, 1050},
        {"a panel of 40 px and a title bar and border of 30", 1920, {1920, 1040, 30}, 1795, 1010},
        {"a side panel and a frame", 1366, {1300, 768, 24}, 1300, 731},
        {"a narrow usable area", 1920, {1000, 1080, 0}, 1000, 562},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const double scale = fitted_scale(c.desktop, c.room);
        // Truncation, as in the title bar case: 1080 + 30 must fit 1080, so height is 1050 and
        // width is 1920 × 1050 / 1080 = 1866.67, giving 1866.
        const int width = static_cast<int>(1920 * scale);
        const int height = static_cast<int>(1080 * scale);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        EXPECT_LE(width, c.room.width);
        // The frame sits above the window, so both must fit the usable height together.
        EXPECT_LE(height + c.room.frame_height, c.room.height);
    }
    // Exact equality: where the design fits, the scale is the plain ratio desktop / 1920.
    EXPECT_EQ(fitted_scale(1920, {1920, 1080, 0}), 1.0);
    EXPECT_EQ(fitted_scale(1600, {1600, 900, 0}), 1600 / 1920.0);
    EXPECT_EQ(fitted_scale(1366, {1366, 768, 0}), 1366 / 1920.0);
}

}  // namespace
