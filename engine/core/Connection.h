#pragma once

#include <cstdint>
#include <memory>

namespace engine
{

// What a Connection disconnects from: the shared state of one HandlerList.
class ConnectionSource
{
public:
    virtual ~ConnectionSource() = default;
    virtual bool Disconnect(std::uint64_t token) = 0;
    virtual bool IsConnected(std::uint64_t token) const = 0;
};

// One registration in a HandlerList (HandlerList::Connect), owned by whoever keeps it: it
// disconnects when destroyed, when assigned another connection, or at Disconnect()/Release().
// Move-only. It holds the list weakly, so a connection that outlives its list does nothing.
// Disconnected during a broadcast, its handler is not called by the rest of that broadcast.
class [[nodiscard]] Connection
{
public:
    Connection() = default;
    Connection(std::weak_ptr<ConnectionSource> source, std::uint64_t token);
    ~Connection();
    Connection(Connection&& other) noexcept;
    Connection& operator=(Connection&& other) noexcept;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Removes the registration now; false when it was gone already (disconnected, removed from
    // the list by other means, or the list destroyed).
    bool Disconnect();
    // The game's word for Disconnect (IRelease).
    bool Release() { return Disconnect(); }
    // The registration is still in its list.
    bool Connected() const;

private:
    std::weak_ptr<ConnectionSource> m_Source;
    std::uint64_t m_Token = 0;
};

} // namespace engine
