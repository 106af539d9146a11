#include "engine/core/LifetimeGuard.h"

namespace engine
{

void LifetimeGuard::Expire()
{
    if (m_Token) m_Token->destroyed = true;
    m_Token.reset();
}

const std::shared_ptr<LifetimeToken>& LifetimeGuard::Token() const
{
    // Made on first use, so an owner nobody watches costs nothing.
    if (!m_Token) m_Token = std::make_shared<LifetimeToken>();
    return m_Token;
}

} // namespace engine
