#pragma once

#include <string>

#include "app/Options.h"

namespace ww {

// The two addresses the game uses. They come from the "settings" file of the config folder
// (lines "store-url=...", "clock-url=..." and "consent=..."); the command line overrides the
// addresses.
struct Settings {
    std::string storeUrl;
    // Any web server whose replies carry a "date" header serves; empty turns the reward off.
    std::string clockUrl = "https://www.google.com/";
    std::string consent;  // "required" puts the consent form up at launch (for trying it)
};

Settings LoadSettings(const Options& options);

}  // namespace ww
