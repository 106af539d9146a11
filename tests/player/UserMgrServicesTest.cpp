#include "PlayerFixture.h"
#include "ServiceChecks.h"

#include "core/events/EventManager.h"
#include "player/UserMgr.h"

#include <gtest/gtest.h>

namespace player_test
{
namespace
{

using UserMgrServicesTest = PlayerFixture;

// Without its save and table managers the player record says so once, naming both, is not
// built and hands the loading sequence on; saving it then writes nothing.
TEST_F(UserMgrServicesTest, MissingRequiredServicesAreLoggedOnceAndNoRecordIsBuilt)
{
    UserMgr user;
    const LoadWithout load = LoadFrom({&Audio()}, user, "UserMgr");
    EXPECT_TRUE(load.calledBack);
    EXPECT_TRUE(load.NamesOnce({"SaveMgr", "TableManager"}, {"AudioMgr"}));
    EXPECT_FALSE(user.Inited());
    user.SaveNetData();
    user.Dispose();
}

// Dispose takes the record's handlers off the day change, the unlocks, the purchases and the
// ads.
TEST_F(UserMgrServicesTest, DisposeLeavesNoHandlerConnected)
{
    using LumoFrameWork::EventManager;
    const HandlerCounts handlers({
        {"new day", [] { return EventManager::OnLinePassDayEvent.HandlerCount(); }},
        {"unlock", [] { return EventManager::GameUnlockEvent.HandlerCount(); }},
        {"purchase", [] { return EventManager::CostMoneySuccessEvent.HandlerCount(); }},
        {"ad watched", [] { return EventManager::PlayAdSuccessEvent.HandlerCount(); }},
    });
    User().Dispose();
    EXPECT_TRUE(handlers.Moved(-1));
}

} // namespace
} // namespace player_test
