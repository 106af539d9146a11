/*
 * Kills a saving process at a random moment and checks what its settings file holds afterwards. A
 * forked child saves numbered records through LocalSave and sends each number down a pipe once it
 * is committed. The parent follows the numbers, kills the child, reopens the file and rebuilds the
 * expected texts from the numbers alone. Only the save after the last reported one may be either
 * present or absent.
 */
#include "core/save/LocalSave.h"

#include "core/helpers/GameHelperSaveKeys.h"
#include "core/save/RecordJson.h"
#include "core/save/UserMsg.h"
#include "engine/storage/StoredSettings.h"

#include "support/TempFolder.h"
#include "TestRecords.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

using LumoFrameWork::LocalSave;
using LumoFrameWork::UserMsg;

constexpr int Kinds = 21;

// Kinds run from 1 to 21 and then repeat: save 0 is kind 1, save 20 is kind 21 and save 21 is kind
// 1 again.
int KindOf(std::uint32_t save)
{
    return 1 + static_cast<int>(save % Kinds);
}

// The record text of the n-th save: its whole text depends on n, lengths from a few bytes to
// 20 KB, so a torn write cannot pass for a complete one.
std::string RecordFor(std::uint32_t save)
{
    save_test::NetCounter record;
    record.Value = static_cast<std::int32_t>(save);
    // Save 1 gets 7919 letters and save 3 gets 23757 % 20000 = 3757, so neighbouring saves differ
    // widely in length. The first letter also moves on by one with each save.
    const std::size_t length = (save * 7919u) % 20000u;
    record.Text.reserve(length);
    for (std::size_t n = 0; n < length; ++n)
        record.Text += static_cast<char>('a' + (n + save) % 26);
    return LumoFrameWork::RecordJson::ToText(record);
}

// A single write may take only part of the data, so the loop goes on from where it stopped. An
// error or a zero count ends it with false.
bool WriteAll(int fd, const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0)
    {
        const ssize_t n = ::write(fd, bytes, size);
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Also false at the end of the pipe, which is how the parent learns that no more reports will
// come.
bool ReadAll(int fd, void* data, std::size_t size)
{
    auto* bytes = static_cast<char*>(data);
    while (size > 0)
    {
        const ssize_t n = ::read(fd, bytes, size);
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// The child: saves the records of every kind in turn through LocalSave until killed, reporting
// each save once committed.
[[noreturn]] void SaveUntilKilled(const std::filesystem::path& file, int reports)
{
    engine::StoredSettings settings;
    // The child leaves through _exit everywhere, so the test state copied by fork is not torn down
    // a second time. The different codes tell a failed open, save or report apart.
    if (!settings.Open(file)) ::_exit(2);
    UserMsg::Guid = "dev";
    LocalSave save(settings, "dev");
    for (std::uint32_t i = 0; i < 1000000; ++i)
    {
        bool failed = false;
        save.Save(GameHelper::GetSaveUrl(static_cast<GameEnum::NetType>(KindOf(i))), RecordFor(i),
                  [&failed](const std::string&) { failed = true; });
        // Reported once committed: a save is queued to the writer thread.
        settings.WaitCommitted();
        if (failed) ::_exit(3);
        if (!WriteAll(reports, &i, sizeof(i))) ::_exit(4);
    }
    ::_exit(0);
}

// The middle part must equal the UserMsg::Guid that the child sets, or the parent would look under
// keys that were never written.
std::string KeyOf(int kind)
{
    return "getUserInfo/dev/" + std::to_string(kind);
}

TEST(LocalSaveCrashTest, AKilledProcessLeavesEveryRecordAsItsLastCommittedText)
{
    // The fixed seed repeats the same sequence of random numbers in each run, though the moment of
    // the kill still depends on scheduling.
    std::mt19937 timing(20260315u);
    for (int round = 0; round < 5; ++round)
    {
        SCOPED_TRACE("round " + std::to_string(round));
        testing_support::TempFolder dir;
        const auto file = dir / "settings.db";
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            ::close(fds[0]);
            // Does not return, so the child never reaches the parent's half of the test.
            SaveUntilKilled(file, fds[1]);
        }
        ::close(fds[1]);

        // Some saves first (a second lap over the kinds in later rounds), then a random pause.
        const std::uint32_t before = std::uniform_int_distribution<std::uint32_t>(5, 60)(timing);
        // Starts at -1 so that the first report expected is 0.
        std::int64_t last = -1;
        std::uint32_t report = 0;
        while (last + 1 < before && ReadAll(fds[0], &report, sizeof(report)))
        {
            ASSERT_EQ(report, static_cast<std::uint32_t>(last + 1));
            last = report;
        }
        ASSERT_EQ(last + 1, before) << "the saving child stopped early";
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 30000)(timing)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        // Reports written before the kill may still wait in the pipe. The loop ends because the
        // parent has closed its own write end and the child's went with the process.
        while (ReadAll(fds[0], &report, sizeof(report)))
        {
            ASSERT_EQ(report, static_cast<std::uint32_t>(last + 1));
            last = report;
        }
        ::close(fds[0]);

        engine::StoredSettings settings;
        ASSERT_TRUE(settings.Open(file));
        // The kill may fall between this save's commit and its report, so its text is allowed but
        // not required.
        const auto inFlight = static_cast<std::uint32_t>(last + 1);
        for (int kind = 1; kind <= Kinds; ++kind)
        {
            SCOPED_TRACE("kind " + std::to_string(kind));
            // The last save of this kind that returned.
            std::optional<std::uint32_t> committed;
            // The last 21 saves hold each kind at most once. With last = 24 the loop covers 24
            // down to 4, and kind 5 finds save 4; save 25 in flight is also kind 5, so either text
            // is accepted. With last = 9, kinds 11 to 21 have no committed save.
            for (std::int64_t i = last; i >= 0 && i > last - Kinds; --i)
                if (KindOf(static_cast<std::uint32_t>(i)) == kind) committed = static_cast<std::uint32_t>(i);
            const bool mayHaveLanded = KindOf(inFlight) == kind;
            const std::string stored = settings.GetString(KeyOf(kind), "<missing>");
            if (mayHaveLanded && stored == RecordFor(inFlight)) continue;
            if (committed)
                EXPECT_EQ(stored, RecordFor(*committed)) << "a committed save is there whole";
            else
                EXPECT_EQ(stored, "<missing>");
        }
    }
}

} // namespace
