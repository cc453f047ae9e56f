/*
 * Answers with the pinned value if there is one, and otherwise asks the system for its interfaces
 * afresh on each call. A failure to list them counts as unreachable.
 */
#include "platform/Net.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <optional>

namespace ww::net {
namespace {
std::optional<bool>& Override() {
    static std::optional<bool> value;
    return value;
}
}  // namespace

bool IsReachable() {
    if (Override()) return *Override();
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return false;
    bool reachable = false;
    for (ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        // An interface may be listed without an address, so this has to come before the family is
        // read.
        if (!entry->ifa_addr) continue;
        const int family = entry->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        // An interface can be up yet not running, as with an unplugged cable, so both flags are
        // required.
        if ((entry->ifa_flags & IFF_UP) && (entry->ifa_flags & IFF_RUNNING) &&
            !(entry->ifa_flags & IFF_LOOPBACK)) {
            reachable = true;
            break;
        }
    }
    ::freeifaddrs(list);
    return reachable;
}

void OverrideReachable(bool reachable) {
    Override() = reachable;
}
void ResetReachable() {
    Override().reset();
}

}  // namespace ww::net
