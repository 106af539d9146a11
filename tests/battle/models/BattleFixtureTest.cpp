/*
 * Checks that the battle fixture itself is ready for use: a hero model gets its guid and user
 * manager, the accessors match the context, and running the battle moves the clock.
 */
#include "battle/BattleFixture.h"

#include "core/GameEnum.h"

namespace battle_test
{
namespace
{

using BattleFixtureTest = BattleFixture;

TEST_F(BattleFixtureTest, TheHeroModelIsMadeInjectedAndRegistered)
{
    RoleModel* model = CreateRoleModel();
    ASSERT_NE(model, nullptr);
    EXPECT_GE(model->Guid(), 10000);
    EXPECT_EQ(Models().GetModel<RoleModel>(model->Guid()), model);
    EXPECT_EQ(model->userMgr, &User());
    EXPECT_EQ(&Pools(), Context().Get<LumoFrameWork::PoolMgr>());
    EXPECT_EQ(&Entities(), Context().Get<LumoFrameWork::EntityMgr>());
    EXPECT_EQ(&Models(), Context().Get<LumoFrameWork::ModelMgr>());
    // Whole seconds are compared, so two seconds of battle must show at least one.
    const int before = static_cast<int>(GameTimer().GetNowUnix());
    RunBattleSeconds(2.0);
    EXPECT_GE(static_cast<int>(GameTimer().GetNowUnix()), before + 1);
}

} // namespace
} // namespace battle_test
