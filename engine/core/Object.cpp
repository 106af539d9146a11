/*
 * Creates lifetime tokens lazily and flags them on destruction, so a handle can outlast its
 * object.
 */
#include "engine/core/Object.h"

namespace engine
{

Object::~Object()
{
    MarkDestroyed();
}

const std::shared_ptr<LifetimeToken>& Object::Token() const
{
    if (!m_Token)
    {
        m_Token = std::make_shared<LifetimeToken>();
        // A token first requested after destruction must already report it.
        m_Token->destroyed = m_Destroyed;
    }
    return m_Token;
}

void Object::MarkDestroyed()
{
    m_Destroyed = true;
    if (m_Token) m_Token->destroyed = true;
}

} // namespace engine
