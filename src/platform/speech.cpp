#include "platform/speech.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace platform {

namespace {

// Long enough for a server that is starting, short enough that a silent one is soon given up.
constexpr double REPLY_SECONDS = 3.0;
// A settings tool that does not answer at once is not waited for long: the setting can only
// turn speech on, and the lines wait for it.
constexpr double SETTING_SECONDS = 1.0;
// A server started by us (as libspeechd does) needs a moment before its socket takes calls.
constexpr double SPAWN_SECONDS = 5.0;
// Lines the server is slow to take wait here; past this many the oldest go.
constexpr std::size_t MAX_WAITING = 32;

struct Line {
    std::string text;
    bool russian = true;
    SpeechPriority priority = SpeechPriority::message;
};

double seconds_now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

const char* ssip_priority(SpeechPriority priority) {
    switch (priority) {
        case SpeechPriority::text:
            return "text";
        case SpeechPriority::progress:
            return "progress";
        case SpeechPriority::message:
            break;
    }
    return "message";
}

}  // namespace

struct Speech::Channel {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Line> waiting;
    bool stopping = false;
    std::atomic<bool> silent{false};
    bool said_why = false;
    // Written to on stopping, so that a wait on the socket or on a child process ends at once.
    int stop_pipe[2] = {-1, -1};
    std::thread thread;

    void run(SpeechWish wish);

    // Nothing more will be said; `why`, if any, is the one line on stderr that tells so.
    void go_silent(const std::string& why) {
        const std::lock_guard lock(mutex);
        silent = true;
        waiting.clear();
        if (!why.empty() && !said_why) {
            said_why = true;
            std::fprintf(stderr, "sumdemo: %s; going on without speech\n", why.c_str());
            std::fflush(stderr);
        }
    }

    bool stopped() {
        const std::lock_guard lock(mutex);
        return stopping;
    }

    enum class Wait { ready, timed_out, stopped };
    // Until `fd` has something to read (or has closed), `seconds` at most, or the channel stops.
    Wait readable(int fd, double seconds) const {
        const double end = seconds_now() + seconds;
        for (;;) {
            pollfd fds[2] = {{fd, POLLIN, 0}, {stop_pipe[0], POLLIN, 0}};
            const double left = end - seconds_now();
            if (left <= 0) return Wait::timed_out;
            const int n = poll(fds, 2, static_cast<int>(left * 1000) + 1);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return Wait::stopped;
            if (fds[1].revents != 0) return Wait::stopped;
            if (fds[0].revents != 0) return Wait::ready;
        }
    }

    // A short-lived program's standard output, or nothing if it cannot run, fails, or has not
    // ended within `seconds` (it is then killed).
    // With `capture` unset its output is dropped and only its end awaited.
    std::optional<std::string> output_of(const std::vector<std::string>& args, double seconds,
                                         bool capture = true);
    std::optional<bool> screen_reader_setting();
    int connect_to_server(std::string& why);
};

namespace {

// The socket speech-dispatcher listens on, as libspeechd finds it; `given` when the
// environment names it, in which case no server is started for it.
struct Address {
    std::string path;
    bool given = false;
    std::string error;
};

Address speech_address() {
    Address address;
    if (const char* named = std::getenv("SPEECHD_ADDRESS"); named != nullptr && *named != '\0') {
        const std::string text = named;
        const std::string unix_prefix = "unix_socket:";
        address.given = true;
        if (text.rfind(unix_prefix, 0) != 0) {
            address.error = "SPEECHD_ADDRESS '" + text + "' is not unix_socket:PATH";
        } else {
            address.path = text.substr(unix_prefix.size());
        }
        return address;
    }
    // speech-dispatcher's own default: the user's runtime folder, else (as GLib falls back) the
    // cache folder.
    std::string folder;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime) {
        folder = runtime;
    } else if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache != nullptr && *cache) {
        folder = cache;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && *home) {
        folder = std::string(home) + "/.cache";
    }
    if (folder.empty()) {
        address.error = "no folder for speech-dispatcher's socket (XDG_RUNTIME_DIR is not set)";
    } else {
        address.path = folder + "/speech-dispatcher/speechd.sock";
    }
    return address;
}

