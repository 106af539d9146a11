#include "MiningFixture.h"

#include "player/MissingServices.h"

#include "core/events/EventManager.h"

#include <gtest/gtest.h>

#include <functional>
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
    Injection::Context bare;
    bare.Install({&m_SaveMgr, &m_Tables});
    DiggerMgr digger;
    const player_test::LoadWithout load = player_test::LoadFrom(bare, digger, "DiggerMgr");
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
    struct Watched
    {
        const char* name;
        std::function<std::size_t()> count;
    };
    const std::vector<Watched> events{
        {"factor changed", [this] { return User().OnFactorChangeEvent.Count(); }},
        {"day passed", [] { return LumoFrameWork::EventManager::OnLinePassDayEvent.HandlerCount(); }},
    };
    std::vector<std::size_t> before;
    for (const Watched& event : events)
        before.push_back(event.count());

    MakeDigger();
    for (std::size_t i = 0; i < events.size(); ++i)
        EXPECT_GT(events[i].count(), before[i]) << events[i].name << " is listened to once loaded";
    EXPECT_GT(Digger().OnMineStoneChangeEvent.Count(), 0u);

    Digger().Dispose();
    for (std::size_t i = 0; i < events.size(); ++i)
        EXPECT_EQ(events[i].count(), before[i]) << events[i].name << " still has the manager's handler";
    EXPECT_EQ(Digger().OnMineStoneChangeEvent.Count(), 0u);
    EXPECT_EQ(Digger().OnMineHoeChangeEvent.Count(), 0u);
    EXPECT_EQ(Digger().OnMineDrillChangeEvent.Count(), 0u);
    EXPECT_EQ(Digger().OnMineBombChangeEvent.Count(), 0u);
}

} // namespace
} // namespace mining_test
