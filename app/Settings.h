#pragma once

#include <string>

#include "app/Options.h"

namespace ww {

// The two addresses the game uses. They come from the "settings" file of the config folder
// (lines "store-url=...", "clock-url=..." and "consent=..."), and the command line overrides them.
struct Settings {
    std::string storeUrl;
    std::string clockUrl;  // any web server whose responses carry a "date" header
    std::string consent;   // "required" puts the consent form up at launch (for trying it)
};

Settings LoadSettings(const Options& options);

}  // namespace ww
