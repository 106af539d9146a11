/*
 * Checks what a fighting unit does when its model changes and when its skeleton is asked to play
 * or dress up. Tests change hit points on the model, and the unit answers by updating its view and
 * blood bar and by raising number events, which the fixture collects in two lists. A fall in hit
 * points is expected in the hurt list and a rise in the recover list. The animation tests read the
 * skeleton's own state back to confirm that a speed, an event or a sprite really reached it.
 */
#include "tests/battle/entities/EntityFixture.h"

#include "battle/views/BloodEntity.h"
#include "battle/views/BloodView.h"
#include "battle/views/NumType.h"
#include "core/timer/CdTicker.h"
#include "engine/graphics/Sprite.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/TrackEntry.h"
#include "support/LogCapture.h"

#include <string>
#include <vector>

namespace entity_test
{
namespace
{

using LumoFrameWork::EventManager;

// One number raised for display: how much, and in which style.
struct Number
{
    double amount;
    NumType type;
};

class GameEntityTest : public EntityFixture
{
protected:
    void SetUp() override
    {
        EntityFixture::SetUp();
        // The base set-up can skip or fail without leaving this function, so it is asked again
        // before the events are connected.
        if (IsSkipped() || HasFatalFailure()) return;
        // The handlers stay connected for the whole test, so the lists take in numbers from every
        // unit in the battle, not just the one under test.
        m_Hurt = EventManager::ShowHurtNumberEvent.Connect(
            [this](double amount, NumType type, engine::Vector3) {
                m_HurtNumbers.push_back({amount, type});
            });
        m_Recover = EventManager::ShowRecoverNumberEvent.Connect(
            [this](double amount, NumType type, engine::Vector3) {
                m_RecoverNumbers.push_back({amount, type});
            });
    }

    engine::AnimationState* StateOf(GameEntity* entity)
    {
        return entity->GetGameView()->SpineAnimation()->GetAnimationState();
    }

