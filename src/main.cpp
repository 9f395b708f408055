#include <cstdio>
#include <string_view>

#include "app.h"

namespace {

const char* const usage =
    "Usage: sumdemo [--help | --version]\n"
    "\n"
    "A teaching demonstration for a course in statistical physics: how the probability\n"
    "distribution of a sum of independent discrete random variables is built. The window is as\n"
    "wide as the desktop; its pictures are read from the working directory, where the installed\n"
    "launcher starts it.\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        const std::string_view option = argv[1];
        if (argc == 2 && option == "--version") {
            std::printf("sumdemo %s\n", SUMDEMO_VERSION);
            return 0;
        }
        if (argc == 2 && option == "--help") {
            std::fputs(usage, stdout);
            return 0;
        }
        std::fprintf(stderr, "sumdemo: unknown argument '%s'\n%s", argv[1], usage);
        return 2;
    }
    App app;
    app.run();
}
