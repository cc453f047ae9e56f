#pragma once

#include <string>

#include "app/Options.h"

namespace ww {

// The two addresses the game uses. They come from the "settings" file of the config folder
// (lines "store-url=..." and "clock-url=..."), and the command line overrides them.
struct Settings {
    std::string storeUrl;
    std::string clockUrl;  // any web server whose responses carry a "date" header
};

Settings LoadSettings(const Options& options);

}  // namespace ww
