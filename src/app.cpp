#include "app.h"

#include <cstdio>
#include <memory>
#include <type_traits>
#include <utility>

#include "demo/demo_screen.h"
#include "platform/draw.h"
#include "platform/font.h"
#include "platform/frame_pacer.h"
#include "platform/image_file.h"
#include "screens/authors_screen.h"
#include "screens/menu_screen.h"
#include "screens/theory_screen.h"
#include "window_fit.h"

App::App(std::optional<int> desktop_width) {
    platform::init_graphics();
    // fontconfig reads its configuration on another thread while the window opens. Not sooner:
    // while a second thread runs, the C library locks for every character that the graphics
    // library reads of the keyboard's compose table as it starts, which costs more than it saves.
    platform::prepare_fonts();
    // The desktop is read before any window exists.
    const int desktop = desktop_width ? *desktop_width : platform::desktop_width();
    scale = desktop / 1920.0;
    // Not as designed, where the window is as wide as the desktop and may reach under its
    // panels or below the screen: on a real desktop (tests choose theirs) the scale is the
    // largest at which the window fits the usable area, its frame included. Where it fits, the
    // design's scale stays.
    platform::Rect usable;
    if (!desktop_width) {
        usable = platform::usable_area();
        scale = fitted_scale(desktop, {usable.w, usable.h, 0});
    }
    // Decoded on other threads while the window opens and the screens are made; each screen
    // still takes its pictures, and reports a bad one, when it is constructed.
    std::vector<platform::ImageRequest> images;
    for (auto files : {MenuScreen::image_files(scale), AuthorsScreen::image_files(scale),
                       DemoScreen::image_files(scale), TheoryScreen::image_files(scale)}) {
        images.insert(images.end(), files.begin(), files.end());
    }
    platform::preload_images(images);
    window = platform::Window(static_cast<int>(1920 * scale), static_cast<int>(1080 * scale));
    if (!desktop_width) {
        // The frame is known only once the window manager has framed the window: waited for, a
        // tenth of a second at most, while the pictures decode on other threads, and only where
        // a window manager runs.
        const platform::Rect frame = window.frame(0.1);
        const double fitted = fitted_scale(desktop, {usable.w, usable.h, frame.y + frame.h});
        if (fitted < scale) {
            scale = fitted;
            window.resize(static_cast<int>(1920 * scale), static_cast<int>(1080 * scale), usable);
        }
    }
    screen = window.surface();
    russian = true;
    menu_screen = std::make_unique<MenuScreen>(*this);
    // The other screens come after the first frame (make_screens), but their pictures are read
    // and checked now: a bad one still stops start-up before anything is drawn.
    std::vector<platform::ImageRequest> later;
    for (auto files : {AuthorsScreen::image_files(scale), DemoScreen::image_files(scale),
                       TheoryScreen::image_files(scale)}) {
        later.insert(later.end(), files.begin(), files.end());
    }
    platform::check_image_files(later);
    active_screen = menu_screen.get();
    std::printf("(%d, %d)\n", screen.width(), screen.height());
    std::fflush(stdout);
}

// Nothing is left decoding behind an App that goes (tests make many, and the program ends under
// none).
App::~App() {
    platform::finish_loading_images();
    platform::wait_for_decoding();
}

int App::run(int frames_per_second, const std::function<void()>& after_frame) {
    // Motion is counted per frame: the pace of frames is the pace of the slide.
    platform::FramePacer pacer(frames_per_second);
    run_frame();
    while (!quit) {
        if (after_frame) after_frame();
        pacer.wait_for_next_frame();
        run_frame();
    }
    return 0;
}

void App::run_frame() {
    // Only once the window shows the title: what it does not show made it wait before.
    if (presented_) finish_start_up();
    // A frame that repeats the one on the window exactly is not drawn again.
    const platform::FrameRecording recording(screen);
    std::visit([](auto* s) { s->_check_events(); }, active_screen);
    if (quit) return;
    // A focused control that this frame's input took away hands the focus on to a neighbour,
    // on every screen; with no focus (a mouse user's frame) nothing is listed.
    std::visit(
        [](auto* s) {
            if (s->focus.at) s->focus.follow(s->controls());
        },
        active_screen);
    // A switch made while handling events shows the new screen in this same pass.
    std::visit([](auto* s) { s->_update_screen(); }, active_screen);
    window.present();
    presented_ = true;
}

void App::make_screens() {
    if (!authors_screen) authors_screen = std::make_unique<AuthorsScreen>(*this);
    if (!demo_screen) demo_screen = std::make_unique<DemoScreen>(*this);
    if (!theory_screen) theory_screen = std::make_unique<TheoryScreen>(*this);
}

void App::finish_start_up() {
    if (started_) return;
    started_ = true;
    make_screens();
    // Decoded on other threads since the first frame was presented.
    platform::finish_loading_images();
}

template <typename Screen>
void App::_replace(std::unique_ptr<Screen>& held, std::unique_ptr<Screen> made) {
    const bool shown = active_screen == ActiveScreen(held.get());
    held = std::move(made);
    if (shown) active_screen = held.get();
}

void App::switch_language(ActiveScreen from) {
    russian = !russian;
    // What a switch replaces, by the screen it is pressed on: on the title screen the credits,
    // then the demonstration; on the credits and theory screens the demonstration; on the
    // demonstration nothing, since it remakes its controls in place and keeps its work. No
    // screen is replaced by its own switch: each builds its texts from `russian` every frame.
    // A screen not made yet (a switch in the first frames) needs no replacing: it will be made
    // in the language of its time.
    // Keys can open a screen and then press the title's RUS/ENG in one batch of events, so the
    // screen replaced may be the one shown: the new one is shown in its place (_replace).
    if (std::holds_alternative<MenuScreen*>(from) && authors_screen) {
        _replace(authors_screen, std::make_unique<AuthorsScreen>(*this));
    }
    if (DemoScreen* const* demo = std::get_if<DemoScreen*>(&from)) {
        (*demo)->relabel();
    } else if (demo_screen) {
        _replace(demo_screen, std::make_unique<DemoScreen>(*this));
    }
}

void App::rescale(int desktop_width) {
    const double new_scale = desktop_width / 1920.0;
    if (new_scale == scale) return;
    scale = new_scale;
    // The window's new surface replaces the old one in every copy of `screen`.
    window.set_size(static_cast<int>(1920 * scale), static_cast<int>(1080 * scale));
    // Each screen is made as at start, then takes over the work of the one it replaces; its
    // pictures are decoded anew at the new size (in the browser, once the page has them). A
    // screen not made yet will be made at the new scale.
    auto remake = [this](auto& held) {
        using Screen = typename std::remove_reference_t<decltype(held)>::element_type;
        if (held) _replace(held, std::make_unique<Screen>(*this, *held));
    };
    remake(menu_screen);
    remake(authors_screen);
    remake(demo_screen);
    remake(theory_screen);
}

long App::press_target(platform::Point at) const {
    return std::visit(
        [&](const auto* shown) -> long {
            using Screen = std::remove_cv_t<std::remove_pointer_t<decltype(shown)>>;
            if constexpr (std::is_same_v<Screen, DemoScreen>) {
                if (const long target = shown->press_target(at)) return target;
            }
            for (const FocusItem& item : shown->controls()) {
                if (item.rect.contains(at)) return 1 + item.id;
            }
            return 0;
        },
        active_screen);
}
