// The frame recorder: what the screens draw on the window during a frame is collected and drawn
// when the frame is presented, and only where it differs from the frame the window shows. It
// relies on one rule, enforced here: an image is compared by its address and by how often it has
// been drawn on, so an image drawn on since it was shown is never taken for the same pixels.
#include "platform/frame_recorder.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/draw.h"
#include "platform/draw_now.h"
#include "platform/failure.h"
#include "platform/image_file.h"
#include "platform/process_state.h"
#include "platform/text.h"

namespace platform {

namespace {

// A frame recorded on the window: what the screens drew, in order.
struct Command {
    enum class Op { fill, multiply, stripes, blit } op;
    Rect rect;
    Color color;
    Surface image;  // held, so that no other image can take its place in memory
    Point at;
    Rect box;  // where it can change pixels, on a target large enough
    // How often the image had been drawn on when it was copied: an image drawn on since shows
    // other pixels at the same address.
    std::uint64_t drawings = 0;
    // The pixels the image had when it was copied: a picture decoded later (one that follows its
    // slot) was empty then, and the frame that copied nothing differs from the one that copies it.
    const SDL_Surface* pixels = nullptr;
    // Stripes: their period and width.
    Point pattern = {};

    static Command fill(Rect rect, Color color) { return {Op::fill, rect, color, {}, {}, rect}; }
    static Command multiply(Rect rect, Color color) {
        return {Op::multiply, rect, color, {}, {}, rect};
    }
    static Command stripes(Rect rect, Color color, int period, int width) {
        Command c{Op::stripes, rect, color, {}, {}, rect};
        c.pattern = {period, width};
        return c;
    }
    static Command blit(const Surface& image, Point at) {
        const Rect box{at.x, at.y, image.width(), image.height()};
        return {Op::blit, {}, {}, image, at, box, image.drawings(), image.raw()};
    }

    friend bool operator==(const Command& a, const Command& b) {
        return a.op == b.op && a.rect == b.rect && a.color == b.color && a.pixels == b.pixels &&
               a.drawings == b.drawings && a.at == b.at && a.pattern == b.pattern;
    }
};

struct Recorder {
    // Off, every frame is drawn whole; it is still recorded, to be drawn again on a new surface
    // of the window.
    bool reuse = true;
    SDL_Surface* target = nullptr;  // while a frame is recorded
    std::vector<Command> frame;
    // What the target shows: the last frame drawn on it, as long as nothing else was drawn
    // there since and that frame began by covering the whole target.
    std::vector<Command> shown;
    SDL_Surface* shown_on = nullptr;
    std::vector<Rect> dirty;

