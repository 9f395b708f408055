#pragma once

#include <optional>
#include <string>
#include <vector>

#include "page/narrator.h"
#include "platform/speech.h"
#include "ui/focus.h"

class App;

// A line for the desktop's voice, in the language it is written in.
struct SpokenLine {
    std::string text;
    bool russian = true;
    platform::SpeechPriority priority = platform::SpeechPriority::message;
};

// What the desktop says, as a screen reader on the page would hear it: the narrator's lines of
// the page's live region, and the control the keyboard has come to (its name, role, state and
// value), then what changes on it while it keeps the focus. Decided here, spoken by
// platform::Speech.
class Voicing {
  public:
    // After a frame, at `now` (seconds): what to say, in order. The first call only looks.
    std::vector<SpokenLine> frame(const App& app, double now);

  private:
    Narrator _narrator;
    bool _was_summing = false;
    // The control focused after the frame before, and on which screen; the row the keys
    // highlight in it while it is an open list.
    int _screen = -1;
    std::optional<FocusItem> _focused;
    int _list_row = -1;
};

// A focused control as a reader says it: "Формула, кнопка, нажата".
std::string focus_line(const FocusItem& item, bool russian, bool toggle);
