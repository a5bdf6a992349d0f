// The desktop host: plays the game in a window, or runs a script headless, through the same entry
// points an app's Java part and renderer use.
#include <cstdio>
#include <string>
#include <vector>

#include "app/desktop/host_options.h"
#include "app/desktop/host_run.h"
#include "app/shell/surface.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    desktop::ParsedOptions parsed = desktop::parseOptions(arguments);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "picture_match: %s\n%s", parsed.error.c_str(), desktop::usage());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(desktop::usage(), stdout);
        return 0;
    }
    if (parsed.options.headless()) return desktop::runHeadless(parsed.options, shell::onSurfaceCreated);
    return desktop::runWindow(parsed.options, shell::onSurfaceCreated);
}
