#pragma once

#include "core/ActionExtentions.h"
#include "core/injection/IInjectable.h"
#include "core/world/IDispose.h"
#include "engine/core/Action.h"
#include "engine/core/Routine.h"
#include "engine/core/LifetimeGuard.h"
#include "tables/BaseTable.h"
#include "tables/TableRegistry.h"
#include "tables/TableRows.h"
#include "tables/TableType.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace LumoFrameWork
{
class AssetMgr;
class IResLoader;
} // namespace LumoFrameWork

namespace engine
{
class TextAsset;
}

class TableConfig;

// The configuration tables. Loads the table list, loads each listed table on first use (at once
// or asynchronously) and keeps it to the end of the run, and answers two questions: the row of
// a table with an id, and all rows of a table.
//
// Rows are handed out as pointers to the stored rows: callers read them and never change them.
// A failed asynchronous load is logged and reported through the optional onFailed callback, so a
// caller that waits for it can go on.
class TableManager : public LumoFrameWork::IDispose, public Injection::IInjectable
{
public:
    static constexpr bool MarkedSingle = true;

    TableManager();
    ~TableManager() override;
    TableManager(const TableManager&) = delete;
    TableManager& operator=(const TableManager&) = delete;

    void InjectMembers(Injection::Injector& injector) override;

    // Loads the table list; finish gets (true, 100) when it is in, (false, 0) when it is not.
    void InitAsync(engine::Action<bool, std::int32_t> finish);
    // The blocking twin of InitAsync (does nothing the second time).
    void Init();
    // The table names of the list, or nullptr before it has loaded.
    const std::vector<std::string>* AllTableNames() const;

    // Makes sure T's table is loaded, then cbk (at once when it already is).
    template <class T> void InitTableAsync(engine::Action<> cbk, engine::Action<> onFailed = {});
    // The same by table name ("HeroTable"). A name no container has is not logged; onFailed is
    // still told.
    void InitTableAsync(std::string_view tableName, engine::Action<> cbk, engine::Action<> onFailed = {});

    // Loads T's table if needed, then passes its row with that id (nullptr when none).
    template <class T>
    void GetTableByIdAsync(std::int32_t id, engine::Action<const T*> callBack,
                           engine::Action<> onFailed = {});
    // The first row of T's table with that id; loads the table at once if needed.
    template <class T> const T* GetTableById(std::int32_t id);
    // Every row of T's table in file order, in a new list; none when the table can't be had.
    template <class T> TableRows<T> GetTables();
    // Every row of a table by its name without "Table" (GetTables("GoldInstance")).
    TableRows<BaseTable> GetTables(std::string_view excelName);
    // The first row with that id of a table by its name without "Table".
    const BaseTable* GetTableById(std::string_view excelName, std::int32_t id);

    // The first row of the container with that id, as T (nullptr when none or of another class).
    template <class T> static const T* FindTable(const BaseTable* containerTable, std::int32_t id);
    // Loads one listed table at once ("HeroTable"); the registered container or nullptr.
    const BaseTable* LoadContainerTable(std::string_view suffixTableStr);
    // Loads one listed table asynchronously; callBack gets the registered container.
    void LoadContainerTableAsync(std::string_view suffixTableStr, engine::Action<const BaseTable*> callBack,
                                 engine::Action<> onFailed = {});
    // excelName + "Tables".
    static std::string ExcelNameToContainerTypeName(std::string_view excelName);
    // The table of row class T, or nullptr for a class that is no table's row class.
    template <class T> const TableType* GetType() { return GetType(typeid(T)); }

    // Loads every listed table, one request per frame, then the sprite atlases, reporting
    // progress through the completion given to InitAsync. Needs the list loaded by InitAsync.
    engine::Routine loadTable();

    // Whether the table is registered (loaded).
    bool IsLoaded(std::string_view tableName) const;

