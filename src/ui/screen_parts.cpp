/*
 * Builds parts several screens share: a language button, a lookup of which button a point falls
 * in, a screen's buttons as focus items in a chosen order, and text lines rendered and blitted at
 * design positions times the window's scale.
 */
#include "ui/screen_parts.h"

#include <algorithm>
#include <utility>

#include "platform/draw.h"
#include "platform/text.h"

Button language_button(App& app, platform::Vec2 position) {
    return Button(app, LANGUAGE_CAPTION.russian, position, platform::Vec2{170, 70}, 30);
}

std::size_t button_at(const std::vector<Button>& buttons, platform::Point position) {
    const auto hit = std::find_if(buttons.begin(), buttons.end(), [&](const Button& button) {
        return button.rect.contains(position);
    });
    // When no button contains the point, `find_if` returns `end()`, so the difference is
    // `buttons.size()`.
    return static_cast<std::size_t>(hit - buttons.begin());
}

std::vector<FocusItem> button_controls(const std::vector<Button>& buttons,
                                       const std::vector<std::size_t>& order,
                                       std::span<const Caption> captions, bool russian) {
    std::vector<FocusItem> items;
    // Each entry in `order` must be a valid index into both `buttons` and `captions`.
    for (const std::size_t name : order) {
        FocusItem item;
        item.id = static_cast<int>(name);
        item.name = captions[name].name(russian);
        item.rect = buttons[name].rect;
        items.push_back(std::move(item));
    }
    return items;
}

std::vector<platform::Surface> draw_lines(
    const platform::Surface& screen, double scale, const std::vector<std::string>& lines,
    const std::vector<platform::Vec2>& places,
    const std::function<const platform::Font&(std::size_t)>& line_font) {
    std::vector<platform::Surface> images;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        images.push_back(platform::render_solid(line_font(i), lines[i], {0, 0, 0}));
    }
    for (std::size_t i = 0; i < images.size(); ++i) {
        // A place is scaled, then truncated: (301, 99) at scale 0.5 lands at (150, 49).
        platform::blit(screen, images[i], platform::truncated(places[i] * scale));
    }
    return images;
}
