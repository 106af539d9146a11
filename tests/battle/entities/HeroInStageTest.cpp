/*
 * Checks the hero inside a running stage, with the waves the stage itself makes. Each test starts
 * the stage, waits until a wave is on the field, and then follows the monsters by guid through the
 * model manager.
 */
#include "battle/stage/StageFixture.h"

#include <cstdint>
#include <vector>

namespace stage_test
{
namespace
{

using HeroInStageTest = StageFixture;

TEST_F(HeroInStageTest, AHitOnAllReachesEveryMonsterOfTheWave)
{
    StartStage();
    ASSERT_TRUE(RunUntilWaveOnField());
    RoleEntity* hero = Stage().CurRoleEntity();
    ASSERT_NE(hero, nullptr);
    const std::vector<std::int32_t> wave = Stage().CurWaveMonsterModels();
    ASSERT_FALSE(wave.empty());
    // Far more than a monster's hit points, so one call must remove the model of every guid in the
    // wave.
    hero->HurtALlTarget(1e300, false);
    for (std::int32_t guid : wave)
        EXPECT_EQ(Models().GetModel<MonsterModel>(guid), nullptr) << guid;
}

TEST_F(HeroInStageTest, TheHeroFightsTheWaveTheStageMakes)
{
    StartStage();
    ASSERT_TRUE(RunUntilWaveOnField());
    RoleEntity* hero = Stage().CurRoleEntity();
    ASSERT_TRUE(RunStageUntil([hero] { return hero->TargetEntity() != nullptr; }, 900));
    EXPECT_EQ(hero->State(), GameEntity::EntityState::InBattle);
    MonsterModel* target = dynamic_cast<MonsterModel*>(hero->TargetModel());
    ASSERT_NE(target, nullptr);
    const double before = target->Hp();
    const std::int32_t guid = target->Guid();
    ASSERT_TRUE(RunStageUntil(
        [this, guid, before]
        {
            // Looked up afresh on each pass, since a kill removes the model; a missing one counts
            // as hit.
            MonsterModel* model = Models().GetModel<MonsterModel>(guid);
            return model == nullptr || model->Hp() < before;
        },
        600));
}

} // namespace
} // namespace stage_test
