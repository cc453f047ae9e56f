#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ww {

struct Options {
    std::filesystem::path dataDir;    // empty: the XDG default
    std::filesystem::path configDir;  // empty: the XDG default
    std::filesystem::path assets;     // empty: beside the program, else the source tree
    std::filesystem::path script;     // a driver script, empty for none
    std::optional<std::uint64_t> seed;
    bool headless = false;
    std::string renderer;  // "software", "gpu", or empty: chosen by the machine
    std::optional<long> frames;
    std::string storeUrl;
    std::string clockUrl;
    bool storeUrlGiven = false;
    bool clockUrlGiven = false;
    bool help = false;
    bool version = false;
};

// Reads the command line; false with `error` set when a flag is unknown or lacks its value.
bool ParseOptions(const std::vector<std::string>& args, Options& options, std::string* error);
std::string UsageText();

}  // namespace ww
