/*
 * Ties one handler registration to its owner's lifetime through a weak source and a token, where
 * token 0 or an expired source means there is nothing to disconnect.
 */
#include "engine/core/Connection.h"

#include <utility>

namespace engine
{

Connection::Connection(std::weak_ptr<ConnectionSource> source, std::uint64_t token)
    : m_Source(std::move(source)), m_Token(token)
{
}

Connection::~Connection()
{
    Disconnect();
}

Connection::Connection(Connection&& other) noexcept
    : m_Source(std::move(other.m_Source)), m_Token(std::exchange(other.m_Token, 0))
{
    other.m_Source.reset();
}

Connection& Connection::operator=(Connection&& other) noexcept
{
    if (this != &other)
    {
        // Without this the old token would be lost and its handler left connected.
        Disconnect();
        m_Source = std::move(other.m_Source);
        other.m_Source.reset();
        m_Token = std::exchange(other.m_Token, 0);
    }
    return *this;
}

bool Connection::Disconnect()
{
    const std::shared_ptr<ConnectionSource> source = m_Source.lock();
    // Own state is cleared before the source is called, so a second or nested Disconnect finds
    // token 0 and returns false.
    m_Source.reset();
    const std::uint64_t token = std::exchange(m_Token, 0);
    return source && token != 0 && source->Disconnect(token);
}

bool Connection::Connected() const
{
    const std::shared_ptr<ConnectionSource> source = m_Source.lock();
    return source && m_Token != 0 && source->IsConnected(m_Token);
}

} // namespace engine
