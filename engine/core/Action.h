#pragma once

#include "engine/core/Connection.h"
#include "engine/core/Handle.h"

#include <algorithm>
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

// A callback with identity, so a handler can be removed by an Action made anew:
//  - made from (object, member function) it equals any Action made from the same pair;
//  - made from a plain function (a free function, a static member) it equals any Action made
//    from the same function;
//  - made from a lambda or function object it equals only itself and its copies.
// Made from an engine::Object (or from a Handle, e.g. a LifetimeGuard's Watch) and a member
// function, it does nothing once that object is destroyed.
template <class... Args> class Action
{
public:
    Action() = default;
    Action(std::nullptr_t) {}

    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Action> &&
                                                std::is_invocable_v<F&, Args...>>>
    Action(F&& function) : m_Function(std::forward<F>(function))
    {
        using Stored = std::decay_t<F>;
        if constexpr (std::is_pointer_v<Stored> && std::is_function_v<std::remove_pointer_t<Stored>>)
        {
            m_Kind = Kind::Function;
            m_TargetType = typeid(Stored);
            StoreMethod(static_cast<Stored>(function));
        }
        else
        {
            m_Kind = Kind::Callable;
            m_Serial = NextSerial();
        }
    }

    template <class T>
    Action(T* target, void (T::*method)(Args...))
        : m_Target(target), m_TargetType(typeid(T)), m_Kind(Kind::Member)
    {
        if constexpr (std::is_base_of_v<Object, T>)
            m_Function = Guarded(Handle<T>(target), method);
        else
            m_Function = [target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); };
        StoreMethod(method);
    }

    template <class T>
    Action(const T* target, void (T::*method)(Args...) const)
        : m_Target(target), m_TargetType(typeid(T)), m_Kind(Kind::Member)
    {
        if constexpr (std::is_base_of_v<Object, T>)
            m_Function = Guarded(Handle<const T>(target), method);
        else
            m_Function = [target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); };
        StoreMethod(method);
    }

    // Bound through a handle: does nothing once the handle reports its target gone. Equal to an
    // Action made from the raw pointer and the same member.
    template <class T>
    Action(const Handle<T>& target, void (T::*method)(Args...))
        : m_Function(Guarded(target, method)), m_Target(target.Get()), m_TargetType(typeid(T)),
          m_Kind(Kind::Member)
    {
        StoreMethod(method);
    }

    void operator()(Args... args) const
    {
        if (m_Function) m_Function(std::forward<Args>(args)...);
    }

    void Invoke(Args... args) const { (*this)(std::forward<Args>(args)...); }

    explicit operator bool() const { return static_cast<bool>(m_Function); }

    // The object a member-function Action was made from (nullptr for the other kinds).
    const void* Target() const { return m_Target; }

    friend bool operator==(const Action& a, const Action& b)
    {
        if (!a.m_Function || !b.m_Function) return !a.m_Function && !b.m_Function;
        if (a.m_Kind != b.m_Kind) return false;
        switch (a.m_Kind)
        {
        case Kind::Member:
            return a.m_Target == b.m_Target && a.m_TargetType == b.m_TargetType && a.m_Method == b.m_Method;
        case Kind::Function:
            return a.m_TargetType == b.m_TargetType && a.m_Method == b.m_Method;
        case Kind::Callable:
        default:
            return a.m_Serial == b.m_Serial;
        }
    }

private:
    enum class Kind : std::uint8_t
    {
        Callable,
        Member,
        Function,
    };

    static std::uint64_t NextSerial()
    {
        static std::atomic<std::uint64_t> serial{1};
        return serial.fetch_add(1, std::memory_order_relaxed);
    }

    template <class H, class M> static std::function<void(Args...)> Guarded(H target, M method)
    {
        return [target = std::move(target), method](Args... args)
        {
            if (auto* live = target.Get()) (live->*method)(std::forward<Args>(args)...);
        };
    }

    template <class M> void StoreMethod(M method)
    {
        static_assert(sizeof(M) <= sizeof(m_Method), "member function pointer too large");
        std::memcpy(m_Method.data(), &method, sizeof(M));
    }

    std::function<void(Args...)> m_Function;
    const void* m_Target = nullptr;
    std::type_index m_TargetType = typeid(void);
    std::array<unsigned char, 16> m_Method{};
    std::uint64_t m_Serial = 0;
    Kind m_Kind = Kind::Callable;
};

