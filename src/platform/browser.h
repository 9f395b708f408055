#pragma once

#include <functional>

// The browser build's counterparts of a desktop process: the page is its desktop, the browser
// calls its frames, and leaving it ends the process.
namespace platform {

// The page's width when the program starts: what a desktop's width is to the desktop build.
int page_width();

// Hands the main loop to the browser, which cannot be kept waiting: `frame` runs once now, then
// at the page's refreshes, paced at `frames_per_second` (0: at every refresh), and not while a
// hold lasts (see hold_end), until it returns false; the program then ends with status 0.
// Returns to the browser, not to the caller.
[[noreturn]] void run_in_browser(int frames_per_second, std::function<bool()> frame);

// Stops the frames and leaves a plain page that says the program has ended.
[[noreturn]] void end_in_browser(int status);

}  // namespace platform
