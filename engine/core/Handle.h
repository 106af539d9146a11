#pragma once

#include "engine/core/Assert.h"
#include "engine/core/Object.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine
{

// A reference kept across frames to an engine Object, or to an owner watched by a LifetimeGuard
// (LifetimeGuard::Watch). It never dangles: once the target is destroyed (the guard expired),
// Get() gives nullptr and the handle compares equal to nullptr. Two handles are equal when they
// refer to the same lifetime (a new object at a reused address is another one). Main thread only.
template <class T> class Handle
{
public:
    Handle() = default;
    Handle(std::nullptr_t) {}

    Handle(T* target) : m_Target(target)
    {
        static_assert(std::is_base_of_v<Object, std::remove_cv_t<T>>,
                      "Handle<T> needs T derived from engine::Object");
        if (target != nullptr) m_Token = target->Token();
    }

    // A target whose lifetime is told by a token of its own (LifetimeGuard).
    Handle(T* target, std::shared_ptr<LifetimeToken> token) : m_Target(target), m_Token(std::move(token)) {}

    // From a handle of a derived type.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>>>
    Handle(const Handle<U>& other) : m_Target(other.m_Target), m_Token(other.m_Token)
    {
    }

    T* Get() const { return IsAlive() ? m_Target : nullptr; }
    bool IsAlive() const { return m_Token && !m_Token->destroyed; }
    explicit operator bool() const { return IsAlive(); }
    // Only on a live handle (check first): reaching through a dead one is a programming error.
    T* operator->() const
    {
        ENGINE_ASSERT(IsAlive(), "reached through a handle whose target is gone");
        return Get();
    }
    T& operator*() const
    {
        ENGINE_ASSERT(IsAlive(), "reached through a handle whose target is gone");
        return *Get();
    }

    void Reset()
    {
        m_Target = nullptr;
        m_Token.reset();
    }

    // Downcast; an empty handle when the target is not a U (or is gone).
    template <class U> Handle<U> As() const { return Handle<U>(dynamic_cast<U*>(Get())); }

    friend bool operator==(const Handle& a, const Handle& b) { return a.m_Token == b.m_Token; }
    friend bool operator==(const Handle& a, std::nullptr_t) { return !a.IsAlive(); }
    friend bool operator<(const Handle& a, const Handle& b)
    {
        return std::less<>()(a.m_Token.get(), b.m_Token.get());
    }

    // Identity of the lifetime, for hashing.
    const void* Key() const { return m_Token.get(); }

private:
    template <class U> friend class Handle;

    T* m_Target = nullptr;
    std::shared_ptr<LifetimeToken> m_Token;
};

template <class T> Handle<T> MakeHandle(T* target)
{
    return Handle<T>(target);
}

} // namespace engine

template <class T> struct std::hash<engine::Handle<T>>
{
    std::size_t operator()(const engine::Handle<T>& handle) const noexcept
    {
        return std::hash<const void*>()(handle.Key());
    }
};
