#include "MiningFixture.h"

#include "player/ServiceChecks.h"

#include "core/events/EventManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mining_test
{
namespace
{

using MiningServices = MiningFixture;

// Without its user manager and timer the mining manager says so once, naming both, and stays
// unloaded; the loading sequence still goes on.
TEST_F(MiningServices, MissingRequiredServicesAreLoggedOnceAndNothingLoads)
{
    DiggerMgr digger;
    const player_test::LoadWithout load = player_test::LoadFrom({&m_SaveMgr, &m_Tables}, digger, "DiggerMgr");
    EXPECT_TRUE(load.calledBack) << "the loading sequence goes on";
    EXPECT_TRUE(load.NamesOnce({"UserMgr", "Timer"}, {"SaveMgr"}));
    EXPECT_FALSE(digger.netCubeMapMgr.has_value());
    EXPECT_EQ(digger.OnMineStoneChangeEvent.Count(), 0u);
    digger.Dispose();
}

// Every handler a load connected is gone after Dispose: on the player's events, the day change
// and the manager's own balance events.
TEST_F(MiningServices, DisposeLeavesNoHandlerConnected)
{
    DropDigger();
    const player_test::HandlerCounts handlers({
        {"factor changed", [this] { return User().OnFactorChangeEvent.Count(); }},
        {"day passed", [] { return LumoFrameWork::EventManager::OnLinePassDayEvent.HandlerCount(); }},
    });
    MakeDigger();
    EXPECT_TRUE(handlers.Grown()) << "the loaded manager listens to each";
    EXPECT_GT(Digger().OnMineStoneChangeEvent.Count(), 0u);
    Digger().Dispose();
    EXPECT_TRUE(handlers.Moved(0));
    EXPECT_EQ(Digger().OnMineStoneChangeEvent.Count(), 0u);
    EXPECT_EQ(Digger().OnMineHoeChangeEvent.Count(), 0u);
    EXPECT_EQ(Digger().OnMineDrillChangeEvent.Count(), 0u);
    EXPECT_EQ(Digger().OnMineBombChangeEvent.Count(), 0u);
}

} // namespace
} // namespace mining_test
