#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test {

// A stand-in for speech-dispatcher on a Unix socket of its own, answering SSIP as the real
// server does ("208 OK CLIENT NAME SET", "230 OK RECEIVING DATA", "225 OK MESSAGE QUEUED"...) and
// keeping what it was asked to say. One that never answers stands for a server that hangs.
class SsipStandIn {
  public:
    enum class Mode { answers, never_answers };
    explicit SsipStandIn(Mode mode = Mode::answers);
    ~SsipStandIn();
    SsipStandIn(const SsipStandIn&) = delete;
    SsipStandIn& operator=(const SsipStandIn&) = delete;

    // For SPEECHD_ADDRESS.
    std::string address() const { return "unix_socket:" + _path; }

    // One SPEAK, with the language and the priority set when it came.
    struct Said {
        std::string language;
        std::string priority;
        std::string text;
    };
    std::vector<Said> said() const;
    // Every command line received, the spoken texts included.
    std::vector<std::string> commands() const;
    // Until `count` lines have been said, `seconds` at most; false if they have not.
    bool wait_for_lines(std::size_t count, double seconds) const;
    // Until a client has connected, `seconds` at most.
    bool wait_for_client(double seconds) const;

  private:
    void _serve();

    Mode _mode;
    std::string _folder;
    std::string _path;
    int _listener = -1;
    int _stop[2] = {-1, -1};
    mutable std::mutex _mutex;
    std::vector<Said> _said;
    std::vector<std::string> _commands;
    bool _connected = false;
    std::thread _thread;
};

}  // namespace test
