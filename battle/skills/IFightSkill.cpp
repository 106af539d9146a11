/*
 * Keeps the process-wide map from class names to fighter factories. Register fills it, Create
 * looks a name up and runs its factory, and nothing here locks the map, so callers on several
 * threads must order their own calls.
 */
#include "battle/skills/IFightSkill.h"

#include "engine/core/Log.h"

#include <map>
#include <string>
#include <utility>

namespace
{

// Being a function-local static, the map exists as soon as the first registration needs it. The
// transparent std::less<> lets find take a string_view without building a string.
std::map<std::string, IFightSkill::Factory, std::less<>>& Factories()
{
    static std::map<std::string, IFightSkill::Factory, std::less<>> factories;
    return factories;
}

} // namespace

bool IFightSkill::Register(std::string_view className, Factory factory)
{
    if (className.empty() || !factory)
    {
        engine::Log::Error("IFightSkill.Register: a fighter class needs a name and a factory");
        return false;
    }
    // emplace leaves an existing entry untouched, so a duplicate name cannot replace a factory.
    const auto [it, added] = Factories().emplace(std::string(className), std::move(factory));
    if (!added)
        engine::Log::Error("IFightSkill.Register: \"" + std::string(className) +
                           "\" is registered already; the first one stays");
    return added;
}

bool IFightSkill::Unregister(std::string_view className)
{
    auto& factories = Factories();
    const auto it = factories.find(className);
    if (it == factories.end()) return false;
    factories.erase(it);
    return true;
}

bool IFightSkill::IsRegistered(std::string_view className)
{
    return Factories().find(className) != Factories().end();
}

std::unique_ptr<IFightSkill> IFightSkill::Create(std::string_view className)
{
    const auto& factories = Factories();
    const auto it = factories.find(className);
    if (it == factories.end()) return nullptr;
    return it->second();
}