    engine::Connection m_Hurt;
    engine::Connection m_Recover;
    std::vector<Number> m_HurtNumbers;
    std::vector<Number> m_RecoverNumbers;
};

TEST_F(GameEntityTest, AKillingBlowShowsOneNumberOfTheWholeBlowAndRemovesTheModel)
{
    MonsterEntity* monster = MakeMonster(3.0f, 20.0);
    ASSERT_NE(monster, nullptr);
    const std::int32_t guid = monster->Guid();
    int changes = 0;
    ModelOf(monster)->OnModelChangeEvent.Add(
        engine::Action<GameModel*>([&changes](GameModel*) { ++changes; }));
    // From 20 to -10 is a blow of 30, and the number shows all 30, not the 20 points that were
    // left.
    ModelOf(monster)->SetHp(-10.0);
    ASSERT_EQ(m_HurtNumbers.size(), 1u);
    EXPECT_DOUBLE_EQ(m_HurtNumbers[0].amount, 30.0);
    EXPECT_EQ(m_HurtNumbers[0].type, NumType::Whilte);
    // The killing blow goes down the death path, which does not announce an ordinary change. The
    // model is already gone when SetHp returns, so the lines below look it up by guid instead of
    // keeping a pointer.
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(Models().GetModel<GameModel>(guid), nullptr);
    EXPECT_EQ(monster->Model(), nullptr);
    EXPECT_TRUE(monster->IsDie());
    EXPECT_TRUE(m_RecoverNumbers.empty());
}

TEST_F(GameEntityTest, AHitShowsItsLossAndACritIsRedAndHealingShowsARecoverNumberWithoutAFlash)
{
    MonsterEntity* monster = MakeMonster(3.0f, 100.0);
    MonsterModel* model = ModelOf(monster);
    model->SetHp(90.0);
    // The crit mark is read when the next loss is shown: 100 to 90 gives a white 10, then 90 to 60
    // with the mark set gives a red 30.
    model->CurHurtIsCrit = true;
    model->SetHp(60.0);
    ASSERT_EQ(m_HurtNumbers.size(), 2u);
    EXPECT_DOUBLE_EQ(m_HurtNumbers[0].amount, 10.0);
    EXPECT_EQ(m_HurtNumbers[0].type, NumType::Whilte);
    EXPECT_DOUBLE_EQ(m_HurtNumbers[1].amount, 30.0);
    EXPECT_EQ(m_HurtNumbers[1].type, NumType::Red);
    // The view keeps the value it last showed, and the rise to 75 below is reported as 15 from
    // this 60.
    EXPECT_DOUBLE_EQ(monster->GetGameView()->Hp, 60.0);

    model->SetHp(75.0);
    model->SetHp(75.0); // unchanged: neither number
    ASSERT_EQ(m_RecoverNumbers.size(), 1u);
    EXPECT_DOUBLE_EQ(m_RecoverNumbers[0].amount, 15.0);
    EXPECT_EQ(m_RecoverNumbers[0].type, NumType::RecoverHp);
    EXPECT_EQ(m_HurtNumbers.size(), 2u);
}

TEST_F(GameEntityTest, TheBarFollowsTheHitPointsAndIsFullAgainWhenItsUnitGoes)
{
    RoleEntity* hero = MakeHero();
    ASSERT_TRUE(RunBattleUntil([hero] { return hero->GetBloodEntity() != nullptr; }));
    BloodEntity* bar = hero->GetBloodEntity();
    EXPECT_EQ(bar->roleType, GameBornCtrl::RoleType::Role);
    BloodView* barView = bar->view();
    ASSERT_NE(barView, nullptr);
    ASSERT_NE(barView->bloodFg(), nullptr);
    GameModel* model = hero->Model();
    // A quarter of the maximum must give a fill of 0.25, whatever the hero's maximum is.
    model->SetHp(model->HpMax() / 4.0);
    EXPECT_NEAR(BloodView::FillWidth(barView->bloodFg()), 0.25f, 1e-4f);
    // Read before the removal, because the bar's entity goes together with its unit.
    const std::int32_t barGuid = bar->Guid();
    Entities().RemoveEntity(hero->Guid(), true);
    EXPECT_FALSE(Alive(barGuid));
    // Its next user starts from a full bar.
    EXPECT_NEAR(BloodView::FillWidth(barView->bloodFg()), 1.0f, 1e-4f);
    BattleFrame();
}

TEST_F(GameEntityTest, AnAttackCooldownTakesANewAttackSpeedFromTheNextChange)
{
    MonsterEntity* monster = MakeMonster(3.0f, 100.0, 1.0, 5.0f);
    EXPECT_DOUBLE_EQ(monster->NormalAtkCdTicker()->Cd(), 5.0);
    MonsterModel* model = ModelOf(monster);
    model->atkCd = 2.0;
    // Writing atkCd announces nothing by itself; this event is what carries the new length of 2
    // seconds to the ticker.
    model->SendModelChangeEvent();
    EXPECT_DOUBLE_EQ(monster->NormalAtkCdTicker()->Cd(), 2.0);
}

// The speed a test asks for and the inclusive range the unit may answer with. Equal bounds mean
// that the speed must come back unchanged.
struct SpeedCase
{
    const char* name;
    float asked;
    float low;
    float high;
};

class GameEntitySpeed : public GameEntityTest, public ::testing::WithParamInterface<SpeedCase>
{
};

TEST_P(GameEntitySpeed, ASpeedOfOneIsJitteredAndAnyOtherIsKept)
{
    const SpeedCase& c = GetParam();
    MonsterEntity* monster = MakeMonster(3.0f, 100.0);
    // The jitter is random and drawn anew for each animation, so one pass could hide a value
    // outside the range.
    for (int i = 0; i < 20; ++i)
    {
        monster->PlayAnim(GameEnum::SpineAnimState::stand, true, c.asked);
        EXPECT_GE(monster->AnimationSpeed(), c.low);
        EXPECT_LE(monster->AnimationSpeed(), c.high);
        EXPECT_FLOAT_EQ(StateOf(monster)->TimeScale(), monster->AnimationSpeed());
    }
}

// One and NearOne may land between 0.98 and 1.019, while 0.4 and 1.5 must be kept exactly. The
// names become part of the test names, so they have to be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameEntitySpeed,
    ::testing::Values(SpeedCase{"One", 1.0f, 0.98f, 1.019f}, SpeedCase{"NearOne", 1.0005f, 0.98f, 1.019f},
                      SpeedCase{"Slow", 0.4f, 0.4f, 0.4f}, SpeedCase{"Fast", 1.5f, 1.5f, 1.5f}),
    [](const ::testing::TestParamInfo<SpeedCase>& info) { return std::string(info.param.name); });

TEST_F(GameEntityTest, AnEventTheSkeletonLacksIsLoggedAndTheAnimationStillPlays)
{
    MonsterEntity* monster = MakeMonster(3.0f, 100.0);
    testing_support::LogCapture log;
    int finished = 0;
    monster->PlayAnim(GameEnum::SpineAnimState::attack, false, 1.0f,
                      engine::Action<>([&finished] { ++finished; }), {}, {GameEnum::SpineEvent::None});
    EXPECT_TRUE(log.Contains("找不到spine中的event:None"));
    engine::TrackEntry* entry = StateOf(monster)->GetCurrent(0);
    ASSERT_NE(entry, nullptr);
    // The unknown event is left out of the listened ones, but it must not stop the animation: the
    // finish callback still has to come within the limit below.
    EXPECT_TRUE(monster->SpineEventDatas().empty());
    ASSERT_TRUE(RunBattleUntil([&finished] { return finished > 0; }, 240));
}

TEST_F(GameEntityTest, ListenedAnimationEventsReachTheCallbackAsTheirValues)
{
    MonsterEntity* monster = MakeMonster(3.0f, 100.0);
    std::vector<GameEnum::SpineEvent> heard;
    monster->PlayAnim(
        GameEnum::SpineAnimState::attack, true, 1.0f, {},
        engine::Action<GameEnum::SpineEvent>([&heard](GameEnum::SpineEvent e) { heard.push_back(e); }),
        {GameEnum::SpineEvent::hit});
    // The list is empty when the skeleton has no such event. That is a matter of the art, not of
    // the code under test, so the test is skipped.
    if (monster->SpineEventDatas().empty()) GTEST_SKIP() << "the monster skeleton has no hit event";
    ASSERT_TRUE(RunBattleUntil([&heard] { return !heard.empty(); }, 240));
    EXPECT_EQ(heard.front(), GameEnum::SpineEvent::hit);
    // A new animation stops the listening.
    monster->PlayAnim(GameEnum::SpineAnimState::stand, true, 1.0f);
    // Cleared after the new animation starts, so anything heard during the next two seconds would
    // come from a listener that was left behind.
    heard.clear();
    RunBattleSeconds(2.0);
    EXPECT_TRUE(heard.empty());
}

} // namespace
} // namespace entity_test

