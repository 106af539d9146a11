/*
 * Checks how the hero's fight slots turn equipped skills and partners into casts, cooldowns and
 * figures. Items are equipped on the player record, the hero builds its slots from that record
 * when it is made, and battle frames then drive the slots. Fake fighters registered under the
 * class name of a skill write each cast into the fixture's shared list, so a test can count casts
 * without real effects. The order matters: register the fighter class and set the auto switch
 * first, then make the hero, then run frames.
 */
#include "tests/battle/entities/EntityFixture.h"

#include "battle/views/PartnerView.h"
#include "core/timer/CdTicker.h"
#include "engine/pool/SpawnPool.h"
#include "player/PartnerInfo.h"
#include "player/SkillInfo.h"
#include "player/UserMgr.h"
#include "support/LogCapture.h"

#include <vector>

namespace entity_test
{
namespace
{

using State = GameEntity::EntityState;

class FightSlotsTest : public EntityFixture
{
protected:
    // Gives the player one of the skill and puts it in a slot. The pointer returned is the
    // player's own record, so a test can compare it with what a slot holds.
    SkillInfo* EquipSkill(std::int32_t id)
    {
        User().AddSkill(id, 1, false);
        SkillInfo* skill = User().GetSkillInfo(id);
        User().EquipSkillToSlot(User().AllSkillSlotInfos, skill, true);
        return skill;
    }

    PartnerInfo* EquipPartner(std::int32_t id)
    {
        User().AddPartner(id, 1, false);
        PartnerInfo* partner = User().GetPartnerInfo(id);
        User().EquipPartnerToSlot(User().AllPartnerSlotInfos, partner, true);
        return partner;
    }

