#include <cstdio>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/Options.h"

#if defined(__SANITIZE_ADDRESS__)
// SDL's video start connects to the session bus; libdbus keeps that connection's buffer for the
// life of the process, which the leak checker of a sanitizer build would report on every exit.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
#endif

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
