#pragma once

namespace ww::net {

// True when some network interface other than loopback is up with an address.
bool IsReachable();
// Tests pin the answer; Reset returns to asking the machine.
void OverrideReachable(bool reachable);
void ResetReachable();

}  // namespace ww::net
