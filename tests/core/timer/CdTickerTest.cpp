/*
 * Steps CdTicker by hand with chosen frame times and compares the events it raises with exact
 * lists. Watched ties the ticker's callbacks to a recorder, so a test reads progress, completion
 * and disposal as one sequence. No clock is involved: time passes only through Update.
 */
#include "core/timer/CdTicker.h"

#include "support/EventRecorder.h"

#include <gtest/gtest.h>

namespace
{

using LumoFrameWork::CdTicker;
using testing_support::EventRecorder;

// Records the ticker's events as "cd:passed:total", "dur:passed:total", "exec", "disposed".
struct Watched
{
    // Stands before the ticker because the ticker's callbacks write to it: it is built first and
    // destroyed last.
    EventRecorder rec;
    CdTicker ticker;

    Watched(float cd, float duration)
        : ticker(
              cd, [this] { rec.Record("exec"); }, duration)
    {
        ticker.OnCdProgressEvent.Add([this](float p, float t) { rec.Record("cd", p, t); });
        ticker.OnDurationProgressEvent.Add([this](float p, float t) { rec.Record("dur", p, t); });
        ticker.OnDisposeResetEvent.Add([this] { rec.Record("disposed"); });
    }
};

// Steps of 0.4 reach 1.2 at the third update, which is reported as 1 of 1 before the callback
// runs. The last two updates raise nothing.
TEST(CdTickerTest, CooldownCompletesOnceAndStaysReady)
{
    Watched w(1.0f, 0.0f);
    EXPECT_FALSE(w.ticker.CanExecute());
    for (int i = 0; i < 5; ++i)
        w.ticker.Update(0.4f);
    EXPECT_EQ(w.rec.Events(), (std::vector<std::string>{"cd:0.4:1", "cd:0.8:1", "cd:1:1", "exec"}));
    EXPECT_TRUE(w.ticker.CanExecute());
}

// ResetCd starts the duration phase, and the cooldown begins once that has ended. The duration's
// last report is not clamped (0.6 of 0.5), and the extra 0.1 is not carried over: the cooldown
// starts with 0.3.
TEST(CdTickerTest, DurationPhaseRunsBeforeTheCooldown)
{
    Watched w(1.0f, 0.5f);
    EXPECT_TRUE(w.ticker.DurationEnd()) << "it starts cooling, also with a duration";
    w.ticker.FullCd();
    w.ticker.Update(0.0f);
    ASSERT_TRUE(w.ticker.CanExecute());
    w.rec.Clear();

    w.ticker.ResetCd();
    EXPECT_FALSE(w.ticker.CanExecute());
    EXPECT_FALSE(w.ticker.DurationEnd());
    w.ticker.Update(0.3f);
    w.ticker.Update(0.3f);
    EXPECT_TRUE(w.ticker.DurationEnd());
    w.ticker.Update(0.3f);
    EXPECT_EQ(w.rec.Events(), (std::vector<std::string>{"dur:0.3:0.5", "dur:0.6:0.5", "cd:0.3:1"}));
}

// Neither call completes the cooldown itself; an Update must follow, and one of zero seconds is
// enough. RefreshCd also replaces the total, so 1 of 5 becomes 0.5 of 0.5.
TEST(CdTickerTest, FullCdAndRefreshCdCompleteAtTheNextUpdate)
{
    Watched full(5.0f, 0.0f);
    full.ticker.FullCd();
    full.ticker.Update(0.0f);
    EXPECT_EQ(full.rec.Events(), (std::vector<std::string>{"cd:5:5", "exec"}));

    Watched refreshed(5.0f, 0.0f);
    refreshed.ticker.Update(1.0f);
    refreshed.ticker.RefreshCd(0.5);
    refreshed.ticker.Update(0.0f);
    EXPECT_EQ(refreshed.rec.Events(), (std::vector<std::string>{"cd:1:5", "cd:0.5:0.5", "exec"}));
}

// The ticker is brought to ready first, so the false from CanExecute afterwards comes from
// Dispose. Later updates add up to more than duration and cooldown together, yet raise nothing.
TEST(CdTickerTest, DisposeTellsOnceThenNothing)
{
    Watched w(1.0f, 0.5f);
    w.ticker.FullCd();
    w.ticker.Update(0.0f);
    w.rec.Clear();
    w.ticker.Dispose();
    EXPECT_FALSE(w.ticker.CanExecute());
    w.ticker.Dispose();
    for (int i = 0; i < 4; ++i)
        w.ticker.Update(0.5f);
    EXPECT_EQ(w.rec.Events(), (std::vector<std::string>{"disposed"}));
}

} // namespace
