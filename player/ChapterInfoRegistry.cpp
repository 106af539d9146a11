/*
 * Maps class names to factories in one process-wide table and builds a chapter model from the name
 * stored in its record. A class has to be registered before Create meets its name; until then
 * Create returns null.
 */
#include "player/ChapterInfoRegistry.h"

#include "engine/core/Log.h"
#include "player/ChapterInfo.h"
#include "player/records/NetChapterData.h"

#include <map>
#include <utility>

namespace
{

std::map<std::string, ChapterInfoRegistry::Factory, std::less<>>& Factories()
{
    // Built on first use, so a registration made during static initialisation still finds a
    // constructed map.
    static std::map<std::string, ChapterInfoRegistry::Factory, std::less<>> factories;
    return factories;
}

} // namespace

bool ChapterInfoRegistry::Register(std::string_view className, Factory factory)
{
    // An empty std::function would throw when Create calls it, so it is refused here.
    if (className.empty() || !factory)
    {
        engine::Log::Error("ChapterInfoRegistry.Register: a chapter class needs a name and a factory");
        return false;
    }
    // emplace leaves an existing entry untouched, which is what keeps the first factory.
    const auto [it, added] = Factories().emplace(std::string(className), std::move(factory));
    if (!added)
        engine::Log::Error("ChapterInfoRegistry.Register: \"" + std::string(className) +
                           "\" is registered already; the first one stays");
    return added;
}

bool ChapterInfoRegistry::Unregister(std::string_view className)
{
    auto& factories = Factories();
    const auto it = factories.find(className);
    if (it == factories.end()) return false;
    factories.erase(it);
    return true;
}

bool ChapterInfoRegistry::IsRegistered(std::string_view className)
{
    return Factories().find(className) != Factories().end();
}

std::unique_ptr<ChapterInfo> ChapterInfoRegistry::Create(NetChapterData& record, TableManager* tableManager,
                                                         UserMgr* userMgr)
{
    const auto& factories = Factories();
    // std::less<> lets the map compare other string types without building a std::string key.
    const auto it = factories.find(record.RelationTableName);
    if (it == factories.end()) return nullptr;
    return it->second(record, tableManager, userMgr);
}
