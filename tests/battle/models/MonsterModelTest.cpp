/*
 * Pins down how a MonsterModel takes its numbers from a MonsterInfo record and what it does when
 * it is hit, killed or made from another kind of record. A test builds a record, lets the fixture
 * make a model from it, then compares the getters with the record or collects what the model's
 * events carry. A handler that removes the model during its own death is covered too, so after
 * such a kill the test looks the model up by guid and leaves the old pointer alone.
 */
#include "battle/BattleFixture.h"

#include "battle/maps/MonsterInfo.h"
#include "battle/models/MonsterModel.h"
#include "support/LogCapture.h"

#include <memory>
#include <vector>

namespace battle_test
{
namespace
{

class MonsterModelTest : public BattleFixture
{
protected:
    std::shared_ptr<MonsterInfo> Info(double hp, double atk, float atkCd, bool isBoss = false)
    {
        return MakeMonsterInfo(1, isBoss, hp, atk, atkCd);
    }
};

TEST_F(MonsterModelTest, TheNumbersAreCopiedFromTheSpawnRecordWithoutEvents)
{
    const std::shared_ptr<MonsterInfo> info = Info(250, 12, 1.5f);
    std::vector<GameModel*> created;
    engine::Connection connection =
        LumoFrameWork::EventManagerOf<MonsterModel>::ModelGroupCreateEvent.Connect(
            [&created](const std::vector<MonsterModel*>& models)
            { created.assign(models.begin(), models.end()); });
    const std::vector<MonsterModel*> models = CreateMonsterModels({info});
    ASSERT_EQ(models.size(), 1u);
    MonsterModel* model = models.front();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(created, (std::vector<GameModel*>{model}));
    EXPECT_EQ(model->MonsterInfo(), info.get());
    EXPECT_DOUBLE_EQ(model->Hp(), 250);
    EXPECT_DOUBLE_EQ(model->HpMax(), 250);
    EXPECT_DOUBLE_EQ(model->Atk(), 12);
    EXPECT_DOUBLE_EQ(model->AtkCd(), 1.5);
    // Info is given no speed or attack distance, so these are values the test did not choose; the
    // walking times in MonsterEntityTest are worked out from the same 1.2 and 2.
    EXPECT_FLOAT_EQ(model->Speed(), 1.2f);
    EXPECT_FLOAT_EQ(model->AtkDis(), 2.0f);
    EXPECT_EQ(model->userMgr, &User());
}

TEST_F(MonsterModelTest, ResetCdTakesTheRecordsCooldownBackThroughTheSetter)
{
    MonsterModel* model = CreateModelFrom<MonsterModel>(Info(10, 1, 0.8f));
    ASSERT_NE(model, nullptr);
    std::vector<double> seen;
    model->OnAtkCdChangeEvent.Add([&seen](double cd) { seen.push_back(cd); });
    model->ChangeAtkCd(3);
    model->ResetCd();
    // 0.8f widened to double is about 0.800000012, not 0.8, so the expected value takes the same
    // path through float.
    EXPECT_DOUBLE_EQ(model->AtkCd(), static_cast<double>(0.8f));
    EXPECT_EQ(seen, (std::vector<double>{3.0, static_cast<double>(0.8f)}));
}

TEST_F(MonsterModelTest, AHitOfThirtyKillsAMonsterOfTwenty)
{
    MonsterModel* model = CreateModelFrom<MonsterModel>(Info(20, 1, 1.0f));
    ASSERT_NE(model, nullptr);
    std::vector<double> hurts;
    bool died = false;
    model->OnModelHurtEvent.Add([&hurts](double lost) { hurts.push_back(lost); });
    model->OnModelDieEvent.Add([&died](GameModel*) { died = true; });
    model->SetHp(model->Hp() - 30);
    // The event carries the whole blow: 20 − 30 is −10, yet 30 is reported, and Hp then reads 0.
    EXPECT_EQ(hurts, (std::vector<double>{30}));
    EXPECT_TRUE(died);
    EXPECT_TRUE(model->IsDie());
    EXPECT_DOUBLE_EQ(model->Hp(), 0);
}

TEST_F(MonsterModelTest, ADieHandlerRemovingTheModelAsTheEntityDoesIsSafe)
{
    MonsterModel* model = CreateModelFrom<MonsterModel>(Info(20, 1, 1.0f));
    ASSERT_NE(model, nullptr);
    const std::int32_t guid = model->Guid();
    model->OnModelDieEvent.Add([this](GameModel* m) { Models().RemoveModel(m->Guid()); });
    // Sets HP below zero directly, so the handler removes the model while SetHp is still running.
    model->SetHp(-10);
    EXPECT_EQ(Models().GetModel<MonsterModel>(guid), nullptr);
}

TEST_F(MonsterModelTest, WithoutAMonsterRecordTheModelKeepsZeroValuesAndSaysSo)
{
    testing_support::LogCapture log;
    MonsterModel* model = CreateModelFrom<MonsterModel>(std::make_shared<LumoFrameWork::DataBase>());
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(log.HasError("MonsterModel.Init: model"));
    EXPECT_EQ(model->MonsterInfo(), nullptr);
    EXPECT_DOUBLE_EQ(model->Hp(), 0);
    EXPECT_DOUBLE_EQ(model->AtkCd(), 0);
    // With no record to take a cooldown from, a reset has to leave the 0 alone.
    model->ResetCd();
    EXPECT_DOUBLE_EQ(model->AtkCd(), 0);
}

} // namespace
} // namespace battle_test
