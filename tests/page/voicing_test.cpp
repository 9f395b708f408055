// The desktop's voice: what it says of the focused control and of the lesson, and how it reaches
// speech-dispatcher, against a stand-in server on a Unix socket that keeps what it was told:
// each line in its language, no frame waiting for a server, and one line on stderr where none
// answers.
#include "page/voicing.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/speech.h"
#include "support/ssip_standin.h"
#include "support/test_app.h"

namespace {

using platform::Speech;
using platform::SpeechPriority;
using platform::SpeechWish;
using test::SsipStandIn;

// An environment variable set (or unset, for nullptr) for the life of the object.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (_old) {
            setenv(_name.c_str(), _old->c_str(), 1);
        } else {
            unsetenv(_name.c_str());
        }
    }

  private:
    std::string _name;
    std::optional<std::string> _old;
};

// Until `done` holds, `seconds` at most.
template <typename Done>
bool within(double seconds, Done done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Runs `work` on a thread of its own; a test whose work has not ended in `seconds` fails with
// `what` and ends the run there, rather than hanging.
void bounded(double seconds, const char* what, const std::function<void()>& work) {
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> ended = done->get_future();
    std::thread([work, done] {
        work();
        done->set_value();
    }).detach();
    if (ended.wait_for(std::chrono::duration<double>(seconds)) != std::future_status::ready) {
        ADD_FAILURE() << what << " (still waiting after " << seconds << " s)";
        std::fflush(stdout);
        std::_Exit(1);
    }
}

void push_key(SDL_Keycode key, bool shift = false) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    event.key.keysym.mod = shift ? KMOD_LSHIFT : KMOD_NONE;
    SDL_PushEvent(&event);
}

