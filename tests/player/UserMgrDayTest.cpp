#include "PlayerFixture.h"

#include "core/save/RecordJson.h"

#include <cstdint>
#include <string>
#include <tuple>

namespace player_test
{
namespace
{

using Counters = std::tuple<std::int32_t, std::int32_t, std::int32_t>;
using NetType = GameEnum::NetType;

// Berlin local times (UTC+1 in winter, +2 in summer; the clocks go forward on 2026-03-29 at 02:00
// and back on 2026-10-25 at 03:00).
constexpr std::int64_t kMar28Noon = 1774695600;
constexpr std::int64_t kMar28LastSecond = 1774738799;
constexpr std::int64_t kMar29BeforeJump = 1774745999; // 01:59:59, the next local second is 03:00:00
constexpr std::int64_t kMar30Midnight = 1774821600;
constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kDay = 86400;

class UserMgrDayTest : public PlayerFixture
{
protected:
    std::int64_t StartUtcSeconds() const override { return kMar28Noon; }
    const char* TimeZone() const override { return "Europe/Berlin"; }
    bool UsesExtraManagers() const override { return false; }

    Counters Read()
    {
        const NetUserInfo& record = *User().GetNetUserInfo();
        return {record.TodayGameAdsCount, record.TodayCointChapterCount, record.HeroSystemTodayUseAd};
    }
    void Spend()
    {
        User().SetTodayGameAdsCount(3);
        User().SetTodayCointChapterCount(2);
        User().GetNetUserInfo()->HeroSystemTodayUseAd = 1;
    }
    // Moves the wall clock and lets a second pass, so the timer ticks as it would while running.
    void RunAt(std::int64_t utcSeconds)
    {
        App().Clock().SetUtcSeconds(utcSeconds);
        App().Clock().AdvanceSeconds(1.0);
        RunFrames(2);
    }
    // The clock moved while the game was closed.
    void RestartAt(std::int64_t utcSeconds)
    {
        SaveAll();
        App().Clock().SetUtcSeconds(utcSeconds);
        Restart();
    }