// A connected socket, or -1 with errno set.
int connect_unix(const std::string& path) {
    sockaddr_un where{};
    where.sun_family = AF_UNIX;
    if (path.size() >= sizeof where.sun_path) {
        errno = ENAMETOOLONG;
        return -1;
    }
    std::memcpy(where.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&where), sizeof where) != 0) {
        const int error = errno;
        close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

std::string program_on_path(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        const std::string candidate =
            (end > start ? folders.substr(start, end - start) : std::string(".")) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return "";
}

bool send_all(int fd, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // No SIGPIPE from a server that has gone: that would end the program.
        const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// A line's text as SSIP carries it: one line, and a leading dot doubled, since a lone dot ends
// the text.
std::string ssip_text(std::string text) {
    for (char& c : text) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    if (!text.empty() && text.front() == '.') text.insert(text.begin(), '.');
    return text;
}

}  // namespace

std::optional<std::string> Speech::Channel::output_of(const std::vector<std::string>& args,
                                                      double seconds, bool capture) {
    int out[2] = {-1, -1};
    if (capture && pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (capture) {
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    } else {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (capture) close(out[1]);
    if (spawned != 0) {
        if (capture) close(out[0]);
        return std::nullopt;
    }
    const double end = seconds_now() + seconds;
    std::string text;
    bool in_time = true;
    while (capture) {
        if (readable(out[0], end - seconds_now()) != Wait::ready) {
            in_time = false;
            break;
        }
        char buffer[512];
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    if (capture) close(out[0]);
    int status = 0;
    while (in_time) {
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) break;
        if (done < 0) return std::nullopt;
        if (seconds_now() >= end || readable(stop_pipe[0], 0.01) != Wait::timed_out) {
            in_time = false;
        }
    }
    if (!in_time) {
        // Past its time, or the program is ending: not waited for any longer.
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        return std::nullopt;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return text;
}

std::optional<bool> Speech::Channel::screen_reader_setting() {
    // GNOME's switch, which Orca follows; gsettings reads dconf's database, no bus needed.
    if (const std::optional<std::string> gnome = output_of(
            {"gsettings", "get", "org.gnome.desktop.a11y.applications", "screen-reader-enabled"},
            SETTING_SECONDS)) {
        if (gnome->rfind("true", 0) == 0) return true;
    }
    if (stopped()) return std::nullopt;
    // AT-SPI's own flag, on the session bus; only asked where a session bus is, since a bus
    // looked for where none runs may be started for the question.
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat info {};
    const bool has_bus =
        (bus != nullptr && *bus != '\0') ||
        (runtime != nullptr && stat((std::string(runtime) + "/bus").c_str(), &info) == 0);
    if (has_bus) {
        if (const std::optional<std::string> atspi =
                output_of({"gdbus", "call", "--session", "--dest", "org.a11y.Bus", "--object-path",
                           "/org/a11y/bus", "--method", "org.freedesktop.DBus.Properties.Get",
                           "org.a11y.Status", "ScreenReaderEnabled"},
                          SETTING_SECONDS)) {
            if (atspi->find("true") != std::string::npos) return true;
        }
    }
    return false;
}

int Speech::Channel::connect_to_server(std::string& why) {
    const Address address = speech_address();
    if (!address.error.empty()) {
        why = address.error;
        return -1;
    }
    int fd = connect_unix(address.path);
    if (fd >= 0) return fd;
    int error = errno;
    if (!address.given && (error == ENOENT || error == ECONNREFUSED)) {
        // Not running yet: started as libspeechd starts it, in the background; it leaves
        // when its last client has gone.
        const std::string server = program_on_path("speech-dispatcher");
        if (server.empty()) {
            why = "speech-dispatcher is not installed";
            return -1;
        }
        output_of({server, "--spawn"}, SPAWN_SECONDS, false);
        const double end = seconds_now() + SPAWN_SECONDS;
        while ((fd = connect_unix(address.path)) < 0 && seconds_now() < end) {
            error = errno;
            if (readable(stop_pipe[0], 0.05) != Wait::timed_out) return -1;
        }
        if (fd >= 0) return fd;
    }
    why = "cannot reach speech-dispatcher at " + address.path + ": " + std::strerror(error);
    return -1;
}

void Speech::Channel::run(SpeechWish wish) {
    if (wish == SpeechWish::with_screen_reader) {
        const std::optional<bool> reader = screen_reader_setting();
        if (reader != true) {
            go_silent("");
            return;
        }
    }
    std::string why;
    const int fd = connect_to_server(why);
    if (fd < 0) {
        go_silent(stopped() ? "" : why);
        return;
    }
    std::string received;
    // The last line of the server's reply to one command ("225 OK MESSAGE QUEUED"), or nothing
    // when it does not come in time or the connection ends.
    auto reply = [&]() -> std::optional<std::string> {
        for (;;) {
            std::size_t start = 0;
            for (std::size_t end; (end = received.find("\r\n", start)) != std::string::npos;
                 start = end + 2) {
                const std::string line = received.substr(start, end - start);
                // "CCC-more" goes on; "DDD text" ends the reply.
                if (line.size() >= 4 && line[3] == ' ') {
                    received.erase(0, end + 2);
                    return line;
                }
            }
            received.erase(0, start);
            if (readable(fd, REPLY_SECONDS) != Wait::ready) return std::nullopt;
            char buffer[512];
            const ssize_t n = read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return std::nullopt;
            received.append(buffer, static_cast<std::size_t>(n));
        }
    };
    // Sends one command and takes its reply; false when the server has gone quiet.
    std::string last_reply;
    auto command = [&](const std::string& text) {
        if (!send_all(fd, text + "\r\n")) return false;
        const std::optional<std::string> answer = reply();
        if (!answer) return false;
        last_reply = *answer;
        return true;
    };
    auto ok = [&](char first) { return !last_reply.empty() && last_reply[0] == first; };

    const char* user = std::getenv("USER");
    std::string who = user != nullptr && *user != '\0' ? user : "user";
    for (char& c : who) {
        if (c == ':' || c == ' ') c = '_';
    }
    bool alive = command("SET self CLIENT_NAME " + who + ":sumdemo:main");
    while (alive) {
        Line line;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [&] { return stopping || !waiting.empty(); });
            if (stopping) break;
            line = std::move(waiting.front());
            waiting.pop_front();
        }
        // Each line in its own language and rank, set just before it.
        alive = command(std::string("SET self PRIORITY ") + ssip_priority(line.priority)) &&
                command(std::string("SET self LANGUAGE ") + (line.russian ? "ru" : "en")) &&
                command("SPEAK");
        if (alive && ok('2')) {
            // "230 OK RECEIVING DATA": the text, then a lone dot.
            alive = command(ssip_text(std::move(line.text)) + "\r\n.");
        }
    }
    if (!alive && !stopped()) {
        const Address address = speech_address();
        go_silent("speech-dispatcher at " + address.path + " does not answer");
    } else if (alive) {
        send_all(fd, "QUIT\r\n");
    }
    close(fd);
}

Speech::Speech(SpeechWish wish) {
    if (wish == SpeechWish::off) return;
    _channel = std::make_unique<Channel>();
    if (pipe2(_channel->stop_pipe, O_CLOEXEC) != 0) {
        _channel.reset();
        return;
    }
    _channel->thread = std::thread([channel = _channel.get(), wish] { channel->run(wish); });
}

Speech::~Speech() {
    if (!_channel) return;
    {
        const std::lock_guard lock(_channel->mutex);
        _channel->stopping = true;
    }
    _channel->wake.notify_all();
    const char stop = 1;
    [[maybe_unused]] const ssize_t written = write(_channel->stop_pipe[1], &stop, 1);
    _channel->thread.join();
    close(_channel->stop_pipe[0]);
    close(_channel->stop_pipe[1]);
}

void Speech::say(std::string text, bool russian, SpeechPriority priority) {
    if (!_channel || _channel->silent) return;
    {
        const std::lock_guard lock(_channel->mutex);
        if (_channel->silent) return;
        auto& waiting = _channel->waiting;
        // The server says only the newest line of the focus: older ones not sent yet go now.
        if (priority == SpeechPriority::text) {
            std::erase_if(waiting,
                          [](const Line& l) { return l.priority == SpeechPriority::text; });
        }
        if (waiting.size() >= MAX_WAITING) waiting.pop_front();
        waiting.push_back({std::move(text), russian, priority});
    }
    _channel->wake.notify_one();
}

bool Speech::listening() const {
    return _channel && !_channel->silent;
}

}  // namespace platform
