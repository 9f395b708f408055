#pragma once

#include <string>

namespace platform {

// Ends the process at once with `status`.
[[noreturn]] void end_process(int status);
// One line "sumdemo: <message>" on stderr, then status 1.
[[noreturn]] void fail(const std::string& message);

}  // namespace platform
