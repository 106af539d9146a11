/*
 * Checks how the hero's model draws on the player's attributes. Attack, crit, recovery, multi-hit
 * and attack speed are read afresh at each getter call, while life is copied into Hp and HpMax at
 * creation and afterwards moves only the maximum, when the attribute raises its change event. The
 * tests therefore either write an attribute and read the getter, or go through Change, which
 * raises that event as well. Removal of the model, missing player data and a record of another
 * kind are covered too.
 */
#include "battle/BattleFixture.h"

#include "battle/models/RoleModel.h"
#include "core/GameEnum.h"
#include "player/FightAttribution.h"
#include "support/SignalTestPeer.h"
#include "support/LogCapture.h"

#include <memory>
#include <vector>

namespace battle_test
{
namespace
{

using A = GameEnum::AttType;

class RoleModelTest : public BattleFixture
{
protected:
    FightAttribution& Attribution(A type)
    {
        FightAttribution* attribution = User().GetFightAttribution(type);
        EXPECT_NE(attribution, nullptr) << static_cast<int>(type);
        return *attribution;
    }

    // A new value and its change event, as a level-up gives it.
    void Change(A type, double nowValue)
    {
        FightAttribution& attribution = Attribution(type);
        // The value is stored before the event goes out, so a handler that reads back, as one does
        // through AtkCd(), finds the new number.
        attribution.NowValue = nowValue;
        engine::SignalTestPeer::Raise(attribution.OnChangedEvent, &attribution);
    }
};

TEST_F(RoleModelTest, InitTakesTheAttributesAndTheFixedRanges)
{
    // Has to come before CreateRoleModel, because Hp and HpMax are filled from Life when the model
    // is made.
    Attribution(A::Life).NowValue = 480;
    RoleModel* model = CreateRoleModel();
    ASSERT_NE(model, nullptr);
    EXPECT_DOUBLE_EQ(model->Hp(), 480);
    EXPECT_DOUBLE_EQ(model->HpMax(), 480);
    EXPECT_FLOAT_EQ(model->AtkDis(), 7.0f);
    EXPECT_FLOAT_EQ(model->Speed(), 5.0f);
    EXPECT_DOUBLE_EQ(model->atkCd, 1.0);
    EXPECT_NE(model->Info, nullptr);
    EXPECT_EQ(model->Info, model->HeroInfoData());
    EXPECT_FALSE(model->IsDie());
}

TEST_F(RoleModelTest, TheGettersAreLiveViewsOfTheAttributes)
{
    RoleModel* model = CreateRoleModel();
    ASSERT_NE(model, nullptr);
    struct Case
    {
        A type;
        double (RoleModel::*getter)() const;
    };
    const std::vector<Case> cases{{A::Atk, &RoleModel::Atk},
                                  {A::Crit, &RoleModel::Crit},
                                  {A::CritHurt, &RoleModel::CritHurt},
                                  {A::RecoverHp, &RoleModel::RecoverHp},
                                  {A::DoubleAtk, &RoleModel::DoubleHit},
                                  {A::TripleAtk, &RoleModel::TripleHit}};
    // Grows by 1.5 per case, so no two getters are given the same value and a mix-up between them
    // shows.
    double value = 3.25;
    for (const Case& c : cases)
    {
        Attribution(c.type).NowValue = value;
        EXPECT_DOUBLE_EQ((model->*c.getter)(), value) << static_cast<int>(c.type);
        // The base fields are never read for the hero.
        model->atk = model->crit = model->critHurt = model->recoverHp = model->doubleHit = model->tripleHit =
            -1;
        EXPECT_DOUBLE_EQ((model->*c.getter)(), value) << static_cast<int>(c.type);
        value += 1.5;
    }
}

TEST_F(RoleModelTest, TheCooldownIsOneOverTheAttackSpeed)
{
    RoleModel* model = CreateRoleModel();
    ASSERT_NE(model, nullptr);
    Attribution(A::AtkSpeed).NowValue = 2.5;
    // 1 / 2.5 = 0.4 seconds, worked out at the call, with no change event raised in between.
    EXPECT_DOUBLE_EQ(model->AtkCd(), 0.4);
    Attribution(A::AtkSpeed).NowValue = 0.5;
    EXPECT_DOUBLE_EQ(model->AtkCd(), 2.0);
}

TEST_F(RoleModelTest, AnAttackSpeedOfZeroKeepsTheBaseCooldownAndIsLoggedOnce)
{
    RoleModel* model = CreateRoleModel();
    ASSERT_NE(model, nullptr);
    testing_support::LogCapture log;
    // A speed of zero or less gives no usable cooldown, so the base of 1.0 is returned. Two reads
    // at each of two speeds make four bad reads, but just one error is logged.
    for (double speed : {0.0, -2.0})
    {
        Attribution(A::AtkSpeed).NowValue = speed;
        EXPECT_DOUBLE_EQ(model->AtkCd(), 1.0) << speed;
        EXPECT_DOUBLE_EQ(model->AtkCd(), 1.0) << speed;
    }
    EXPECT_EQ(log.ErrorCount(), 1u);
    EXPECT_TRUE(log.HasError("RoleModel.AtkCd: FightAttributionTable row"));
}

TEST_F(RoleModelTest, AttackSpeedChangesRaiseTheChangeEvent)
{
    RoleModel* model = CreateRoleModel();
    ASSERT_NE(model, nullptr);
    std::vector<double> seen;
    model->OnModelChangeEvent.Add([&seen](GameModel* m) { seen.push_back(m->AtkCd()); });
    Change(A::AtkSpeed, 4.0);
    EXPECT_EQ(seen, (std::vector<double>{0.25}));
}

TEST_F(RoleModelTest, LifeChangesMoveTheMaximumSilentlyAndLeaveHp)
{
    Attribution(A::Life).NowValue = 100;
    RoleModel* model = CreateRoleModel();
    ASSERT_NE(model, nullptr);
    int changes = 0;
    model->OnModelChangeEvent.Add([&changes](GameModel*) { ++changes; });

    // A rise of 0.00005 is too small to be taken over: EXPECT_DOUBLE_EQ would tell 100.00005 from
    // 100, so the maximum really stayed put.
    Change(A::Life, 100.00005);
    EXPECT_DOUBLE_EQ(model->HpMax(), 100);
    Change(A::Life, 150);
    EXPECT_DOUBLE_EQ(model->HpMax(), 150);
    EXPECT_DOUBLE_EQ(model->Hp(), 100);
    EXPECT_EQ(changes, 0);

    // Raising the maximum does not heal; Hp catches up from 100 to 150 only here, again without a
    // change event.
    model->ResetHp2Max();
    EXPECT_DOUBLE_EQ(model->Hp(), 150);
    EXPECT_EQ(changes, 0);
}

TEST_F(RoleModelTest, AGoneModelNoLongerFollowsTheAttributes)
{
    RoleModel* model = CreateRoleModel();
    ASSERT_NE(model, nullptr);
    Models().RemoveModel(model->Guid());
    EXPECT_EQ(Models().ModelCount(), 0u);
    // Would reach the destroyed model if it still listened.
    Change(A::Life, 999);
    Change(A::AtkSpeed, 3.0);
    // A hero made afterwards starts from the changed Life, so the attribute itself did take the
    // new value.
    RoleModel* next = CreateRoleModel();
    ASSERT_NE(next, nullptr);
    EXPECT_DOUBLE_EQ(next->HpMax(), 999);
}

TEST_F(RoleModelTest, DodgeIsTheBaseTimesTheDodgeFactor)
{
    RoleModel* model = CreateRoleModel();
    ASSERT_NE(model, nullptr);
    User().SetOtherSystemNormalFactors(GameEnum::OtherSystemFactor::Blessing, A::AddDodge, 0.5, false);
    // Read back from the player rather than written out, so the check holds however the 0.5 is
    // combined with other factors.
    const double factor = User().GetAllFactors(A::AddDodge, -1);
    // The base dodge is 0 when the model is made: the factor has no effect.
    EXPECT_FLOAT_EQ(model->Dodge(), 0.0f);
    model->SetDodge(0.25f);
    EXPECT_FLOAT_EQ(model->Dodge(), 0.25f * static_cast<float>(factor));
}

TEST_F(RoleModelTest, WithoutThePlayerDataTheHeroKeepsItsBaseValues)
{
    testing_support::LogCapture log;
    // Made by hand, outside the fixture's creation path, so no player data is attached when Init
    // runs.
    RoleModel model;
    model.Init(42, HeroProps());
    EXPECT_TRUE(log.HasError("RoleModel.Init: no UserMgr injected"));
    EXPECT_EQ(model.Guid(), 42);
    EXPECT_DOUBLE_EQ(model.Hp(), 0);
    EXPECT_DOUBLE_EQ(model.AtkCd(), 1.0);
    EXPECT_DOUBLE_EQ(model.Atk(), 0);
    EXPECT_FLOAT_EQ(model.Dodge(), 0.0f);
    model.ResetHp2Max();
    EXPECT_DOUBLE_EQ(model.Hp(), 0);
}

TEST_F(RoleModelTest, AnotherKindOfRecordLeavesTheHeroRecordEmpty)
{
    RoleModel* model = CreateModelFrom<RoleModel>(std::make_shared<LumoFrameWork::DataBase>());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->Info, nullptr);
    EXPECT_EQ(model->HeroInfoData(), nullptr);
}

} // namespace
} // namespace battle_test
