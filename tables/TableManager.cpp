/*
 * Owns the table list and the loaded containers, and answers lookups by row class or by table
 * name. Init or InitAsync fetches a loader, reads the list and registers it; until then no table
 * can be loaded. A lookup finds the TableType, takes the registered container or loads it through
 * LoadContainerTable, then scans its rows. Rows are handed out as plain pointers into the
 * containers in allTables, so Dispose and the destructor run the release hooks before they clear
 * that map.
 */
#include "tables/TableManager.h"
#include "tables/TableRowsRelease.h"

#include "core/assets/AssetMgr.h"
#include "core/assets/IResLoader.h"
#include "core/injection/Injector.h"
#include "core/injection/ObjectRef.h"
#include "engine/content/TextAsset.h"
#include "engine/core/Log.h"
#include "tables/TableConfig.h"

#include <algorithm>
#include <utility>

namespace
{

constexpr std::string_view ConfigName = "TableConfig";

// With pathBase "Jsons/" this gives "Jsons/TableConfig.json".
std::string ConfigAddress(std::string_view pathBase)
{
    return std::string(pathBase) + std::string(ConfigName) + ".json";
}

} // namespace

TableManager::TableManager()
{
    // Room for the 84 tables and the list without growing.
    allTables.reserve(100);
    type2sDic.reserve(100);
}

namespace
{
std::vector<void (*)()>& RowsReleasedHooks()
{
    // Built on first use, so a static initialiser in another source file can add its hook whatever
    // the order of initialisation.
    static std::vector<void (*)()> hooks;
    return hooks;
}

// The rows go with the containers: the caches hooked in drop their pointers first.
template <class Tables> void ReleaseRows(Tables& tables)
{
    // Dispose leaves the map empty, so a destructor that follows it directly does not run the
    // hooks a second time.
    if (tables.empty()) return;
    for (void (*hook)() : RowsReleasedHooks())
        hook();
    tables.clear();
}
} // namespace

void AddTableRowsReleasedHook(void (*hook)())
{
    // Hooks run in the order they were added; one added twice runs twice, and none can be taken
    // out.
    if (hook != nullptr) RowsReleasedHooks().push_back(hook);
}

TableManager::~TableManager()
{
    ReleaseRows(allTables);
}

void TableManager::InjectMembers(Injection::Injector& injector)
{
    injector.Member(assetMgr);
}

bool TableManager::TakeLoader(std::string_view operation)
{
    if (assetMgr == nullptr)
    {
        engine::Log::Error("TableManager." + std::string(operation) + ": no AssetMgr has been injected");
        return false;
    }
    loader = assetMgr->GetLoader(LumoFrameWork::AssetMgr::LoadType::AssetBundle);
    if (loader == nullptr)
    {
        engine::Log::Error("TableManager." + std::string(operation) +
                           ": AssetMgr has no asset-bundle loader");
        return false;
    }
    return true;
}

void TableManager::InitAsync(engine::Action<bool, std::int32_t> finish)
{
    asyncFinishEvent = finish;
    if (inited) ActionExtentions::SafeInvoke(finish, false, 0);
    if (!TakeLoader("InitAsync"))
    {
        ActionExtentions::SafeInvoke(finish, false, 0);
        return;
    }
    // Both callbacks capture this, which may be gone when they run, so they test alive before
    // touching a member.
    const engine::Handle<TableManager> alive = m_Lifetime.Watch(this);
    const std::string address = ConfigAddress(pathBase);
    loader->LoadAsync<engine::TextAsset>(
        address,
        [this, alive, finish](std::shared_ptr<engine::TextAsset> asset)
        {
            if (!alive) return;
            OnConfigArrived(asset, finish);
        },
        false,
        [this, alive, finish, address]
        {
            if (!alive) return;
            // Left unreported, the initialise state would wait for ever.
            engine::Log::Error("TableManager.InitAsync: the table list " + address + " could not be loaded");
            ActionExtentions::SafeInvoke(finish, false, 0);
        });
}

// A list that is missing, empty or unreadable registers nothing, so one loaded earlier stays in
// use.
void TableManager::OnConfigArrived(const std::shared_ptr<engine::TextAsset>& asset,
                                   const engine::Action<bool, std::int32_t>& finish)
{
    if (asset == nullptr || asset->Text().empty())
    {
        engine::Log::Error("TableManager.InitAsync: the table list " + ConfigAddress(pathBase) +
                           " is missing or empty");
        ActionExtentions::SafeInvoke(finish, false, 0);
        return;
    }
    std::string error;
    std::shared_ptr<TableConfig> config = TableConfig::Read(asset->Text(), error);
    if (config == nullptr)
    {
        engine::Log::Error("Config 初始化失败！" + ConfigAddress(pathBase) + ": " + error);
        ActionExtentions::SafeInvoke(finish, false, 0);
        return;
    }
    // Passing a copy leaves config for tableConfig, which loadTable reads. Init does not set
    // tableConfig.
    RegisterConfig(config);
    tableConfig = std::move(config);
    ActionExtentions::SafeInvoke(asyncFinishEvent, true, 100);
}