    void Dispose() override;

private:
    const TableType* GetType(std::type_index rowType);
    // The registered container of the table, else loaded at once; nullptr when it can't be.
    const BaseTable* ContainerOf(const TableType& type);
    const BaseTable* Registered(const TableType& type) const;
    bool IsListed(std::string_view tableName) const;
    // Reads the text into a new container, Inits and registers it; logs and gives nullptr on
    // failure. An already registered table is kept and given back.
    const BaseTable* ReadAndRegister(const std::string& tableName, const TableType& type,
                                     const engine::TextAsset& asset);
    void RegisterConfig(std::shared_ptr<TableConfig> config);
    bool TakeLoader(std::string_view operation);
    void OnConfigArrived(const std::shared_ptr<engine::TextAsset>& asset,
                         const engine::Action<bool, std::int32_t>& finish);
    void OnLoadTableArrival(std::size_t& count, std::size_t length, engine::Handle<TableManager> alive);
    // Every table of loadTable is in: (false, 99), then the atlases, then (true, 100).
    void FinishLoadTable(engine::Handle<TableManager> alive);
    static const BaseTable* FindRow(const BaseTable* containerTable, std::int32_t id);
    static void LogNotATable(std::string_view operation, std::type_index rowType);

    // Every loaded container by its class; the table list too, under TableConfig.
    std::unordered_map<std::type_index, std::shared_ptr<BaseTable>> allTables;
    // The table of each row class asked for through the typed operations (nullptr: none).
    std::unordered_map<std::type_index, const TableType*> type2sDic;
    LumoFrameWork::AssetMgr* assetMgr = nullptr;
    LumoFrameWork::IResLoader* loader = nullptr;
    bool inited = false;
    static constexpr std::string_view pathBase = "Jsons/";
    std::optional<std::vector<std::string>> allTableNames;
    // The table list as loaded by InitAsync.
    std::shared_ptr<TableConfig> tableConfig;
    engine::Action<bool, std::int32_t> asyncFinishEvent;
    // Loader callbacks watch this: after Dispose or destruction they do nothing.
    engine::LifetimeGuard m_Lifetime;
};

template <class T> void TableManager::InitTableAsync(engine::Action<> cbk, engine::Action<> onFailed)
{
    const TableType* type = GetType<T>();
    if (type == nullptr)
    {
        LogNotATable("InitTableAsync", typeid(T));
        ActionExtentions::SafeInvoke(onFailed);
        return;
    }
    InitTableAsync(type->TableName(), std::move(cbk), std::move(onFailed));
}

template <class T>
void TableManager::GetTableByIdAsync(std::int32_t id, engine::Action<const T*> callBack,
                                     engine::Action<> onFailed)
{
    const TableType* type = GetType<T>();
    if (type == nullptr)
    {
        LogNotATable("GetTableByIdAsync", typeid(T));
        ActionExtentions::SafeInvoke(onFailed);
        return;
    }
    if (const BaseTable* container = Registered(*type))
    {
        if (callBack) callBack(FindTable<T>(container, id));
        return;
    }
    LoadContainerTableAsync(
        type->TableName(),
        [callBack, id](const BaseTable* container)
        {
            if (callBack) callBack(FindTable<T>(container, id));
        },
        std::move(onFailed));
}

template <class T> const T* TableManager::GetTableById(std::int32_t id)
{
    const TableType* type = GetType<T>();
    if (type == nullptr) return nullptr;
    return FindTable<T>(ContainerOf(*type), id);
}

template <class T> TableRows<T> TableManager::GetTables()
{
    const TableType* type = GetType<T>();
    if (type == nullptr) return {};
    const BaseTable* container = ContainerOf(*type);
    if (container == nullptr) return {};
    std::vector<const T*> rows;
    rows.reserve(container->DataArray.size());
    for (const BaseTable* row : container->DataArray)
        rows.push_back(static_cast<const T*>(row));
    return TableRows<T>(std::move(rows));
}

template <class T> const T* TableManager::FindTable(const BaseTable* containerTable, std::int32_t id)
{
    return dynamic_cast<const T*>(FindRow(containerTable, id));
}
