#pragma once

#include "core/entities/EntityBase.h"
#include "core/injection/Markers.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace LumoFrameWork
{

// The entity classes that may be made by name: a fixed list the battle fills at start-up. A name
// that is not in it makes nothing.
class EntityRegistry
{
public:
    using Factory = std::function<std::shared_ptr<EntityBase>(std::int32_t guid)>;

    // Registers T under name; a name registered twice keeps the first class (logged).
    template <class T> static bool Register(std::string name)
    {
        static_assert(std::is_base_of_v<EntityBase, T>, "only entity classes are made by name");
        return Add(std::move(name), [](std::int32_t guid) { return Make<T>(guid); });
    }

    // A new entity of the class registered under name; nullptr when there is none.
    static std::shared_ptr<EntityBase> Create(std::string_view name, std::int32_t guid);
    static bool Contains(std::string_view name);
    // Forgets a registration (tests).
    static void Unregister(std::string_view name);

    // A new T for the registry, with its class markers applied.
    template <class T> static std::shared_ptr<T> Make(std::int32_t guid)
    {
        auto entity = std::make_shared<T>(guid);
        entity->m_DestroyViewOnDispose = Injection::HasMarker<Injection::DontDestroyOnLoadScene, T>;
        return entity;
    }

private:
    static bool Add(std::string name, Factory factory);
};

} // namespace LumoFrameWork
