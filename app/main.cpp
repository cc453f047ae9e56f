#include <cstdio>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    ww::Options options;
    std::string error;
    if (!ww::ParseOptions(args, options, &error)) {
        std::fprintf(stderr, "whiskerwords: %s\n\n%s", error.c_str(), ww::UsageText().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(ww::UsageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("whiskerwords %s\n", WW_VERSION);
        return 0;
    }
    return ww::RunGame(options);
}
