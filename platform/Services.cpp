#include "platform/Services.h"

#include "platform/Log.h"

namespace ww::services {
namespace {
UrlOpener& Opener() {
    static UrlOpener opener;
    return opener;
}
}  // namespace

bool IsWebAddress(const std::string& url) {
    // Only web pages go to the opener: a file: address, or text that the opener could take for
    // an option, from a settings file must not run anything.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    size_t colon = url.find(':');
    if (colon == std::string::npos) return false;
    std::string scheme;
    for (size_t i = 0; i < colon; ++i) scheme += lower(url[i]);
    if (scheme != "http" && scheme != "https") return false;
    if (url.compare(colon, 3, "://") != 0 || colon + 3 >= url.size()) return false;
    const char host = url[colon + 3];
    if (host == '/' || host == '?' || host == '#') return false;
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte == 127) return false;
    }
    return true;
}

void SetUrlOpener(UrlOpener opener) {
    Opener() = std::move(opener);
}

bool OpenUrl(const std::string& url) {
    if (url.empty()) return false;
    if (!IsWebAddress(url)) {
        log::Warn("not opened, only http: and https: addresses are: " + url.substr(0, 200));
        return false;
    }
    if (!Opener()) {
        log::Info("would open " + url);
        return false;
    }
    return Opener()(url);
}

}  // namespace ww::services
