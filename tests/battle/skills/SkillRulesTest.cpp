/*
 * Runs single skills and the fighter behaviour they share on a stage whose monsters stand still,
 * and checks the rules one by one: who is in range, which targets are held, how long views live,
 * and when hits and finishes are reported. A typical test places the monsters, preloads the
 * skill's view templates, makes the fighter, casts, runs a set time, then reads the recorded hits,
 * the finishes and the view counts. Preloading comes before the cast so that loading time does not
 * shift the timings. Cast uses both the item and the fighter held by the fixture, so a test that
 * builds its fighter itself must set both.
 */
#include "tests/battle/skills/SkillFixture.h"

#include "battle/skills/FightPartnerBase.h"
#include "battle/skills/FightSkill31001.h"
#include "battle/skills/FightSkill31002.h"
#include "battle/skills/FightSkill32002Old.h"
#include "battle/skills/FightSkill33002.h"
#include "battle/skills/FightSkill34002.h"
#include "player/PartnerInfo.h"

#include <algorithm>

namespace skill_test
{
namespace
{

class SkillRulesTest : public SkillFixture
{
protected:
    bool Hits(const HitRecord& hit, std::int32_t guid) const
    {
        return std::find(hit.guids.begin(), hit.guids.end(), guid) != hit.guids.end();
    }
};

TEST_F(SkillRulesTest, OnlyMonstersWhoseViewIsLeftOf5Point4AreOnScreen)
{
    // One monster stands just inside the bound and one exactly on it, so a count of 1 shows that
    // 5.4 itself is already off screen. The rest of the wave is put at x 9 or more and cannot
    // change the count.
    ASSERT_TRUE(PlaceMonsters({5.39f, 5.4f}));
    FightSkillBase* fighter = MakeFighter(32002);
    ASSERT_NE(fighter, nullptr);
    const std::vector<MonsterEntity*>& inScreen = fighter->GetInScreenRangeMonsters();
    ASSERT_EQ(inScreen.size(), 1u);
    EXPECT_EQ(inScreen[0], Monsters()[0]);
    // The same list object, overwritten by the next call.
    ASSERT_TRUE(PlaceMonsters({3.0f, 5.0f}));
    EXPECT_EQ(&fighter->GetInScreenRangeMonsters(), &inScreen);
    // Read through the reference bound before the monsters moved: the call above refilled that
    // list, so a caller that needs an earlier result must copy it first.
    EXPECT_EQ(inScreen.size(), 2u);
}

TEST_F(SkillRulesTest, InDistanceCountsOnlyXAndNearestCountsThePlane)
{
    ASSERT_TRUE(PlaceMonsters({1.1f, 3.0f}));
    FightSkillBase* fighter = MakeFighter(32002);
    ASSERT_NE(fighter, nullptr);
    LumoFrameWork::ViewBase* from = Monsters()[1]->View();
    // 1.9 to the left of the view is within 2; the view's own monster too.
    EXPECT_EQ(fighter->GetInDisEntity(from, 2.0f).size(), 2u);
    // The gap is 3.0 - 1.1 = 1.9, beyond 1.8, which leaves just the view's own monster at distance
    // 0.
    EXPECT_EQ(fighter->GetInDisEntity(from, 1.8f).size(), 1u);
    // Far above in y but within reach in x.
    Monsters()[0]->View()->SetPosition({2.5f, PlayStage::GroundY + 10.0f, 0.0f});
    // The x gap is 3.0 - 2.5 = 0.5, within 0.6, while the distance in the plane is over 10, so a
    // count of 2 holds only if y is ignored.
    EXPECT_EQ(fighter->GetInDisEntity(from, 0.6f).size(), 2u);
    // The search does not leave out the monster whose view it starts from: at distance 0 it is its
    // own nearest.
    EXPECT_EQ(fighter->GetNearEntity(Monsters()[0]->View()), Monsters()[0]);
    Monsters()[0]->View()->SetPosition({1.1f, PlayStage::GroundY, 0.0f});
    EXPECT_EQ(fighter->GetNearEntity(Monsters()[0]->View()), Monsters()[0]);
}

TEST_F(SkillRulesTest, UpdateTargetSwapsTheTargetInTheHurtListAndKeepsItOnce)
{
    ASSERT_TRUE(PlaceMonsters({1.0f, 3.0f}));
    FightSkillBase* fighter = MakeFighter(32002);
    ASSERT_NE(fighter, nullptr);
    MonsterEntity* a = Monsters()[0];
    MonsterEntity* b = Monsters()[1];
    fighter->UpdateTarget(a);
    EXPECT_EQ(fighter->SkillTargets(), std::vector<GameEntity*>{a});
    fighter->UpdateTarget(b);
    EXPECT_EQ(fighter->SkillTargets(), std::vector<GameEntity*>{b});
    // b is already the target and already listed; adding it and setting it once more must still
    // leave a single entry, or one strike would name it twice.
    fighter->AddSkillTargets(b);
    fighter->UpdateTarget(b);
    EXPECT_EQ(fighter->SkillTargets(), std::vector<GameEntity*>{b});
    EXPECT_EQ(fighter->Target(), b);
    // A null target takes the old one out of the list and puts nothing in its place.
    fighter->UpdateTarget(nullptr);
    EXPECT_TRUE(fighter->SkillTargets().empty());
}

// A skill that never hurts through its list still lets go of the monsters that died: one more
// kept each kill would grow the list all game long.
TEST_F(SkillRulesTest, TheHurtListLetsGoOfDeadTargetsAsNewOnesComeIn)
{
    ASSERT_TRUE(PlaceMonsters({1.0f, 2.0f}));
    FightSkillBase* fighter = MakeFighter(32002);
    ASSERT_NE(fighter, nullptr);
    MonsterEntity* a = Monsters()[0];
    MonsterEntity* b = Monsters()[1];
    fighter->AddSkillTargets(a);
    fighter->AddSkillTargets(b);
    fighter->UpdateTarget(a);
    EXPECT_EQ(fighter->HeldTargetCount(), 2u);
    // The target dies and leaves the field; the next one takes its place.
    const std::int32_t dead = a->Guid();
    a->Model()->Die();
    // Removal from the entity registry may take some frames after the death, so the loop waits for
    // it, up to 20. The lookup goes by the guid saved beforehand because the pointer may no longer
    // be valid.
    for (int frame = 0; frame < 20 && Entities().GetEntity(dead) != nullptr; ++frame)
        SkillFrame();
    ASSERT_EQ(Entities().GetEntity(dead), nullptr);
    fighter->UpdateTarget(b);
    EXPECT_EQ(fighter->HeldTargetCount(), 1u) << "the dead target stayed in the list";
    EXPECT_EQ(fighter->SkillTargets(), std::vector<GameEntity*>{b});
    EXPECT_EQ(fighter->Target(), b);
}

// Which strikes reach a monster still off screen (x 6).
struct ReachCase
{
    std::int32_t id;
    // True when the strike's report also names the monster beyond the 5.4 screen bound.
    bool hurtsOffScreen;
};

class SkillReachTest : public SkillFixture, public testing::WithParamInterface<ReachCase>
{
};

TEST_P(SkillReachTest, AStrikeHurtsAMonsterOffScreenOnlyWhenItTakesTheWholeStage)
{
    const ReachCase& c = GetParam();
    ASSERT_TRUE(PlaceMonsters({1.0f, 6.0f}));
    Preload(c.id);
    ASSERT_NE(MakeFighter(c.id), nullptr);
    Cast(Monsters()[0]);
    // Long enough for the slowest of these strikes, 34003, whose hit the timeline cases expect at
    // 0.75 s.
    RunSkillSeconds(1.5);
    ASSERT_EQ(m_Hits.size(), 1u);
    const std::vector<std::int32_t>& guids = m_Hits[0].guids;
    EXPECT_NE(std::find(guids.begin(), guids.end(), GuidAt(0)), guids.end());
    EXPECT_EQ(std::find(guids.begin(), guids.end(), GuidAt(1)) != guids.end(), c.hurtsOffScreen);
}

INSTANTIATE_TEST_SUITE_P(Strikes, SkillReachTest,
                         testing::Values(ReachCase{31003, false}, ReachCase{34003, false},
                                         ReachCase{35001, false}, ReachCase{35003, true},
                                         ReachCase{36002, true}, ReachCase{36003, true}),
                         [](const testing::TestParamInfo<ReachCase>& info)
                         { return "FightSkill" + std::to_string(info.param.id); });

TEST_F(SkillRulesTest, WithoutATargetTheSwarmHoversAboutTheHeroUntilAMonsterComesOnScreen)
{
    // Both stand right of 5.4, so nothing is on screen and the swarm has nobody to fly at.
    ASSERT_TRUE(PlaceMonsters({7.0f, 8.0f}));
    Preload(31002);
    auto* swarm = dynamic_cast<FightSkill31002*>(MakeFighter(31002));
    ASSERT_NE(swarm, nullptr);
    Cast(nullptr);
    RunSkillSeconds(1.5);
    EXPECT_TRUE(m_Hits.empty());
    EXPECT_EQ(swarm->AtkViewCount(), 9u);
    EXPECT_EQ(swarm->ReadyCount(), 9u);
    // A second cast tops nothing up: the swarm is full.
    Cast(nullptr);
    RunSkillSeconds(0.5);
    EXPECT_EQ(swarm->AtkViewCount(), 9u);

    // No new cast is made: the waiting swarm finds the monster by itself once it is on screen, and
    // its nine views give nine reports of one target each.
    Monsters()[0]->View()->SetPosition({1.0f, PlayStage::GroundY, 0.0f});
    RunSkillSeconds(1.5);
    EXPECT_EQ(m_Hits.size(), 9u);
    for (const HitRecord& hit : m_Hits)
        EXPECT_EQ(hit.guids, std::vector<std::int32_t>{GuidAt(0)});
    EXPECT_EQ(swarm->AtkViewCount(), 0u);
    EXPECT_EQ(swarm->ReadyCount(), 0u);
}

TEST_F(SkillRulesTest, ASecondVolleyStopsTheFirstOnesSpawnsButItsFlightsStillLand)
{
    ASSERT_TRUE(PlaceMonsters({1.0f, 3.0f}));
    Preload(33003);
    FightSkillBase* fighter = MakeFighter(33003);
    ASSERT_NE(fighter, nullptr);
    Cast(Monsters()[0]);
    // Three of the first volley's eight shots are out (0.1, 0.2, 0.3 s).
    RunSkillSeconds(0.35);
    EXPECT_EQ(fighter->AtkViewCount(), 3u);
    // Casting again cancels the five shots the first volley still had to send, so 3 + 8 = 11 are
    // expected rather than 16.
    Cast(Monsters()[0]);
    RunSkillSeconds(3.0);
    // 3 of the first and 8 of the second, no more; each hurts the monster it flew at. Eight
    // motions carry them: a shot that finds none free stays where it came (until Dispose).
    EXPECT_EQ(m_Hits.size() + fighter->AtkViewCount(), 11u);
    // With eight motions for 11 shots, at most three can be left without one, so at least eight
    // must land.
    EXPECT_GE(m_Hits.size(), 8u);
    for (const HitRecord& hit : m_Hits)
        EXPECT_EQ(hit.guids.size(), 1u);
}

TEST_F(SkillRulesTest, TheAuraStaysEightSecondsAndNeverHurts)
{
    ASSERT_TRUE(PlaceMonsters({1.0f, 3.0f}));
    Preload(32001);
    FightSkillBase* fighter = MakeFighter(32001);
    ASSERT_NE(fighter, nullptr);
    Cast(Monsters()[0]);
    RunSkillSeconds(7.9);
    EXPECT_EQ(fighter->AtkViewCount(), 1u);
    EXPECT_EQ(SkillViewsOut(), 1);
    // 7.9 s and 8.1 s lie on either side of the aura's eight seconds. The fighter's count and the
    // pool's count are both read, since a view dropped by the skill but not returned would show
    // only in the pool.
    RunSkillSeconds(0.2);
    EXPECT_EQ(fighter->AtkViewCount(), 0u);
    EXPECT_EQ(SkillViewsOut(), 0);
    EXPECT_TRUE(m_Hits.empty());
}

TEST_F(SkillRulesTest, ThePreparationViewOf31001GoesWithTheVolleysEnd)
{
    ASSERT_TRUE(PlaceMonsters({1.0f, 3.0f}));
    Preload(31001);
    auto* fighter = dynamic_cast<FightSkill31001*>(MakeFighter(31001));
    ASSERT_NE(fighter, nullptr);
    Cast(Monsters()[0]);
    RunSkillSeconds(0.5);
    ASSERT_NE(fighter->PreView(), nullptr);
    // Hung under the hero's view, beside it.
    EXPECT_EQ(fighter->PreView()->GetTransform()->Parent(), Stage().CurRoleEntity()->View()->GetTransform());
    RunSkillSeconds(6.0);
    EXPECT_EQ(m_Finishes.size(), 1u);
    EXPECT_EQ(fighter->PreView(), nullptr);
    EXPECT_EQ(SkillViewsOut(), 0);
}

TEST_F(SkillRulesTest, ThreeBurstsAtALoneMonsterOnScreenHurtItOncePerArrival)
{
    // The second monster is off screen at x 7, which leaves every shot the same target.
    ASSERT_TRUE(PlaceMonsters({1.0f, 7.0f}));
    Preload(33002);
    auto* fighter = dynamic_cast<FightSkill33002*>(MakeFighter(33002));
    ASSERT_NE(fighter, nullptr);
    Cast(Monsters()[0]);
    RunSkillSeconds(4.0);
    ASSERT_EQ(m_Hits.size(), 9u);
    for (const HitRecord& hit : m_Hits)
        EXPECT_EQ(hit.guids, std::vector<std::int32_t>{GuidAt(0)});
    // Three bursts of three, a second apart.
    EXPECT_EQ(m_Hits[0].frame, m_Hits[2].frame);
    // Reports 0-2, 3-5 and 6-8 are the three bursts, so indices 0, 3 and 6 are their first
    // arrivals.
    EXPECT_NEAR(Seconds(m_Hits[3].frame - m_Hits[0].frame), 1.0, 2.0 / 60.0);
    EXPECT_NEAR(Seconds(m_Hits[6].frame - m_Hits[3].frame), 1.0, 2.0 / 60.0);
    // The launcher goes after the third burst and the counter starts again.
    EXPECT_EQ(fighter->PreView(), nullptr);
    EXPECT_EQ(fighter->CurTime(), 0);
    // This cast reports no finish, so its end shows only in the launcher view and the counter.
    EXPECT_TRUE(m_Finishes.empty());
    EXPECT_EQ(SkillViewsOut(), 0);
}

TEST_F(SkillRulesTest, TheBomberDropsFourBombsHalfASecondApartAndGoesAtTheFifthTick)
{
    ASSERT_TRUE(PlaceMonsters({1.0f, 3.0f}));
    Preload(34002);
    auto* fighter = dynamic_cast<FightSkill34002*>(MakeFighter(34002));
    ASSERT_NE(fighter, nullptr);
    Cast(Monsters()[0]);
    RunSkillSeconds(2.4);
    EXPECT_NE(fighter->PreView(), nullptr);
    // The fifth half-second tick falls at 2.5 s, between the checks at 2.4 s and 2.6 s. The two
    // seconds after that let the last bombs land.
    RunSkillSeconds(0.2);
    EXPECT_EQ(fighter->PreView(), nullptr);
    RunSkillSeconds(2.0);
    EXPECT_EQ(m_Hits.size(), 4u);
    EXPECT_EQ(SkillViewsOut(), 0);
}

TEST_F(SkillRulesTest, APartnerShotHurtsTheCastsTargetOnceAndFinishes)
{
    ASSERT_TRUE(PlaceMonsters({1.0f, 3.0f}));
    // Held locally instead of in the fixture because it casts with a partner's item, so this test
    // has to update and dispose it itself.
    std::unique_ptr<IFightSkill> partner = IFightSkill::Create("FightPartnerBase");
    ASSERT_NE(partner, nullptr);
    partner->Init(&Pools(), &GameTimer(), &Stage());
    EXPECT_TRUE(partner->CdAutoReset());
    auto* fighter = dynamic_cast<FightPartnerBase*>(partner.get());
    ASSERT_NE(fighter, nullptr);
    User().AddPartner(21011, 1, false);
    PartnerInfo* info = User().GetPartnerInfo(21011);
    ASSERT_NE(info, nullptr);
    std::vector<std::vector<GameEntity*>> hits;
    int finishes = 0;
    const engine::Vector2 from{-3.0f, PlayStage::GroundY};
    partner->Execute(
        info, from, Monsters()[0], [&hits](const std::vector<GameEntity*>& list) { hits.push_back(list); },
        [&finishes] { ++finishes; });
    ASSERT_TRUE(RunStageUntil(
        [&]
        {
            // Updating inside the condition moves the shot on each time the stage loop asks
            // whether it is done.
            partner->Update(GameTimer().DeltaTime());
            return finishes > 0;
        },
        300));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0], std::vector<GameEntity*>{Monsters()[0]});
    EXPECT_EQ(fighter->ShotCount(), 0u);

