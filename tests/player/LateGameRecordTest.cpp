// The benchmarks' late-game player is a record the game could have written: it loads on the real
// tables without an error, and every row it names is a row of its table.
#include "PlayerFixture.h"

#include "bench/LateGameRecord.h"
#include "core/save/RecordJson.h"
#include "player/TraitInfo.h"
#include "player/TraitItemInfo.h"
#include "player/UserMgr.h"
#include "support/LogCapture.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

namespace
{

using player_test::PlayerFixture;

class LateGameRecordTest : public PlayerFixture
{
protected:
    // The first test has to store its own record before UserMgr reads one, so loading waits for an
    // explicit Load(). The second test checks the record against the tables alone and makes no
    // manager.
    bool LoadOnSetUp() const override { return false; }
};

bool HasRow(const std::string& table, std::int32_t id)
{
    const std::vector<nlohmann::json> rows = bench_support::Rows(table);
    return std::any_of(rows.begin(), rows.end(),
                       [id](const nlohmann::json& row) { return bench_support::Id(row) == id; });
}

TEST_F(LateGameRecordTest, LoadsWithoutAnErrorAndKeepsEverythingItOwns)
{
    NetUserInfo record = bench_support::LateGameRecord();
    // The fixture opens the local save under PlayerGuid, so the record is given the same id before
    // it is stored.
    record.Guid = PlayerGuid;
    StoreRecord(GameEnum::NetType::UserMgr, LumoFrameWork::RecordJson::ToText(record));
    // Capture begins after the record is built and stored, so the errors compared below come from
    // the load itself.
    testing_support::LogCapture log;
    Load();
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
    ASSERT_NE(User().GetNetUserInfo(), nullptr);
    const NetUserInfo& loaded = *User().GetNetUserInfo();
    EXPECT_EQ(loaded.Skills.size(), record.Skills.size()); // nothing dropped at load
    EXPECT_EQ(loaded.Heros.size(), record.Heros.size());
    ASSERT_NE(User().TraitInfo(), nullptr);
    // Stops the test on a dropped trait, which the loop below would pass over in silence.
    ASSERT_EQ(User().TraitInfo()->Infos.size(), record.TraitInfo.NetTraitItemInfos.size());
    for (const auto& trait : User().TraitInfo()->Infos)
    {
        EXPECT_NE(trait->Table, nullptr);
        EXPECT_NE(trait->RaceTypeTable, nullptr);
        EXPECT_NE(trait->GradeTable, nullptr);
    }
}

TEST_F(LateGameRecordTest, EveryDungeonLevelItNamesIsARowOfThatDungeonsTable)
{
    const NetUserInfo record = bench_support::LateGameRecord();
    const std::vector<nlohmann::json> maps = bench_support::Rows("Map");
    // With no rows the loop would check nothing and the test would still pass.
    ASSERT_FALSE(maps.empty());
    // Chapter i is paired with Map row i below, so unequal counts would index past the end or
    // leave rows unchecked.
    ASSERT_EQ(record.ChapterInfos.size(), maps.size());
    for (std::size_t i = 0; i < maps.size(); ++i)
    {
        // The level table is named by the Map row, so a chapter's ids are looked up in that
        // dungeon's table and not in a shared one.
        const std::string levels = maps[i].value("TableName", std::string());
        SCOPED_TRACE(levels);
        EXPECT_TRUE(HasRow(levels, record.ChapterInfos[i].CurMaxLevelId));
        EXPECT_TRUE(HasRow(levels, record.ChapterInfos[i].CurSelectLevelId));
    }
}

} // namespace
