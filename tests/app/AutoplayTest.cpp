// A new player's first game-minutes, headless on the game's clock, as a player who leaves the hero
// fighting and now and then taps the attack and life upgrades: the battle moves on, coins come in,
// the upgrades raise combat power, the idle rewards and the flying chests count their time, and the
// records are saved every five seconds. Long enough for all of that, short enough for a Debug or
// sanitizer build on a busy machine; bench_game_soak plays a whole day.
#include "app/HubFixture.h"

#include "battle/maps/Map.h"
#include "battle/maps/MapMgr.h"
#include "core/GameEnum.h"
#include "core/helpers/GameHelperSaveKeys.h"
#include "engine/storage/StoredSettings.h"
#include "liveops/flywelfare/FlyWelfareInfo.h"
#include "liveops/flywelfare/FlyWelfareMgr.h"
#include "liveops/placement/PlacementMgr.h"
#include "player/FightAttribution.h"
#include "player/UserMgr.h"
#include "screens/items/AttributeItem.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <string>

namespace hub_test
{
namespace
{

constexpr std::string_view Rows = "Panel/AttributesViewCanvas/AttributesView/BattleAttributesContent/";

class AutoplayTest : public HubFixture
{
protected:
    static constexpr int Minutes = 10;

    // The player's record as last stored.
    static nlohmann::json StoredPlayer()
    {
        const std::string key = GameHelper::GetGetUrl(GameEnum::NetType::UserMgr);
        engine::StoredSettings& settings = engine::StoredSettings::Main();
        settings.WaitCommitted();
        return settings.HasKey(key) ? nlohmann::json::parse(settings.GetString(key), nullptr, false)
                                    : nlohmann::json();
    }
};

TEST_F(AutoplayTest, TheFirstTenMinutesOfPlayFromANewPlayer)
{
    UserMgr* user = Get<UserMgr>();
    MapMgr* maps = Get<MapMgr>();
    PlacementMgr* idle = Get<PlacementMgr>();
    ASSERT_NE(user, nullptr);
    ASSERT_NE(maps, nullptr);
    ASSERT_NE(idle, nullptr);
    ASSERT_NE(maps->CurMap(), nullptr);
    std::set<std::pair<std::int32_t, std::int32_t>> wavesSeen{
        {maps->CurMap()->Id(), maps->CurMap()->CurWaveIndex()}};
    const double startCoins = user->Coin();
    const double startPower = user->CombatPower();
    const std::int32_t startIdleMinutes = idle->PlaceRewardCollectTime();
    double highestCoins = startCoins;
    int upgradesBought = 0;
    int savesSeen = 0;
    std::string lastStored = StoredPlayer().dump();
    FlyWelfareMgr* chests = Get<FlyWelfareMgr>();
    bool chestShown = false;
    // The fast-forward's frames: the game runs on its clock whatever the rate.
    App().Backend().SetFrameTime(WaitFrame);

    for (int minute = 1; minute <= Minutes; ++minute)
    {
        for (int part = 0; part < 6; ++part)
        {
            RunSeconds(10.0);
            wavesSeen.insert({maps->CurMap()->Id(), maps->CurMap()->CurWaveIndex()});
            if (user->Coin() > highestCoins) highestCoins = user->Coin();
            // A chest shows for half a minute each time its cooldown ends.
            if (chests != nullptr)
                for (const auto& chest : chests->AllFlyWelfareInfos())
                    chestShown = chestShown || chest->IsShow;
            // The 5-second tick writes the player's record whenever it changed.
            const std::string stored = StoredPlayer().dump();
            if (stored != lastStored) ++savesSeen;
            lastStored = stored;
        }
        // Every other minute the player taps the attack and life upgrades while coins allow.
        if (minute % 2 == 0)
        {
            for (const char* row : {"AttributeItem1", "AttributeItem0"})
            {
                auto* item = HubComponent<AttributeItem>(std::string(Rows) + row);
                ASSERT_NE(item, nullptr) << row;
                FightAttribution* att = user->GetFightAttribution(item->Id());
                ASSERT_NE(att, nullptr);
                const std::int32_t level = att->Lv();
                if (!att->IsCanCost) continue;
                TapOn(std::string(Rows) + row + "/StrengthBtn");
                if (att->Lv() > level) ++upgradesBought;
            }
        }
    }

    EXPECT_GT(wavesSeen.size(), 10u) << "the battle did not move through its waves";
    EXPECT_GT(highestCoins, startCoins) << "no coins came in";
    EXPECT_GE(upgradesBought, 5);
    EXPECT_GT(user->CombatPower(), startPower);
    EXPECT_GT(idle->PlaceRewardCollectTime(), startIdleMinutes)
        << "the idle rewards did not count their time";
    if (chests != nullptr && chests->IsUnLock())
    {
        EXPECT_TRUE(chestShown) << "no flying chest came round";
    }
    // Saved on the tick all along: about one write a ten-second step, and the last one is current.
    EXPECT_GT(savesSeen, Minutes * 6 * 5 / 6);
    const double coinsBefore = user->Coin();
    RunSeconds(6.0);
    const nlohmann::json stored = StoredPlayer();
    ASSERT_TRUE(stored.is_object());
    // Written within the last five seconds: no older than the coins of six seconds ago.
    EXPECT_GE(stored.value("Coins", -1.0), coinsBefore);
    EXPECT_LE(stored.value("Coins", -1.0), user->Coin());
}

} // namespace
} // namespace hub_test
