/*
 * Tests the battle tables against the limits that the main line and the dungeons rely on.
 * CheckMainLine looks at each map row alone, then at gaps between the map ids, then at the start
 * map; CheckLevelTables first makes sure that the level tables named by MapTable have rows, then
 * goes through the four instance tables. ForRows hands each check its rows in their concrete type,
 * so fields are read directly. A broken rule adds a problem and the checking goes on, so one run
 * can report several for the same row.
 */
#include "tables/validation/BattleTableChecker.h"

#include "tables/rows/DiamondInstanceTable.h"
#include "tables/rows/GameInitTable.h"
#include "tables/rows/GoldInstanceTable.h"
#include "tables/rows/MonsterRefreshTable.h"
#include "tables/rows/RelicsInstanceTable.h"
#include "tables/rows/TraitsInstanceTable.h"
#include "tables/validation/ContentTables.h"
#include "tables/validation/ValidationReport.h"

#include <set>
#include <string>

namespace
{

std::string Place(const BaseTable& row, const std::string& column)
{
    return "row " + std::to_string(row.Id) + " " + column;
}

// std::to_string writes six decimals; this trims them for messages, so 0.5 goes from "0.500000" to
// "0.5".
std::string Number(double value)
{
    std::string text = std::to_string(value);
    // The loop stops at the decimal point, which protects zeros of the whole part: "100.000000"
    // becomes "100." here and "100" after the next step.
    while (text.size() > 1 && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

template <class TRow, class TCheck> void ForRows(const ContentTables& tables, const char* table, TCheck check)
{
    // A table that was not read yields no rows, and a row of another type fails the cast and is
    // passed over, so check sees only TRow rows.
    for (const BaseTable* row : tables.Rows(table))
        if (const auto* typed = dynamic_cast<const TRow*>(row)) check(*typed);
}

void CheckMainLine(const ContentTables& tables, ValidationReport& report)
{
    const std::string file = tables.File("MonsterRefreshTable");
    // Filled while the rows are checked and read afterwards for gaps. The set is sorted, so its
    // last element is the highest map, which needs no successor: with 101, 102 and 104, only 102
    // is reported, for the missing 103.
    std::set<std::int32_t> ids;
    ForRows<MonsterRefreshTable>(
        tables, "MonsterRefreshTable",
        [&](const MonsterRefreshTable& row)
        {
            ids.insert(row.Id);
            if (row.Id < BattleTableChecker::FirstMapId)
                report.AddProblem(file, Place(row, "Id"),
                                  "a main-line map id is at least " +
                                      std::to_string(BattleTableChecker::FirstMapId));
            // Two entries are the least that gives one ordinary wave and the boss wave.
            if (row.RefreshRule.size() < 2)
                report.AddProblem(file, Place(row, "RefreshRule"),
                                  "holds " + std::to_string(row.RefreshRule.size()) +
                                      " waves; a map needs at least one wave and the boss wave");
            // The boss wave is held to the same limits as the others. Both ends are allowed, so 1
            // and 100 pass while 0 and 101 are reported; the index in the place counts from 0.
            for (std::size_t i = 0; i < row.RefreshRule.size(); ++i)
            {
                const std::int32_t count = row.RefreshRule[i];
                if (count < 1 || count > BattleTableChecker::MaxWaveMonsters)
                    report.AddProblem(file, Place(row, "RefreshRule") + "[" + std::to_string(i) + "]",
                                      std::to_string(count) + " monsters: a wave holds 1 to " +
                                          std::to_string(BattleTableChecker::MaxWaveMonsters));
            }
            // Written as a negated >= so that NaN, which fails every ordered comparison, is
            // reported too; a plain < 1 would let it through.
            if (!(row.BossBattleTime >= 1.0f))
                report.AddProblem(file, Place(row, "BossBattleTime"),
                                  Number(row.BossBattleTime) +
                                      " s: the boss countdown needs at least one second");
        });
    // The map after map n is row n + 1: a gap ends the main line early.
    for (const std::int32_t id : ids)
        if (id != *ids.rbegin() && ids.count(id + 1) == 0)
            report.AddProblem(file, "row " + std::to_string(id),
                              "has no next map: row " + std::to_string(id + 1) + " is missing");

    // The start id may equal the first map: 101 passes and 100 is reported.
    ForRows<GameInitTable>(tables, "GameInitTable",
                           [&](const GameInitTable& row)
                           {
                               if (row.MapStartId < BattleTableChecker::FirstMapId)
                                   report.AddProblem(tables.File("GameInitTable"), Place(row, "MapStartId"),
                                                     std::to_string(row.MapStartId) +
                                                         " is below the first map " +
                                                         std::to_string(BattleTableChecker::FirstMapId));
                           });
}

// Shared by the four instance tables. The table name is passed along to find the file to report,
// and seconds is a double so that fields of any arithmetic type convert to it.
void TimeLimit(const ContentTables& tables, ValidationReport& report, const char* table, const BaseTable& row,
               double seconds)
{
    // Exactly one second passes; the negated form reports NaN as well.
    if (!(seconds >= 1.0))
        report.AddProblem(tables.File(table), Place(row, "TimeLimit"),
                          Number(seconds) + " s: a dungeon run needs at least one second");
}

void CheckLevelTables(const ContentTables& tables, ValidationReport& report)
{
    for (const BaseTable* map : tables.Rows("MapTable"))
    {
        const auto name = tables.Text("MapTable", *map, "TableName");
        // A cell "GoldInstance" stands for the table "GoldInstanceTable". Has must be asked first,
        // because Rows also gives an empty list for a table that was not read, and that would be
        // reported below as a table without rows.
        if (!name || !tables.Has(*name + "Table")) continue; // reported with the table references
        if (tables.Rows(*name + "Table").empty())
            report.AddProblem(tables.File("MapTable"), Place(*map, "TableName"),
                              *name + "Table has no rows; the dungeon has no level to select");
    }
    ForRows<GoldInstanceTable>(tables, "GoldInstanceTable",
                               [&](const GoldInstanceTable& row)
                               { TimeLimit(tables, report, "GoldInstanceTable", row, row.TimeLimit); });
    ForRows<DiamondInstanceTable>(tables, "DiamondInstanceTable",
                                  [&](const DiamondInstanceTable& row)
                                  {
                                      TimeLimit(tables, report, "DiamondInstanceTable", row, row.TimeLimit);
                                      // Tested apart from the time limit, so a row that breaks
                                      // both rules gets two problems.
                                      if (row.BossNum.empty())
                                          report.AddProblem(tables.File("DiamondInstanceTable"),
                                                            Place(row, "BossNum"),
                                                            "is empty; a level needs at least one wave");
                                  });
    ForRows<RelicsInstanceTable>(
        tables, "RelicsInstanceTable",
        [&](const RelicsInstanceTable& row)
        {
            TimeLimit(tables, report, "RelicsInstanceTable", row, row.TimeLimit);
            // The wave count and the monster list are separate columns, so each needs its own
            // test: a row with waves can still have no monster to put in them.
            if (row.MonsterWaveNum < 1)
                report.AddProblem(tables.File("RelicsInstanceTable"), Place(row, "MonsterWaveNum"),
                                  std::to_string(row.MonsterWaveNum) + ": a level needs at least one wave");
            if (row.MonsterId.empty())
                report.AddProblem(tables.File("RelicsInstanceTable"), Place(row, "MonsterId"),
                                  "is empty; a wave needs at least one monster");
        });
    ForRows<TraitsInstanceTable>(
        tables, "TraitsInstanceTable",
        [&](const TraitsInstanceTable& row)
        {
            TimeLimit(tables, report, "TraitsInstanceTable", row, row.TimeLimit);
            // The shares are taken in turn, which needs at least one element; the values
            // themselves are not tested here.
            if (row.BossAtkPercent.empty())
                report.AddProblem(tables.File("TraitsInstanceTable"), Place(row, "BossAtkPercent"),
                                  "is empty; the boss's attacks take their shares from it in turn");
            // Unlike the time limits, this one may be below a second: 0.2 passes, while 0,
            // negative values and NaN are reported.
            if (!(row.MonsterAttackCD > 0.0f))
                report.AddProblem(tables.File("TraitsInstanceTable"), Place(row, "MonsterAttackCD"),
                                  Number(row.MonsterAttackCD) +
                                      " s: the boss's attack cooldown must be above 0");
        });
}

} // namespace

void BattleTableChecker::Check(const ContentTables& tables, ValidationReport& report)
{
    // The two checks share no results, so their order only sets the order of the problems in the
    // report.
    CheckMainLine(tables, report);
    CheckLevelTables(tables, report);
}