    // No target when the shot arrives from the pool: back at once, finish, no damage.
    partner->Execute(
        info, from, nullptr, [&hits](const std::vector<GameEntity*>& list) { hits.push_back(list); },
        [&finishes] { ++finishes; });
    // The partner is not updated here: this finish comes with the shot's arrival from the pool,
    // not from a flight.
    RunStageFrames(2);
    EXPECT_EQ(finishes, 2);
    EXPECT_EQ(hits.size(), 1u);
    EXPECT_EQ(fighter->ShotCount(), 0u);
    // TearDown disposes only the fixture's fighter, so this one is released here, while the locals
    // its callbacks refer to still exist.
    partner->Dispose();
}

TEST_F(SkillRulesTest, TheOldVolleyOf32002ThrowsFiveFromTheHeroAtTheCastsTarget)
{
    ASSERT_TRUE(PlaceMonsters({1.0f, 3.0f}));
    Preload(32002);
    // Set by hand, as MakeFighter would do, because Cast passes this item on and the hurt handler
    // reads its factor.
    m_Info = Skill(32002);
    m_Fighter = std::make_unique<FightSkill32002Old>();
    m_Fighter->Init(&Pools(), &GameTimer(), &Stage());
    Cast(Monsters()[1]);
    RunSkillSeconds(4.0);
    ASSERT_EQ(m_Hits.size(), 5u);
    for (const HitRecord& hit : m_Hits)
        EXPECT_EQ(hit.guids, std::vector<std::int32_t>{GuidAt(1)});
    for (std::size_t i = 1; i < m_Hits.size(); ++i)
        EXPECT_NEAR(Seconds(m_Hits[i].frame - m_Hits[i - 1].frame), 0.6, 2.0 / 60.0);
    // One finish only, in the same frame as the fifth hit.
    EXPECT_EQ(m_Finishes, std::vector<int>{m_Hits.back().frame});
    // Not a skill of the catalogue: no slot makes it.
    EXPECT_FALSE(IFightSkill::IsRegistered("FightSkill32002Old"));
}

TEST_F(SkillRulesTest, EveryCatalogueSkillAndThePartnerAreMadeByName)
{
    for (const std::string& name : FightSkillTypes::ClassNames())
    {
        std::unique_ptr<IFightSkill> fighter = IFightSkill::Create(name);
        ASSERT_NE(fighter, nullptr) << name;
        fighter->Init(&Pools(), &GameTimer(), &Stage());
        EXPECT_TRUE(fighter->CdAutoReset()) << name;
        fighter->Dispose();
    }
    // The 18 skills plus the partner; registering another class means changing this number.
    EXPECT_EQ(FightSkillTypes::ClassNames().size(), 19u);
    // An unknown name gives null, which callers have to check before Init.
    EXPECT_EQ(IFightSkill::Create("FightSkill39999"), nullptr);
}

} // namespace
} // namespace skill_test
