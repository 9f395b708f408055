#include <cstdio>
#include <string>
#include <vector>

#include "app.h"
#include "options.h"

int main(int argc, char** argv) {
    const Options options = parse_options(std::vector<std::string>(argv + 1, argv + argc));
    if (!options.error.empty()) {
        std::fprintf(stderr, "sumdemo: %s (see sumdemo --help)\n", options.error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (options.version) {
        std::printf("sumdemo %s\n", SUMDEMO_VERSION);
        return 0;
    }
    App app;
    if (options.full_screen) app.window.set_full_screen(true);
    app.run(options.frame_rate);
}
