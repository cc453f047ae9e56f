#pragma once

#include <string>

#include "app/Options.h"

namespace ww {

// The two addresses the game uses. They come from the "settings" file of the config folder
// (lines "store-url=..." and "clock-url=..."), and the command line overrides them.
struct Settings {
    std::string storeUrl;
    // Any web server whose replies carry a "date" header serves; empty turns the reward off.
    std::string clockUrl = "https://www.google.com/";
};

Settings LoadSettings(const Options& options);

}  // namespace ww
