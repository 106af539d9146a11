// The dungeon runs' moments reach the tracking manager for as long as it lives: entries by key
// and by ad, the run-away's key, completed and failed runs.
#include "BuyPointFixture.h"
#include "support/SignalTestPeer.h"

#include "battle/stage/PlayStage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using platform_test::BuyPointFixture;
using platform_test::TrackedPoint;

class DungeonTrackingTest : public BuyPointFixture
{
protected:
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        // Take() hands over the points gathered since it was last called, so each check below sees
        // only what the latest raises produced.
        for (const TrackedPoint& point : Take())
            names.push_back(point.name);
        return names;
    }
};

TEST_F(DungeonTrackingTest, TheRunsMomentsAreTrackedUntilTheManagerGoes)
{
    const NetBuyPointData& data = *Points()._netBuyPointData;
    // A key entry books the spent key first and the entry second. The last argument tells an ad
    // entry from a key entry: false here moves gold_key_cost_num from 0 to 1.
    engine::SignalTestPeer::Raise(PlayStage::EnterDungeonPointEvent, 120, "Lv 1", false);
    EXPECT_EQ(Names(), (std::vector<std::string>{"asset_cost", "enter_dungeon"}));
    EXPECT_EQ(data.gold_key_cost_num, 1);
    engine::SignalTestPeer::Raise(PlayStage::EnterDungeonPointEvent, 110, "Lv 1", true);
    EXPECT_EQ(Names(), (std::vector<std::string>{"asset_cost", "enter_dungeon"}));
    EXPECT_EQ(data.diamond_instance_ads, 1);
    // Running away gives the key back: an asset_get point, and gold_key_cost_num falls from 1 to
    // 0.
    engine::SignalTestPeer::Raise(PlayStage::RunAwayDungeonPointEvent, 120);
    EXPECT_EQ(Names(), std::vector<std::string>{"asset_get"});
    EXPECT_EQ(data.gold_key_cost_num, 0);
    // Both endings are raised before one check, so their order is tested too.
    engine::SignalTestPeer::Raise(PlayStage::DungeonCompletedPointEvent, 130, "Lv 2", 0, 1004, 12.0);
    engine::SignalTestPeer::Raise(PlayStage::DungeonFailPointEvent, 110);
    EXPECT_EQ(Names(), (std::vector<std::string>{"dungeon_completed", "dungeon_fail"}));

    // The signals are static and outlive the manager, so Dispose has to leave no slot connected.
    Points().Dispose();
    engine::SignalTestPeer::Raise(PlayStage::DungeonFailPointEvent, 110);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(PlayStage::EnterDungeonPointEvent.Count(), 0u);
    EXPECT_EQ(PlayStage::DungeonCompletedPointEvent.Count(), 0u);
}

} // namespace
