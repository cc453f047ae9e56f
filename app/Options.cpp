/*
 * Turns the command line into an Options value and holds the help text. ParseOptions first splits
 * "--flag=value" arguments in two, then walks the resulting list once, with each option taking its
 * value from the next element. It stops at the first mistake and reports it as a message; it
 * prints nothing and leaves that to the caller.
 */
#include "app/Options.h"

#include <charconv>

namespace ww {
namespace {

// Reads a whole decimal number or fails: "12x", an empty text and a number too large for T are
// refused. With an unsigned T, as for the seed, "-1" is refused as well.
template <class T>
bool ParseNumber(const std::string& text, T& value) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc{} && ptr == text.data() + text.size();
}

}  // namespace

// Written by hand apart from the parser, so a new option has to be added both here and in
// ParseOptions.
std::string UsageText() {
    return "Usage: whiskerwords [options]\n"
           "\n"
           "  --data-dir DIR     where the saved progress lives\n"
           "                     (default $XDG_DATA_HOME/whiskerwords or "
           "~/.local/share/whiskerwords)\n"
           "  --config-dir DIR   where preferences and settings live\n"
           "                     (default $XDG_CONFIG_HOME/whiskerwords or "
           "~/.config/whiskerwords)\n"
           "  --assets DIR       the game's content folder\n"
           "  --seed N           fix the random choices for a repeatable run\n"
           "  --headless         no window and no sound; the clock advances 1/30 s per frame\n"
           "                     as fast as the machine goes\n"
           "  --frames N         stop after N frames\n"
           "  --renderer NAME    draw the window with \"software\" or \"gpu\" (default: the GPU\n"
           "                     only where OpenGL runs on real hardware)\n"
           "  --script FILE      play the commands of FILE (see README: the driver)\n"
           "  --store-url URL    the store page opened by the review prompt\n"
           "  --clock-url URL    the web clock of the daily reward (empty: no reward)\n"
           "  --version          show the version\n"
           "  --help             show this text\n"
           "\n"
           "Every option with a value can also be written --option=value.\n";
}

// Fields are written as the options are met, so after a failure the result may be partly filled
// and should not be used. When an option is repeated, the last one wins.
bool ParseOptions(const std::vector<std::string>& args, Options& options, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    // "--flag=value" is "--flag value".
    std::vector<std::string> split;
    for (const std::string& arg : args) {
        const size_t equals = arg.find('=');
        if (arg.rfind("--", 0) == 0 && equals != std::string::npos) {
            split.push_back(arg.substr(0, equals));
            split.push_back(arg.substr(equals + 1));
            // Without this check "--headless=1" would be split and then reported as the unknown
            // option "1".
            if (split[split.size() - 2] == "--help" || split[split.size() - 2] == "--version" ||
                split[split.size() - 2] == "--headless") {
                return fail(split[split.size() - 2] + " takes no value");
            }
        } else {
            split.push_back(arg);
        }
    }
    for (size_t i = 0; i < split.size(); ++i) {
        // From here on args means the split list and hides the parameter of the same name.
        const std::vector<std::string>& args = split;
        // Refers to the element, not to the index, so it still names the option after value() has
        // moved i forward.
        const std::string& arg = args[i];
        // Takes the next element and steps over it, so the loop does not read it as an option. At
        // the end of the list it returns false and leaves the output alone.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a mistake later in the line still fails.
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--data-dir" || arg == "--config-dir" || arg == "--assets" ||
                   arg == "--script") {
            // An empty path in Options stands for the default, so an explicit empty value such as
            // "--assets=" is refused.
            if (!value(text) || text.empty()) return fail(arg + " needs a folder or file");
            if (arg == "--data-dir")
                options.dataDir = text;
            else if (arg == "--config-dir")
                options.configDir = text;
            else if (arg == "--assets")
                options.assets = text;
            else
                options.script = text;
        } else if (arg == "--seed") {
            std::uint64_t seed = 0;
            if (!value(text) || !ParseNumber(text, seed))
                return fail("--seed needs a whole number");
            options.seed = seed;
        } else if (arg == "--frames") {
            long frames = 0;
            // Zero is allowed and runs no frames. Negative numbers parse but must be refused,
            // because the frame loop takes a negative limit as no limit.
            if (!value(text) || !ParseNumber(text, frames) || frames < 0) {
                return fail("--frames needs a whole number of frames");
            }
            options.frames = frames;
        } else if (arg == "--renderer") {
            // The name is stored before it is checked. An empty name remains only when the option
            // is absent, which leaves the choice to the program.
            if (!value(options.renderer) ||
                (options.renderer != "software" && options.renderer != "gpu")) {
                return fail("--renderer needs software or gpu");
            }
        } else if (arg == "--store-url") {
            if (!value(options.storeUrl)) return fail("--store-url needs an address");
            options.storeUrlGiven = true;
        } else if (arg == "--clock-url") {
            if (!value(options.clockUrl)) return fail("--clock-url needs an address");
            // The flag tells "--clock-url=" from no option at all: an empty address given here
            // still overrides the settings file and turns the reward off.
            options.clockUrlGiven = true;
        } else {
            return fail("unknown option " + arg);
        }
    }
    return true;
}

}  // namespace ww
