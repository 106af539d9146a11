#pragma once

#include <memory>

namespace engine
{

// Shared by an object and every Handle to it; outlives the object so handles can tell it is gone.
struct LifetimeToken
{
    bool destroyed = false;
};

// Base of everything the engine can destroy while others still refer to it: scene objects,
// components, and later tweens, timer tasks and pooled views. Not copyable: identity matters.
class Object
{
public:
    Object() = default;
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // True once the object has been destroyed (for scene objects: at the end of the frame in
    // which destruction was asked, not at the request).
    bool IsDestroyed() const { return m_Destroyed; }

    // The token handles keep; made on first use so objects nobody keeps cost nothing.
    const std::shared_ptr<LifetimeToken>& Token() const;

protected:
    // Marks the object gone for every handle now, ahead of freeing it (idempotent).
    void MarkDestroyed();

private:
    mutable std::shared_ptr<LifetimeToken> m_Token;
    bool m_Destroyed = false;
};

} // namespace engine
