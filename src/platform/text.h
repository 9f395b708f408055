#pragma once

#include <optional>
#include <string_view>

#include "platform/font.h"
#include "platform/geometry.h"
#include "platform/surface.h"

// Text images in the three modes of the design. An empty text gives an image of width 0.
namespace platform {

// Without edge smoothing and without background: screen and histogram texts.
Surface render_solid(const Font& font, std::string_view text, Color color);
// Smoothed, without background: option-box and entry-box texts.
Surface render_smooth(const Font& font, std::string_view text, Color color);
// Smoothed on an opaque background: button labels.
Surface render_smooth_on(const Font& font, std::string_view text, Color color, Color background);

// What a text image was rendered in: its ink and, for one rendered on a background, that box's
// colour; nothing for an image that is no text. An image made from a text (turned a quarter
// turn) is marked as the text was, by mark_text.
struct TextInk {
    Color ink;
    bool boxed = false;
    Color box;
};
std::optional<TextInk> text_ink(const Surface& image);
void mark_text(const Surface& image, Color ink, const Color* box);

}  // namespace platform
