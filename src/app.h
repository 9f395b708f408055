#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <variant>

#include "platform/surface.h"
#include "platform/system.h"
#include "ui/palette.h"

class MenuScreen;
class AuthorsScreen;
class DemoScreen;
class TheoryScreen;

// The screen that receives events and is drawn: always one of the App's four screens.
using ActiveScreen = std::variant<MenuScreen*, AuthorsScreen*, DemoScreen*, TheoryScreen*>;

// Holds what every screen shares and runs the main loop.
class App {
  public:
    // `desktop_width` stands in for the desktop's own width (tests start as on a chosen desktop).
    explicit App(std::optional<int> desktop_width = std::nullopt);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Frames paced at `frames_per_second`; 0 runs them as fast as the machine allows, each
    // followed by `after_frame` unless it quit. Returns the program's exit status once `quit`
    // is set.
    int run(int frames_per_second = 60, const std::function<void()>& after_frame = {});
    // One pass of the main loop: events of the active screen, its frame, presenting. A frame
    // whose events set `quit` is neither drawn nor presented. The first pass that follows a
    // presented frame finishes start-up first (finish_start_up).
    void run_frame();

    // Makes the screens that are not there yet, in the design's order: credits, demonstration,
    // theory. The constructor makes only the title screen, so that the window shows sooner; the
    // rest come before the second frame, or at once when a press on the title asks for one
    // earlier.
    void make_screens();
    // What start-up leaves until a frame is shown: the other screens, and the pictures that no
    // first frame needs, completed. Does nothing the second time.
    void finish_start_up();

    // "RUS/ENG" pressed on the screen `from`: inverts `russian`, then makes anew what would keep
    // texts of the old language. The one place that says what a switch replaces.
    void switch_language(ActiveScreen from);

    // The picture laid out anew for a desktop `desktop_width` pixels wide, as an App made for it
    // lays it out: the window takes the size, and every screen made so far is made anew at the
    // new scale with what was done on it; the screen shown, the language and the viewer's
    // settings stay. The browser build calls it when the page's picture changes its width in
    // device pixels (a resize, a turn, another pixel ratio); the desktop's window keeps its size.
    void rescale(int desktop_width);

    // What a press at `at` on the active screen acts on, as a number: two places share it only
    // when a press at either acts on the same thing (a control, a row of an open list, a column
    // of a histogram being entered); 0 where a press acts on no control. The browser build acts
    // on a press at its release, and only where it ends on what it began on.
    long press_target(platform::Point at) const;

    double scale = 1.0;
    platform::Window window;
    platform::Surface screen;
    bool russian = true;
    std::unique_ptr<MenuScreen> menu_screen;
    std::unique_ptr<AuthorsScreen> authors_screen;
    std::unique_ptr<DemoScreen> demo_screen;
    std::unique_ptr<TheoryScreen> theory_screen;
    ActiveScreen active_screen;
    // The window closed or "Exit" pressed: the screen stops handling its batch of events there,
    // and the main loop ends after this frame's events.
    bool quit = false;

    // What the viewer has asked to see, not part of the work: it outlives Reload, Next step and
    // every language switch, and a mouse user who never asks sees the design's screen.
    bool show_bell = false;    // the normal curve over the sum, and its readout (G, --bell)
    int slow_motion = 1;       // the chosen speed's motion is divided by 1, 2 or 4 (S, --slow)
    bool show_values = false;  // probabilities on the columns (V, --values)
    bool hall = false;         // the lecture hall's sizes (H, --hall)
    int first_value = 0;    // the value of an entered histogram's first column (O, --first-value)
    bool show_cdf = false;  // the sum as its distribution function, against Φ (C, --cdf)
    // The keys of one letter or digit act (off: --no-letter-keys); see letter_key_off.
    bool letter_keys = true;
    bool contrast = false;  // the contrast scheme (K, --contrast)

    // The colours of the scheme chosen now.
    const Palette& colors() const { return Palette::of(contrast); }
    // Random sums drawn as soon as each pass has finished (--samples); 0: only at R.
    long samples = 0;
    // Where the random sums come from: seeded by --seed, otherwise afresh each run.
    std::mt19937_64 draw_engine{std::random_device{}()};

  private:
    // `made` takes the place of the screen `held`, and is shown if that one was.
    template <typename Screen>
    void _replace(std::unique_ptr<Screen>& held, std::unique_ptr<Screen> made);

    bool presented_ = false;
    bool started_ = false;  // finish_start_up has run
};
