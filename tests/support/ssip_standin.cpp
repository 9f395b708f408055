/*
 * Runs a one-client SSIP server on a thread of its own. The constructor makes a private folder
 * under /tmp with a listening Unix socket and a stop pipe, and starts `_serve` last. `_serve`
 * accepts a single connection, cuts what it reads into CRLF lines and records each one; in
 * answering mode it replies and gathers each SPEAK body into a `Said`. The test thread reads those
 * records through `said()`, `commands()` and the wait helpers, all under `_mutex`. The destructor
 * writes to the stop pipe so that `_serve` leaves whatever poll it is in, joins it, and then
 * removes the socket and the folder.
 */
#include "support/ssip_standin.h"

#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <stdexcept>

namespace test {

namespace {

bool send_text(int fd, const std::string& text) {
    // MSG_NOSIGNAL makes a client that has gone away produce an error rather than SIGPIPE, which
    // would end the test process. The result is true only when the whole text goes out in one
    // call.
    return send(fd, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
}

// Used only to match command names whatever their case. Argument values are still taken from the
// line as it came.
std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Polls `fd` and the stop pipe; false once stopping.
bool wait_readable(int fd, int stop) {
    // With a timeout of -1 the poll blocks until one of the two descriptors has an event, and it
    // is retried whenever it fails. Any event on the stop pipe gives false, even when `fd` is
    // readable too.
    pollfd fds[2] = {{fd, POLLIN, 0}, {stop, POLLIN, 0}};
    while (poll(fds, 2, -1) < 0) {
    }
    return fds[1].revents == 0;
}

}  // namespace

SsipStandIn::SsipStandIn(Mode mode) : _mode(mode) {
    // mkdtemp writes the folder's real name over the XXXXXX in place.
    char folder[] = "/tmp/sumdemo-ssip-XXXXXX";
    if (mkdtemp(folder) == nullptr) throw std::runtime_error("no folder for the socket");
    _folder = folder;
    _path = _folder + "/speechd.sock";
    _listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un where{};
    where.sun_family = AF_UNIX;
    // Copies at most size - 1 bytes, so the zero left by `where{}` always ends the path.
    std::strncpy(where.sun_path, _path.c_str(), sizeof where.sun_path - 1);
    if (_listener < 0 || bind(_listener, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0 ||
        listen(_listener, 4) != 0 || pipe(_stop) != 0) {
        throw std::runtime_error("the stand-in server cannot listen at " + _path);
    }
    // Started only once every member that `_serve` reads has been set.
    _thread = std::thread([this] { _serve(); });
}

SsipStandIn::~SsipStandIn() {
    const char stop = 1;
    // A single byte is enough to wake the poll in `_serve`, wherever that poll is waiting.
    [[maybe_unused]] const ssize_t n = write(_stop[1], &stop, 1);
    // Joined before the descriptors that `_serve` polls are closed.
    _thread.join();
    close(_listener);
    close(_stop[0]);
    close(_stop[1]);
    // The socket file goes first, because rmdir removes only an empty folder.
    unlink(_path.c_str());
    rmdir(_folder.c_str());
}

void SsipStandIn::_serve() {
    // Only one client is ever accepted. Once it leaves, the thread ends.
    if (!wait_readable(_listener, _stop[0])) return;
    const int client = accept(_listener, nullptr, nullptr);
    if (client < 0) return;
    {
        const std::lock_guard lock(_mutex);
        _connected = true;
    }
    std::string received;
    // Language and priority carry over from one SPEAK to the next, so each message takes the last
    // values that were set.
    std::string language = "en";  // speech-dispatcher's default
    std::string priority = "text";
    bool receiving = false;
    std::string text;
    int message_id = 0;
    while (wait_readable(client, _stop[0])) {
        char buffer[1024];
        const ssize_t n = read(client, buffer, sizeof buffer);
        if (n <= 0) break;
        // A partial line stays in `received` until its CRLF arrives in a later read.
        received.append(buffer, static_cast<std::size_t>(n));
        for (std::size_t end; (end = received.find("\r\n")) != std::string::npos;) {
            std::string line = received.substr(0, end);
            received.erase(0, end + 2);
            {
                const std::lock_guard lock(_mutex);
                // Every line is recorded, message bodies and the closing "." included, before the
                // mode is looked at.
                _commands.push_back(line);
            }
            // In this mode nothing is sent back, so a client that waits for a reply waits for
            // ever.
            if (_mode == Mode::never_answers) continue;
            if (receiving) {
                if (line != ".") {
                    // A body line that begins with ".." loses one dot, so "..x" is stored as ".x".
                    // A lone "." ends the message.
                    if (line.rfind("..", 0) == 0) line.erase(0, 1);
                    text += (text.empty() ? "" : "\n") + line;
                    continue;
                }
                receiving = false;
                {
                    const std::lock_guard lock(_mutex);
                    _said.push_back({language, priority, text});
                }
                text.clear();
                // Message ids count from 1 on each connection: the first reply is "225-1" followed
                // by "225 OK MESSAGE QUEUED".
                send_text(client,
                          "225-" + std::to_string(++message_id) + "\r\n225 OK MESSAGE QUEUED\r\n");
                continue;
            }
            const std::string command = upper(line);
            if (command == "SPEAK") {
                receiving = true;
                send_text(client, "230 OK RECEIVING DATA\r\n");
            } else if (command.rfind("SET SELF CLIENT_NAME ", 0) == 0) {
                send_text(client, "208 OK CLIENT NAME SET\r\n");
            } else if (command.rfind("SET SELF LANGUAGE ", 0) == 0) {
                // The mixed-case prefix has the same length as the upper-case one, so the value
                // keeps the case it was sent in: "set self language RU" gives "RU".
                language = line.substr(std::strlen("SET self LANGUAGE "));
                send_text(client, "201 OK LANGUAGE SET\r\n");
            } else if (command.rfind("SET SELF PRIORITY ", 0) == 0) {
                priority = line.substr(std::strlen("SET self PRIORITY "));
                send_text(client, "202 OK PRIORITY SET\r\n");
            } else if (command == "QUIT") {
                send_text(client, "231 HAPPY HACKING\r\n");
                break;
            } else {
                send_text(client, "300 ERR UNKNOWN COMMAND\r\n");
            }
        }
    }
    close(client);
}

std::vector<SsipStandIn::Said> SsipStandIn::said() const {
    const std::lock_guard lock(_mutex);
    return _said;
}

std::vector<std::string> SsipStandIn::commands() const {
    const std::lock_guard lock(_mutex);
    return _commands;
}

namespace {

template <typename Done>
bool wait_until(Done done, double seconds) {
    // Uses the steady clock, so a change to the wall clock cannot move the deadline.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        // The condition is checked every 5 ms, and it is checked before the deadline is.
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace

// Counts finished SPEAK messages, not the command lines received.
bool SsipStandIn::wait_for_lines(std::size_t count, double seconds) const {
    return wait_until([&] { return said().size() >= count; }, seconds);
}

bool SsipStandIn::wait_for_client(double seconds) const {
    return wait_until(
        [&] {
            const std::lock_guard lock(_mutex);
            return _connected;
        },
        seconds);
}

}  // namespace test
