#include "PurchaseWorld.h"

#include "support/DiskWriteKill.h"
#include "support/TempFolder.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

using platform_test::PurchaseWorld;

// Where the child dies on its way through one purchase.
enum class KillPoint
{
    // The store has charged; the purchase's record is not saved yet.
    ChargedBeforeRecordSaved,
    // The store has charged and the record is on disk; the goods are not granted.
    ChargedBeforeGrant,
    // The goods are granted in memory; the save after the grant has not run.
    GrantedBeforeSave,
    // The save after the grant is on disk; the store has not been told.
    SavedBeforeAcknowledge,
};

const char* Name(KillPoint point)
{
    switch (point)
    {
    case KillPoint::ChargedBeforeRecordSaved:
        return "charged, record not saved";
    case KillPoint::ChargedBeforeGrant:
        return "charged, before the grant";
    case KillPoint::GrantedBeforeSave:
        return "granted, before the save";
    case KillPoint::SavedBeforeAcknowledge:
        return "saved, before the acknowledgement";
    }
    return "?";
}

[[noreturn]] void Die()
{
    ::raise(SIGKILL);
    ::_exit(9);
}

// The child: starts the game on the folder, reports the gems it starts with, buys one product
// and is killed at the point; reaching the end is a failure.
[[noreturn]] void BuyUntilKilled(const std::filesystem::path& folder, KillPoint point, int report)
{
    // The child's own temporary folders go below the test's, which the parent removes.
    std::filesystem::create_directories(folder / "tmp");
    ::setenv("TMPDIR", (folder / "tmp").c_str(), 1);
    PurchaseWorld world(folder);
    if (!world.Up()) ::_exit(2);
    const double gems = world.User().Gems();
    if (::write(report, &gems, sizeof(gems)) != static_cast<ssize_t>(sizeof(gems))) ::_exit(3);
    int saves = 0;
    world.BeforeSaveAll = [&saves, point]
    {
        ++saves;
        if (point == KillPoint::ChargedBeforeRecordSaved && saves == 1) Die();
        if (point == KillPoint::GrantedBeforeSave && saves == 2) Die();
    };
    world.Channel().BeforeConfirm = [point]
    {
        if (point == KillPoint::SavedBeforeAcknowledge) Die();
    };
    world.Gate().Pay("gift_1",
                     [&world, point](bool ok)
                     {
                         if (!ok) ::_exit(4);
                         world.Settings().WaitCommitted();
                         if (point == KillPoint::ChargedBeforeGrant) Die();
                         world.GrantAndSave();
                     });
    world.RunUntil([&world] { return !world.Gate().Busy(); }, 600);
    ::_exit(5);
}

// One purchase run in a child process of its own, which writes the player's gems before the buy
// to the pipe and then ends or is killed.
struct ChildRun
{
    bool waited = false;
    int status = 0;
    bool gemsRead = false;
    double gemsBefore = -1.0;
};

ChildRun RunChild(const std::function<void(int)>& body)
{
    ChildRun run;
    int fds[2];
    if (::pipe(fds) != 0) return run;
    const pid_t child = ::fork();
    if (child < 0) return run;
    if (child == 0)
    {
        ::close(fds[0]);
        body(fds[1]);
        ::_exit(0);
    }
    ::close(fds[1]);
    run.gemsRead = ::read(fds[0], &run.gemsBefore, sizeof(run.gemsBefore)) ==
                   static_cast<ssize_t>(sizeof(run.gemsBefore));
    ::close(fds[0]);
    run.waited = ::waitpid(child, &run.status, 0) == child;
    return run;
}

