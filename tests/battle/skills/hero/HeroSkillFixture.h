#pragma once

#include "tests/battle/stage/StageFixture.h"

#include "battle/entities/RoleEntitySkillContainer.h"
#include "battle/skills/FightSkillBase.h"
#include "battle/skills/IFightSkill.h"
#include "battle/skills/hero/HeroSkillTypes.h"
#include "core/pools/PoolMgr.h"
#include "core/timer/Timer.h"
#include "engine/core/Transform.h"
#include "engine/pool/PrefabPool.h"
#include "engine/pool/SpawnPool.h"
#include "player/SkillInfo.h"
#include "player/records/NetSkillData.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace hero_skill_test
{

// One hit a fighter reported: the frame it came in (frame / 60 s after the cast) and the guids
// of the monsters it named, in its order.
struct HitRecord
{
    int frame = 0;
    std::vector<std::int32_t> guids;
    // The skill's own target at that moment (0 for none).
    std::int32_t target = 0;
};

// A started main-line stage with its first wave on the field, the hero and the wave standing
// still where a test puts them (the hero paused: it neither shoots nor casts by itself, the
// monsters without speed and with HP to spare), and the exclusive skills registered. A test
// makes the fighter of an id as a slot does and casts it, recording each hit by frame, or casts
// through a slot of its own to see the damage.
class HeroSkillFixture : public stage_test::StageFixture
{
protected:
    static constexpr double MonsterHp = 1e6;

    void SetUp() override
    {
        StageFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (RegistersBeforeTheStage()) HeroSkillTypes::Register();
        StartStage();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(RunUntilWaveOnField()) << "the first wave did not come";
        m_Hero = Stage().CurRoleEntity();
        ASSERT_NE(m_Hero, nullptr);
        m_Hero->Pause(true);
        // The road stands still, so views under it keep their world place.
        Stage().MoveMap(false, 0.0f, false);
        for (MonsterEntity* monster : Stage().CurMonsters())
        {
            MonsterModel* model = Models().GetModel<MonsterModel>(monster->Guid());
            ASSERT_NE(model, nullptr);
            model->SetSpeed(0.0f);
            model->SetHpMax(MonsterHp);
            model->SetHp(MonsterHp);
        }
        // Registered only now, the skills cannot have been cast by the hero on its way in.
        HeroSkillTypes::Register();
        // The wave's monsters have walked in; from here the frames count from 0.
        m_Frames = 0;
    }

    // The hero's own exclusive slot gets its fighter only when the skills are registered
    // before the hero is made; it then casts on its own while the wave walks in.
    virtual bool RegistersBeforeTheStage() const { return false; }

    void TearDown() override
    {
        if (m_Fighter) m_Fighter->Dispose();
        m_Fighter.reset();
        if (m_Slot) m_Slot->Dispose();
        m_Slot.reset();
        StageFixture::TearDown();
        m_Items.clear();
        m_Records.clear();
        // Other suites see the registry as they left it.
        HeroSkillTypes::Unregister();
    }

    // The wave's first monsters at these x on the ground line, the others far off screen.
    void Place(const std::vector<float>& xs)
    {
        const auto& monsters = Stage().CurMonsters();
        ASSERT_GE(monsters.size(), xs.size()) << "the wave has fewer monsters than the test places";
        for (std::size_t i = 0; i < monsters.size(); ++i)
        {
            const float x = i < xs.size() ? xs[i] : 30.0f + static_cast<float>(i);
            monsters[i]->View()->SetPosition({x, PlayStage::GroundY, 0.0f});
        }
    }

    MonsterEntity* Monster(std::size_t index) { return Stage().CurMonsters().at(index); }
    std::int32_t Guid(std::size_t index) { return Monster(index)->Guid(); }
    double HpLost(std::size_t index)
    {
        MonsterModel* model = Models().GetModel<MonsterModel>(Guid(index));
        return model != nullptr ? MonsterHp - model->Hp() : 0.0;
    }

    // The item of the exclusive skill, made as a hero makes its own (a record of its own, one
    // copy); kept by the fixture.
    SkillInfo* Item(std::int32_t id)
    {
        for (const auto& item : m_Items)
            if (item->Id == id) return item.get();
        auto record = std::make_unique<NetSkillData>(id);
        NetSkillData* held = record.get();
        auto item =
            std::make_unique<SkillInfo>(User(), Tables(), [held]() -> NetBaseEquipData& { return *held; });
        item->Add(id, 1);
        // In the exclusive slot, as the hero holds it: an unequipped skill deals nothing.
        item->EquipSlot(-1, true);
        m_Records.push_back(std::move(record));
        m_Items.push_back(std::move(item));
        return m_Items.back().get();
    }

    // The fighter of the id made and initialised as a slot makes it; held by the fixture.
    IFightSkill* MakeFighter(std::int32_t id)
    {
        m_Fighter = IFightSkill::Create("FightSkill" + std::to_string(id));
        if (m_Fighter) m_Fighter->Init(&Pools(), &GameTimer(), &Stage());
        return m_Fighter.get();
    }

    // One cast of the fixture's fighter from the slot's born position (0, 0); every hit is
    // recorded with its frame.
    void Cast(std::int32_t id, GameEntity* target)
    {
        ASSERT_NE(m_Fighter, nullptr);
        m_Fighter->Execute(Item(id), engine::Vector2{0.0f, 0.0f}, target,
                           IFightSkill::HurtCallBack(
                               [this](const std::vector<GameEntity*>& targets)
                               {
                                   HitRecord record{m_Frames, {}, 0};
                                   for (GameEntity* entity : targets)
                                       record.guids.push_back(entity != nullptr ? entity->Guid() : 0);
                                   const auto* skill = dynamic_cast<const FightSkillBase*>(m_Fighter.get());
                                   if (skill != nullptr && skill->Target() != nullptr)
                                       record.target = skill->Target()->Guid();
                                   m_Hits.push_back(record);
                               }),
                           engine::Action<>([this] { m_Finishes.push_back(m_Frames); }));
    }

    // A frame of the stage, then the fighter's update with the frame's scaled time, as the
    // hero's update gives it.
    void Frame()
    {
        StageFrame();
        const float delta = GameTimer().DeltaTime();
        if (m_Fighter) m_Fighter->Update(delta);
        if (m_Slot) m_Slot->Update(delta);
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }

    // An exclusive-skill slot (id -1) of the hero holding the item, as the hero makes it.
    RoleEntitySkillContainer* MakeSlot(std::int32_t id, GameEntity* target)
    {
        m_Slot = std::make_unique<RoleEntitySkillContainer>(-1, engine::Vector3::Zero(), &Audio(), &Pools(),
                                                            &GameTimer(), &Stage());
        m_Slot->SetData(Item(id), m_Hero, target);
        return m_Slot.get();
    }

    // The slot's cooldown full: it casts by itself (the hero is in battle) or by a tap.
    void CastBySlot()
    {
        ASSERT_NE(m_Slot, nullptr);
        m_Slot->FullCd();
        m_Slot->Update(0.0f);
        if (m_Slot->IsReady()) m_Slot->ExecuteByHand();
        ASSERT_FALSE(m_Slot->IsReady()) << "the slot did not cast";
    }

    // Views of the skills out of the skill pool (spawned, not given back). The pool also lends
    // the monsters their hit and death bursts, which are not counted.
    std::size_t SkillViewsOut()
    {
        engine::SpawnPool* pool = Pools().GetPool(GameEnum::PoolType::SkillEntity);
        std::size_t out = 0;
        if (pool == nullptr) return out;
        for (const std::string& name : pool->PrefabPoolNames())
            if (const engine::PrefabPool* prefabs =
                    name.rfind("Skill/", 0) == 0 ? pool->GetPrefabPool(name) : nullptr)
                out += static_cast<std::size_t>(prefabs->SpawnedCount());
        return out;
    }

    static std::vector<std::int32_t> Sorted(std::vector<std::int32_t> guids)
    {
        std::sort(guids.begin(), guids.end());
        return guids;
    }

    RoleEntity* m_Hero = nullptr;
    std::unique_ptr<IFightSkill> m_Fighter;
    std::unique_ptr<RoleEntitySkillContainer> m_Slot;
    std::vector<std::unique_ptr<NetSkillData>> m_Records;
    std::vector<std::unique_ptr<SkillInfo>> m_Items;
    std::vector<HitRecord> m_Hits;
    std::vector<int> m_Finishes;
};

} // namespace hero_skill_test
