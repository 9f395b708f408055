#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app.h"
#include "options.h"
#include "platform/clock.h"
#ifdef __EMSCRIPTEN__
#include "page/page_bridge.h"
#include "platform/browser.h"
#include "platform/events.h"
#else
#include "page/voicing.h"
#include "platform/speech.h"
#endif

int main(int argc, char** argv) {
    const Options options = parse_options(std::vector<std::string>(argv + 1, argv + argc));
    if (!options.error.empty()) {
        std::fprintf(stderr, "sumdemo: %s (see sumdemo --help)\n", options.error.c_str());
#ifdef __EMSCRIPTEN__
        // The page shows this line, and its Russian where there is one: the options come from
        // its address.
        if (!options.error_russian.empty()) {
            platform::refuse_on_page("sumdemo: " + options.error_russian);
        }
        platform::end_in_browser(2);
#endif
        return 2;
    }
    if (options.help) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (options.version) {
        std::printf("sumdemo %s\n", SUMDEMO_VERSION);
        return 0;
    }
#ifdef __EMSCRIPTEN__
    // The browser calls the frames after main has given the page back: the App outlives main,
    // and goes when a frame has quit.
    App* app = new App;
    apply_options(options, *app);
    // On a page a press acts at its release over what it began on, so that moving away cancels
    // it; the desktop keeps the design's press on the button's going down.
    platform::act_on_release([app](platform::Point pressed, platform::Point released) {
        return app->press_target(pressed) == app->press_target(released);
    });
    // The page's HTML twins of the controls, its tables and its spoken lines, kept beside the
    // picture: what they ask runs in the next frame, what changed goes to them after it.
    auto* page = new PageBridge(platform::publish_to_page, [](const std::string& line, bool ru) {
        platform::announce_on_page(line, ru ? "ru" : "en");
    });
    platform::run_in_browser(options.frame_rate, [app, page] {
        // The page's picture has another size in device pixels: it is drawn anew at that size
        // before this frame, with the work kept, rather than stretched by the browser.
        if (const std::optional<int> width = platform::new_page_width()) app->rescale(*width);
        while (std::optional<std::string> line = platform::next_page_request()) {
            if (std::optional<PageRequest> request = parse_page_request(*line)) {
                page->request(std::move(*request));
            }
        }
        page->before_frame(*app);
        app->run_frame();
        if (!app->quit) {
            page->after_frame(*app, platform::wall_time());
            return true;
        }
        page->farewell(*app);
        delete app;
        return false;
    });
#else
    int status = 0;
    {
        App app;
        apply_options(options, app);
        // Started once the window is there; neither the screen reader's setting nor the server
        // is waited for: lines wait for them on the voice's own thread.
        platform::Speech speech(!options.speech   ? platform::SpeechWish::with_screen_reader
                                : *options.speech ? platform::SpeechWish::on
                                                  : platform::SpeechWish::off);
        Voicing voicing;
        status = app.run(options.frame_rate, [&] {
            if (!speech.listening()) return;
            for (SpokenLine& line : voicing.frame(app, platform::wall_time())) {
                speech.say(std::move(line.text), line.russian, line.priority);
            }
        });
    }
    platform::end_graphics();
    return status;
#endif
}