TEST(PurchaseKillTest, AKilledPurchaseGrantsItsGoodsExactlyOnceAfterARestart)
{
    for (const KillPoint point : {KillPoint::ChargedBeforeRecordSaved, KillPoint::ChargedBeforeGrant,
                                  KillPoint::GrantedBeforeSave, KillPoint::SavedBeforeAcknowledge})
    {
        SCOPED_TRACE(Name(point));
        testing_support::TempFolder folder("idlebattle-paykill");
        const ChildRun run = RunChild([&](int out) { BuyUntilKilled(folder.Path(), point, out); });
        ASSERT_TRUE(run.waited);
        const int status = run.status;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child was not killed at its point (exit "
            << (WIFEXITED(status) ? WEXITSTATUS(status) : -1) << ")";
        ASSERT_TRUE(run.gemsRead);
        const double gemsBefore = run.gemsBefore;

        // The next start: the store delivers the unacknowledged purchase again.
        {
            PurchaseWorld world(folder.Path());
            ASSERT_TRUE(world.Up());
            const int expectedGrants = point == KillPoint::SavedBeforeAcknowledge ? 0 : 1;
            EXPECT_EQ(world.Grants, expectedGrants);
            EXPECT_DOUBLE_EQ(world.User().Gems(), gemsBefore + PurchaseWorld::GrantedGems);
            EXPECT_TRUE(world.User().IsCostMoney());
            EXPECT_TRUE(world.Store().PendingPurchases().empty()) << "acknowledged once granted and saved";
            ASSERT_TRUE(world.Gate()._netPayInfo);
            EXPECT_EQ(world.Gate()._netPayInfo->buys, std::vector<std::string>{"gift_1"});
            ASSERT_EQ(world.Gate()._netPayInfo->orders.size(), 1u);
            EXPECT_TRUE(world.Gate()._netPayInfo->orders[0].granted);
            world.SaveAndWait();
        }
        // And the one after: nothing comes again.
        {
            PurchaseWorld world(folder.Path());
            ASSERT_TRUE(world.Up());
            EXPECT_EQ(world.Grants, 0);
            EXPECT_DOUBLE_EQ(world.User().Gems(), gemsBefore + PurchaseWorld::GrantedGems);
        }
    }
}

// The child of the disk-write kills: buys one product, its goods granted by a granter that
// saves on its own, and is killed just before the first disk write of the n-th transaction since
// the purchase began (a kill inside one transaction is the store's own test). Exits 0 when the
// purchase ended before that transaction.
[[noreturn]] void BuyUntilWriteKilled(const std::filesystem::path& folder, int write, int report)
{
    std::filesystem::create_directories(folder / "tmp");
    ::setenv("TMPDIR", (folder / "tmp").c_str(), 1);
    testing_support::DiskWriteKill::Install();
    PurchaseWorld world(folder);
    if (!world.Up()) ::_exit(2);
    const double gems = world.User().Gems();
    if (::write(report, &gems, sizeof(gems)) != static_cast<ssize_t>(sizeof(gems))) ::_exit(3);
    world.Settings().WaitCommitted();
    testing_support::DiskWriteKill::ArmAtTransaction(write);
    world.Gate().Pay("gift_1",
                     [&world](bool ok)
                     {
                         if (!ok) ::_exit(4);
                         world.GrantAndSave();
                     });
    world.RunUntil([&world] { return !world.Gate().Busy(); }, 600);
    world.Settings().WaitCommitted();
    ::_exit(0);
}

TEST(PurchaseKillTest, AKillBeforeAnyCommitOfAPurchaseGrantsItExactlyOnceIfItWasCharged)
{
    bool finished = false;
    int killed = 0;
    for (int write = 1; write <= 200 && !finished; ++write)
    {
        SCOPED_TRACE("killed before the disk writes of transaction " + std::to_string(write));
        testing_support::TempFolder folder("idlebattle-paywrite");
        const ChildRun run = RunChild([&](int out) { BuyUntilWriteKilled(folder.Path(), write, out); });
        ASSERT_TRUE(run.waited);
        const int status = run.status;
        ASSERT_TRUE(run.gemsRead);
        const double gemsBefore = run.gemsBefore;
        finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        ASSERT_TRUE(finished || (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL))
            << "the child failed (exit " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1) << ")";
        if (!finished) ++killed;

        // The next start: a charge the store kept is delivered again and granted, once.
        PurchaseWorld world(folder.Path());
        ASSERT_TRUE(world.Up());
        ASSERT_TRUE(world.Gate()._netPayInfo);
        const auto& orders = world.Gate()._netPayInfo->orders;
        ASSERT_LE(orders.size(), 1u);
        const bool charged = orders.size() == 1;
        EXPECT_DOUBLE_EQ(world.User().Gems(), gemsBefore + (charged ? PurchaseWorld::GrantedGems : 0.0))
            << (charged ? "granted other than once" : "granted without a charge");
        EXPECT_TRUE(!charged || orders[0].granted);
        EXPECT_TRUE(world.Store().PendingPurchases().empty()) << "acknowledged once granted and saved";
        world.SaveAndWait();
        EXPECT_EQ(world.Settings().FailedWrites(), 0u);
        EXPECT_TRUE(!finished || charged) << "a purchase that ran to its end was charged";
    }
    EXPECT_TRUE(finished) << "the purchase never ran to its end";
    EXPECT_GE(killed, 4) << "the purchase took too few transactions to show anything";
}

} // namespace
