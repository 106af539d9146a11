#pragma once

#include "core/injection/Context.h"
#include "core/injection/IInject.h"
#include "core/injection/Injector.h"
#include "core/injection/Markers.h"
#include "core/injection/ObjectRef.h"
#include "core/world/IAwake.h"
#include "core/world/IDispose.h"
#include "core/world/IFixedUpdate.h"
#include "core/world/ILateUpdate.h"
#include "core/world/IStart.h"
#include "core/world/IUpdate.h"
#include "core/world/WorldStartUp.h"

#include <cstddef>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace LumoFrameWork
{

class INetHandler;
class Timer;
class GameStateManager;

// Owns every manager of the game: creates them by type (a single-instance type once), keeps
// them in creation order, installs and injects them, ticks the per-frame lists and the current
// game state, keeps the list of persisted managers, and disposes everything in reverse order.
class GameWorld : public IDispose, public Injection::IInject
{
public:
    GameWorld();
    ~GameWorld() override;
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    // Runs the game's start-up composition once.
    void StartWorld(const WorldStartUp& startUp);

    // Makes the context (which holds itself) and an injector over it, installed in it.
    void CreateContext();
    Injection::Context* Context() const { return m_Context.get(); }
    Injection::Injector* Injector() const { return m_Injector.get(); }

    // The one way the game makes a manager or stage: a type marked single-instance is made
    // once and returned again; any other type is made anew on every call.
    template <class T> T* Create()
    {
        if constexpr (Injection::HasMarker<Injection::Single, T>)
        {
            if (void* existing = FirstOf(typeid(T))) return static_cast<T*>(existing);
        }
        return New<T>();
    }

    // The world ticks, forwarded by GameEntry.
    void Update();
    void LateUpdate();
    void FixedUpdate();

    void InitInject(Injection::ObjectRef obj) override;
    void InitInjectAndInstall(Injection::ObjectRef obj) override;

    // Removes one object the world made and disposes it; an object it did not make is left
    // alone. The object is freed at the end of the current tick.
    void Dispose(Injection::ObjectRef o);
    // Disposes everything, in the reverse of creation order.
    void Dispose() override;

    // Every persisted manager made through the world, in creation order.
    const std::vector<INetHandler*>& INetHandlers() const { return m_INetHandlers; }
    // Objects made under exactly type T, in creation order.
    std::size_t CountOf(std::type_index type) const;
    std::size_t ObjectCount() const;

    // Set by the start-up composition; the world ticks the state machine after its lists.
    Timer* m_Timer = nullptr;
    GameStateManager* m_GameStateManager = nullptr;

private:
    struct Holder
    {
        virtual ~Holder() = default;
    };
    template <class T> struct HolderOf final : Holder
    {
        explicit HolderOf(std::unique_ptr<T> o) : object(std::move(o)) {}
        std::unique_ptr<T> object;
    };
    struct Owned
    {
        std::unique_ptr<Holder> holder;
        void* address = nullptr;
        IDispose* disposable = nullptr;
        IUpdate* update = nullptr;
        ILateUpdate* lateUpdate = nullptr;
        IFixedUpdate* fixedUpdate = nullptr;
        INetHandler* netHandler = nullptr;
    };
    struct TypeEntry
    {
        std::type_index type;
        std::vector<Owned> objects;
    };

    template <class T> T* New()
    {
        static_assert(std::is_default_constructible_v<T>, "GameWorld.Create<T> needs a default constructor");
        auto made = std::make_unique<T>();
        T* object = made.get();
        Owned owned;
        owned.address = object;
        if constexpr (std::is_base_of_v<IDispose, T>) owned.disposable = object;
        if constexpr (std::is_base_of_v<INetHandler, T>) owned.netHandler = object;
        if constexpr (Injection::HasMarker<Injection::Update, T>) owned.update = object;
        if constexpr (Injection::HasMarker<Injection::LateUpdate, T>) owned.lateUpdate = object;
        if constexpr (Injection::HasMarker<Injection::FixedUpdate, T>) owned.fixedUpdate = object;
        owned.holder = std::make_unique<HolderOf<T>>(std::move(made));
        // Owned first: if Awake or Start throws, the object is still the world's to dispose.
        Register(typeid(T), std::move(owned));

        if constexpr (Injection::HasMarker<Injection::Update, T>)
        {
            static_assert(std::is_base_of_v<IUpdate, T>, "a class marked Update must implement IUpdate");
            m_Updates.push_back(object);
        }
        if constexpr (Injection::HasMarker<Injection::LateUpdate, T>)
        {
            static_assert(std::is_base_of_v<ILateUpdate, T>,
                          "a class marked LateUpdate must implement ILateUpdate");
            m_LateUpdates.push_back(object);
        }
        if constexpr (Injection::HasMarker<Injection::FixedUpdate, T>)
        {
            static_assert(std::is_base_of_v<IFixedUpdate, T>,
                          "a class marked FixedUpdate must implement IFixedUpdate");
            m_FixedUpdates.push_back(object);
        }
        if constexpr (std::is_base_of_v<IAwake, T>)
        {
            InstallAndInject(object);
            static_cast<IAwake*>(object)->Awake();
        }
        if constexpr (std::is_base_of_v<IStart, T>)
        {
            InstallAndInject(object);
            static_cast<IStart*>(object)->Start();
        }
        if constexpr (std::is_base_of_v<INetHandler, T>) m_INetHandlers.push_back(object);
        return object;
    }

    void Register(std::type_index type, Owned owned);
    void* FirstOf(std::type_index type) const;
    void InstallAndInject(Injection::ObjectRef obj);
    template <class List, class Item> void Unlist(List& list, Item* item);
    void CompactLists();
    void FreeGraveyard();

    // Type2ObjctMap: types in order of first registration, each with its objects in creation
    // order, and an index by type.
    std::vector<TypeEntry> Type2ObjctMap;
    std::unordered_map<std::type_index, std::size_t> m_TypeIndex;
    std::vector<IUpdate*> m_Updates;
    std::vector<ILateUpdate*> m_LateUpdates;
    std::vector<IFixedUpdate*> m_FixedUpdates;
    std::vector<INetHandler*> m_INetHandlers;
    std::unique_ptr<Injection::Context> m_Context;
    std::unique_ptr<Injection::Injector> m_Injector;
    // Objects disposed during a tick, freed when the tick ends.
    std::vector<std::unique_ptr<Holder>> m_Graveyard;
    int m_TickDepth = 0;
    bool m_ListsDirty = false;
};

} // namespace LumoFrameWork
