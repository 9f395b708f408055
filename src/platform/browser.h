#pragma once

#include <functional>
#include <optional>
#include <string>

// The browser build's counterparts of a desktop process: the page is its desktop, the browser
// calls its frames, and leaving it ends the process.
namespace platform {

// The width in device pixels of the largest 16:9 picture that fits the page: what a desktop's
// width is to the desktop build. The page fits the canvas to the same rectangle in CSS pixels,
// so that one canvas pixel is one pixel of the screen.
int page_width();
// The page's picture width (page_width) when it is not the one last read and has held for
// PAGE_WIDTH_SETTLE seconds: a window resized, a phone turned, the page zoomed or moved to a
// screen of another pixel ratio. Nothing otherwise. A window dragged through many sizes gives only
// the one it stops at.
std::optional<int> new_page_width();
inline constexpr double PAGE_WIDTH_SETTLE = 0.2;
// The page's devicePixelRatio: device pixels per CSS pixel.
double page_pixel_ratio();

// Hands the main loop to the browser, which cannot be kept waiting: `frame` runs once now, then
// at the page's refreshes, paced at `frames_per_second` (0: at every refresh), and not while a
// hold lasts (see hold_end), until it returns false; the program then ends with status 0.
// Returns to the browser, not to the caller.
[[noreturn]] void run_in_browser(int frames_per_second, std::function<bool()> frame);

// The page's HTML twins of the controls: what they ask the program, one line a request, kept by
// the page until taken here; nothing when none waits.
std::optional<std::string> next_page_request();
// Gives the page the description of what the picture shows (a JSON object), to make its twins,
// tables and labels from.
void publish_to_page(const std::string& description_json);
// One line for the page's live region, said by a screen reader in its language ("ru", "en").
void announce_on_page(const std::string& line, const std::string& language);

// Tells the page that a picture wants `file`: the page fetches some files only when they are
// first drawn (the hall's pictures). Asking again for a file on its way, or here, does nothing.
void ask_page_for_file(const std::string& file);

// The page copies the address of its own program with this query (a prepared lesson's options)
// for the user, and says so.
void copy_link_on_page(const std::string& query);
// The line that refuses the command line, in Russian, shown on the page beside the English one
// when the program then ends.
void refuse_on_page(const std::string& russian_line);

// Stops the frames and leaves a plain page that says the program has ended.
[[noreturn]] void end_in_browser(int status);

}  // namespace platform