    // The casts recorded so far, then forgotten.
    std::vector<CastRecord> TakeCasts()
    {
        // Copied and then cleared in place: FakeFighter::Casts points at m_Casts, so later casts
        // must go on landing in this same vector.
        std::vector<CastRecord> casts = m_Casts;
        m_Casts.clear();
        return casts;
    }
};

TEST_F(FightSlotsTest, AReadySkillCastsAtTheTargetOnceInBattleWithTheAutoSwitchOn)
{
    // The slot looks its fighter up by "FightSkill" plus the item id while the hero is being made,
    // so registering later would leave the slot without a fighter.
    RegisterFakeFighter("FightSkill31001");
    User().SetSkillAuto(true);
    SkillInfo* skill = EquipSkill(31001);
    RoleEntity* hero = MakeHero();
    ASSERT_NE(hero, nullptr);
    RoleEntity::InfoContainer* slot = hero->SkillInfoContainers()[0].get();
    EXPECT_EQ(slot->Info(), skill);
    // Ready from the first update (full at Init), but the hero is not in battle.
    EXPECT_TRUE(slot->IsReady());
    // Making the hero has already run battle frames, so an empty list here means the ready slot
    // held its cast back for lack of a battle.
    EXPECT_TRUE(TakeCasts().empty());
    auto* fighter = dynamic_cast<FakeFighter*>(slot->GetFightBase());
    ASSERT_NE(fighter, nullptr);
    EXPECT_TRUE(fighter->initedWithServices);

    MonsterEntity* monster = MakeMonster(0.0f, 1e9);
    // MakeMonster has run a frame with the monster in place as well. Over all these frames one
    // cast is expected, because casting puts the slot back into cooldown.
    RunBattleFrames(2);
    const std::vector<CastRecord> casts = TakeCasts();
    ASSERT_EQ(casts.size(), 1u);
    EXPECT_EQ(casts[0].slotItemId, 31001);
    EXPECT_EQ(casts[0].target, monster);
    EXPECT_FALSE(slot->IsReady());
}

TEST_F(FightSlotsTest, WithTheAutoSwitchOffASkillWaitsReadyForATapAndToggledItCastsAtOnce)
{
    RegisterFakeFighter("FightSkill31001");
    RegisterFakeFighter("FightSkill31002");
    User().SetSkillAuto(false);
    EquipSkill(31001);
    EquipSkill(31002);
    MakeMonster(0.0f, 1e9);
    RoleEntity* hero = MakeHero();
    RunBattleFrames(3);
    ASSERT_EQ(hero->State(), State::InBattle);
    EXPECT_TRUE(TakeCasts().empty());
    RoleEntity::InfoContainer* first = hero->SkillInfoContainers()[0].get();
    EXPECT_TRUE(first->IsReady());

    // A tap goes round the auto switch but still uses up the cooldown, so the slot is no longer
    // ready afterwards.
    first->ExecuteByHand();
    EXPECT_EQ(TakeCasts().size(), 1u);
    EXPECT_FALSE(first->IsReady());

    // Whatever the new value, every ready skill casts.
    User().SetSkillAuto(true);
    // No frame runs between the switch and this line: the casts come straight from the change
    // event. The first slot is cooling down after its tap, which leaves 31002 as the one that
    // answers.
    const std::vector<CastRecord> casts = TakeCasts();
    ASSERT_EQ(casts.size(), 1u);
    EXPECT_EQ(casts[0].slotItemId, 31002);
}

TEST_F(FightSlotsTest, AHitReportedByTheFighterDealsTheItemsDamageToEachTarget)
{
    RegisterFakeFighter("FightSkill31001");
    // SetUp resets this to false, so it is turned on here. The fake then calls the hurt callback
    // from inside Execute, before it reports that it has finished.
    FakeFighter::HitAtOnce = true;
    User().SetSkillAuto(true);
    SkillInfo* skill = EquipSkill(31001);
    MonsterEntity* monster = MakeMonster(0.0f, 1e9);
    RoleEntity* hero = MakeHero(
        [](TestRoleModel& m)
        {
            // No crit multiplies the hit, so the loss can be compared as an exact number.
            m.crit = 0.0;
            m.atk = 0.0; // the normal shots take nothing away
        });
    ASSERT_NE(hero, nullptr);
    // The expected loss is the item's own factor. The hero's attack is 0 in this test, so the
    // damage cannot come from there.
    const double damage = skill->EquippedFactor();
    ASSERT_GT(damage, 0.0);
    RunBattleFrames(2);
    EXPECT_EQ(TakeCasts().size(), 1u);
    EXPECT_DOUBLE_EQ(ModelOf(monster)->Hp(), 1e9 - damage);
}

TEST_F(FightSlotsTest, ASkillThatBecameReadyWhileRunningCastsOnTheFirstFrameOfTheNextBattle)
{
    RegisterFakeFighter("FightSkill31001");
    User().SetSkillAuto(true);
    EquipSkill(31001);
    RoleEntity* hero = MakeHero();
    // Set moving before a monster exists, so the hero has no chance to take it as a target and
    // enter battle by itself.
    hero->Move(true);
    MonsterEntity* monster = MakeMonster(0.0f, 1e9);
    RunBattleSeconds(1.0);
    EXPECT_TRUE(TakeCasts().empty());
    // Setting the target on the model brings the hero into battle without a search, and the single
    // frame that follows must be enough for the waiting skill.
    hero->Model()->SetTarget(ModelOf(monster));
    BattleFrame();
    const std::vector<CastRecord> casts = TakeCasts();
    ASSERT_EQ(casts.size(), 1u);
    EXPECT_EQ(casts[0].target, monster);
}

TEST_F(FightSlotsTest, AnItemWithoutAFighterClassMakesASlotThatNeverCasts)
{
    User().SetSkillAuto(true);
    EquipSkill(31003);
    // The capture starts before the hero is made, since the missing class is reported while its
    // slots are built.
    testing_support::LogCapture log;
    MakeMonster(0.0f, 1e9);
    RoleEntity* hero = MakeHero();
    RunBattleFrames(3);
    EXPECT_TRUE(log.Contains("no fighter class FightSkill31003"));
    RoleEntity::InfoContainer* slot = hero->SkillInfoContainers()[0].get();
    EXPECT_EQ(slot->GetFightBase(), nullptr);
    EXPECT_TRUE(slot->IsReady());
    // With no fighter to run, a tap must not consume the cooldown: the slot is still ready after
    // it.
    slot->ExecuteByHand();
    EXPECT_TRUE(slot->IsReady());
}

TEST_F(FightSlotsTest, SwappingTheSkillOfASlotRestartsItsCooldownFromZeroWithTheNewLength)
{
    RegisterFakeFighter("FightSkill31001");
    RegisterFakeFighter("FightSkill31002");
    EquipSkill(31001);
    RoleEntity* hero = MakeHero();
    RoleEntity::InfoContainer* slot = hero->SkillInfoContainers()[0].get();
    std::vector<std::vector<float>> progress;
    // The event passes the slot's number as a float, then the seconds passed and the full length
    // of the cooldown.
    slot->OnCdChangeEvent.Add(engine::Action<float, float, float>(
        [&progress](float id, float passed, float total) {
            progress.push_back({id, passed, total});
        }));
    User().AddSkill(31002, 1, false);
    SkillInfo* second = User().GetSkillInfo(31002);
    // The new skill takes the place of 31001 in the same slot, and the container watched above
    // must stay the same object for its listener to go on hearing progress.
    User().ReplaceInfoToSlot(User().AllSkillSlotInfos, User().GetSkillInfo(31001), second);
    ASSERT_EQ(slot->Info(), second);
    BattleFrame();
    ASSERT_FALSE(progress.empty());
    // This is the slot's index 0, not the item id. The slot was full when the hero was made, so a
    // passed time below 0.1 after one frame shows that the swap restarted it.
    EXPECT_FLOAT_EQ(progress.back()[0], 0.0f);
    EXPECT_LT(progress.back()[1], 0.1f);
    EXPECT_FLOAT_EQ(progress.back()[2], second->AtkCd());
}

TEST_F(FightSlotsTest, TakingAPartnerOutRaisesTheSlotsDisposeEventAndSendsItsFigureBack)
{
    EquipPartner(23012);
    // The first partner fills slot 0, so this one lands in slot 1, where a slot number and a list
    // position other than zero can be checked.
    PartnerInfo* second = nullptr;
    User().AddPartner(24021, 1, false);
    second = User().GetPartnerInfo(24021);
    User().EquipPartnerToSlot(User().AllPartnerSlotInfos, second, true);
    RoleEntity* hero = MakeHero();
    RoleEntity::InfoContainer* slot1 = hero->PartnerInfoContainers()[1].get();
    ASSERT_EQ(slot1->Info(), second);
    auto* partnerSlot = static_cast<RoleEntity::PartnerContainer*>(slot1);
    // The figure comes from a pool through a callback, so it may arrive some frames after the slot
    // is filled.
    ASSERT_TRUE(RunBattleUntil([partnerSlot] { return partnerSlot->GetPartnerView() != nullptr; }));
    ::GameView* figure = partnerSlot->GetPartnerView();
    // Beside the hero, at the slot's place.
    EXPECT_NEAR(figure->Position().x, hero->View()->Position().x + 0.7f, 1e-3f);
    EXPECT_NEAR(figure->Position().y, hero->View()->Position().y - 0.85f, 1e-3f);

    std::vector<std::int32_t> disposed;
    slot1->OnDisposeEvent.Add(
        engine::Action<std::int32_t>([&disposed](std::int32_t id) { disposed.push_back(id); }));
    // The same call with false takes the partner out. The event then carries the slot number 1,
    // not the partner id 24021.
    User().EquipPartnerToSlot(User().AllPartnerSlotInfos, second, false);
    EXPECT_EQ(disposed, (std::vector<std::int32_t>{1}));
    EXPECT_TRUE(slot1->Empty());
    EXPECT_EQ(partnerSlot->GetPartnerView(), nullptr);
    EXPECT_FALSE(Pools().GetPool(GameEnum::PoolType::SkillEntity)->IsSpawned(figure->GetGameObject()));
}

TEST_F(FightSlotsTest, TheSlotListsReachTheHubWhenTheyAreRebuilt)
{
    // Both listeners write to this one vector, so its content also fixes the order: the list of 5
    // skill slots first, then the 6 partner slots, each sent once.
    std::vector<std::size_t> sizes;
    const auto skills = LumoFrameWork::EventManager::GameRoleSkillChangeEvent.Connect(
        [&sizes](const std::vector<RoleEntityInfoContainer*>& slots) { sizes.push_back(slots.size()); });
    const auto partners = LumoFrameWork::EventManager::GameRolePartnerChangeEvent.Connect(
        [&sizes](const std::vector<RoleEntityInfoContainer*>& slots) { sizes.push_back(slots.size()); });
    MakeHero();
    EXPECT_EQ(sizes, (std::vector<std::size_t>{5, 6}));
}

} // namespace
} // namespace entity_test

