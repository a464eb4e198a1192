// The lodestar executable: parses the command line and runs the game (window or headless).
#include "platform/app/CommandLine.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    platform::CommandLine options;
    std::vector<std::string> args(argv + 1, argv + argc);
    if (auto error = options.Parse(args)) {
        std::fprintf(stderr, "lodestar: %s\n\n%s", error->c_str(), platform::CommandLine::Usage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(platform::CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    std::puts("lodestar");
    return 0;
}
