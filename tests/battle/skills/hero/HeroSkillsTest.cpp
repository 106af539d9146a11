#include "tests/battle/skills/hero/HeroSkillFixture.h"

#include "battle/skills/hero/FightSkill39001.h"
#include "battle/skills/hero/FightSkill39002.h"
#include "battle/skills/hero/FightSkill39003.h"
#include "battle/skills/hero/FightSkill39004.h"
#include "battle/skills/hero/FightSkill39005.h"
#include "battle/skills/hero/FightSkill39006.h"
#include "battle/views/HitSkillAtkView.h"
#include "core/events/EventManager.h"
#include "engine/core/Connection.h"
#include "engine/core/GameObject.h"
#include "tables/rules/GameHelperKeys.h"

#include <set>

namespace hero_skill_test
{
namespace
{

class HeroSkillsTest : public HeroSkillFixture
{
protected:
    // Every recorded hit names only monsters of the set.
    static bool OnlyOf(const std::vector<HitRecord>& hits, const std::set<std::int32_t>& allowed)
    {
        for (const HitRecord& hit : hits)
            for (std::int32_t guid : hit.guids)
                if (allowed.count(guid) == 0) return false;
        return true;
    }

    // From now on, where each hit flash of a skill stood when it went back to the pool (every
    // view a skill holds goes back through the global despawn). The flashes stand on the road,
    // and the pool has taken the view under itself by then, its local place kept: the place on
    // the road is the local one.
    void WatchFlashes()
    {
        const engine::Transform* road =
            Stage().CurSceneMapItem() != nullptr ? Stage().CurSceneMapItem()->RoadTrans() : nullptr;
        ASSERT_NE(road, nullptr);
        m_FlashReturns = LumoFrameWork::EventManager::GlobalDeSpawnEvent.Connect(
            [this, road](LumoFrameWork::ViewBase* view)
            {
                if (dynamic_cast<HitSkillAtkView*>(view) == nullptr || view->GetGameObject() == nullptr ||
                    view->GetGameObject()->Name().rfind("Skill/Hit", 0) != 0)
                    return;
                m_Flashes.push_back(road->TransformPoint(view->LocalPosition()));
            });
    }

    std::vector<engine::Vector3> m_Flashes;
    engine::Connection m_FlashReturns;

