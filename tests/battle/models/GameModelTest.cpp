/*
 * Checks the base battle model: how writes to HP, attack, cooldown and target change its state,
 * and which events they raise in what order. PlainModel fills in the abstract members, and
 * ModelEvents turns six events into lines of text, so a test can compare one list. Starting HP is
 * set before ModelEvents is made, which keeps the set-up out of the log. The last tests cover
 * lifetime: targets that vanish, what Dispose unsubscribes, and handlers that delete the model in
 * the middle of a call.
 */
#include "battle/models/GameModel.h"

#include "core/models/DataBase.h"
#include "core/models/ModelInitPropBase.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

// The base model with the two abstract members filled; Refresh counts its runs.
class PlainModel final : public GameModel
{
public:
    bool Disposed() const override { return m_Disposed; }
    void SetDisposed(bool value) override { m_Disposed = value; }
    void Refresh() override { ++refreshes; }

    int refreshes = 0;

private:
    bool m_Disposed = false;
};

// Every event of a model, in the order raised, as text.
struct ModelEvents
{
    // The handlers capture this, so the object must not be copied or moved, and the model must
    // raise nothing once it is gone. Change and die write down the HP as read inside the handler,
    // which can differ from the value left after the call.
    explicit ModelEvents(GameModel& model)
    {
        model.OnModelHurtEvent.Add([this](double lost) { log.push_back("hurt " + Number(lost)); });
        model.OnModelChangeEvent.Add([this](GameModel* m) { log.push_back("change " + Number(m->Hp())); });
        model.OnModelDieEvent.Add([this](GameModel* m) { log.push_back("die " + Number(m->Hp())); });
        model.OnModelHpAttachZeroChangeEvent.Add([this](GameModel*, double hp)
                                                 { log.push_back("zero " + Number(hp)); });
        model.OnAtkCdChangeEvent.Add([this](double cd) { log.push_back("cd " + Number(cd)); });
        model.OnTargetChangeEvent.Add([this](LumoFrameWork::ModelBase* target)
                                      { log.push_back(target != nullptr ? "target" : "target none"); });
    }

    // std::to_string writes six decimals, so 30 becomes 30.000000; without its trailing zeros and
    // then the point it is 30 again, while 1.5 keeps its point. The point also shields the zeros
    // of a whole number such as 30.
    static std::string Number(double value)
    {
        std::string text = std::to_string(value);
        text.erase(text.find_last_not_of('0') + 1);
        if (!text.empty() && text.back() == '.') text.pop_back();
        return text;
    }

    std::vector<std::string> log;
};

// Both writes pass false, so the values are stored as given and no event is raised.
PlainModel& WithHp(PlainModel& model, double hp, double hpMax)
{
    model.SetHpMAx(hpMax, false);
    model.SetHp(hp, false);
    return model;
}

// hp, hpMax and undying are the starting state and write is the value given to SetHp; the rest is
// what must follow.
struct HpCase
{
    const char* name;
    double hp;
    double hpMax;
    bool undying;
    double write;
    double hpAfter;
    bool dieAfter;
    std::vector<std::string> events;
};

class GameModelHpTest : public ::testing::TestWithParam<HpCase>
{
};

TEST_P(GameModelHpTest, WritingHpRaisesItsEventsInOrder)
{
    const HpCase& c = GetParam();
    PlainModel model;
    WithHp(model, c.hp, c.hpMax).SetIsNotDie(c.undying);
    ModelEvents events(model);
    model.SetHp(c.write);
    EXPECT_EQ(events.log, c.events);
    EXPECT_DOUBLE_EQ(model.Hp(), c.hpAfter);
    EXPECT_EQ(model.IsDie(), c.dieAfter);
}

// Hurt comes first and carries the HP lost, 20 - 5 = 15 for Hit. A heal from 50 to 150 is cut to
// the maximum of 100 and raises no hurt, and writing the same value still raises change. An
// undying model taken from 10 to -5 loses 15, keeps the -5 and raises the zero event in place of
// change or die.
INSTANTIATE_TEST_SUITE_P(Cases, GameModelHpTest,
                         ::testing::Values(
                             // The die subscribers see the whole blow; Hp reads 0 afterwards.
                             HpCase{"KillingBlow", 20, 20, false, -10, 0, true, {"hurt 30", "die -10"}},
                             HpCase{"ExactlyZero", 20, 20, false, 0, 0, true, {"hurt 20", "die 0"}},
                             HpCase{"Hit", 20, 20, false, 5, 5, false, {"hurt 15", "change 5"}},
                             HpCase{"OvershootingHeal", 50, 100, false, 150, 100, false, {"change 100"}},
                             HpCase{"SameValue", 50, 100, false, 50, 50, false, {"change 50"}},
                             HpCase{"UndyingBelowZero", 10, 100, true, -5, -5, false, {"hurt 15", "zero -5"}},
                             HpCase{"UndyingHealed", 10, 100, true, 30, 30, false, {"change 30"}}),
                         [](const ::testing::TestParamInfo<HpCase>& info)
                         { return std::string(info.param.name); });

