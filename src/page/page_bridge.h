#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "page/narrator.h"
#include "platform/events.h"

class App;

// What a control's HTML twin on the browser page asks of the program.
enum class PageAsk {
    focus,       // the twin has the focus: so has its control (the ring shows it)
    activate,    // a button or check box pressed: its control's Enter
    pick,        // a list's entry `row` chosen
    count,       // a count box given `text` and confirmed
    key,         // a key (`key`) on the control, or on the screen for control NO_CONTROL
    leave,       // the page's focus has left the picture: the ring goes
    letter_keys  // the switch in the page's list of keys: the letter keys on (`row` 1) or off (0)
};

struct PageRequest {
    // The first and last control shown, for the focus coming into the picture from the page.
    static constexpr int FIRST_CONTROL = -1;
    static constexpr int LAST_CONTROL = -2;
    // A key for the screen rather than a control: the page's touch row.
    static constexpr int NO_CONTROL = -3;

    PageAsk ask = PageAsk::focus;
    int control = NO_CONTROL;
    int row = 0;
    std::string text;
    platform::Key key = platform::Key::other;
    bool shift = false;  // with the key, Shift held
};

// A request as the page writes it: "ask<TAB>control<TAB>row<TAB>text", the ask by its name above
// and a key by its name ("g", "end", "page_up", "left", "shift_up"…). Nothing for a line it
// cannot read.
std::optional<PageRequest> parse_page_request(std::string_view line);

// Between the App and the page: carries out the page's requests at the start of a frame, as
// input that the active screen's event phase handles in order; after the frame, gives the page
// the description of what it shows when that has changed, and the narrator's lines.
class PageBridge {
  public:
    using Send = std::function<void(const std::string&)>;
    // A line to say, and whether it is Russian (else English): each line keeps its language.
    using Say = std::function<void(const std::string&, bool russian)>;
    // Changes of the sum alone (a pass's stops) are published at most this often, in seconds;
    // every other change at once.
    static constexpr double SUM_UPDATE_GAP = 1.0;

    PageBridge(Send publish, Say announce);

    void request(PageRequest request);
    void before_frame(App& app);
    void after_frame(const App& app, double now);
    // A change of the sum alone is waiting for its gap: until it is published, what the page
    // was last told may differ from the picture's description by the sum.
    bool holding_sum() const { return _sum_waiting; }
    // The program ends ("Выход" / "Exit"): the last line, said at once.
    void farewell(const App& app);

  private:
    void _publish(const App& app, double now);

    Send _publish_description;
    Say _announce;
    std::vector<PageRequest> _requests;
    Narrator _narrator;
    bool _published = false;
    std::uint64_t _state = 0;
    std::uint64_t _sum = 0;
    bool _sum_waiting = false;
    double _published_at = 0;
    std::string _last_json;
};
