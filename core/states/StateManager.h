#pragma once

#include "core/injection/IInjectable.h"
#include "core/injection/Injector.h"
#include "core/world/IDispose.h"
#include "engine/core/Log.h"

#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace LumoFrameWork
{

// Holds the current state, makes each state type once, injects a state on every switch to it.
template <class T> class StateManager : public IDispose, public Injection::IInjectable
{
public:
    StateManager() { statesMap.reserve(10); }
    ~StateManager() override = default;
    StateManager(const StateManager&) = delete;
    StateManager& operator=(const StateManager&) = delete;

    void InjectMembers(Injection::Injector& i) override { i.Member(injector); }

    // The current state, or nullptr.
    virtual T* Current() const { return state; }

    // Injects the given state (not owned) and makes it current; nullptr is ignored.
    void SwitchToState(T* newState)
    {
        if (newState == nullptr) return;
        InjectState(newState);
        SetCurrent(newState);
    }

    // Makes the state of type S once (kept for later visits), injects it and makes it current.
    template <class S> void SwitchToState()
    {
        static_assert(std::is_base_of_v<T, S>,
                      "SwitchToState<S> needs S derived from the machine's state type");
        T* stored = Find(typeid(S));
        if (stored == nullptr)
        {
            statesMap.push_back({typeid(S), std::make_unique<S>()});
            stored = statesMap.back().second.get();
        }
        InjectState(stored);
        SetCurrent(stored);
    }

    // Runs the current state's Update.
    void UpdateState()
    {
        if (T* current = Current()) current->Update();
    }

    // The stored state of type S, if it was ever entered.
    template <class S> S* GetState() const { return static_cast<S*>(Find(typeid(S))); }

    void Dispose() override
    {
        for (auto& [type, stored] : statesMap)
            stored->Dispose();
        if (state != nullptr) state->Dispose();
        statesMap.clear();
        state = nullptr;
        injector = nullptr;
    }

protected:
    // Exit of the current state, then Entry of the new one (the same state runs both).
    virtual void SetCurrent(T* newState)
    {
        if (newState == nullptr)
        {
            engine::Log::Error("StateManager.Current: absent state");
            return;
        }
        if (state != nullptr) state->Exit();
        state = newState;
        state->Entry();
    }

    Injection::Injector* injector = nullptr;

private:
    T* Find(std::type_index type) const
    {
        for (const auto& [key, stored] : statesMap)
            if (key == type) return stored.get();
        return nullptr;
    }

    void InjectState(T* target)
    {
        if (injector != nullptr)
            injector->Inject(target);
        else
            engine::Log::Error("StateManager: no injector; the state is entered uninjected");
    }

    // One state per type, in the order they were made.
    std::vector<std::pair<std::type_index, std::unique_ptr<T>>> statesMap;
    T* state = nullptr;
};

} // namespace LumoFrameWork