TEST(GameModelTest, AnUndyingModelGoesOnLosingBelowZero)
{
    PlainModel model;
    WithHp(model, 10, 100).SetIsNotDie(true);
    model.SetHp(-5);
    ModelEvents events(model);
    // The loss is counted from the HP already below zero: from -5 to -8 is 3, not 8.
    model.SetHp(-8);
    EXPECT_EQ(events.log, (std::vector<std::string>{"hurt 3", "zero -8"}));
    EXPECT_DOUBLE_EQ(model.Hp(), -8);
    EXPECT_FALSE(model.IsDie());
}

TEST(GameModelTest, APositiveWriteRevivesADeadModel)
{
    PlainModel model;
    WithHp(model, 10, 100);
    model.SetHp(-1);
    ASSERT_TRUE(model.IsDie());
    // The write itself ends the dead state; no separate call is needed first.
    model.SetHp(40);
    EXPECT_FALSE(model.IsDie());
    EXPECT_DOUBLE_EQ(model.Hp(), 40);
}

TEST(GameModelTest, TheCritFlagStaysForAKillAndIsClearedAfterANonLethalChange)
{
    PlainModel model;
    WithHp(model, 100, 100);
    model.CurHurtIsCrit = true;
    // A non-lethal write uses the flag up. A kill leaves it set, so the die handler, and code that
    // reads the model afterwards, can still tell that the last blow was critical.
    model.SetHp(60);
    EXPECT_FALSE(model.CurHurtIsCrit);

    bool seenInDie = false;
    model.OnModelDieEvent.Add([&seenInDie](GameModel* m) { seenInDie = m->CurHurtIsCrit; });
    model.CurHurtIsCrit = true;
    model.SetHp(-1);
    EXPECT_TRUE(seenInDie);
    EXPECT_TRUE(model.CurHurtIsCrit);
}

TEST(GameModelTest, WritesWithoutNotifyStoreTheValueUncheckedAndSilently)
{
    PlainModel model;
    WithHp(model, 50, 100);
    ModelEvents events(model);
    model.SetHp(250, false);
    EXPECT_DOUBLE_EQ(model.Hp(), 250);
    // Without notify, -40 does not kill, just as 250 was not cut to the maximum of 100. A caller
    // that passes false must look after the range itself.
    model.SetHp(-40, false);
    EXPECT_DOUBLE_EQ(model.Hp(), -40);
    EXPECT_FALSE(model.IsDie());
    model.SetHpMAx(300, false);
    EXPECT_DOUBLE_EQ(model.HpMax(), 300);
    EXPECT_TRUE(events.log.empty());

    model.SetHp(-40, false);
    model.SetHp(20, true);
    // A new maximum with notify raises change as well, with the HP still at 20, hence the second
    // equal line. The step from -40 to 20 is a gain, so there is no hurt.
    model.SetHpMAx(400, true);
    EXPECT_EQ(events.log, (std::vector<std::string>{"change 20", "change 20"}));
    EXPECT_DOUBLE_EQ(model.HpMax(), 400);
}

TEST(GameModelTest, SettersRaiseOnlyTheirOwnEvents)
{
    PlainModel model;
    WithHp(model, 50, 100);
    ModelEvents events(model);
    model.SetAtk(12);
    model.SetAtkCd(1.5);
    model.ChangeAtkCd(3);
    model.SendModelChangeEvent();
    model.SetSpeed(2.0f);
    model.SetAtkDis(3.0f);
    model.SetCrit(0.2);
    model.SetCritHurt(2.0);
    model.SetRecoverHp(4.0);
    model.SetDoubleHit(0.1);
    model.SetTripleHit(0.05);
    model.SetHurPercent({0.1f, 0.2f});
    // SetAtk gives the first change, the two cooldown writers give the cd lines, and
    // SendModelChangeEvent gives the last change. The setters from SetSpeed to SetHurPercent are
    // silent, so subscribers do not hear of them.
    EXPECT_EQ(events.log, (std::vector<std::string>{"change 50", "cd 1.5", "cd 3", "change 50"}));
    EXPECT_DOUBLE_EQ(model.Atk(), 12);
    EXPECT_DOUBLE_EQ(model.AtkCd(), 3);
    EXPECT_FLOAT_EQ(model.Speed(), 2.0f);
    EXPECT_FLOAT_EQ(model.AtkDis(), 3.0f);
    EXPECT_DOUBLE_EQ(model.Crit(), 0.2);
    EXPECT_DOUBLE_EQ(model.CritHurt(), 2.0);
    EXPECT_DOUBLE_EQ(model.RecoverHp(), 4.0);
    EXPECT_DOUBLE_EQ(model.DoubleHit(), 0.1);
    EXPECT_DOUBLE_EQ(model.TripleHit(), 0.05);
    EXPECT_EQ(model.CdHurtPercent, (std::vector<float>{0.1f, 0.2f}));
    // ResetCd leaves the 3 written by ChangeAtkCd in place.
    model.ResetCd();
    EXPECT_DOUBLE_EQ(model.AtkCd(), 3);
}

