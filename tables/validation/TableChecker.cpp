/*
 * Reads the table list, then each listed table, and fills ContentTables for the checkers that
 * follow. A table passes from its address to text, then to JSON, then to a container of rows, and
 * it is added only when all these steps succeed. Problems in one table do not stop the next from
 * being read. Without a readable list nothing is read at all. At the end the list is compared with
 * the registry to find tables it leaves out.
 */
#include "tables/validation/TableChecker.h"

#include "engine/content/Catalog.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/TextAsset.h"
#include "tables/TableConfig.h"
#include "tables/TableReadReport.h"
#include "tables/TableReader.h"
#include "tables/TableRegistry.h"
#include "tables/TableType.h"
#include "tables/validation/ContentTables.h"
#include "tables/validation/LogCollector.h"
#include "tables/validation/ValidationReport.h"

#include <exception>
#include <map>
#include <memory>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace
{

constexpr const char* ListAddress = "Jsons/TableConfig.json";

// An address the catalog doesn't know stands for its own file name, so a problem can be reported
// before anything is loaded.
std::string FileOf(const std::string& address)
{
    const engine::CatalogEntry* entry = engine::ContentSystem::GetCatalog().Find(address);
    return entry != nullptr ? entry->file : address;
}

// The text of an address, or nullptr with the reasons reported.
std::shared_ptr<engine::TextAsset> LoadText(const std::string& address, const std::string& file,
                                            ValidationReport& report)
{
    // Tested ahead of the load so that a missing address gets one plain message of its own.
    if (!engine::ContentSystem::GetCatalog().Contains(address))
    {
        report.AddProblem(file, "", "the catalog has no address " + address);
        return nullptr;
    }
    LogCollector log;
    auto handle = engine::ContentSystem::LoadSync<engine::TextAsset>(address);
    std::shared_ptr<engine::TextAsset> asset = handle.Result();
    handle.Release();
    // Errors are passed on even when the text was loaded; a null asset adds a further line.
    for (std::string& error : log.Take())
        report.AddProblem(file, "", std::move(error));
    if (asset == nullptr) report.AddProblem(file, "", "the file could not be loaded as text");
    return asset;
}

std::string RowMember(std::int32_t id)
{
    return "row " + std::to_string(id);
}

// A row without Id reads as row 0, which nothing names: the rows that meant it would be reported
// in their own files, so the row is reported in its own.
void ReportRowsWithoutId(const nlohmann::json& root, const TableType& type, const std::string& file,
                         ValidationReport& report)
{
    // A root or array of the wrong shape is passed over here, as this check only looks for rows
    // without an Id.
    if (!root.is_object()) return;
    const auto array = root.find(type.ArrayName());
    if (array == root.end() || !array->is_array()) return;
    // Such a row can't be named by its id, so its position in the array is given, counted from 0.
    for (std::size_t i = 0; i < array->size(); ++i)
    {
        const nlohmann::json& row = (*array)[i];
        if (row.is_object() && !row.contains("Id"))
            report.AddProblem(file, type.ArrayName() + "[" + std::to_string(i) + "]",
                              "the row has no Id, so it reads as row 0 and no lookup finds it");
    }
}

void ReadTable(const TableType& type, ContentTables& tables, ValidationReport& report)
{
    const std::string address = type.Address();
    const std::string file = FileOf(address);
    const std::shared_ptr<engine::TextAsset> asset = LoadText(address, file, report);
    if (asset == nullptr) return;
    try
    {
        // Both a syntax error and a value that can't be converted may throw; the handler below
        // turns either into one problem for this file.
        const nlohmann::json root = nlohmann::json::parse(asset->Text());
        TableReadReport read;
        std::unique_ptr<BaseTable> container = type.Read(root, read);
        ReportRowsWithoutId(root, type, file, report);
        for (const std::string& wrong : read.WrongTypes())
            report.AddProblem(file, type.ArrayName(), wrong);
        for (const std::string& unknown : read.UnknownMembers())
            report.AddProblem(file, type.ArrayName(), unknown);
        // Tested only after the read findings are reported, so these are kept even when there is
        // no container.
        if (container == nullptr)
        {
            report.AddProblem(file, "", "the file holds null, not " + type.ContainerName());
            return;
        }
        container->Init();
        std::set<std::int32_t> seen;
        // The set refuses an id it already holds, so ids 4, 7, 4 give one report and a third 4
        // would give another. Two rows without an Id both count as row 0 and show up here as well.
        // The table is still added, so the later checks can use its rows.
        for (const BaseTable* row : container->DataArray)
            if (!seen.insert(row->Id).second)
                report.AddProblem(file, RowMember(row->Id),
                                  "the id is given twice; lookups only ever find the first row");
        // Hands over ownership, so the container must not be used after this line.
        tables.Add(type, std::move(container), file);
    }
    catch (const std::exception& error)
    {
        report.AddProblem(file, "",
                          std::string("does not parse into ") + type.ContainerName() + ": " + error.what());
    }
}

} // namespace

void TableChecker::Check(ContentTables& tables, ValidationReport& report)
{
    const std::string listFile = FileOf(ListAddress);
    const std::shared_ptr<engine::TextAsset> listText = LoadText(ListAddress, listFile, report);
    if (listText == nullptr) return;
    std::string error;
    const std::shared_ptr<TableConfig> list = TableConfig::Read(listText->Text(), error);
    if (list == nullptr)
    {
        report.AddProblem(listFile, "tables", "the table list is unreadable: " + error);
        return;
    }

    std::set<std::string> listed;
    for (std::size_t i = 0; i < list->tables.size(); ++i)
    {
        const std::string& name = list->tables[i];
        const std::string member = "tables[" + std::to_string(i) + "]";
        // The second mention is skipped, which keeps the table from being read and added twice.
        if (!listed.insert(name).second)
        {
            report.AddProblem(listFile, member, name + " is listed twice");
            continue;
        }
        // The name is already in the listed set at this point, so a table that later fails to read
        // is not also reported as unlisted.
        const TableType* type = TableRegistry::FindTable(name);
        if (type == nullptr)
        {
            report.AddProblem(listFile, member,
                              name + " is no table of the game (no container " + name + "s)");
            continue;
        }
        ReadTable(*type, tables, report);
    }
    // The opposite direction: the loop above finds listed names without a table, this one finds
    // tables the list doesn't name.
    for (const TableType* type : TableRegistry::All())
        if (listed.count(type->TableName()) == 0)
            report.AddProblem(listFile, "tables",
                              type->TableName() + " is not listed, so the game can't load it");
}
