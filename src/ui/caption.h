#pragma once

#include <string_view>

// A control's words in both languages, written once in its screen's table: what the picture
// shows on it or beside it, and what the focus list and the browser page call it. A control is
// called by its drawn words without their closing colon (a check box drawn after "Words:" is
// "Words"); one whose picture says something else or nothing (a page arrow's "<", a histogram)
// has a name of its own.
struct Caption {
    std::string_view russian;
    std::string_view english;
    std::string_view russian_name = {};
    std::string_view english_name = {};

    constexpr std::string_view drawn(bool in_russian) const {
        return in_russian ? russian : english;
    }
    constexpr std::string_view name(bool in_russian) const {
        const std::string_view own = in_russian ? russian_name : english_name;
        if (!own.empty()) return own;
        const std::string_view shown = drawn(in_russian);
        return shown.ends_with(':') ? shown.substr(0, shown.size() - 1) : shown;
    }
};
