#pragma once

#include <cstddef>
#include <string>
#include <string_view>

typedef struct _TTF_Font TTF_Font;

namespace platform {

// An opened font: family, pixel size and weight. Opened fonts are shared through one cache
// for the whole run, since screens rebuild their buttons on every frame.
class Font {
  public:
    Font() = default;
    static Font open(std::string_view family, int size, bool bold);

    int size() const { return size_; }
    // Read by the tests that check each control opens the weight the design gives it.
    bool bold() const { return bold_; }
    int line_height() const;
    // How high a capital letter stands over the line, in pixels, as the letters are drawn: the
    // top of "H". The lecture hall's sizes are measured by it.
    int cap_height() const;
    TTF_Font* raw() const { return font_; }

  private:
    TTF_Font* font_ = nullptr;
    int size_ = 0;
    bool bold_ = false;
};

// Begins reading fontconfig's configuration and caches on another thread, so that start-up
// does not wait for it before the first font; the first font waits for it to end.
void prepare_fonts();

}  // namespace platform
