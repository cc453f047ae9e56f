// Checks the game's content folder against the rules the game's code relies on, prints one
// line per problem and a summary, and exits 1 when there is any problem.
//
//   content_check [--quiet] [ASSETS_DIR]
//
// ASSETS_DIR defaults to the source tree's assets/. --quiet prints the problems only.

#include <chrono>
#include <cstdio>
#include <string>

#include "tools/ContentCheck.h"

namespace {

// The unit changes at 1 MiB: 1536 bytes give "1.5 KiB" and 1572864 bytes "1.5 MiB". Larger totals
// stay in MiB, and even the largest 64-bit one fits the buffer.
std::string Size(std::uintmax_t bytes) {
    char text[32];
    if (bytes >= 1024 * 1024) {
        std::snprintf(text, sizeof text, "%.1f MiB",
                      static_cast<double>(bytes) / (1024.0 * 1024.0));
    } else {
        std::snprintf(text, sizeof text, "%.1f KiB", static_cast<double>(bytes) / 1024.0);
    }
    return text;
}

}  // namespace

// Returns 0 for sound content or --help, 1 for problems and 2 for an unknown option, so a script
// can tell bad content from a bad call.
int main(int argc, char** argv) {
    std::filesystem::path assets = WW_SOURCE_ASSETS;
    bool quiet = false;
    // Arguments act in order: --help or an unknown option ends the run before later ones are
    // looked at, and the last folder given wins.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--quiet" || arg == "-q") {
            quiet = true;
        } else if (arg == "--help" || arg == "-h") {
            std::printf(
                "usage: content_check [--quiet] [ASSETS_DIR]\n"
                "Checks the content folder (default %s) and exits 1 on any problem.\n",
                WW_SOURCE_ASSETS);
            return 0;
        } else if (arg.starts_with("-")) {
            std::fprintf(stderr, "content_check: unknown option %s (try --help)\n", arg.c_str());
            return 2;
        } else {
            assets = arg;
        }
    }

    // A steady clock keeps the measured time right if the system time is changed during the check.
    const auto start = std::chrono::steady_clock::now();
    ww::ContentSummary summary;
    const std::vector<std::string> problems = ww::CheckContent(assets, &summary);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    // Problems are printed in either mode; going through %s keeps a percent sign in the text from
    // being read as a format.
    for (const std::string& problem : problems) std::printf("%s\n", problem.c_str());
    if (!quiet) {
        std::printf("\ncontent %s\n", assets.string().c_str());
        std::printf("  %zu sections, %zu stages, %zu words\n", summary.sections, summary.stages,
                    summary.words);
        std::printf("  %zu distinct pictures, %zu word recordings, %zu sounds\n", summary.pictures,
                    summary.wordClips, summary.sounds);
        std::printf("  mini game: %zu items, %zu words\n", summary.miniItems, summary.miniWords);
        std::printf("  %s in all, checked in %.2f s\n", Size(summary.bytes).c_str(), seconds);
        if (problems.empty()) {
            std::printf("no problems\n");
        } else {
            std::printf("%zu problem%s\n", problems.size(), problems.size() == 1 ? "" : "s");
        }
    }
    // The status depends on the problem list alone, so a quiet run reports failure too.
    return problems.empty() ? 0 : 1;
}
