#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine
{

// A callback with identity. Made from (object, member function) it compares equal to any other
// Action made from the same pair, so a handler can be removed by an Action made anew; made from
// a lambda or function object it equals only itself and its copies.
template <class... Args>
class Action
{
public:
    Action() = default;
    Action(std::nullptr_t) {}

    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Action> &&
                                                std::is_invocable_v<F&, Args...>>>
    Action(F&& function) : m_Function(std::forward<F>(function)), m_Serial(NextSerial())
    {
    }

    template <class T>
    Action(T* target, void (T::*method)(Args...))
        : m_Function([target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); }),
          m_Target(target), m_TargetType(typeid(T))
    {
        StoreMethod(method);
    }

    template <class T>
    Action(const T* target, void (T::*method)(Args...) const)
        : m_Function([target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); }),
          m_Target(target), m_TargetType(typeid(T))
    {
        StoreMethod(method);
    }

    void operator()(Args... args) const
    {
        if (m_Function)
            m_Function(std::forward<Args>(args)...);
    }

    void Invoke(Args... args) const { (*this)(std::forward<Args>(args)...); }

    explicit operator bool() const { return static_cast<bool>(m_Function); }

    // The object a member-function Action was made from (nullptr for lambdas).
    const void* Target() const { return m_Target; }

    friend bool operator==(const Action& a, const Action& b)
    {
        if (!a.m_Function || !b.m_Function)
            return !a.m_Function && !b.m_Function;
        if (a.m_Target != nullptr || b.m_Target != nullptr)
            return a.m_Target == b.m_Target && a.m_TargetType == b.m_TargetType && a.m_Method == b.m_Method;
        return a.m_Serial == b.m_Serial;
    }

private:
    static std::uint64_t NextSerial()
    {
        static std::atomic<std::uint64_t> serial{1};
        return serial.fetch_add(1, std::memory_order_relaxed);
    }

    template <class M>
    void StoreMethod(M method)
    {
        static_assert(sizeof(M) <= sizeof(m_Method), "member function pointer too large");
        std::memcpy(m_Method.data(), &method, sizeof(M));
    }

    std::function<void(Args...)> m_Function;
    const void* m_Target = nullptr;
    std::type_index m_TargetType = typeid(void);
    std::array<unsigned char, 16> m_Method{};
    std::uint64_t m_Serial = 0;
};

// An ordered list of handlers with snapshot dispatch: a broadcast calls every handler present
// when it began, in order, even if one of them removes another; handlers added during a
// broadcast are called from the next one on. Copy-on-write keeps a broadcast O(1) to start.
template <class... Args>
class HandlerList
{
public:
    using Handler = Action<Args...>;

    // Returns a token that removes exactly this registration.
    std::uint64_t Add(Handler handler)
    {
        auto next = std::make_shared<Entries>(m_Entries ? *m_Entries : Entries{});
        const std::uint64_t token = ++m_LastToken;
        next->push_back({token, std::move(handler)});
        m_Entries = std::move(next);
        return token;
    }

    // Removes the last registration equal to the handler (as a delegate's "-=" does).
    bool Remove(const Handler& handler)
    {
        if (!m_Entries)
            return false;
        for (std::size_t i = m_Entries->size(); i-- > 0;)
        {
            if ((*m_Entries)[i].handler == handler)
            {
                EraseAt(i);
                return true;
            }
        }
        return false;
    }

    bool RemoveToken(std::uint64_t token)
    {
        if (!m_Entries)
            return false;
        for (std::size_t i = 0; i < m_Entries->size(); ++i)
        {
            if ((*m_Entries)[i].token == token)
            {
                EraseAt(i);
                return true;
            }
        }
        return false;
    }

    bool Contains(const Handler& handler) const
    {
        if (!m_Entries)
            return false;
        for (const auto& entry : *m_Entries)
            if (entry.handler == handler)
                return true;
        return false;
    }

    void Clear() { m_Entries.reset(); }
    std::size_t Count() const { return m_Entries ? m_Entries->size() : 0; }
    bool Empty() const { return Count() == 0; }

    // Calls each handler of the snapshot; an exception from a handler stops the broadcast.
    void Invoke(const Args&... args) const
    {
        const std::shared_ptr<const Entries> snapshot = m_Entries;
        if (!snapshot)
            return;
        for (const auto& entry : *snapshot)
            entry.handler(args...);
    }

    // The handlers as they stand now, for callers that isolate each call themselves.
    std::vector<Handler> Snapshot() const
    {
        std::vector<Handler> out;
        if (m_Entries)
            for (const auto& entry : *m_Entries)
                out.push_back(entry.handler);
        return out;
    }

private:
    struct Entry
    {
        std::uint64_t token;
        Handler handler;
    };
    using Entries = std::vector<Entry>;

    void EraseAt(std::size_t index)
    {
        auto next = std::make_shared<Entries>(*m_Entries);
        next->erase(next->begin() + static_cast<std::ptrdiff_t>(index));
        m_Entries = std::move(next);
    }

    std::shared_ptr<const Entries> m_Entries;
    std::uint64_t m_LastToken = 0;
};

} // namespace engine