void TableManager::Init()
{
    if (inited) return;
    // The flag goes up before the load, so a failed Init also counts as done until Dispose lowers
    // it again.
    inited = true;
    if (!TakeLoader("Init")) return;
    const std::string address = ConfigAddress(pathBase);
    const std::shared_ptr<engine::TextAsset> asset = loader->Load<engine::TextAsset>(address);
    if (asset == nullptr || asset->Text().empty())
    {
        engine::Log::Error("TableManager.Init: the table list " + address + " is missing or empty");
        return;
    }
    std::string error;
    std::shared_ptr<TableConfig> config = TableConfig::Read(asset->Text(), error);
    if (config == nullptr)
    {
        engine::Log::Error("Config 初始化失败！" + address + ": " + error);
        return;
    }
    RegisterConfig(std::move(config));
}

void TableManager::RegisterConfig(std::shared_ptr<TableConfig> config)
{
    // A second list (InitAsync after Init) takes the place of the first.
    allTableNames = config->tables;
    // This moves config away, so the names have to be copied first.
    allTables[typeid(TableConfig)] = std::move(config);
}

// The pointer refers to the member itself, so a later list changes what the caller sees through
// it.
const std::vector<std::string>* TableManager::AllTableNames() const
{
    return allTableNames ? &*allTableNames : nullptr;
}

bool TableManager::IsListed(std::string_view tableName) const
{
    return allTableNames &&
           std::find(allTableNames->begin(), allTableNames->end(), tableName) != allTableNames->end();
}

// Caches the registry's answer, nullptr included, so a class that is no table's row class is
// looked up there only once.
const TableType* TableManager::GetType(std::type_index rowType)
{
    const auto known = type2sDic.find(rowType);
    if (known != type2sDic.end()) return known->second;
    const TableType* type = TableRegistry::FindRow(rowType);
    type2sDic.emplace(rowType, type);
    return type;
}

const BaseTable* TableManager::Registered(const TableType& type) const
{
    const auto found = allTables.find(type.ContainerType());
    return found == allTables.end() ? nullptr : found->second.get();
}

// Only looks: a table that is not loaded yet gives false and is not fetched.
bool TableManager::IsLoaded(std::string_view tableName) const
{
    const TableType* type = TableRegistry::FindTable(tableName);
    return type != nullptr && Registered(*type) != nullptr;
}

// Goes back to the table name because LoadContainerTable also checks the list and the loader. A
// type the registry knows still gives nullptr when its table is neither registered nor listed.
const BaseTable* TableManager::ContainerOf(const TableType& type)
{
    if (const BaseTable* container = Registered(type)) return container;
    return LoadContainerTable(type.TableName());
}

std::string TableManager::ExcelNameToContainerTypeName(std::string_view excelName)
{
    return std::string(excelName) + "Tables";
}

// For "GoldInstance" the registry is asked for "GoldInstanceTables". An unknown name and a failed
// load both give an empty result.
TableRows<BaseTable> TableManager::GetTables(std::string_view excelName)
{
    const TableType* type = TableRegistry::FindContainer(ExcelNameToContainerTypeName(excelName));
    if (type == nullptr) return {};
    const BaseTable* container = ContainerOf(*type);
    if (container == nullptr) return {};
    return TableRows<BaseTable>(container->DataArray);
}

const BaseTable* TableManager::GetTableById(std::string_view excelName, std::int32_t id)
{
    const TableType* type = TableRegistry::FindContainer(ExcelNameToContainerTypeName(excelName));
    if (type == nullptr) return nullptr;
    // ContainerOf may give nullptr, which FindRow answers with nullptr as well.
    return FindRow(ContainerOf(*type), id);
}

const BaseTable* TableManager::FindRow(const BaseTable* containerTable, std::int32_t id)
{
    if (containerTable == nullptr) return nullptr;
    // A linear scan in file order, so the first of two rows with one id always wins.
    for (const BaseTable* row : containerTable->DataArray)
        if (row->Id == id) return row;
    return nullptr;
}

void TableManager::LogNotATable(std::string_view operation, std::type_index rowType)
{
    engine::Log::Error("TableManager." + std::string(operation) + ": " + Injection::TypeName(rowType) +
                       " is no table's row class");
}

// allTableNames is kept, so a listed table asked for after this passes the list check and is
// turned away by the missing loader.
void TableManager::Dispose()
{
    ReleaseRows(allTables);
    assetMgr = nullptr;
    // The loader goes with AssetMgr; without one, later loads are refused rather than sent to
    // a destroyed loader.
    loader = nullptr;
    inited = false;
    // Loads still on their way are dropped when they arrive.
    m_Lifetime.Expire();
}
