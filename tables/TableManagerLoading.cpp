/*
 * Loads single tables, at once or asynchronously. Both ways check that the list is in and names
 * the table, find the TableType by adding "s" ("HeroTable" to "HeroTables") and pass the text to
 * ReadAndRegister, which parses it and stores the container. The blocking load returns nullptr on
 * failure; the asynchronous one reports through callBack or onFailed, or through neither when the
 * manager has been disposed or destroyed meanwhile. InitTableAsync answers at once for a
 * registered table and otherwise goes through the asynchronous load.
 */
#include "tables/TableManager.h"

#include "core/assets/IResLoader.h"
#include "engine/content/TextAsset.h"
#include "engine/core/Log.h"
#include "tables/TableConfig.h"
#include "tables/TableReadReport.h"

#include <cstdint>
#include <exception>
#include <set>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace
{

void Fail(const engine::Action<>& onFailed)
{
    ActionExtentions::SafeInvoke(onFailed);
}

std::string TypeMissingText(std::string_view name)
{
    return std::string(name) + " 类型转换异常，找不到对应的类！-->" + std::string(name);
}

} // namespace

const BaseTable* TableManager::ReadAndRegister(const std::string& tableName, const TableType& type,
                                               const engine::TextAsset& asset)
{
    // Two loads of one table can be on their way at once (two async lookups); the first to
    // arrive is registered and the rows handed out stay where they are.
    if (const BaseTable* registered = Registered(type)) return registered;
    // json::parse throws on malformed text. The catch turns this and other standard exceptions
    // into a log line and nullptr, with nothing registered.
    try
    {
        const nlohmann::json root = nlohmann::json::parse(asset.Text());
        TableReadReport report;
        std::shared_ptr<BaseTable> container = type.Read(root, report);
        // Members of the wrong type are logged but do not stop the load.
        for (const std::string& wrong : report.WrongTypes())
            engine::Log::Error(type.Address() + ": " + wrong);
        if (container == nullptr)
        {
            engine::Log::Error(type.ContainerName() + " 反序列化失败！");
            return nullptr;
        }
        // Fills DataArray, so it must run before the id check below and before a lookup can see
        // the container.
        container->Init();
        // Lookups by id find the first row: a later row of the same id is never seen.
        std::set<std::int32_t> ids;
        // With ids 5, 5, 5 the first goes into ids, the second into repeated and is logged, and
        // the third fails both inserts, so a repeated id is logged once.
        std::set<std::int32_t> repeated;
        for (const BaseTable* row : container->DataArray)
            if (row != nullptr && !ids.insert(row->Id).second && repeated.insert(row->Id).second)
                engine::Log::Error(type.Address() + ": row id " + std::to_string(row->Id) +
                                   " appears more than once; lookups find the first of them");
        // Taken before the move empties container; the address stays good because the map now owns
        // the same object.
        const BaseTable* kept = container.get();
        allTables.emplace(type.ContainerType(), std::move(container));
        return kept;
    }
    catch (const std::exception& error)
    {
        engine::Log::Error(tableName + " 异常：" + error.what());
        return nullptr;
    }
}

const BaseTable* TableManager::LoadContainerTable(std::string_view suffixTableStr)
{
    if (!allTableNames)
    {
        engine::Log::Error("table config 初始化失败");
        return nullptr;
    }
    if (!IsListed(suffixTableStr)) return nullptr;
    const TableType* type = TableRegistry::FindContainer(std::string(suffixTableStr) + "s");
    if (type == nullptr) return nullptr;
    if (const BaseTable* registered = Registered(*type)) return registered;
    if (loader == nullptr)
    {
        engine::Log::Error("TableManager.LoadContainerTable: " + std::string(suffixTableStr) +
                           ": no loader (the manager has been disposed)");
        return nullptr;
    }
    // For "HeroTable" the path is "Jsons/HeroTable.json".
    const std::shared_ptr<engine::TextAsset> asset =
        loader->Load<engine::TextAsset>(std::string(pathBase) + std::string(suffixTableStr) + ".json");
    if (asset == nullptr) return nullptr;
    return ReadAndRegister(std::string(suffixTableStr), *type, *asset);
}

// Does not look for a registered table: InitTableAsync and GetTableByIdAsync do that first. Called
// directly for one, it loads the text again and ReadAndRegister gives back the container already
// kept.
void TableManager::LoadContainerTableAsync(std::string_view suffixTableStr,
                                           engine::Action<const BaseTable*> callBack,
                                           engine::Action<> onFailed)
{
    // The callbacks can run after this call, when the caller's view may dangle, so they capture a
    // string of their own.
    const std::string name(suffixTableStr);
    if (!allTableNames)
    {
        engine::Log::Error("table config 初始化失败");
        Fail(onFailed);
        return;
    }
    if (!IsListed(name))
    {
        Fail(onFailed);
        return;
    }
    const TableType* type = TableRegistry::FindContainer(name + "s");
    if (type == nullptr)
    {
        engine::Log::Error(TypeMissingText(name));
        Fail(onFailed);
        return;
    }
    if (loader == nullptr)
    {
        engine::Log::Error("TableManager.LoadContainerTableAsync: " + name +
                           ": no loader (the manager has been disposed)");
        Fail(onFailed);
        return;
    }
    const engine::Handle<TableManager> alive = m_Lifetime.Watch(this);
    loader->LoadAsync<engine::TextAsset>(
        type->Address(),
        [this, alive, name, type, callBack, onFailed](std::shared_ptr<engine::TextAsset> asset)
        {
            if (!alive) return;
            if (asset == nullptr)
            {
                engine::Log::Error(name + " 初始化失败！");
                Fail(onFailed);
                return;
            }
            const BaseTable* container = ReadAndRegister(name, *type, *asset);
            if (container == nullptr)
            {
                Fail(onFailed);
                return;
            }
            // An exception from the caller's code is logged here and does not reach the loader.
            // onFailed is not called, since the table itself is in.
            try
            {
                ActionExtentions::SafeInvoke(callBack, container);
            }
            catch (const std::exception& error)
            {
                engine::Log::Error(name + " 异常：" + error.what());
            }
        },
        false,
        [alive, name, onFailed]
        {
            if (!alive) return;
            engine::Log::Error(name + " 初始化失败！");
            Fail(onFailed);
        });
}

void TableManager::InitTableAsync(std::string_view tableName, engine::Action<> cbk, engine::Action<> onFailed)
{
    const TableType* type = TableRegistry::FindContainer(std::string(tableName) + "s");
    if (type == nullptr)
    {
        Fail(onFailed);
        return;
    }
    if (Registered(*type) != nullptr)
    {
        // cbk runs before this method returns, so callers must be ready for it by then.
        ActionExtentions::SafeInvoke(cbk);
        return;
    }
    LoadContainerTableAsync(
        tableName, [cbk](const BaseTable*) { ActionExtentions::SafeInvoke(cbk); }, std::move(onFailed));
}