namespace entity_test
{
namespace
{

TEST_F(FightSlotsTest, TheUnlockedExclusiveSkillHasItsOwnSlotMadeOnce)
{
    RoleEntity* hero = MakeHero();
    ASSERT_NE(hero, nullptr);
    HeroInfo* info = m_HeroModel->HeroInfoData();
    ASSERT_TRUE(info != nullptr && info->SelfSkillInfo);
    // Whether the skill is unlocked depends on the current hero's data, so both outcomes are
    // covered: a locked one must have no slot at all, and the rest is skipped.
    if (!info->SelfSkillInfo->Unlock())
    {
        EXPECT_EQ(hero->HeroSelfSkillInfoContainer(), nullptr);
        GTEST_SKIP() << "the current hero's own skill is locked";
    }
    RoleEntity::InfoContainer* slot = hero->HeroSelfSkillInfoContainer();
    ASSERT_NE(slot, nullptr);
    // The number -1 keeps this slot apart from the ordinary ones, which count from 0.
    EXPECT_EQ(slot->SLotId, -1);
    EXPECT_EQ(slot->Info(), info->SelfSkillInfo.get());
    // Made after the hero's skills were filled at Init: it cools down from zero first.
    BattleFrame();
    EXPECT_FALSE(slot->IsReady());
    hero->RefreshSkillFullCd();
    BattleFrame();
    EXPECT_TRUE(slot->IsReady());
    // Refreshing again with the same record must keep the container. A rebuilt one would lose its
    // cooldown and its listeners, and the pointer comparison would notice it.
    hero->RefreshHeroSelfSkill(info);
    EXPECT_EQ(hero->HeroSelfSkillInfoContainer(), slot);
}

} // namespace
} // namespace entity_test