TEST(GameModelTest, DieRaisesTheEventThenReadsZero)
{
    PlainModel model;
    WithHp(model, 50, 100);
    double seen = 0;
    model.OnModelDieEvent.Add([&seen](GameModel* m) { seen = m->Hp(); });
    // The handler still reads the full 50 because Die zeroes the HP after the event. In a killing
    // SetHp the handler reads the written value instead.
    model.Die();
    EXPECT_DOUBLE_EQ(seen, 50);
    EXPECT_TRUE(model.IsDie());
    EXPECT_DOUBLE_EQ(model.Hp(), 0);
}

TEST(GameModelTest, InitTakesTheGuidAndTheRecordThenRefreshes)
{
    auto record = std::make_shared<LumoFrameWork::DataBase>();
    PlainModel model;
    model.Init(10007, std::make_shared<LumoFrameWork::ModelInitPropBase>(record));
    EXPECT_EQ(model.Guid(), 10007);
    // Comparing the shared pointers shows that the model holds the very record it was given, not a
    // copy.
    EXPECT_EQ(model.dataBase, record);
    EXPECT_EQ(model.refreshes, 1);
}

TEST(GameModelTest, TheTargetReadsNoneOnceItsModelIsDisposedOrGone)
{
    PlainModel hero;
    auto monster = std::make_unique<PlainModel>();
    ModelEvents events(hero);
    hero.SetTarget(monster.get());
    EXPECT_EQ(hero.TargetModel(), monster.get());
    // The hero raises no event when its target goes, so the log ends up with just the three
    // SetTarget calls. Code that needs the target has to ask TargetModel() again rather than keep
    // the pointer.
    monster.reset();
    EXPECT_EQ(hero.TargetModel(), nullptr);

    PlainModel other;
    hero.SetTarget(&other);
    other.Dispose();
    EXPECT_EQ(hero.TargetModel(), nullptr);
    hero.SetTarget(nullptr);
    EXPECT_EQ(events.log, (std::vector<std::string>{"target", "target", "target none"}));
}

TEST(GameModelTest, DisposeDropsTheDieTargetAndChangeSubscribersAndTheTarget)
{
    PlainModel model;
    PlainModel target;
    WithHp(model, 50, 100);
    model.SetTarget(&target);
    ModelEvents events(model);
    model.Dispose();
    EXPECT_TRUE(model.Disposed());
    EXPECT_EQ(model.TargetModel(), nullptr);
    EXPECT_EQ(model.userMgr, nullptr);
    // From 50 to 40 logs the loss without a change line, and the later -1 logs 40 + 1 = 41 without
    // a die line.
    model.SetHp(40);
    model.SetTarget(&target);
    model.SetAtkCd(2);
    model.SetHp(-1);
    // The hurt and cooldown subscribers are kept, as the game keeps them.
    EXPECT_EQ(events.log, (std::vector<std::string>{"hurt 10", "cd 2", "hurt 41"}));
}

TEST(GameModelTest, AModelRemovedByItsOwnDieHandlerIsNotTouchedAfterwards)
{
    // In all three cases the handler destroys the model while SetHp or Die is still running, so
    // those methods must not touch a member afterwards. The null checks show only that the handler
    // ran; a touch of the freed model would show as a crash or in a memory checker.
    auto model = std::make_unique<PlainModel>();
    WithHp(*model, 10, 10);
    int later = 0;
    // As the entity's die handler removes the model from the ModelMgr.
    model->OnModelDieEvent.Add([&model](GameModel*) { model.reset(); });
    // Captures a local counter and not the model, which is already gone when this handler runs.
    model->OnModelDieEvent.Add([&later](GameModel*) { ++later; });
    model->SetHp(-5);
    EXPECT_EQ(model, nullptr);
    // A broadcast calls the handlers it began with.
    EXPECT_EQ(later, 1);

    auto dying = std::make_unique<PlainModel>();
    dying->OnModelDieEvent.Add([&dying](GameModel*) { dying.reset(); });
    dying->Die();
    EXPECT_EQ(dying, nullptr);

    auto hurt = std::make_unique<PlainModel>();
    WithHp(*hurt, 10, 10);
    // The hit is not lethal, so SetHp would normally go on to the change event. Here it has to
    // stop after the hurt event, because the model no longer exists.
    hurt->OnModelHurtEvent.Add([&hurt](double) { hurt.reset(); });
    hurt->SetHp(4);
    EXPECT_EQ(hurt, nullptr);
}

} // namespace