namespace entity_test
{
namespace
{

TEST_F(GameEntityTest, DressingUpShowsTheSpritesOnTheNamedSlotsAndSkipsUnknownOnes)
{
    RoleEntity* hero = MakeHero();
    ASSERT_NE(hero, nullptr);
    // No texture is needed: the test follows the sprite by its name, which is also its key in the
    // attachment cache.
    auto sprite =
        std::make_shared<engine::Sprite>("part_body_gold", nullptr, engine::Rect{0.0f, 0.0f, 8.0f, 8.0f});
    engine::Skeleton* skeleton = hero->GetGameView()->SpineAnimation()->GetSkeleton();
    ASSERT_NE(skeleton->GetAttachment("head", "head"), nullptr);
    // Kept as a copy of the name, to compare with after the dressing.
    const std::string head = skeleton->GetAttachment("head", "head")->Sprite();
    // The second part names a slot the skeleton lacks. It must be passed over without undoing the
    // first.
    hero->DressUp({SpineDressUpData(sprite, "body"), SpineDressUpData(sprite, "no_such_slot")});
    const auto shown = skeleton->GetAttachment("body", "body");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Sprite(), "part_body_gold");
    // The slots it does not name keep their own pictures.
    EXPECT_EQ(skeleton->GetAttachment("head", "head")->Sprite(), head);
    // The remapped attachment is kept for every later dress-up with that sprite.
    ASSERT_EQ(GameEntity::_attachmentsDic.count("part_body_gold"), 1u);
    // The cache is shared by all entities and must hold the very attachment the skeleton shows,
    // not an equal copy.
    EXPECT_EQ(GameEntity::_attachmentsDic.at("part_body_gold"), shown);
}

} // namespace
} // namespace entity_test
