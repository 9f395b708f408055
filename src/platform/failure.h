#pragma once

#include <string>

namespace platform {

// One line "sumdemo: <message>" on stderr, then the process ends at once with status 1: for
// what the program cannot go on without (a picture, the window, the libraries). Only the main
// thread may call it, since it waits for the threads that decode pictures.
[[noreturn]] void fail(const std::string& message);

}  // namespace platform
