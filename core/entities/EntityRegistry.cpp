/*
 * Holds the table that turns an entity class name into a factory. Add fills it, and Create looks a
 * name up and calls the stored factory with the guid.
 */
#include "core/entities/EntityRegistry.h"

#include "engine/core/Log.h"

#include <map>

namespace LumoFrameWork
{
namespace
{

// std::less<> lets find take a string_view without building a std::string.
std::map<std::string, EntityRegistry::Factory, std::less<>>& Factories()
{
    // Built on first use, so a registration made during static initialisation finds a constructed
    // map.
    static std::map<std::string, EntityRegistry::Factory, std::less<>> factories;
    return factories;
}

} // namespace

bool EntityRegistry::Add(std::string name, Factory factory)
{
    if (name.empty())
    {
        engine::Log::Error("EntityRegistry.Register: an entity class needs a name");
        return false;
    }
    // emplace keeps an existing entry, and it then points at that one. The message reads it->first
    // because name may already be moved from.
    const auto [it, added] = Factories().emplace(std::move(name), std::move(factory));
    if (!added)
        engine::Log::Error("EntityRegistry.Register: \"" + it->first + "\" is registered already; kept");
    return added;
}

std::shared_ptr<EntityBase> EntityRegistry::Create(std::string_view name, std::int32_t guid)
{
    const auto it = Factories().find(name);
    return it == Factories().end() ? nullptr : it->second(guid);
}

bool EntityRegistry::Contains(std::string_view name)
{
    return Factories().find(name) != Factories().end();
}

void EntityRegistry::Unregister(std::string_view name)
{
    if (const auto it = Factories().find(name); it != Factories().end()) Factories().erase(it);
}

} // namespace LumoFrameWork
