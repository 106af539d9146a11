#pragma once

struct ifaddrs;

namespace Tools
{

// Whether the device has any network reachability: an interface other than loopback that is
// up, running and has an IPv4 or IPv6 address (carrier data and local networks alike).
bool CheckNet();
// The decision of CheckNet over an interface list as getifaddrs gives it.
bool HasReachableInterface(const ifaddrs* interfaces);

} // namespace Tools
