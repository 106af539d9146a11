/*
 * Breaks the battle tables on purpose and checks that the content validator names the file, row
 * and member of each fault. SetUp copies the content into a temporary folder, Edit rewrites single
 * tables there, and one validator run over the folder gives a report that is searched as text. All
 * edits must come before that run. A separate test holds the limits of the running game and of the
 * validator together.
 */
#include "battle/maps/Map.h"
#include "battle/maps/MapMgr.h"
#include "support/HeadlessApp.h"
#include "tables/validation/ContentValidator.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace battle_test
{
namespace
{

namespace fs = std::filesystem;
using nlohmann::ordered_json;

fs::path RealContent()
{
    return fs::path(GAME_CONTENT_DIR);
}

// A copy of the committed content in a temporary folder, for breaking the battle's tables.
class MapContentRules : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Without a catalog the test is skipped, not failed, and its body does not run.
        if (!fs::is_regular_file(RealContent() / "catalog.json"))
            GTEST_SKIP() << "no content at " << RealContent();
        m_Root = m_App.DataDir() / "content";
        fs::copy(RealContent(), m_Root, fs::copy_options::recursive);
    }

    // Reads a table file, hands its rows to the change and writes the result back. The rows are
    // the value of the file's first member, and ordered_json keeps the members in their order.
    void Edit(const std::string& table, const std::function<void(ordered_json& rows)>& change) const
    {
        const fs::path file = m_Root / "Jsons" / (table + ".json");
        ordered_json json;
        {
            // The inner scope closes the file for reading before it is opened again for writing.
            std::ifstream in(file);
            json = ordered_json::parse(in);
        }
        change(json.begin().value());
        std::ofstream(file) << json.dump(1);
    }

    // Returns a reference into the rows, so an assignment through it changes the table itself. An
    // unknown id throws and fails the test, where a silent miss would leave the table unbroken.
    static ordered_json& RowOf(ordered_json& rows, std::int32_t id)
    {
        for (auto& row : rows)
            if (row["Id"] == id) return row;
        throw std::runtime_error("no row " + std::to_string(id));
    }

    testing_support::HeadlessApp m_App;
    fs::path m_Root;
};

TEST(MapRules, TheRunTimeAndTheValidatorShareTheirLimits)
{
    // Each side has its own constant, so a change to one must be made in the other too; otherwise
    // the validator would pass content by a different limit than the game uses.
    EXPECT_EQ(MapMgr::InitMapId, BattleTableChecker::FirstMapId);
    EXPECT_EQ(Map::MaxWaveMonsters, BattleTableChecker::MaxWaveMonsters);
}

TEST_F(MapContentRules, EveryBrokenBattleRuleIsReportedWithFileAndMember)
{
    Edit("MonsterRefreshTable",
         [](ordered_json& rows)
         {
             // The monster list is cut to one entry as well, so the two arrays still match and
             // only the wave count is at fault.
             RowOf(rows, 101)["RefreshRule"] = {3};
             RowOf(rows, 101)["MonsterId"] = {1001};
             // The values 0 and 101 lie just outside the allowed 1 to 100, one on each side.
             RowOf(rows, 102)["RefreshRule"] = {0, 4, 3, 101};
             RowOf(rows, 103)["BossBattleTime"] = 0.0;
             // Three monsters against four waves breaks the rule that the two arrays run in step.
             RowOf(rows, 104)["MonsterId"] = {1001, 1002, 4001};
             for (auto it = rows.begin(); it != rows.end(); ++it)
                 if ((*it)["Id"] == 150)
                 {
                     // Erasing invalidates the iterator, so the loop must end here. The gap is
                     // reported on row 149, whose next map is gone.
                     rows.erase(it);
                     break;
                 }
         });
    Edit("GameInitTable", [](ordered_json& rows) { rows.front()["MapStartId"] = 100; });
    // An emptied level table is reported on the map row that names it, row 120 of MapTable.
    Edit("GoldInstanceTable", [](ordered_json& rows) { rows.clear(); });
    Edit("DiamondInstanceTable",
         [](ordered_json& rows)
         {
             rows.front()["BossNum"] = ordered_json::array();
             rows.front()["BossId"] = ordered_json::array();
             rows.front()["TimeLimit"] = 0;
         });
    Edit("RelicsInstanceTable",
         [](ordered_json& rows)
         {
             rows.front()["MonsterWaveNum"] = 0;
             rows.front()["MonsterId"] = ordered_json::array();
         });
    Edit("TraitsInstanceTable",
         [](ordered_json& rows)
         {
             rows.front()["BossAtkPercent"] = ordered_json::array();
             rows.front()["MonsterAttackCD"] = 0.0;
         });

    // One run has to find every fault, so the validator must carry on after the first one.
    const ValidationReport report = ContentValidator::Run(m_Root);
    std::ostringstream text;
    report.Print(text);
    const std::string refresh = "Jsons/MonsterRefreshTable.json: ";
    // Each text is searched for on its own, so further lines caused by the same edits do no harm.
    // A miss prints the whole report.
    for (const std::string& expected :
         {refresh + "row 101 RefreshRule: holds 1 waves; a map needs at least one wave and the boss wave",
          refresh + "row 102 RefreshRule[0]: 0 monsters: a wave holds 1 to 100",
          refresh + "row 102 RefreshRule[3]: 101 monsters: a wave holds 1 to 100",
          refresh + "row 103 BossBattleTime: 0 s: the boss countdown needs at least one second",
          refresh + "row 104: arrays that run in step differ in length: RefreshRule 4, MonsterId 3",
          refresh + "row 149: has no next map: row 150 is missing",
          std::string("Jsons/GameInitTable.json: row 101 MapStartId: 100 is below the first map 101"),
          std::string("Jsons/MapTable.json: row 120 TableName: GoldInstanceTable has no rows"),
          std::string("Jsons/DiamondInstanceTable.json: row 1001 BossNum: is empty"),
          std::string("Jsons/DiamondInstanceTable.json: row 1001 TimeLimit: 0 s"),
          std::string(
              "Jsons/RelicsInstanceTable.json: row 3001 MonsterWaveNum: 0: a level needs at least one wave"),
          std::string("Jsons/RelicsInstanceTable.json: row 3001 MonsterId: is empty"),
          std::string("Jsons/TraitsInstanceTable.json: row 4001 BossAtkPercent: is empty"),
          std::string("Jsons/TraitsInstanceTable.json: row 4001 MonsterAttackCD: 0 s")})
        EXPECT_NE(text.str().find(expected), std::string::npos) << expected << "\n" << text.str();
    EXPECT_EQ(text.str().find("row 180: has no next map"), std::string::npos) << "the last map needs no next";
}

} // namespace
} // namespace battle_test
