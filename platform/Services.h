#pragma once

#include <functional>
#include <string>

namespace ww::services {

// Opening a web address (the store page). The window backend installs the real opener;
// without one the request is only logged.
using UrlOpener = std::function<bool(const std::string& url)>;
void SetUrlOpener(UrlOpener opener);
// Only an http: or https: address with a host and no spaces or control characters reaches the
// opener; anything else is refused with one log line.
bool OpenUrl(const std::string& url);
bool IsWebAddress(const std::string& url);

}  // namespace ww::services