    static constexpr Counters kSpent{3, 2, 1};
    static constexpr Counters kReset{0, 0, 0};
};

TEST_F(UserMgrDayTest, ANewPlayerStampsToday)
{
    EXPECT_EQ(User().GetNetUserInfo()->LastResetDate, 20260328);
    EXPECT_EQ(Read(), kReset);
}

TEST_F(UserMgrDayTest, APlaySessionAcrossMidnightResetsAtTheDayChangeOnce)
{
    Spend();
    RunAt(kMar28LastSecond - 1);
    EXPECT_EQ(Read(), kSpent);

    RunAt(kMar28LastSecond);
    EXPECT_EQ(Read(), kReset);
    EXPECT_EQ(User().GetNetUserInfo()->LastResetDate, 20260329);
    // The day change also stamps the time.
    EXPECT_GE(User().GetNetUserInfo()->LastLogoutTime, kMar28LastSecond);

    Spend();
    RunAt(kMar28LastSecond + 6 * kHour);
    // Another day-change event of the same date (raised by anyone) resets nothing.
    LumoFrameWork::EventManager::OnLinePassDayEvent.BroadCastEvent();
    EXPECT_EQ(Read(), kSpent);
    // And a restart later that day keeps them.
    RestartAt(kMar28LastSecond + 10 * kHour);
    EXPECT_EQ(Read(), kSpent);
    EXPECT_FALSE(User().CurLoginIsPassDay());
}

TEST_F(UserMgrDayTest, AClockSetBackResetsNothingNowOrWhenItComesForwardAgain)
{
    Spend();
    struct Step
    {
        std::int64_t at;
        bool restart;
    };
    // -1 h (still the 28th), -1 d, back to the 28th: all days already seen.
    for (const Step step : {Step{kMar28Noon - kHour, true}, Step{kMar28Noon - kDay, true},
                            Step{kMar28Noon - kDay, false}, Step{kMar28Noon + 2 * kHour, true}})
    {
        if (step.restart)
            RestartAt(step.at);
        else
        {
            RunAt(step.at);
            LumoFrameWork::EventManager::OnLinePassDayEvent.BroadCastEvent();
        }
        EXPECT_EQ(Read(), kSpent) << step.at;
        EXPECT_EQ(User().GetNetUserInfo()->LastResetDate, 20260328) << step.at;
    }
    // The next date, reached by the clock set back, still resets once.
    RestartAt(kMar28Noon + kDay);
    EXPECT_EQ(Read(), kReset);
    EXPECT_TRUE(User().CurLoginIsPassDay());
}

TEST_F(UserMgrDayTest, ADayOrAMonthLaterTheCountersStartAgainOnce)
{
    for (const std::int64_t later : {kDay, 30 * kDay})
    {
        Spend();
        const std::int64_t at = App().Clock().UtcSeconds() + later;
        RestartAt(at);
        EXPECT_EQ(Read(), kReset) << later;
        EXPECT_TRUE(User().CurLoginIsPassDay()) << later;
        // The same date again, by a second load or the day-change event: nothing more.
        Spend();
        LumoFrameWork::EventManager::OnLinePassDayEvent.BroadCastEvent();
        EXPECT_EQ(Read(), kSpent) << later;
        RestartAt(at + kHour);
        EXPECT_EQ(Read(), kSpent) << later;
        EXPECT_FALSE(User().CurLoginIsPassDay()) << later;
    }
}

TEST_F(UserMgrDayTest, TheSpringAndAutumnClockChangesAreNoExtraDays)
{
    Spend();
    RunAt(kMar28LastSecond);
    EXPECT_EQ(Read(), kReset); // 29 March begins
    Spend();
    RunAt(kMar29BeforeJump); // 01:59:59 → 03:00:00, the same date
    RunAt(kMar29BeforeJump + kHour);
    EXPECT_EQ(Read(), kSpent);
    RunAt(kMar30Midnight - 1); // the 29th was 23 hours long
    EXPECT_EQ(Read(), kReset);
    EXPECT_EQ(User().GetNetUserInfo()->LastResetDate, 20260330);

    // 25 October: 02:00 to 03:00 is lived twice; the date stays.
    constexpr std::int64_t kOct25Midnight = 1792879200; // 00:00 CEST
    RestartAt(kOct25Midnight + 60);
    EXPECT_EQ(User().GetNetUserInfo()->LastResetDate, 20261025);
    Spend();
    for (std::int64_t t = kOct25Midnight + 2 * kHour; t <= kOct25Midnight + 5 * kHour; t += kHour / 2)
        RunAt(t);
    EXPECT_EQ(Read(), kSpent);
    // That day is 25 hours long.
    RunAt(kOct25Midnight + 25 * kHour - 2);
    EXPECT_EQ(Read(), kSpent);
    RunAt(kOct25Midnight + 25 * kHour);
    EXPECT_EQ(Read(), kReset);
}

class UserMgrOldRecordDayTest : public UserMgrDayTest
{
protected:
    bool LoadOnSetUp() const override { return false; }

    // A record from before the reset date was kept, last saved at lastLogout.
    void LoadOldRecord(std::int64_t lastLogout)
    {
        StoreRecord(NetType::UserMgr,
                    R"({"IsFirstLogin":false,"LastLogoutTime":)" + std::to_string(lastLogout) +
                        R"(,"TodayGameAdsCount":3,"TodayCointChapterCount":2,"HeroSystemTodayUseAd":1})");
        Load();
    }
};

TEST_F(UserMgrOldRecordDayTest, SavedYesterdayStartsTheDayAgain)
{
    LoadOldRecord(kMar28Noon - kDay);
    EXPECT_TRUE(User().CurLoginIsPassDay());
    EXPECT_EQ(Read(), kReset);
    EXPECT_EQ(User().GetNetUserInfo()->LastResetDate, 20260328);
}

TEST_F(UserMgrOldRecordDayTest, SavedEarlierTodayKeepsTheCounters)
{
    LoadOldRecord(kMar28Noon - 3 * kHour);
    EXPECT_FALSE(User().CurLoginIsPassDay());
    EXPECT_EQ(Read(), kSpent);
    EXPECT_EQ(User().GetNetUserInfo()->LastResetDate, 20260328);
}

} // namespace
} // namespace player_test
