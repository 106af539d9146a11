#pragma once

#include "battle/stage/StageFixture.h"

#include "battle/entities/GameEntity.h"
#include "battle/entities/monsters/MonsterEntity.h"
#include "battle/maps/MonsterInfo.h"
#include "battle/models/MonsterModel.h"
#include "battle/models/RoleModel.h"
#include "battle/views/BattleViewTypes.h"
#include "battle/views/GameView.h"
#include "battle/views/MonsterView.h"
#include "battle/views/RoleView.h"
#include "core/models/ModelInitPropBase.h"
#include "engine/core/GameObject.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/TrackEntry.h"
#include "player/HeroInfo.h"
#include "tables/rows/ArtResourceTable.h"
#include "tables/rules/GameHelperKeys.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace monster_test
{

// A hero that only stands there: the monsters' target, without shots or skills of its own.
class StandInHero final : public GameEntity
{
public:
    using GameEntity::GameEntity;
};

// The stage fixture (its PlayStage installed, not started) with one standing hero and monsters of
// any kind made as the stage makes them: the model from a MonsterInfo by the ModelMgr, the entity
// with its pooled view, placed on the ground. The monster takes the hero as its target as
// FindEnemy does on a started stage.
class MonsterTestFixture : public stage_test::StageFixture
{
protected:
    static constexpr float GroundY = 2.5f;
    static constexpr float HeroX = -3.26f;
    // A plain monster row of the content (its art rows exist).
    static constexpr std::int32_t PlainMonsterId = 1001;

    void SetUp() override
    {
        StageFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (MakesStandInHero()) MakeHero();
    }

    // A test of the started stage has the stage make its own hero.
    virtual bool MakesStandInHero() const { return true; }

    void MakeHero()
    {
        m_HeroModel = CreateRoleModel();
        ASSERT_NE(m_HeroModel, nullptr);
        const HeroInfo* info = m_HeroModel->Info;
        ASSERT_NE(info, nullptr);
        ASSERT_NE(info->ArtHeroTable, nullptr);
        const std::string key =
            GameHelper::GetSpineKey(GameEnum::SpineArtType::Hero, info->ArtHeroTable->ResourceId);
        Entities().CreateEntity<StandInHero, RoleView>(
            m_HeroModel->Guid(), GameEnum::PoolType::PalyerEntity, key,
            engine::Action<StandInHero*>([this](StandInHero* hero) { m_Hero = hero; }));
        ASSERT_TRUE(RunBattleUntil([this] { return m_Hero != nullptr; }));
        m_Hero->View()->SetPosition({HeroX, GroundY, 0.0f});
    }

    std::shared_ptr<MonsterInfo> Info(bool isBoss, double hp, double atk, std::int32_t dropId = 0,
                                      double dropCount = 0.0, std::int32_t id = PlainMonsterId)
    {
        return std::make_shared<MonsterInfo>(&Tables(), id, isBoss, hp, atk, dropId, dropCount, 1.0f);
    }

    // The model and entity of a monster standing dx right of the hero; the entity once ready.
    template <class TKind> TKind* MakeMonster(std::shared_ptr<MonsterInfo> info, float dx)
    {
        std::vector<std::shared_ptr<LumoFrameWork::ModelInitPropBase>> props{
            std::make_shared<LumoFrameWork::ModelInitPropBase>(info)};
        MonsterModel* model = Models().CreateModels<MonsterModel>(props).at(0);
        EXPECT_NE(model, nullptr);
        if (model == nullptr) return nullptr;
        const ArtResourceTable* art = info->ArtMonsterTable();
        EXPECT_NE(art, nullptr);
        if (art == nullptr) return nullptr;
        TKind* made = nullptr;
        Entities().CreateEntity<TKind, MonsterView>(
            model->Guid(), GameEnum::PoolType::MosnterEntity,
            GameHelper::GetSpineKey(GameEnum::SpineArtType::Monster, art->ResourceId),
            engine::Action<TKind*>([&made](TKind* entity) { made = entity; }));
        EXPECT_TRUE(RunBattleUntil([&made] { return made != nullptr; }));
        if (made == nullptr) return nullptr;
        made->View()->SetPosition({HeroX + dx, GroundY, 0.0f});
        return made;
    }

    // What FindEnemy does when the stage has a living hero.
    void TargetHero(GameEntity* monster) { monster->Model()->SetTarget(m_HeroModel); }

    float Gap(const GameEntity* monster) const
    {
        return monster->View()->Position().x - m_Hero->View()->Position().x;
    }

    static std::string CurrentAnimation(const GameEntity* entity)
    {
        const ::GameView* view = entity->GetGameView();
        engine::SkeletonAnimation* skeleton = view != nullptr ? view->SpineAnimation() : nullptr;
        engine::AnimationState* state = skeleton != nullptr ? skeleton->GetAnimationState() : nullptr;
        engine::TrackEntry* track = state != nullptr ? state->GetCurrent(0) : nullptr;
        return track != nullptr ? track->GetAnimation().Name() : std::string();
    }

    RoleModel* m_HeroModel = nullptr;
    StandInHero* m_Hero = nullptr;
};

} // namespace monster_test
