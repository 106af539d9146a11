/*
 * Keeps one table, shared by the whole process, from type name to the functions that handle that
 * component type. Register builds an entry and Add decides whether it may go in; FindOn looks the
 * name up through Find and runs the entry's find function on the object. The table has no lock,
 * and a pointer from Find is good only until that name is unregistered.
 */
#include "engine/content/ComponentRegistry.h"

#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"

namespace engine
{
namespace
{

ComponentRegistry::Entry TransformEntry()
{
    ComponentRegistry::Entry entry;
    entry.name = "Transform";
    entry.type = typeid(Transform);
    entry.find = [](const GameObject& object) -> Component* { return object.GetTransform(); };
    return entry;
}

ComponentRegistry::Entry RectTransformEntry()
{
    ComponentRegistry::Entry entry;
    entry.name = "RectTransform";
    entry.type = typeid(RectTransform);
    entry.find = [](const GameObject& object) -> Component* { return object.GetRectTransform(); };
    return entry;
}

} // namespace

std::map<std::string, ComponentRegistry::Entry, std::less<>>& ComponentRegistry::Entries()
{
    // Built on the first call, so a Register that runs during static initialisation still finds a
    // ready table. This happens once: a transform entry that is unregistered does not come back by
    // itself.
    static std::map<std::string, Entry, std::less<>> entries{
        {"Transform", TransformEntry()},
        {"RectTransform", RectTransformEntry()},
    };
    return entries;
}

bool ComponentRegistry::Add(Entry entry)
{
    auto& entries = Entries();
    const auto it = entries.find(entry.name);
    if (it != entries.end() && it->second.type != entry.type)
    {
        Log::Error("ComponentRegistry: the type name '" + entry.name +
                   "' is already taken by another component type");
        return false;
    }
    // The key gets its own copy because entry, name included, is moved from in the same call.
    std::string name = entry.name;
    entries.insert_or_assign(std::move(name), std::move(entry));
    return true;
}

bool ComponentRegistry::Unregister(std::string_view typeName)
{
    auto& entries = Entries();
    const auto it = entries.find(typeName);
    if (it == entries.end()) return false;
    entries.erase(it);
    return true;
}

bool ComponentRegistry::Has(std::string_view typeName)
{
    return Find(typeName) != nullptr;
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view typeName)
{
    const auto& entries = Entries();
    const auto it = entries.find(typeName);
    return it == entries.end() ? nullptr : &it->second;
}

Component* ComponentRegistry::FindOn(const GameObject& object, std::string_view typeName)
{
    const Entry* entry = Find(typeName);
    // An unknown name and an entry without a find function both give nullptr; calling an empty
    // std::function would throw.
    return entry != nullptr && entry->find ? entry->find(object) : nullptr;
}

std::vector<std::string> ComponentRegistry::TypeNames()
{
    std::vector<std::string> out;
    for (const auto& [name, entry] : Entries())
        out.push_back(name);
    return out;
}

} // namespace engine