// An ordered list of handlers with snapshot dispatch: a broadcast calls every handler present
// when it began, in order, even if one of them removes another (Remove, RemoveAll); handlers
// added during a broadcast are called from the next one on. Copy-on-write keeps a broadcast O(1)
// to start. Two ways to register:
//  - Add / AddOnce: for as long as the list lives, or until removed by an equal handler;
//  - Connect: for as long as the returned Connection lives. A registration whose connection is
//    disconnected during a broadcast is not called by the rest of that broadcast.
// A handler removed by Remove during a broadcast is still called by it; one made from an
// engine::Object and a member does nothing once the object is destroyed, so destroying a
// subscriber during a broadcast is safe either way. A plain lambda that captures a raw owner is
// safe only through Connect (or if it checks a Handle itself).
template <class... Args> class HandlerList
{
public:
    using Handler = Action<Args...>;

    HandlerList() = default;
    HandlerList(const HandlerList& other) { CopyFrom(other); }
    HandlerList& operator=(const HandlerList& other)
    {
        if (this != &other) CopyFrom(other);
        return *this;
    }
    HandlerList(HandlerList&&) noexcept = default;
    HandlerList& operator=(HandlerList&&) noexcept = default;

    void Add(Handler handler) { Append(std::move(handler), false); }

    // Adds the handler unless an equal one is registered; true when it was added.
    bool AddOnce(Handler handler)
    {
        if (Contains(handler)) return false;
        Append(std::move(handler), false);
        return true;
    }

    // Registers for as long as the returned connection lives (see Connection).
    [[nodiscard]] Connection Connect(Handler handler)
    {
        const std::uint64_t token = Append(std::move(handler), true);
        return Connection(std::weak_ptr<ConnectionSource>(m_State), token);
    }

    // Removes the last registration equal to the handler (as a delegate's "-=" does).
    bool Remove(const Handler& handler)
    {
        const Entries* entries = Current();
        if (entries == nullptr) return false;
        for (std::size_t i = entries->size(); i-- > 0;)
        {
            if ((*entries)[i].handler == handler)
            {
                m_State->EraseAt(i);
                return true;
            }
        }
        return false;
    }

    // Removes every registration equal to the handler; how many there were.
    std::size_t RemoveAll(const Handler& handler)
    {
        const Entries* entries = Current();
        if (entries == nullptr) return 0;
        const auto equal = [&](const Entry& entry) { return entry.handler == handler; };
        const auto count = static_cast<std::size_t>(std::count_if(entries->begin(), entries->end(), equal));
        if (count == 0) return 0;
        if (m_State->entries.use_count() == 1)
        {
            std::erase_if(const_cast<Entries&>(*entries), equal);
            return count;
        }
        auto next = std::make_shared<Entries>(*entries);
        std::erase_if(*next, equal);
        m_State->entries = std::move(next);
        return count;
    }

    bool Contains(const Handler& handler) const
    {
        const Entries* entries = Current();
        if (entries == nullptr) return false;
        for (const auto& entry : *entries)
            if (entry.handler == handler) return true;
        return false;
    }

    void Clear()
    {
        if (m_State) m_State->entries.reset();
    }
    std::size_t Count() const
    {
        const Entries* entries = Current();
        return entries != nullptr ? entries->size() : 0;
    }
    bool Empty() const { return Count() == 0; }

    // Calls each handler of the snapshot; an exception from a handler stops the broadcast.
    void Invoke(const Args&... args) const
    {
        // Held for the broadcast: a handler may destroy the list.
        const std::shared_ptr<State> state = m_State;
        if (!state) return;
        const std::shared_ptr<const Entries> snapshot = state->entries;
        if (!snapshot) return;
        for (const auto& entry : *snapshot)
        {
            if (entry.scoped && state->entries != snapshot && !state->IsConnected(entry.token)) continue;
            entry.handler(args...);
        }
    }

    // The handlers as they stand now, for callers that isolate each call themselves.
    std::vector<Handler> Snapshot() const
    {
        std::vector<Handler> out;
        if (const Entries* entries = Current())
            for (const auto& entry : *entries)
                out.push_back(entry.handler);
        return out;
    }

private:
    struct Entry
    {
        std::uint64_t token;
        Handler handler;
        // Made by Connect: skipped by a running broadcast once disconnected.
        bool scoped;
    };
    using Entries = std::vector<Entry>;

    // Shared with the connections (weakly), so they reach the list wherever it moved.
    struct State final : ConnectionSource
    {
        // In token order (tokens only grow and removal keeps order).
        std::shared_ptr<const Entries> entries;
        std::uint64_t lastToken = 0;

        std::ptrdiff_t Find(std::uint64_t token) const
        {
            if (!entries) return -1;
            const auto it =
                std::lower_bound(entries->begin(), entries->end(), token,
                                 [](const Entry& entry, std::uint64_t t) { return entry.token < t; });
            return it != entries->end() && it->token == token ? it - entries->begin() : -1;
        }

        void EraseAt(std::size_t index)
        {
            const auto at = static_cast<std::ptrdiff_t>(index);
            // No broadcast or copied list shares the entries: erase in place, so removing many
            // handlers one by one stays linear in all.
            if (entries.use_count() == 1)
            {
                auto& own = const_cast<Entries&>(*entries);
                own.erase(own.begin() + at);
                return;
            }
            auto next = std::make_shared<Entries>(*entries);
            next->erase(next->begin() + at);
            entries = std::move(next);
        }

        bool Disconnect(std::uint64_t token) override
        {
            const std::ptrdiff_t index = Find(token);
            if (index < 0) return false;
            EraseAt(static_cast<std::size_t>(index));
            return true;
        }

        bool IsConnected(std::uint64_t token) const override { return Find(token) >= 0; }
    };

    const Entries* Current() const { return m_State ? m_State->entries.get() : nullptr; }

    std::uint64_t Append(Handler handler, bool scoped)
    {
        if (!m_State) m_State = std::make_shared<State>();
        const std::uint64_t token = ++m_State->lastToken;
        // Appended in place when nothing shares the entries (see EraseAt).
        if (m_State->entries && m_State->entries.use_count() == 1)
        {
            const_cast<Entries&>(*m_State->entries).push_back({token, std::move(handler), scoped});
            return token;
        }
        const Entries* entries = m_State->entries.get();
        auto next = std::make_shared<Entries>(entries != nullptr ? *entries : Entries{});
        next->push_back({token, std::move(handler), scoped});
        m_State->entries = std::move(next);
        return token;
    }

    // A copy has the same handlers but its own state: connections stay with the original.
    void CopyFrom(const HandlerList& other)
    {
        m_State.reset();
        if (!other.m_State) return;
        m_State = std::make_shared<State>();
        m_State->entries = other.m_State->entries;
        m_State->lastToken = other.m_State->lastToken;
    }

    std::shared_ptr<State> m_State;
};

} // namespace engine
