#pragma once

#include <memory>
#include <string>

// The desktop's voice: lines spoken through speech-dispatcher, which Orca and the other Linux
// screen readers speak through too. SDL gives a screen reader nothing to read, so the program
// says for itself what the browser page's live region and twins say. The browser build has no
// such channel, and none of this is in it.
namespace platform {

// How speech-dispatcher ranks a line against the others (its own and other programs').
enum class SpeechPriority {
    message,  // a program's regular line: never cut off by a newer one, cuts off text and progress
    text,     // what the user is on (the focused control): a newer one cuts it off
    progress  // a running pass: lines that come quickly; the last of a run is always said
};

enum class SpeechWish {
    off,
    on,
    // on when the desktop's screen reader is (GNOME's setting or AT-SPI's ScreenReaderEnabled)
    with_screen_reader
};

// A connection to speech-dispatcher, spoken over by a thread of its own: `say` only queues, so a
// frame never waits for the server, nor for the connection, nor for the screen reader's setting.
// Where there is no server, or it does not answer, one line on stderr says so and the lines go
// nowhere.
class Speech {
  public:
    explicit Speech(SpeechWish wish);
    // Stops the thread at once, wherever it waits; lines not yet sent are dropped.
    ~Speech();
    Speech(const Speech&) = delete;
    Speech& operator=(const Speech&) = delete;

    void say(std::string text, bool russian, SpeechPriority priority);
    // False once it is known that nothing will be said: off, no screen reader, or no server. The
    // caller may then stop making lines.
    bool listening() const;

    struct Channel;

  private:
    std::unique_ptr<Channel> _channel;
};

}  // namespace platform
