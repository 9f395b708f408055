#pragma once

#include <optional>
#include <string>
#include <vector>

class App;

// The lines a screen reader says as the lesson goes on (the page's live region): what changed
// since the frame before, in the present language. Each frame it compares a few numbers of the
// App's state with those it saw last, and builds text only when one of them changed. At most a
// line a second: the changes of a quicker succession wait, and only the newest is said.
class Narrator {
  public:
    static constexpr double MIN_GAP = 1.0;  // seconds between two lines

    // After a frame, at `now` (seconds): the line to say now, if any. The first call only looks.
    std::optional<std::string> frame(const App& app, double now);
    // What is said when the program ends ("Выход" / "Exit"), in its language.
    static std::string farewell(bool russian);

  private:
    // What the lines are about, as numbers.
    struct Seen {
        int screen = -1;
        bool russian = true;
        int theory_page = 0;
        bool left_filling = true;
        bool right_filling = true;
        bool summing = false;
        bool paused = false;
        int step = 1;
        bool has_sum = false;
        int refused = -1;
        // The viewer's settings, on every screen.
        bool hall = false;
        bool curve = false;
        int slow_motion = 1;
        bool values = false;
        bool letter_keys = true;
        // The demonstration's boxes that show and hide a picture or change the pace.
        int speed = 0;
        bool gauss = false;
        bool formula = false;
        // How many random sums the step has drawn.
        long draws = 0;
        bool operator==(const Seen&) const = default;
    };
    static Seen look(const App& app);
    std::vector<std::string> _changes(const App& app, const Seen& now) const;
    // The line of a pass that has ended: its sum, and with the curve on the readout's lines.
    static std::optional<std::string> _pass_end(const App& app);

    bool _started = false;
    Seen _seen;
    // The sum's heights as last seen: a stop shows as a change in them.
    std::vector<double> _sum_heights;
    std::string _pending;
    double _last_said = 0;
    bool _said_once = false;
    // A pass ended in the frame before: its line is said after the next, whose drawing has
    // made the readout's last line (the gap to the curve).
    bool _end_due = false;
};