    // The effect views of the id out of the pool, by their objects.
    std::vector<engine::GameObject*> EffectViewsOut(std::int32_t id)
    {
        engine::SpawnPool* pool = Pools().GetPool(GameEnum::PoolType::SkillEntity);
        const std::string key = GameHelper::GetSpineKey(GameEnum::SpineArtType::Skill, id);
        const engine::PrefabPool* prefabs = pool != nullptr ? pool->GetPrefabPool(key) : nullptr;
        return prefabs != nullptr ? prefabs->Spawned() : std::vector<engine::GameObject*>{};
    }
};

// ---- the volleys: 39001, 39004, 39005 ----

struct VolleyCase
{
    std::int32_t id;
    int views;
    // Frames between two spawns (the interval at 60 frames a second).
    int spawnFrames;
};

class HeroVolleyTest : public HeroSkillsTest, public ::testing::WithParamInterface<VolleyCase>
{
};

TEST_P(HeroVolleyTest, OneMonsterOnScreenIsHurtOncePerArrivalAndTheCastFinishesAfterTheLast)
{
    const VolleyCase c = GetParam();
    Place({2.0f});
    ASSERT_NE(MakeFighter(c.id), nullptr);
    Cast(c.id, Monster(0));
    Frames(c.views * c.spawnFrames + 60);

    ASSERT_EQ(m_Hits.size(), static_cast<std::size_t>(c.views));
    for (const HitRecord& hit : m_Hits)
        EXPECT_EQ(hit.guids, std::vector<std::int32_t>{Guid(0)}) << "frame " << hit.frame;
    // Arrivals come in order, one spawn interval apart, after a flight that starts one
    // interval after the cast.
    for (std::size_t k = 1; k < m_Hits.size(); ++k)
        EXPECT_NEAR(m_Hits[k].frame - m_Hits[k - 1].frame, c.spawnFrames, 2) << "arrival " << k;
    EXPECT_GE(m_Hits.front().frame, c.spawnFrames);
    ASSERT_EQ(m_Finishes.size(), 1u);
    EXPECT_EQ(m_Finishes.front(), m_Hits.back().frame);
    // Every shot and every hit flash went back to the pool.
    Frames(60);
    EXPECT_EQ(SkillViewsOut(), 0u);
}

TEST_P(HeroVolleyTest, EachArrivalHurtsEveryMonsterTheCastHasReachedSoFar)
{
    const VolleyCase c = GetParam();
    Place({1.0f, 2.5f, 4.0f});
    ASSERT_NE(MakeFighter(c.id), nullptr);
    Cast(c.id, Monster(0));
    Frames(c.views * c.spawnFrames + 60);

    ASSERT_EQ(m_Hits.size(), static_cast<std::size_t>(c.views));
    EXPECT_TRUE(OnlyOf(m_Hits, {Guid(0), Guid(1), Guid(2)}));
    // Arrival k hurts, once each, the monsters picked at the latest spawn before arrivals 1 … k
    // (the slot's target is not among them: the cast's list starts empty).
    std::set<std::int32_t> reached;
    for (std::size_t k = 0; k < m_Hits.size(); ++k)
    {
        ASSERT_NE(m_Hits[k].target, 0) << "arrival " << k;
        reached.insert(m_Hits[k].target);
        const std::set<std::int32_t> now(m_Hits[k].guids.begin(), m_Hits[k].guids.end());
        EXPECT_EQ(now.size(), m_Hits[k].guids.size()) << "arrival " << k;
        EXPECT_EQ(now, reached) << "arrival " << k;
    }

    // A second cast starts its list empty again.
    m_Hits.clear();
    Cast(c.id, Monster(0));
    Frames(c.views * c.spawnFrames + 60);
    ASSERT_EQ(m_Hits.size(), static_cast<std::size_t>(c.views));
    EXPECT_EQ(m_Hits.front().guids.size(), 1u);
}

TEST_P(HeroVolleyTest, ManyCastsStillFlashOneHitViewPerArrival)
{
    const VolleyCase c = GetParam();
    Place({2.0f});
    ASSERT_NE(MakeFighter(c.id), nullptr);
    WatchFlashes();
    constexpr int Casts = 5;
    for (int cast = 0; cast < Casts; ++cast)
    {
        Cast(c.id, Monster(0));
        Frames(c.views * c.spawnFrames + 40);
    }
    Frames(60);
    EXPECT_EQ(m_Hits.size(), static_cast<std::size_t>(Casts * c.views));
    ASSERT_EQ(m_Flashes.size(), static_cast<std::size_t>(Casts * c.views));
    // Each where its shot arrived: on the monster.
    for (const engine::Vector3& place : m_Flashes)
        EXPECT_NEAR(place.x, 2.0f, 0.25f);
    EXPECT_EQ(SkillViewsOut(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Volleys, HeroVolleyTest,
                         ::testing::Values(VolleyCase{39001, 5, 12}, VolleyCase{39004, 6, 8},
                                           VolleyCase{39005, 7, 6}),
                         [](const ::testing::TestParamInfo<VolleyCase>& info)
                         { return "Skill" + std::to_string(info.param.id); });

TEST_F(HeroSkillsTest, TheVolleysAreMadeWithTheirOwnNumbersAndOffsets)
{
    struct Case
    {
        std::int32_t id;
        engine::Vector3 offset;
    };
    for (const Case& c : {Case{39001, {-0.3f, 0.5f, 0.0f}}, Case{39004, {0.0f, 0.5f, 0.0f}},
                          Case{39005, {0.0f, 0.35f, 0.0f}}})
    {
        SCOPED_TRACE(c.id);
        auto* skill = dynamic_cast<FightSkill39001*>(MakeFighter(c.id));
        ASSERT_NE(skill, nullptr);
        EXPECT_EQ(skill->GetPosOffsetFromHero(), c.offset);
    }
}

// ---- the area effects: 39002, 39006 ----

TEST_F(HeroSkillsTest, Skill39002HurtsWhatIsInRangeAtEachHitAndKeepsItAcrossCasts)
{
    // A near the view, B far but on screen, C off screen.
    Place({1.0f, 5.2f, 6.0f});
    ASSERT_NE(MakeFighter(39002), nullptr);
    Cast(39002, Monster(0));
    Frames(90);
    ASSERT_EQ(m_Hits.size(), 1u) << "one \"hit\" event in the effect";
    // The "hit" comes 0.25 s into the effect.
    EXPECT_NEAR(m_Hits[0].frame, 15, 3);
    EXPECT_EQ(m_Hits[0].guids, std::vector<std::int32_t>{Guid(0)});
    EXPECT_EQ(SkillViewsOut(), 0u);

    // A far from the view now, but kept by the skill; B off screen. (The reused view is measured
    // from where the pool hands it over, which is not where it will stand.)
    Monster(0)->View()->SetPosition({-1.5f, PlayStage::GroundY, 0.0f});
    Monster(1)->View()->SetPosition({5.5f, PlayStage::GroundY, 0.0f});
    m_Hits.clear();
    Cast(39002, Monster(0));
    Frames(90);
    ASSERT_EQ(m_Hits.size(), 1u);
    EXPECT_EQ(m_Hits[0].guids, std::vector<std::int32_t>{Guid(0)});
}

TEST_F(HeroSkillsTest, Skill39002StandsAheadOfTheHero)
{
    Place({1.0f});
    ASSERT_NE(MakeFighter(39002), nullptr);
    Cast(39002, Monster(0));
    Frames(5);
    const std::vector<engine::GameObject*> views = EffectViewsOut(39002);
    ASSERT_EQ(views.size(), 1u);
    const engine::Vector3 hero = m_Hero->View()->Position();
    const engine::Vector3 at = views[0]->GetTransform()->Position();
    EXPECT_NEAR(at.x, hero.x + 3.5f, 1e-4f);
    EXPECT_NEAR(at.y, hero.y + 0.34f, 1e-4f);
}

TEST_F(HeroSkillsTest, Skill39006LandsOnTheFirstLivingTargetAndOnTheOriginWithoutOne)
{
    Place({1.0f, 3.5f, 5.0f});
    ASSERT_NE(MakeFighter(39006), nullptr);
    // The hero engages B: the skill holds it and lands on it.
    m_Fighter->UpdateTarget(Monster(1));
    Cast(39006, Monster(1));
    Frames(5);
    std::vector<engine::GameObject*> views = EffectViewsOut(39006);
    ASSERT_EQ(views.size(), 1u);
    EXPECT_NEAR(views[0]->GetTransform()->Position().x, 3.5f, 1e-4f);
    Frames(60);
    ASSERT_EQ(m_Hits.size(), 1u);
    EXPECT_EQ(m_Hits[0].frame >= 10 && m_Hits[0].frame <= 25, true) << m_Hits[0].frame;
    // B (the target) and whatever was within range of the delivered view, on screen.
    EXPECT_NE(std::find(m_Hits[0].guids.begin(), m_Hits[0].guids.end(), Guid(1)), m_Hits[0].guids.end());
    EXPECT_TRUE(OnlyOf(m_Hits, {Guid(0), Guid(1), Guid(2)}));
}

TEST_F(HeroSkillsTest, Skill39006LandsOnTheOldestSurvivorOnceItsTargetHasDied)
{
    Place({1.0f, 3.5f, 5.0f});
    ASSERT_NE(MakeFighter(39006), nullptr);
    m_Fighter->UpdateTarget(Monster(1));
    Cast(39006, Monster(1));
    Frames(60);
    ASSERT_EQ(m_Hits.size(), 1u);
    // B first, then A (within range of the delivered view).
    ASSERT_EQ(m_Hits[0].guids, (std::vector<std::int32_t>{Guid(1), Guid(0)}));

    const std::int32_t a = Guid(0);
    Models().GetModel<MonsterModel>(Guid(1))->SetHp(0.0);
    Frames(2);
    m_Hits.clear();
    Cast(39006, nullptr);
    Frames(5);
    const std::vector<engine::GameObject*> views = EffectViewsOut(39006);
    ASSERT_EQ(views.size(), 1u);
    EXPECT_NEAR(views[0]->GetTransform()->Position().x, 1.0f, 1e-4f);
    Frames(60);
    ASSERT_EQ(m_Hits.size(), 1u);
    // The dead one is dropped from the list.
    ASSERT_FALSE(m_Hits[0].guids.empty());
    EXPECT_EQ(m_Hits[0].guids.front(), a);
}

TEST_F(HeroSkillsTest, Skill39006WithNothingToHoldIsPlacedAtTheOrigin)
{
    // Nothing on screen near the origin, no target.
    Place({5.3f});
    ASSERT_NE(MakeFighter(39006), nullptr);
    Cast(39006, nullptr);
    Frames(5);
    const std::vector<engine::GameObject*> views = EffectViewsOut(39006);
    ASSERT_EQ(views.size(), 1u);
    const engine::Vector3 at = views[0]->GetTransform()->Position();
    EXPECT_NEAR(at.x, 0.0f, 1e-4f);
    EXPECT_NEAR(at.y, 0.0f, 1e-4f);
    Frames(60);
    ASSERT_EQ(m_Hits.size(), 1u);
    EXPECT_TRUE(m_Hits[0].guids.empty());
}

// ---- the bone effect: 39003 ----

TEST_F(HeroSkillsTest, Skill39003HitsEachMonsterAsItComesWithinHalfAUnitOfTheBoneAndFlashesIt)
{
    // The bone sweeps x 0.5 to 1 of its skeleton over the 0.5 s effect: A is in the band from
    // the start (and leaves it at 0.3 s), B comes in at 0.2 s, C never.
    Place({0.3f, 1.2f, 2.0f});
    ASSERT_NE(MakeFighter(39003), nullptr);
    WatchFlashes();
    Cast(39003, Monster(0));
    Frames(60);
    ASSERT_EQ(m_Hits.size(), 2u);
    EXPECT_EQ(m_Hits[0].guids, std::vector<std::int32_t>{Guid(0)});
    // A still in the band empties the list; B is new.
    EXPECT_EQ(m_Hits[1].guids, std::vector<std::int32_t>{Guid(1)});
    EXPECT_LT(m_Hits[0].frame, m_Hits[1].frame);
    EXPECT_NEAR(m_Hits[1].frame - m_Hits[0].frame, 12, 3);
    EXPECT_TRUE(m_Finishes.empty()) << "the bone effect reports no finish";
    Frames(60);
    EXPECT_EQ(SkillViewsOut(), 0u);
    // One flash on each monster hit, where it stood.
    ASSERT_EQ(m_Flashes.size(), 2u);
    EXPECT_NEAR(m_Flashes[0].x, 0.3f, 1e-4f);
    EXPECT_NEAR(m_Flashes[1].x, 1.2f, 1e-4f);
}

TEST_F(HeroSkillsTest, Skill39003FlashesAMonsterItsHitKillsWhereItStood)
{
    Place({0.3f});
    MakeSlot(39003, Monster(0));
    const double factor = m_Slot->Info()->EquippedFactor();
    ASSERT_GT(factor, 0.0);
    Models().GetModel<MonsterModel>(Guid(0))->SetHp(factor / 2.0);
    const std::int32_t guid = Guid(0);
    WatchFlashes();
    CastBySlot();
    Frames(90);
    // Killed by the hit: its model and entity are gone.
    EXPECT_EQ(Models().GetModel<MonsterModel>(guid), nullptr);
    EXPECT_EQ(Entities().GetEntity(guid), nullptr);
    ASSERT_EQ(m_Flashes.size(), 1u);
    EXPECT_NEAR(m_Flashes[0].x, 0.3f, 1e-4f);
    EXPECT_EQ(SkillViewsOut(), 0u);
}

// ---- every id: damage through the slot, and a reset in the middle of a cast ----

struct SlotCase
{
    std::int32_t id;
    float x;
    int hits;
};

class HeroSkillSlotTest : public HeroSkillsTest, public ::testing::WithParamInterface<SlotCase>
{
};

TEST_P(HeroSkillSlotTest, ACastThroughTheSlotDealsTheItemsFactorPerHit)
{
    const SlotCase c = GetParam();
    Place({c.x});
    RoleEntitySkillContainer* slot = MakeSlot(c.id, Monster(0));
    ASSERT_NE(slot->GetFightBase(), nullptr);
    CastBySlot();
    Frames(150);
    const double factor = slot->Info()->EquippedFactor();
    ASSERT_GT(factor, 0.0);
    EXPECT_DOUBLE_EQ(HpLost(0), c.hits * factor);
}

TEST_P(HeroSkillSlotTest, AResetInTheMiddleOfACastLeavesNoViewAndNoTimerTaskBehind)
{
    const SlotCase c = GetParam();
    Place({c.x});
    const std::size_t viewsBefore = SkillViewsOut();
    for (int at : {0, 3, 20})
    {
        SCOPED_TRACE(at);
        const std::size_t tasksBefore = GameTimer().TaskCount();
        RoleEntitySkillContainer* slot = MakeSlot(c.id, Monster(0));
        const double hpBefore = HpLost(0);
        CastBySlot();
        Frames(at);
        slot->Reset();
        const double hpAtReset = HpLost(0);
        Frames(120);
        EXPECT_EQ(SkillViewsOut(), viewsBefore);
        // The stage's own tasks may have ended meanwhile; none of the skill is left.
        EXPECT_LE(GameTimer().TaskCount(), tasksBefore);
        EXPECT_DOUBLE_EQ(HpLost(0), hpAtReset) << "no hit after the reset";
        EXPECT_GE(hpAtReset, hpBefore);
        m_Slot->Dispose();
        m_Slot.reset();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryId, HeroSkillSlotTest,
                         ::testing::Values(SlotCase{39001, 2.0f, 5}, SlotCase{39002, 1.0f, 1},
                                           SlotCase{39003, 0.3f, 1}, SlotCase{39004, 2.0f, 6},
                                           SlotCase{39005, 2.0f, 7}, SlotCase{39006, 1.0f, 1}),
                         [](const ::testing::TestParamInfo<SlotCase>& info)
                         { return "Skill" + std::to_string(info.param.id); });

TEST_F(HeroSkillsTest, EachExclusiveSkillIsMadeByItsClassName)
{
    const std::vector<std::pair<std::int32_t, std::string>> classes{
        {39001, typeid(FightSkill39001).name()}, {39002, typeid(FightSkill39002).name()},
        {39003, typeid(FightSkill39003).name()}, {39004, typeid(FightSkill39004).name()},
        {39005, typeid(FightSkill39005).name()}, {39006, typeid(FightSkill39006).name()}};
    for (const auto& [id, name] : classes)
    {
        SCOPED_TRACE(id);
        std::unique_ptr<IFightSkill> fighter = IFightSkill::Create("FightSkill" + std::to_string(id));
        ASSERT_NE(fighter, nullptr);
        EXPECT_EQ(typeid(*fighter).name(), name);
    }
    // Registering again changes nothing.
    HeroSkillTypes::Register();
    EXPECT_EQ(HeroSkillTypes::ClassNames().size(), 6u);
    for (const std::string& name : HeroSkillTypes::ClassNames())
        EXPECT_TRUE(IFightSkill::IsRegistered(name)) << name;
}

class HeroOwnSlotTest : public HeroSkillsTest
{
protected:
    bool RegistersBeforeTheStage() const override { return true; }
};

TEST_F(HeroOwnSlotTest, TheHeroCastsItsExclusiveSkillFromItsOwnSlotInBattle)
{
    RoleEntity::InfoContainer* own = m_Hero->HeroSelfSkillInfoContainer();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->SLotId, -1);
    ASSERT_NE(dynamic_cast<FightSkill39001*>(own->GetFightBase()), nullptr);
    // It cast when the hero engaged the wave (its cooldown runs again).
    EXPECT_FALSE(own->IsReady());
    // Emptying the hero's slot mid-cast gives every view back.
    own->Reset();
    Frames(60);
    EXPECT_EQ(SkillViewsOut(), 0u);
}

} // namespace
} // namespace hero_skill_test
