#include "platform/Services.h"

#include "platform/Log.h"

namespace ww::services {
namespace {
UrlOpener& Opener() {
    static UrlOpener opener;
    return opener;
}
}  // namespace

void SetUrlOpener(UrlOpener opener) {
    Opener() = std::move(opener);
}

bool OpenUrl(const std::string& url) {
    if (url.empty()) return false;
    if (!Opener()) {
        log::Info("would open " + url);
        return false;
    }
    return Opener()(url);
}

}  // namespace ww::services
