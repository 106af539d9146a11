/*
 * Decides from the system's interface list whether the device has a usable network link. CheckNet
 * fetches the list, hands it to HasReachableInterface and frees it afterwards. No data is sent, so
 * a true result does not prove that a server answers.
 */
#include "core/helpers/ToolsNet.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace Tools
{

bool HasReachableInterface(const ifaddrs* interfaces)
{
    for (const ifaddrs* entry = interfaces; entry != nullptr; entry = entry->ifa_next)
    {
        // getifaddrs may give an entry without an address, so this test precedes reading the
        // family.
        if (entry->ifa_addr == nullptr) continue;
        const int family = entry->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        const unsigned int flags = entry->ifa_flags;
        if ((flags & IFF_LOOPBACK) != 0) continue;
        if ((flags & IFF_UP) != 0 && (flags & IFF_RUNNING) != 0) return true;
    }
    return false;
}

bool CheckNet()
{
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0)
    {
        engine::Log::Error(std::string("Tools.CheckNet: the network interfaces cannot be read: ") +
                           std::strerror(errno));
        return false;
    }
    const bool reachable = HasReachableInterface(interfaces);
    // The list belongs to this function, and only the bool outlives it.
    freeifaddrs(interfaces);
    return reachable;
}

} // namespace Tools