TEST(Voicing, FocusedControlSaysNameRoleStateAndValue) {
    struct Case {
        FocusItem item;
        bool toggle;
        const char* russian;
        const char* english;
    };
    auto item = [](const char* name, ControlRole role) {
        FocusItem i;
        i.name = name;
        i.role = role;
        return i;
    };
    FocusItem pause = item("Pause", ControlRole::button);
    pause.pressed = true;
    FocusItem next = item("Next step", ControlRole::button);
    next.unavailable = true;
    FocusItem gauss = item("Gauss", ControlRole::check_box);
    FocusItem speed = item("Speed", ControlRole::list);
    speed.expanded = true;
    speed.value = "x8";
    FocusItem count = item("Count", ControlRole::count_box);
    FocusItem graph = item("Distribution 1", ControlRole::histogram);
    graph.value = "3: 0.250000";
    const Case cases[] = {
        {item("Back", ControlRole::button), false, "Back, кнопка", "Back, button"},
        {pause, true, "Pause, кнопка, нажата", "Pause, button, pressed"},
        {item("Formula", ControlRole::button), true, "Formula, кнопка, не нажата",
         "Formula, button, not pressed"},
        {next, false, "Next step, кнопка, недоступна", "Next step, button, unavailable"},
        {gauss, false, "Gauss, флажок, не отмечен", "Gauss, check box, not checked"},
        {speed, false, "Speed, список, развёрнут, x8", "Speed, list, expanded, x8"},
        {count, false, "Count, поле ввода, пусто", "Count, edit box, empty"},
        {graph, false, "Distribution 1, гистограмма, столбец 3, высота 0.25",
         "Distribution 1, histogram, column 3, height 0.25"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(focus_line(c.item, true, c.toggle), c.russian);
        EXPECT_EQ(focus_line(c.item, false, c.toggle), c.english);
    }
}

// The lesson of the end-to-end test by keyboard alone, spoken to the stand-in: every line said,
// in order, with the language and priority set before it.
std::vector<SsipStandIn::Said> keyboard_lesson(bool russian) {
    SsipStandIn server;
    const ScopedEnv address("SPEECHD_ADDRESS", server.address().c_str());
    platform::ManualClock clock;
    auto app = test::make_app(1600);
    Speech speech(SpeechWish::on);
    Voicing voicing;
    std::size_t sent = 0;
    double now = 0;
    auto frame = [&] {
        app->run_frame();
        // Apart enough that the narrator keeps no line waiting.
        now += 2;
        clock.advance(2);
        for (SpokenLine& line : voicing.frame(*app, now)) {
            speech.say(std::move(line.text), line.russian, line.priority);
            ++sent;
        }
        // At a person's pace, which the server keeps up with: a focus line still waiting when
        // the next comes would be dropped for it.
        EXPECT_TRUE(server.wait_for_lines(sent, 10))
            << "the stand-in heard " << server.said().size() << " of " << sent << " lines";
    };
    auto keys = [&](std::initializer_list<SDL_Keycode> pressed) {
        for (const SDL_Keycode key : pressed) {
            push_key(key);
            frame();
        }
    };
    frame();
    if (!russian) {
        push_key(SDLK_TAB, true);  // round to RUS/ENG, the title's last control
        frame();
        keys({SDLK_RETURN});
    }
    keys({SDLK_TAB, SDLK_RETURN});          // Demonstration
    for (int side = 0; side < 2; ++side) {  // a count of three, left and right
        keys({SDLK_TAB});
        test::type_text("3");
        frame();
    }
    keys({SDLK_TAB, SDLK_RETURN, SDLK_DOWN, SDLK_UP});  // the left list, open, down and up
    keys({SDLK_RETURN});                                // uniform
    keys({SDLK_RETURN, SDLK_RETURN});                   // the right list: uniform; the pass
    for (int i = 0; i < 3; ++i) frame();
    keys({SDLK_END});  // the pass at once
    for (int i = 0; i < 3; ++i) frame();
    keys({SDLK_PAGEDOWN});  // the next step
    for (int i = 0; i < 3; ++i) frame();
    keys({SDLK_ESCAPE});  // back to the title
    for (int i = 0; i < 3; ++i) frame();
    return server.said();
}

TEST(Voicing, KeyboardLessonIsSpokenInEachLanguageWithTheLanguageSetBeforeEachLine) {
    struct Case {
        bool russian;
        // Lines said in this order (others may come between), with their priority.
        std::vector<std::pair<std::string, std::string>> lines;
    };
    const Case cases[] = {
        {true,
         {{"Демонстрация, кнопка", "text"},
          {"Демонстрация", "message"},
          {"Кол-во значений случайной величины 1, поле ввода", "text"},
          {"Кол-во значений случайной величины 2, поле ввода", "text"},
          {"Типовые распределения 1, список, свёрнут", "text"},
          {"развёрнут, Равномерное", "text"},
          {"Бернулли, p=0.1", "text"},
          {"Распределение 1 введено: 3 значения от 0 до 2, всего 1.0", "message"},
          {"Типовые распределения 2, список", "text"},
          {"Распределение 2 введено", "message"},
          {"Проход закончен. Сумма: 5 значений от 0 до 4, всего 1.0", "message"},
          {"Шаг 2", "message"},
          {"Титульный экран", "message"},
          {"Демонстрация, кнопка", "text"}}},
        {false,
         {{"RUS/ENG, кнопка", "text"},
          {"English", "message"},
          {"Demonstration, button", "text"},
          {"Demonstration", "message"},
          {"Number of random variable values 1, edit box", "text"},
          {"Number of random variable values 2, edit box", "text"},
          {"Typical distributions 1, list, collapsed", "text"},
          {"expanded, Uniform", "text"},
          {"Bernulli, p=0.1", "text"},
          {"Distribution 1 entered: 3 values from 0 to 2, total 1.0", "message"},
          {"Typical distributions 2, list", "text"},
          {"Distribution 2 entered", "message"},
          {"The pass has ended. Sum: 5 values from 0 to 4, total 1.0", "message"},
          {"Step 2", "message"},
          {"Title screen", "message"},
          {"Demonstration, button", "text"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.russian ? "RUS" : "ENG");
        const std::vector<SsipStandIn::Said> said = keyboard_lesson(c.russian);
        std::string record;
        for (const SsipStandIn::Said& s : said) {
            record += "  [" + s.language + ", " + s.priority + "] " + s.text + "\n";
        }
        std::printf("The stand-in server heard (%s):\n%s", c.russian ? "RUS" : "ENG",
                    record.c_str());
        // Each line in its own language: the English lesson's first line, the focus come to
        // RUS/ENG, is said before the switch, in Russian.
        for (std::size_t i = c.russian ? 0 : 1; i < said.size(); ++i) {
            EXPECT_EQ(said[i].language, c.russian ? "ru" : "en") << said[i].text;
        }
        std::size_t at = 0;
        for (const auto& [text, priority] : c.lines) {
            while (at < said.size() && said[at].text.find(text) == std::string::npos) ++at;
            ASSERT_LT(at, said.size()) << "never said, in order: '" << text << "'\n" << record;
            EXPECT_EQ(said[at].priority, priority) << text;
            ++at;
        }
    }
}

// Whatever the server, the line reaches it in its language with its rank; SSIP's dot at the
// start of a line is doubled so that it is not the end of the text.
TEST(Voicing, EachLineCarriesItsLanguageAndPriorityOverSsip) {
    SsipStandIn server;
    const ScopedEnv address("SPEECHD_ADDRESS", server.address().c_str());
    {
        Speech speech(SpeechWish::on);
        speech.say("Пауза", true, SpeechPriority::progress);
        speech.say(".5 and more", false, SpeechPriority::text);
        ASSERT_TRUE(server.wait_for_lines(2, 10));
    }
    const std::vector<SsipStandIn::Said> said = server.said();
    ASSERT_EQ(said.size(), 2U);
    EXPECT_EQ(said[0].language, "ru");
    EXPECT_EQ(said[0].priority, "progress");
    EXPECT_EQ(said[0].text, "Пауза");
    EXPECT_EQ(said[1].language, "en");
    EXPECT_EQ(said[1].priority, "text");
    EXPECT_EQ(said[1].text, ".5 and more");
    const std::vector<std::string> commands = server.commands();
    ASSERT_GE(commands.size(), 4U);
    EXPECT_EQ(commands.front().rfind("SET self CLIENT_NAME ", 0), 0U) << commands.front();
    const std::vector<std::string> first(commands.begin() + 1, commands.begin() + 6);
    EXPECT_EQ(first, (std::vector<std::string>{"SET self PRIORITY progress", "SET self LANGUAGE ru",
                                               "SPEAK", "Пауза", "."}));
    EXPECT_NE(std::find(commands.begin(), commands.end(), "..5 and more"), commands.end());
}

// Where no server can be reached the program goes on silently after one line on stderr, which
// says why.
TEST(Speech, NoServerOneLineOnStderrAndSilence) {
    char folder_template[] = "/tmp/sumdemo-nospeech-XXXXXX";
    const std::string empty = mkdtemp(folder_template);
    struct Case {
        std::optional<std::string> address;  // SPEECHD_ADDRESS; none: speech-dispatcher's own
        std::string path;                    // PATH
        std::string line;
    };
    const std::string missing = empty + "/speechd.sock";
    const Case cases[] = {
        {"unix_socket:" + missing, std::getenv("PATH"),
         "sumdemo: cannot reach speech-dispatcher at " + missing +
             ": No such file or directory; going on without speech\n"},
        {"inet_socket:127.0.0.1:6560", std::getenv("PATH"),
         "sumdemo: SPEECHD_ADDRESS 'inet_socket:127.0.0.1:6560' is not unix_socket:PATH; going "
         "on without speech\n"},
        {std::nullopt, empty,
         "sumdemo: speech-dispatcher is not installed; going on without speech\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const ScopedEnv address("SPEECHD_ADDRESS", c.address ? c.address->c_str() : nullptr);
        const ScopedEnv runtime("XDG_RUNTIME_DIR", empty.c_str());
        const ScopedEnv path("PATH", c.path.c_str());
        ::testing::internal::CaptureStderr();
        {
            Speech speech(SpeechWish::on);
            speech.say("Демонстрация", true, SpeechPriority::message);
            EXPECT_TRUE(within(10, [&] { return !speech.listening(); }))
                << "still trying to speak after 10 s";
            speech.say("Назад", true, SpeechPriority::text);
        }
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.line);
    }
    rmdir(empty.c_str());
}

// A server that takes the connection and never answers: the frames go on, each saying lines,
// the program gives up on it with one line, and ends at once.
TEST(Speech, ServerThatNeverAnswersHoldsUpNoFrame) {
    SsipStandIn server(SsipStandIn::Mode::never_answers);
    const ScopedEnv address("SPEECHD_ADDRESS", server.address().c_str());
    platform::ManualClock clock;
    auto app = test::make_app(1600);
    ::testing::internal::CaptureStderr();
    auto speech = std::make_unique<Speech>(SpeechWish::on);
    ASSERT_TRUE(server.wait_for_client(10)) << "the program never connected";
    Voicing voicing;
    int frames = 0;
    bounded(20, "frames waited for a server that does not answer", [&] {
        for (int i = 0; i < 60; ++i) {
            if (i % 3 == 0) push_key(SDLK_TAB);
            app->run_frame();
            for (SpokenLine& line : voicing.frame(*app, i * 2.0)) {
                speech->say(std::move(line.text), line.russian, line.priority);
            }
            ++frames;
        }
    });
    EXPECT_EQ(frames, 60);
    EXPECT_TRUE(within(10, [&] { return !speech->listening(); })) << "never gave the server up";
    bounded(5, "the voice did not stop", [&] { speech.reset(); });
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "sumdemo: speech-dispatcher at " + server.address().substr(12) +
                  " does not answer; going on without speech\n");
}

// Stopped while it still waits for the server's first answer, the voice ends at once.
TEST(Speech, EndsAtOnceWhileWaitingForAnAnswer) {
    SsipStandIn server(SsipStandIn::Mode::never_answers);
    const ScopedEnv address("SPEECHD_ADDRESS", server.address().c_str());
    auto speech = std::make_unique<Speech>(SpeechWish::on);
    ASSERT_TRUE(server.wait_for_client(10));
    speech->say("Выход", true, SpeechPriority::message);
    ::testing::internal::CaptureStderr();
    bounded(1, "the voice kept the program from ending", [&] { speech.reset(); });
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "the program ended, not the server";
}

// Where the desktop's screen reader is on, speech is too; where it is off, or the settings
// cannot be read, or the tool that reads them hangs, nothing is said and nothing on stderr.
TEST(Speech, OnByDefaultOnlyWhenTheScreenReaderIs) {
    char folder_template[] = "/tmp/sumdemo-settings-XXXXXX";
    const std::string tools = mkdtemp(folder_template);
    auto tool = [&](const char* name, const char* body) {
        const std::string path = tools + "/" + name;
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        chmod(path.c_str(), 0755);
    };
    struct Case {
        const char* what;
        const char* gsettings;  // the script's body, or nullptr for no such tool
        const char* gdbus;
        bool speaks;
    };
    const Case cases[] = {
        {"GNOME's screen reader on", "echo true", nullptr, true},
        {"GNOME's screen reader off", "echo false", nullptr, false},
        {"AT-SPI's screen reader on", "echo false", "echo '(<true>,)'", true},
        {"AT-SPI's screen reader off", "echo false", "echo '(<false>,)'", false},
        {"no schema", "echo 'No such schema' >&2; exit 1", nullptr, false},
        {"a settings tool that hangs", "exec sleep 60", "exec sleep 60", false},
        {"no tools at all", nullptr, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove((tools + "/gsettings").c_str());
        std::remove((tools + "/gdbus").c_str());
        if (c.gsettings) tool("gsettings", c.gsettings);
        if (c.gdbus) tool("gdbus", c.gdbus);
        SsipStandIn server;
        const ScopedEnv address("SPEECHD_ADDRESS", server.address().c_str());
        const ScopedEnv path("PATH", (tools + ":/usr/bin:/bin").c_str());
        const ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", c.gdbus ? "unix:path=/nowhere" : nullptr);
        const ScopedEnv runtime("XDG_RUNTIME_DIR", tools.c_str());
        ::testing::internal::CaptureStderr();
        {
            Speech speech(SpeechWish::with_screen_reader);
            speech.say("Демонстрация", true, SpeechPriority::message);
            if (c.speaks) {
                EXPECT_TRUE(server.wait_for_lines(1, 10)) << "nothing said";
                EXPECT_TRUE(speech.listening());
            } else {
                EXPECT_TRUE(within(10, [&] { return !speech.listening(); }))
                    << "still deciding after 10 s";
                EXPECT_TRUE(server.said().empty());
            }
        }
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    }
    std::remove((tools + "/gsettings").c_str());
    std::remove((tools + "/gdbus").c_str());
    rmdir(tools.c_str());
}

}  // namespace
