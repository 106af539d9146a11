/*
 * Exercises the sign-in calendar against a clock that the tests move by hand: when a day opens,
 * what signing it pays and what gets stored. A new date reaches the manager either through the
 * pass-day event in a running game or through Restart followed by StartGame. CurSignId holds the
 * day opened last. The next one opens only when that day is signed and a new date has come, so
 * most tests alternate signing with clock moves and then read CurSignId and the signable ids.
 */
#include "SignFixture.h"

#include "core/helpers/GameHelperSaveKeys.h"
#include "support/RefusedWrites.h"
#include "tables/rows/SignTable.h"

#include <gtest/gtest.h>

namespace liveops_test
{
namespace
{

using SignMgrTest = SignFixture;

TEST_F(SignMgrTest, LockedUntilTheUnlockThenTheFirstDayOpensWithItsDot)
{
    ASSERT_TRUE(Signs().Inited());
    EXPECT_FALSE(Signs().IsUnLock());
    EXPECT_EQ(Record().CurSignId, 0);
    // The days are listed even while the feature is locked; only opening and signing wait for the
    // unlock.
    EXPECT_EQ(Signs().AllSignInfos().size(), 7u);
    // A new date while locked opens nothing.
    NextDay();
    EXPECT_EQ(Record().CurSignId, 0);
    EXPECT_FALSE(Signs().Sign(101));

    int changes = 0;
    engine::Connection changed = Signs().OnChangeEvent.Connect([&changes] { ++changes; });
    StartGame();
    EXPECT_TRUE(Signs().IsUnLock());
    EXPECT_EQ(Record().CurSignId, 101);
    EXPECT_EQ(Signable(), std::vector<std::int32_t>{101});
    EXPECT_EQ(Dot(101), 1);
    EXPECT_GE(changes, 1);
}

TEST_F(SignMgrTest, SigningGrantsOnceCountsOneSignAndSavesAtOnce)
{
    StartGame();
    const double gems = User().Gems();
    const SignTable& day1 = *Signs().GetInfo(101)->Table;
    // Makes sure that day 101 pays gems, since the checks below look for the reward in the gem
    // balance alone.
    ASSERT_EQ(User().GetRewardType(day1.RewardId), static_cast<std::int32_t>(GameEnum::RewardType::Gems));
    EXPECT_FALSE(Signs().Sign(102));
    EXPECT_TRUE(Signs().Sign(101));
    EXPECT_EQ(User().Gems(), gems + day1.RewardNum);
    EXPECT_FALSE(Signs().Sign(101));
    EXPECT_EQ(User().Gems(), gems + day1.RewardNum);
    EXPECT_EQ(m_SignEvents, std::vector<int>{1});
    // The dot went from 1 to 0. A result of -1 would mean that no red-point event had come for
    // this day at all.
    EXPECT_EQ(Dot(101), 0);
    EXPECT_TRUE(Signable().empty());
    // No SaveAll comes before this, so Sign itself must have written the record.
    EXPECT_NE(StoredRecord(GameEnum::NetType::SignMgr).find("\"Signed\":true"), std::string::npos);
    // The same day opens nothing more.
    Signs().UpdateNextSign();
    EXPECT_EQ(Record().CurSignId, 101);
}

TEST_F(SignMgrTest, ADayIsNeverStoredSignedWithoutItsReward)
{
    StartGame();
    // Stores everything first, so that the two snapshots hold the current state and a later
    // difference can only come from Sign.
    SaveAll();
    const double gems = User().Gems();
    const double reward = Signs().GetInfo(101)->Table->RewardNum;
    const std::string signBefore = StoredRecord(GameEnum::NetType::SignMgr);
    const std::string userBefore = StoredRecord(GameEnum::NetType::UserMgr);
    {
        // The player record cannot be stored, as if the process died before its write.
        testing_support::RefusedWrites refused(Settings().File(),
                                               GameHelper::GetGetUrl(GameEnum::NetType::UserMgr));
        // If the writes were not really refused, the comparisons below would prove nothing.
        ASSERT_TRUE(refused.Active());
        ASSERT_TRUE(Signs().Sign(101));
        EXPECT_EQ(StoredRecord(GameEnum::NetType::UserMgr), userBefore);
        // Signing succeeds in memory, but the sign record must wait for the player record. Stored
        // alone, it would show the day as signed after a crash, with the gems lost and no second
        // chance to sign.
        EXPECT_EQ(StoredRecord(GameEnum::NetType::SignMgr), signBefore) << "signed without its reward";
    }
    // Nothing was lost: the next save stores both.
    SaveAll();
    EXPECT_NE(StoredRecord(GameEnum::NetType::SignMgr).find("\"Signed\":true"), std::string::npos);
    // After the restart both values come from storage, and the balance must be up by exactly one
    // reward.
    Restart();
    EXPECT_DOUBLE_EQ(User().Gems(), gems + reward);
    EXPECT_TRUE(Signs().GetInfo(101)->Signed());
}

TEST_F(SignMgrTest, OneDayADayAndAnUnsignedDayStaysOpen)
{
    StartGame();
    ASSERT_TRUE(Signs().Sign(101));
    App().Clock().AdvanceSeconds(Day - 60); // 23:59
    // The event alone opens nothing: the manager compares dates itself, and at 23:59 it is still
    // the day of the sign.
    LumoFrameWork::EventManager::OnLinePassDayEvent.BroadCastEvent();
    EXPECT_EQ(Record().CurSignId, 101);
    App().Clock().AdvanceSeconds(60);
    LumoFrameWork::EventManager::OnLinePassDayEvent.BroadCastEvent();
    EXPECT_EQ(Record().CurSignId, 102);
    EXPECT_EQ(Dot(102), 1);
    // Three more dates pass with 102 unsigned. They neither skip it nor pile up further days
    // behind it.
    NextDay();
    NextDay();
    NextDay();
    EXPECT_EQ(Record().CurSignId, 102);
    EXPECT_EQ(Signable(), std::vector<std::int32_t>{102});
    EXPECT_TRUE(Signs().Sign(102));
    EXPECT_EQ(m_SignEvents, (std::vector<int>{1, 1}));
}

TEST_F(SignMgrTest, AClockSetBackOpensNothingAndAJumpOpensOneDay)
{
    StartGame();
    ASSERT_TRUE(Signs().Sign(101));
    const std::int64_t signedAt = App().Clock().UtcSeconds();
    struct Step
    {
        std::int64_t at;
        std::int32_t open;
    };
    // From the sign: an hour back, a day back, the sign's time again, thirty days on, a day back.
    const Step steps[] = {{signedAt - 3600, 101},
                          {signedAt - Day, 101},
                          {signedAt, 101},
                          {signedAt + 30 * Day, 102},
                          {signedAt + 29 * Day, 102}};
    // The steps build on each other. Going back and returning to the sign's time keep 101, the
    // jump of thirty days opens one day and not thirty, and the last step back does not take 102
    // away again.
    for (const Step& step : steps)
    {
        App().Clock().SetUtcSeconds(step.at);
        LumoFrameWork::EventManager::OnLinePassDayEvent.BroadCastEvent();
        EXPECT_EQ(Record().CurSignId, step.open) << "at " << step.at - signedAt << " s from the sign";
    }
}

// The next day opened, the clock set back a day, that day signed, the clock set right: no
// second day opens on the same date, running and across restarts.
TEST_F(SignMgrTest, ADaySignedWhileTheClockIsBehindOpensNoSecondDayOnItsDate)
{
    StartGame();
    ASSERT_TRUE(Signs().Sign(101));
    // The second round goes on from the first: 102 is opened and signed while running, then 103
    // across restarts. That is why the open day is read from the record and not written out.
    for (const bool restart : {false, true})
    {
        SCOPED_TRACE(restart ? "between runs" : "running");
        NextDay();
        const std::int32_t open = Record().CurSignId;
        ASSERT_EQ(Signable(), std::vector<std::int32_t>{open});
        const std::int64_t today = App().Clock().UtcSeconds();
        App().Clock().SetUtcSeconds(today - Day);
        if (restart)
        {
            Restart();
            StartGame();
        }
        ASSERT_TRUE(Signs().Sign(open));
        // A minute past the moment the day was opened, so still the same date. If only the date of
        // signing counted, which is a day earlier here, this would look like a new date and open
        // another day.
        App().Clock().SetUtcSeconds(today + 60);
        if (restart)
        {
            Restart();
            StartGame();
        }
        else
            LumoFrameWork::EventManager::OnLinePassDayEvent.BroadCastEvent();
        EXPECT_EQ(Record().CurSignId, open);
        EXPECT_TRUE(Signable().empty());
    }
}

TEST_F(SignMgrTest, ARestartKeepsTheCalendar)
{
    StartGame();
    ASSERT_TRUE(Signs().Sign(101));
    NextDay();
    ASSERT_EQ(Record().CurSignId, 102);
    Restart();
    StartGame();
    EXPECT_TRUE(Signs().IsUnLock());
    // Loading on the date that opened 102 keeps it open and does not move on to 103.
    EXPECT_EQ(Record().CurSignId, 102);
    EXPECT_TRUE(Signs().GetInfo(101)->Signed());
    EXPECT_EQ(Signable(), std::vector<std::int32_t>{102});
    EXPECT_TRUE(Signs().Sign(102));
    Restart();
    StartGame();
    // Signed today: the same date after the restart opens nothing.
    EXPECT_EQ(Record().CurSignId, 102);
    EXPECT_TRUE(Signable().empty());
}

TEST_F(SignMgrTest, NothingOpensAfterTheLastDay)
{
    StartGame();
    for (std::int32_t id = 101; id <= 107; ++id)
    {
        ASSERT_EQ(Record().CurSignId, id);
        ASSERT_TRUE(Signs().Sign(id));
        NextDay();
    }
    // Past the last day the id stands one beyond it, at 108. No entry belongs to it, so nothing is
    // signable, and further dates do not raise it.
    EXPECT_EQ(Record().CurSignId, 108);
    EXPECT_TRUE(Signable().empty());
    EXPECT_FALSE(Signs().Sign(108));
    NextDay();
    EXPECT_EQ(Record().CurSignId, 108);
    EXPECT_EQ(m_SignEvents.size(), 7u);
}

class SignStoredRecordTest : public SignFixture
{
protected:
    // Loading is held back so that the test can store its own record first and then call Load.
    bool LoadOnSetUp() const override { return false; }
};

TEST_F(SignStoredRecordTest, AnOpenDayWithoutItsRowIsSteppedOver)
{
    // Day 100 has no SignTable row: it can never be signed, so the calendar goes on to 101.
    StoreRecord(GameEnum::NetType::SignMgr,
                R"({"Infos":[{"SignId":100,"Signed":false},{"SignId":101,"Signed":false}],)"
                R"("CurSignId":100,"LastSignTime":0,"UnLock":true})");
    Load();
    StartGame();
    // The stored entries make up the calendar: 100 gets no info because it has no row, and the
    // table's later days are not added. The record itself still keeps both entries.
    EXPECT_EQ(Signs().AllSignInfos().size(), 1u);
    ASSERT_EQ(Record().Infos.size(), 2u);
    EXPECT_EQ(Record().CurSignId, 101);
    EXPECT_TRUE(Signs().Sign(101));
    NextDay();
    // No entry after the last one: the calendar is over.
    EXPECT_EQ(Record().CurSignId, 102);
    EXPECT_TRUE(Signable().empty());
}

} // namespace
} // namespace liveops_test
