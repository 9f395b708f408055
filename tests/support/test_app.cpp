#include "support/test_app.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/image_file.h"
#include "platform/process_state.h"
#include "platform/text.h"
#include "support/platform_probe.h"

namespace {

// Before any test: headless video, and the working directory where the program's images live.
const bool environment_ready = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return chdir(SUMDEMO_ASSETS_DIR) == 0;
}();

// Every test starts from the process-wide state of a new process, whatever the one before it
// switched off or left decoding.
class ResetProcessState : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { platform::reset_process_state(); }
};
const bool reset_before_each_test = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new ResetProcessState);
    return true;
}();

}  // namespace

namespace test {

std::unique_ptr<App> make_app(int desktop_width) {
    auto app = make_app_before_first_frame(desktop_width);
    // As the program stands once its first frame is out, without drawing it.
    app->make_screens();
    return app;
}

std::unique_ptr<App> make_app_before_first_frame(int desktop_width) {
    if (!environment_ready) std::abort();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    auto app = std::make_unique<App>(desktop_width);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // Death tests fork, and a forked child has none of the threads that were still decoding
    // pictures: it would wait for them for ever when it ends.
    platform::wait_for_decoding();
    return app;
}

void move_pointer(App& app, platform::Point to) {
    SDL_WarpMouseInWindow(platform::raw_window(app.window), to.x, to.y);
}

void push_mouse_down(platform::Point at, int button) {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = static_cast<Uint8>(button);
    event.button.state = SDL_PRESSED;
    event.button.clicks = 1;
    event.button.x = at.x;
    event.button.y = at.y;
    SDL_PushEvent(&event);
}

void click(App& app, platform::Point at, int button) {
    move_pointer(app, at);
    push_mouse_down(at, button);
}

void push_key(SDL_Keycode key, const std::string& typed, bool repeat) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    SDL_PushEvent(&event);
    if (!typed.empty()) {
        SDL_Event text{};
        text.type = SDL_TEXTINPUT;
        SDL_strlcpy(text.text.text, typed.c_str(), sizeof text.text.text);
        SDL_PushEvent(&text);
    }
}

void push_quit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

void type_text(const std::string& text, bool enter) {
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 1;
        while (i + length < text.size() &&
               (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80) {
            ++length;
        }
        push_key(SDLK_a, text.substr(i, length));
        i += length;
    }
    if (enter) push_key(SDLK_RETURN);
}

::testing::AssertionResult shows(const platform::Surface& target, const platform::Surface& image,
                                 platform::Point corner) {
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const platform::Color want = image.pixel({x, y});
            // A partly transparent pixel shows a blend with what lay beneath, which this
            // cannot know; Pictures.PartlyTransparentPictureIsBlended checks those.
            if (want.a != 255) continue;
            ++opaque;
            const platform::Color got = target.pixel({corner.x + x, corner.y + y});
            if (got.r != want.r || got.g != want.g || got.b != want.b) {
                return ::testing::AssertionFailure()
                       << "differs at image pixel (" << x << ", " << y << ")";
            }
        }
    }
    if (opaque == 0) return ::testing::AssertionFailure() << "the image is empty";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult labelled(const Button& button, const std::string& label) {
    const auto image =
        platform::render_smooth_on(button.font, label, button.text_color, button.button_color);
    if (image.width() == button.msg_image.width() && image.height() == button.msg_image.height()) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the label is not \"" << label << "\"";
}

}  // namespace test
