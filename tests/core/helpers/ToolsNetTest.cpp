/*
 * Checks the decision whether the machine has a usable network interface, first on hand-built
 * lists and then on the real one. The hand-built lists have the linked form that getifaddrs
 * returns, so the function under test walks them like system data. An entry counts only if it is
 * up and running, is not loopback and carries an IPv4 or IPv6 address.
 */
#include "core/helpers/ToolsNet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace
{

// Describes one list entry. The name is only pointed to, so it must outlive the list; the cases
// use string literals.
struct Interface
{
    const char* name;
    int family; // AF_UNSPEC: no address
    unsigned int flags;
};

// An interface list as getifaddrs gives it, with one address per entry.
class InterfaceList
{
public:
    // Both vectors get their full size at once, because the entries hold pointers into them and
    // later growth would move the elements.
    explicit InterfaceList(const std::vector<Interface>& interfaces)
        : m_Entries(interfaces.size()), m_Addresses(interfaces.size())
    {
        for (std::size_t i = 0; i < interfaces.size(); ++i)
        {
            ifaddrs& entry = m_Entries[i];
            std::memset(&entry, 0, sizeof entry);
            entry.ifa_name = const_cast<char*>(interfaces[i].name);
            entry.ifa_flags = interfaces[i].flags;
            // For AF_UNSPEC the address pointer stays null from the memset, as for a real
            // interface without an address.
            if (interfaces[i].family != AF_UNSPEC)
            {
                std::memset(&m_Addresses[i], 0, sizeof m_Addresses[i]);
                m_Addresses[i].ss_family = static_cast<sa_family_t>(interfaces[i].family);
                entry.ifa_addr = reinterpret_cast<sockaddr*>(&m_Addresses[i]);
            }
            entry.ifa_next = i + 1 < interfaces.size() ? &m_Entries[i + 1] : nullptr;
        }
    }
    // The entries belong to the vector and must not be passed to freeifaddrs. An empty list is a
    // null pointer.
    const ifaddrs* Head() const { return m_Entries.empty() ? nullptr : &m_Entries.front(); }

private:
    std::vector<ifaddrs> m_Entries;
    // sockaddr_storage is large enough for every address family, so one element type serves all
    // entries.
    std::vector<sockaddr_storage> m_Addresses;
};

// Both flags are required; the "interface down" case sets IFF_UP alone and must fail.
constexpr unsigned int Up = IFF_UP | IFF_RUNNING;

TEST(ToolsNetTest, ReachabilityNeedsARunningInterfaceWithAnAddressOtherThanLoopback)
{
    struct Case
    {
        const char* what;
        std::vector<Interface> interfaces;
        bool reachable;
    };
    const std::vector<Case> cases = {
        {"no interfaces", {}, false},
        {"loopback only", {{"lo", AF_INET, Up | IFF_LOOPBACK}, {"lo", AF_INET6, Up | IFF_LOOPBACK}}, false},
        {"wired with IPv4", {{"lo", AF_INET, Up | IFF_LOOPBACK}, {"eth0", AF_INET, Up}}, true},
        {"carrier data with IPv6 only", {{"rmnet0", AF_INET6, Up}}, true},
        {"interface down", {{"wlan0", AF_INET, IFF_UP}}, false},
        {"link entry without an address", {{"wlan0", AF_UNSPEC, Up}}, false},
        {"link-layer entry only", {{"eth0", AF_PACKET, Up}}, false},
    };
    for (const Case& c : cases)
    {
        const InterfaceList list(c.interfaces);
        EXPECT_EQ(Tools::HasReachableInterface(list.Head()), c.reachable) << c.what;
    }
}

TEST(ToolsNetTest, CheckNetReadsTheMachinesInterfaces)
{
    ifaddrs* interfaces = nullptr;
    ASSERT_EQ(getifaddrs(&interfaces), 0);
    // The list has to be evaluated before it is freed. Taking the expected value from the real
    // interfaces lets the test hold on a machine without a network too.
    const bool expected = Tools::HasReachableInterface(interfaces);
    freeifaddrs(interfaces);
    EXPECT_EQ(Tools::CheckNet(), expected);
}

} // namespace
