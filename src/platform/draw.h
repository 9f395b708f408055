#pragma once

#include <span>

#include "platform/geometry.h"
#include "platform/surface.h"

// The drawing operations of the design. Every rectangle is clipped to the target.
namespace platform {

void fill(const Surface& target, Color color);
void fill(const Surface& target, Rect rect, Color color);
// On an image with an alpha channel: its pixels in `rect` become `color`, alpha included, to be
// blended when the image is copied. Images only; the window has no alpha.
void fill_see_through(const Surface& image, Rect rect, Color color);
// Per-channel multiply: what is there is darkened by `color`; white shows `color` itself.
void fill_multiply(const Surface& target, Rect rect, Color color);
// Diagonal stripes of `color` across `rect`, rising to the right: `width` pixels of every
// `period` along a row, counted from the rect's lower left corner, so that they move with it.
void stripes(const Surface& target, Rect rect, Color color, int period, int width);
// A border of `width` pixels lying inside `rect`.
void outline(const Surface& target, Rect rect, Color color, int width);
// Copies `image` with its top-left corner at `at`, blending by the image's alpha.
void blit(const Surface& target, const Surface& image, Point at);

// While one exists, drawing on `target` is collected and done when the frame is presented
// (draw_recorded); a frame that repeats exactly the one the target shows is not drawn again,
// which changes no pixel. Drawing on the target from outside a recorded frame is done at once.
// An image is copied as it is when `blit` is called, as if at once: an image drawn on later, in
// the same frame or after it, counts as another image, so the next frame that copies it shows
// its new pixels.
class FrameRecording {
  public:
    explicit FrameRecording(const Surface& target);
    ~FrameRecording();
    FrameRecording(const FrameRecording&) = delete;
    FrameRecording& operator=(const FrameRecording&) = delete;

  private:
    Surface target_;
};
// Where drawing changed the target: anywhere, or only within `areas`; nowhere when the frame
// repeated the one shown.
struct Changes {
    bool anywhere = true;
    std::span<const Rect> areas;
};
// Draws what has been recorded for `target` since the last call, unless it repeats the frame
// that the target already shows. The window does this when it presents, and shows only what
// changed.
Changes draw_recorded(const Surface& target);
// Draws the last recorded frame anew, all of it: on a new surface of the window.
void draw_last_frame(const Surface& target);
// The target is gone (its window closed or took a new surface): another surface may come to its
// address, and that one shows nothing yet.
void forget_target(const Surface& target);

// A new image turned a quarter turn clockwise: text then reads from top to bottom.
Surface turned_clockwise(const Surface& image);
// The rows of `image` that hold ink (any pixel not wholly see-through), from `first` to before
// `last`; none gives an empty span. A text's digits without the blank lines of its font above and
// below them.
struct RowSpan {
    int first = 0;
    int last = 0;
};
RowSpan ink_rows(const Surface& image);
// A new image of the rows `span` of `image`; the image itself when the span is empty.
Surface rows_of(const Surface& image, RowSpan span);

}  // namespace platform
