/*
 * Turns a numeric level id into the name a player sees. The id's range picks the table to look in,
 * and its last two digits give the stage pair. Main-line names take their prefix from a localised
 * difficulty description, dungeon names are just the row's level, and a purely numeric name stands
 * in where no level row applies.
 */
#include "tables/rules/GameHelperLevelNames.h"

#include "core/LocalizationExtensions.h"
#include "engine/core/Log.h"
#include "tables/TableManager.h"
#include "tables/rows/DiamondInstanceTable.h"
#include "tables/rows/DifficultyTable.h"
#include "tables/rows/GoldInstanceTable.h"
#include "tables/rows/MonsterRefreshTable.h"
#include "tables/rows/RelicsInstanceTable.h"

#include <string>

namespace GameHelper
{
namespace
{

// "<(id mod 100) / 10 + 1>-<id mod 10 + 1>", the C# remainder and quotient.
void AppendStage(std::string& out, std::int32_t id)
{
    // Both parts are counted from 1, so an id ending in 00 gives "1-1" and one ending in 99 gives
    // "10-10".
    out += std::to_string((id % 100) / 10 + 1);
    out += '-';
    out += std::to_string(id % 10 + 1);
}

std::string NumericName(std::int32_t id)
{
    std::string name = std::to_string(id / 100);
    name += '-';
    AppendStage(name, id);
    return name;
}

template <class TRow> std::string DungeonLevel(TableManager* tableManager, std::int32_t id)
{
    // A missing manager and a missing row both end as a null row, and so as "0".
    const TRow* row = tableManager != nullptr ? tableManager->GetTableById<TRow>(id) : nullptr;
    return row != nullptr ? std::to_string(row->Lv) : std::string("0");
}

} // namespace

std::string GetMapLevelName(const DifficultyTable* difficultyTable, std::int32_t id)
{
    std::string name = difficultyTable != nullptr
                           ? LocalizationExtensions::GetLocalizedString(difficultyTable->Description)
                           : std::string();
    AppendStage(name, id);
    return name;
}

std::string GetMainTaskMapLevelName(TableManager* tableManager, std::int32_t id)
{
    // Only logs and goes on; the branches below check for the null manager themselves and still
    // return a name.
    if (tableManager == nullptr) engine::Log::Error("GameHelper.GetMainTaskMapLevelName: no table manager");
    if (id <= 998)
    {
        const MonsterRefreshTable* level =
            tableManager != nullptr ? tableManager->GetTableById<MonsterRefreshTable>(id) : nullptr;
        // A level row can only come from a non-null manager, so the manager needs no second check.
        // If the level exists but its difficulty row does not, id 234 gives "4-5"; if the level
        // itself is missing, it gives "2-4-5".
        if (level != nullptr)
            return GetMapLevelName(tableManager->GetTableById<DifficultyTable>(level->DifficultyId), id);
        return NumericName(id);
    }
    // The tests run in ascending order, each relying on the one before for its lower bound: 999 to
    // 1998 is diamond, 1999 to 2998 gold, 2999 to 3998 relics. Reordering them would send ids to
    // the wrong table.
    if (id <= 1998) return DungeonLevel<DiamondInstanceTable>(tableManager, id);
    if (id <= 2998) return DungeonLevel<GoldInstanceTable>(tableManager, id);
    if (id <= 3998) return DungeonLevel<RelicsInstanceTable>(tableManager, id);
    return NumericName(id);
}

} // namespace GameHelper
