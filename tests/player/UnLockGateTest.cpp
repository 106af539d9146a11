/*
 * Checks the gate through which a feature waits for its unlock row. Watch() answers at once
 * whether the row is open; if it is not, the gate keeps the callback and runs it when the manager
 * opens the row. The tests count callback runs while level events open the flying chest row at
 * level 103, and cover disposal, replacement and missing data.
 */
#include "UnLockFixture.h"

#include "player/UnLockGate.h"
#include "support/LogCapture.h"
#include "tables/FixedRows.h"

#include <memory>

namespace player_test
{
namespace
{

class UnLockGateTest : public UnLockFixture
{
protected:
    // The action holds a reference to the caller's counter, so the counter must live for as long
    // as the gate may still call it.
    engine::Action<> Count(int& opened)
    {
        return [&opened] { ++opened; };
    }
};

TEST_F(UnLockGateTest, AnOpenRowIsReportedOpenAndNothingWaits)
{
    StartGame();
    ASSERT_TRUE(Unlocks().IdIsUnLock(1001));
    UnLockGate gate;
    int opened = 0;
    EXPECT_TRUE(gate.Watch(&Unlocks(), 1001, "the start features", Count(opened)));
    EXPECT_FALSE(gate.Waiting());
    // The callback does not run for a row that is already open, so the caller has to act on the
    // returned true.
    EXPECT_EQ(opened, 0);
}

TEST_F(UnLockGateTest, ALockedRowIsReportedOnceWhenItOpens)
{
    StartGame();
    UnLockGate gate;
    int opened = 0;
    EXPECT_FALSE(gate.Watch(&Unlocks(), FixedRows::FlyingChestUnlock, "the flying chests", Count(opened)));
    EXPECT_TRUE(gate.Waiting());
    PassMap(102);
    EXPECT_EQ(opened, 0) << "another level";
    PassMap(103);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(gate.Waiting());
    // The wait ended with the first opening, so neither a repeated level nor the unlock-all call
    // may run the callback again.
    PassMap(103);
    Unlocks().WhiteUnLockAll();
    EXPECT_EQ(opened, 1);
}

TEST_F(UnLockGateTest, ADisposedOrDestroyedGateIsNotReachedByTheOpening)
{
    StartGame();
    UnLockGate disposed;
    auto destroyed = std::make_unique<UnLockGate>();
    int disposedOpened = 0;
    int destroyedOpened = 0;
    EXPECT_FALSE(
        disposed.Watch(&Unlocks(), FixedRows::FlyingChestUnlock, "the flying chests", Count(disposedOpened)));
    EXPECT_FALSE(destroyed->Watch(&Unlocks(), FixedRows::FlyingChestUnlock, "the flying chests",
                                  Count(destroyedOpened)));
    disposed.Dispose();
    EXPECT_FALSE(disposed.Waiting());
    destroyed.reset();
    PassMap(103);
    // Shows that the row did open; otherwise the zero counts below would prove nothing.
    ASSERT_TRUE(Unlocks().IdIsUnLock(FixedRows::FlyingChestUnlock));
    EXPECT_EQ(disposedOpened, 0);
    EXPECT_EQ(destroyedOpened, 0);
}

TEST_F(UnLockGateTest, ASecondWatchReplacesTheFirstWait)
{
    StartGame();
    UnLockGate gate;
    int first = 0;
    int second = 0;
    EXPECT_FALSE(gate.Watch(&Unlocks(), FixedRows::FlyingChestUnlock, "the flying chests", Count(first)));
    // Same gate and same row: the new callback takes the place of the old one instead of joining
    // it.
    EXPECT_FALSE(gate.Watch(&Unlocks(), FixedRows::FlyingChestUnlock, "the flying chests", Count(second)));
    PassMap(103);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(UnLockGateTest, AMissingManagerOrRowKeepsTheFeatureLockedAndSaysSo)
{
    testing_support::LogCapture log;
    UnLockGate gate;
    int opened = 0;
    EXPECT_FALSE(gate.Watch(nullptr, FixedRows::GiftUnlock, "the gift packs", Count(opened)));
    EXPECT_TRUE(log.HasError("no UnLockMgr; the gift packs stay locked"));
    // This time the manager exists and only the row is missing, which has to give its own message.
    EXPECT_FALSE(gate.Watch(&Unlocks(), 999, "the gift packs", Count(opened)));
    EXPECT_TRUE(log.HasError("FunctionUnlockTable has no row 999; the gift packs stay locked"));
    // The place named is the caller's, not the gate's.
    EXPECT_FALSE(log.Contains("UnLockGate.Watch"));
    EXPECT_FALSE(gate.Waiting());
    EXPECT_EQ(opened, 0);
}

} // namespace
} // namespace player_test
