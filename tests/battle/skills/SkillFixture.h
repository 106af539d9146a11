#pragma once

#include "tests/battle/stage/StageFixture.h"

#include "battle/entities/monsters/MonsterEntity.h"
#include "battle/skills/FightSkillBase.h"
#include "battle/skills/FightSkillTypes.h"
#include "battle/skills/IFightSkill.h"
#include "battle/views/HitSkillAtkView.h"
#include "battle/views/PreSkillAtkView.h"
#include "battle/views/SkillAtkView.h"
#include "engine/pool/PrefabPool.h"
#include "engine/pool/SpawnPool.h"
#include "player/SkillInfo.h"
#include "tables/rules/GameHelperKeys.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace skill_test
{

// One report of a cast's hurt handler: when (frames since the cast), whom, and what each lost.
struct HitRecord
{
    int frame = 0;
    std::vector<std::int32_t> guids;
    double damage = 0.0;
};

// The real stage on its first main-line wave, held still: once its monsters stand in battle they
// are made unkillable and harmless and put at the x positions a test asks for, the hero's own
// skill slots stay idle (auto switch off), and a fighter made by name is driven by hand with a
// hurt handler that records each hit and deals the item's damage through the hero (no crit).
class SkillFixture : public stage_test::StageFixture
{
protected:
    static constexpr double MonsterHp = 1e12;

    void SetUp() override
    {
        StageFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        FightSkillTypes::Register();
        User().SetSkillAuto(false);
        StartStage();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(RunUntilWaveOnField()) << "the first wave did not arrive";
        ASSERT_TRUE(RunStageUntil(
            [this]
            {
                for (MonsterEntity* monster : Stage().CurMonsters())
                    if (monster->State() != GameEntity::EntityState::InBattle) return false;
                return true;
            },
            1200))
            << "the wave did not reach the hero";
        for (MonsterEntity* monster : Stage().CurMonsters())
        {
            GameModel* model = monster->Model();
            ASSERT_NE(model, nullptr);
            model->SetHpMax(MonsterHp);
            model->SetHp(MonsterHp);
            model->SetAtk(0.0);
        }
    }

    void TearDown() override
    {
        if (m_Fighter) m_Fighter->Dispose();
        m_Fighter.reset();
        FightSkillTypes::Unregister();
        StageFixture::TearDown();
    }

    const std::vector<MonsterEntity*>& Monsters() { return Stage().CurMonsters(); }

    // The wave's first monsters moved to these x on the ground line (false: too few monsters).
    bool PlaceMonsters(const std::vector<float>& xs)
    {
        const std::vector<MonsterEntity*>& monsters = Monsters();
        if (monsters.size() < xs.size()) return false;
        for (std::size_t i = 0; i < monsters.size(); ++i)
        {
            // Those not asked for stand far off screen.
            const float x = i < xs.size() ? xs[i] : 9.0f + static_cast<float>(i);
            monsters[i]->View()->SetPosition({x, PlayStage::GroundY, 0.0f});
        }
        return true;
    }

    // The skill owned and equipped (its damage is counted only while equipped).
    SkillInfo* Skill(std::int32_t id)
    {
        if (User().GetSkillInfo(id) == nullptr) User().AddSkill(id, 1, false);
        SkillInfo* skill = User().GetSkillInfo(id);
        if (skill != nullptr && !skill->IsEquiped())
            User().EquipSkillToSlot(User().AllSkillSlotInfos, skill, true);
        return skill;
    }

    // Loads the templates of the skill's views, so its spawns arrive in the frame they are asked.
    void Preload(std::int32_t id)
    {
        const std::string name = std::to_string(id);
        PreloadView<SkillAtkView>(GameHelper::GetSpineKey(GameEnum::SpineArtType::Skill, name));
        PreloadView<HitSkillAtkView>(GameHelper::GetSpineKey(GameEnum::SpineArtType::Skill, "Hit" + name));
        if (id == 31001 || id == 33002 || id == 34002)
            PreloadView<PreSkillAtkView>(
                GameHelper::GetSpineKey(GameEnum::SpineArtType::Skill, "Pre" + name));
    }

    template <class T> void PreloadView(const std::string& key)
    {
        bool arrived = false;
        Pools().Spawn<T>(GameEnum::PoolType::SkillEntity, key,
                         engine::Action<T*>(
                             [this, &arrived](T* view)
                             {
                                 arrived = true;
                                 Pools().DeSpawn(static_cast<LumoFrameWork::IView*>(view), true);
                             }));
        ASSERT_TRUE(RunStageUntil([&arrived] { return arrived; })) << key << " did not load";
    }

    // Skill views lent out by the skill pool now.
    int SkillViewsOut()
    {
        engine::SpawnPool* pool = Pools().GetPool(GameEnum::PoolType::SkillEntity);
        if (pool == nullptr) return 0;
        int count = 0;
        for (const std::string& name : pool->PrefabPoolNames())
            if (name.rfind("Skill/", 0) == 0)
                if (const engine::PrefabPool* prefabs = pool->GetPrefabPool(name))
                    count += prefabs->SpawnedCount();
        return count;
    }

    // The fighter of the skill, made and initialised as a slot does.
    FightSkillBase* MakeFighter(std::int32_t id)
    {
        m_Info = Skill(id);
        m_Fighter = IFightSkill::Create("FightSkill" + std::to_string(id));
        if (!m_Fighter) return nullptr;
        m_Fighter->Init(&Pools(), &GameTimer(), &Stage());
        return dynamic_cast<FightSkillBase*>(m_Fighter.get());
    }

    // One cast at the target (none: a cast after the target has gone).
    void Cast(GameEntity* aim)
    {
        m_CastFrame = m_Frames;
        m_Fighter->Execute(
            m_Info, {0.0f, 0.0f}, aim,
            [this](const std::vector<GameEntity*>& hit)
            {
                HitRecord record{m_Frames - m_CastFrame, {}, 0.0};
                RoleEntity* role = Stage().CurRoleEntity();
                for (GameEntity* entity : hit)
                {
                    if (entity == nullptr) continue;
                    record.guids.push_back(entity->Guid());
                    GameModel* model = entity->Model();
                    const double before = model != nullptr ? model->Hp() : 0.0;
                    if (role != nullptr) role->HurtTarget(entity, m_Info->EquippedFactor(), false);
                    if (model != nullptr) record.damage += before - model->Hp();
                }
                m_Hits.push_back(record);
            },
            [this] { m_Finishes.push_back(m_Frames - m_CastFrame); });
    }

    // Frames as the game runs them, the fighter updated by the frame's scaled time as a slot does.
    void SkillFrame()
    {
        StageFrame();
        if (m_Fighter) m_Fighter->Update(GameTimer().DeltaTime());
    }

    void RunSkillSeconds(double seconds)
    {
        const int frames = static_cast<int>(seconds / FrameSeconds + 0.5);
        for (int i = 0; i < frames; ++i)
            SkillFrame();
    }

    std::int32_t GuidAt(std::size_t index) { return Monsters().at(index)->Guid(); }

    double Seconds(int frames) const { return frames * FrameSeconds; }

    std::unique_ptr<IFightSkill> m_Fighter;
    SkillInfo* m_Info = nullptr;
    int m_CastFrame = 0;
    std::vector<HitRecord> m_Hits;
    std::vector<int> m_Finishes;
};

} // namespace skill_test