    bool recording(const Surface& on) const { return target != nullptr && on.raw() == target; }
    // Drawing outside a recorded frame makes the shown frame unknown. An image that the frame
    // being recorded copies is about to change: the frame keeps a copy of it as it is, since
    // drawn at once the frame would have copied these pixels.
    void drawn_directly(const Surface& on) {
        if (on.raw() == shown_on) shown_on = nullptr;
        Surface kept;
        for (Command& c : frame) {
            if (c.op != Command::Op::blit || c.image.raw() != on.raw()) continue;
            if (!kept) kept = copy_of(on);
            c.image = kept;
            c.drawings = kept.drawings();
        }
    }
};

Recorder& recorder() {
    static auto* r = new Recorder;  // never destroyed: frames may be drawn during exit
    return *r;
}

// What a fill paints over entirely leaves no trace: narrow columns are outlined by a fill of
// their whole rectangle.
bool hidden_by(const Command& c, const Command& fill) {
    return fill.box.x <= c.box.x && fill.box.y <= c.box.y &&
           fill.box.x + fill.box.w >= c.box.x + c.box.w &&
           fill.box.y + fill.box.h >= c.box.y + c.box.h;
}

void execute(const Surface& target, const Command& c) {
    switch (c.op) {
        case Command::Op::fill:
            fill_now(target, c.rect, c.color);
            break;
        case Command::Op::multiply:
            multiply_now(target, c.rect, c.color);
            break;
        case Command::Op::stripes:
            stripes_now(target, c.rect, c.color, c.pattern.x, c.pattern.y);
            break;
        case Command::Op::blit:
            blit_now(target, c.image, c.at);
            break;
    }
}

// A fill or a multiply acts alike on every pixel it covers: the same one moved or resized changes
// only the pixels it covers in one frame and not in the other. A moving column is thus redrawn at
// its edges, not whole.
bool same_but_place(const Command& a, const Command& b) {
    return a.op == b.op && (a.op == Command::Op::fill || a.op == Command::Op::multiply) &&
           a.color == b.color;
}

// Adds the part of `r` outside `away`, in up to four rectangles: the bands above and below it,
// and the pieces left and right of it between them.
void add_difference(std::vector<Rect>& rects, Rect r, Rect away) {
    const Rect both = intersection(r, away);
    if (empty(both)) {
        add_area(rects, r);
        return;
    }
    add_area(rects, {r.x, r.y, r.w, both.y - r.y});
    add_area(rects, {r.x, both.y + both.h, r.w, r.y + r.h - (both.y + both.h)});
    add_area(rects, {r.x, both.y, both.x - r.x, both.h});
    add_area(rects, {both.x + both.w, both.y, r.x + r.w - (both.x + both.w), both.h});
}

// Draws the frame within `area` only, exactly as a whole drawing would there.
void draw_within(const Surface& target, const std::vector<Command>& frame, Rect area) {
    const SDL_Rect clip{area.x, area.y, area.w, area.h};
    SDL_SetClipRect(target.raw(), &clip);
    for (const Command& c : frame) {
        if (!empty(intersection(c.box, area))) execute(target, c);
    }
    SDL_SetClipRect(target.raw(), nullptr);
}

bool covers(const Surface& target, const Command& c) {
    return c.op == Command::Op::fill && c.rect.x <= 0 && c.rect.y <= 0 &&
           c.rect.x + c.rect.w >= target.width() && c.rect.y + c.rect.h >= target.height();
}

// Adds `c` to the frame being recorded on `target`; false when none is, and `c` is to be drawn
// at once.
bool recorded(const Surface& target, const Command& c) {
    Recorder& r = recorder();
    if (!r.recording(target)) {
        r.drawn_directly(target);
        return false;
    }
    if (c.op == Command::Op::fill) {
        // A frame drawn again before it was shown (an alignment redraws at once) hides the
        // first drawing entirely.
        if (covers(target, c)) r.frame.clear();
        while (!r.frame.empty() && hidden_by(r.frame.back(), c)) r.frame.pop_back();
    }
    r.frame.push_back(c);
    return true;
}

}  // namespace

bool recorded_fill(const Surface& target, Rect rect, Color color) {
    return recorded(target, Command::fill(rect, color));
}

bool recorded_multiply(const Surface& target, Rect rect, Color color) {
    return recorded(target, Command::multiply(rect, color));
}

bool recorded_stripes(const Surface& target, Rect rect, Color color, int period, int width) {
    return recorded(target, Command::stripes(rect, color, period, width));
}

bool recorded_blit(const Surface& target, const Surface& image, Point at) {
    return recorded(target, Command::blit(image, at));
}

FrameRecording::FrameRecording(const Surface& target) : target_(target) {
    Recorder& r = recorder();
    r.target = target.raw();
    // What the last frame did not draw of the pictures decoded only while shown goes; the shown
    // frame still holds what it copied until this one replaces it.
    release_undrawn_pictures();
}

FrameRecording::~FrameRecording() {
    // Whatever was drawn and not presented still reaches the target.
    draw_recorded(target_);
    recorder().target = nullptr;
}

Changes draw_recorded(const Surface& target) {
    Recorder& r = recorder();
    if (!r.recording(target)) return {};
    if (r.frame.empty()) return {false, {}};  // nothing drawn since the last call
    const Rect whole{0, 0, target.width(), target.height()};
    Changes changes;
    if (!r.reuse || r.shown_on != target.raw()) {
        draw_within(target, r.frame, whole);
    } else {
        // The shown frame began by covering the whole target, so each pixel is the work of the
        // commands that reach it. Where the two frames have the same command at every place
        // that reaches a pixel, the pixel is already right; elsewhere the new frame is drawn,
        // from its first command, within the areas that changed.
        std::vector<Rect>& dirty = r.dirty;
        dirty.clear();
        const std::size_t n = std::max(r.frame.size(), r.shown.size());
        for (std::size_t i = 0; i < n; ++i) {
            const bool in_frame = i < r.frame.size();
            const bool in_shown = i < r.shown.size();
            if (in_frame && in_shown && r.frame[i] == r.shown[i]) continue;
            if (in_frame && in_shown && same_but_place(r.frame[i], r.shown[i])) {
                add_difference(dirty, intersection(r.frame[i].box, whole), r.shown[i].box);
                add_difference(dirty, intersection(r.shown[i].box, whole), r.frame[i].box);
                continue;
            }
            if (in_frame) add_area(dirty, intersection(r.frame[i].box, whole));
            if (in_shown) add_area(dirty, intersection(r.shown[i].box, whole));
        }
        for (const Rect& area : dirty) draw_within(target, r.frame, area);
        changes = {false, dirty};
    }
    std::swap(r.frame, r.shown);
    r.shown_on = covers(target, r.shown.front()) ? target.raw() : nullptr;
    r.frame.clear();
    return changes;
}

void draw_last_frame(const Surface& target) {
    Recorder& r = recorder();
    if (r.shown.empty()) return;
    draw_within(target, r.shown, {0, 0, target.width(), target.height()});
    r.shown_on = covers(target, r.shown.front()) ? target.raw() : nullptr;
}

void forget_target(const Surface& target) {
    Recorder& r = recorder();
    if (r.shown_on == target.raw()) r.shown_on = nullptr;
}

Surface frame_without_texts(const Surface& target) {
    Surface behind = Surface::create(target.width(), target.height());
    for (const Command& c : recorder().shown) {
        const std::optional<TextInk> text =
            c.op == Command::Op::blit ? text_ink(c.image) : std::nullopt;
        if (!text) {
            execute(behind, c);
        } else if (text->boxed) {
            fill_now(behind, c.box, text->box);
        }
    }
    return behind;
}

Surface frame_text_ink(const Surface& target) {
    Surface inks = Surface::create(target.width(), target.height());
    // Never an ink: no scheme writes a text in it.
    fill_now(inks, {0, 0, target.width(), target.height()}, Color{1, 2, 3});
    for (const Command& c : recorder().shown) {
        if (c.op != Command::Op::blit) continue;
        const std::optional<TextInk> text = text_ink(c.image);
        if (!text) continue;
        for (int y = 0; y < c.image.height(); ++y) {
            for (int x = 0; x < c.image.width(); ++x) {
                const Color p = c.image.pixel({x, y});
                if (p == Color{text->ink.r, text->ink.g, text->ink.b, 255}) {
                    fill_now(inks, {c.at.x + x, c.at.y + y, 1, 1}, text->ink);
                }
            }
        }
    }
    return inks;
}

void use_frame_reuse(bool enabled) {
    Recorder& r = recorder();
    r.reuse = enabled;
    r.shown.clear();
    r.shown_on = nullptr;
}

}  // namespace platform
