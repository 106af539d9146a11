#include "ContentWithout.h"
#include "FinishedGuideRecord.h"
#include "ProgramProcess.h"
#include "XWindowControl.h"

#include "app/GameShell.h"
#include "core/GameEnum.h"
#include "engine/backend/sdl/PngFile.h"
#include "engine/storage/DeviceId.h"
#include "engine/storage/StoredSettings.h"
#include "support/PumpUntil.h"
#include "support/TempFolder.h"
#include "support/XvfbDisplay.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace std::chrono_literals;
using app_test::ProgramProcess;
using app_test::StoredText;
using testing_support::TempFolder;

// Logged once loading is over and the battle stage is being made.
const std::string GameStarted = "GamePlayState....Entry";

// The player's record (kind 1) in the program's data folder; its key holds the device's id.
std::string RecordKey(const std::filesystem::path& data)
{
    return "getUserInfo/" + engine::DeviceId::Get(data) + "/1";
}
std::optional<std::string> Record(const std::filesystem::path& data)
{
    return StoredText(data, RecordKey(data));
}

// The stored player record read whole, or a discarded value.
nlohmann::json Parsed(const std::optional<std::string>& text)
{
    return text ? nlohmann::json::parse(*text, nullptr, false)
                : nlohmann::json(nlohmann::json::value_t::discarded);
}

// A whole player record of this device's player.
::testing::AssertionResult WholeRecord(const std::filesystem::path& data)
{
    const nlohmann::json record = Parsed(Record(data));
    if (!record.is_object())
        return ::testing::AssertionFailure() << "no whole player record under " << RecordKey(data);
    if (record.value("Guid", std::string()) != engine::DeviceId::Get(data))
        return ::testing::AssertionFailure() << "the record is not this device's player's";
    return ::testing::AssertionSuccess();
}

double Coins(const std::filesystem::path& data)
{
    const nlohmann::json record = Parsed(Record(data));
    return record.is_object() ? record.value("Coins", -1.0) : -1.0;
}

// Runs the program until the game has started, then sends it the signal; the exit code.
std::optional<int> RunUntilSignalled(const std::vector<std::string>& arguments,
                                     const std::filesystem::path& log, int signal, std::string& output)
{
    ProgramProcess program;
    std::string error;
    if (!program.Start(arguments, log, error))
    {
        output = error;
        return std::nullopt;
    }
    const bool open = program.WaitForLog(GameStarted, 90s);
    program.Signal(signal);
    const std::optional<int> code = program.WaitForExit(90s);
    output = program.Log();
    if (!open) return std::nullopt;
    return code;
}

// A connection of the test's own to the program's settings file, holding one of its locks.
class HeldLock
{
public:
    // sql takes the lock, e.g. "BEGIN EXCLUSIVE".
    HeldLock(const std::filesystem::path& file, const char* sql)
    {
        // The program's own writer may be committing at this moment: wait for it.
        if (sqlite3_open(file.string().c_str(), &m_Db) != SQLITE_OK ||
            sqlite3_busy_timeout(m_Db, 30000) != SQLITE_OK ||
            sqlite3_exec(m_Db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            Release();
    }
    ~HeldLock() { Release(); }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

    bool Held() const { return m_Db != nullptr; }
    // Lets go: the open transaction is rolled back.
    void Release()
    {
        if (m_Db != nullptr) sqlite3_close_v2(m_Db);
        m_Db = nullptr;
    }

private:
    sqlite3* m_Db = nullptr;
};

bool NeedsDisplay()
{
    if (!testing_support::XvfbDisplay::Installed()) return false;
    return testing_support::XvfbDisplay::Shared() != nullptr;
}

TEST(ProgramTest, ScreenshotShowsTheBattle)
{
    if (!NeedsDisplay()) GTEST_SKIP() << "no Xvfb to open the window on";
    TempFolder folder("idlegame-shot");
    const std::filesystem::path shot = folder.Path() / "shot.png";
    {
        // A returning player's finished tutorial: a new player's first guide step covers the battle.
        const std::filesystem::path data = folder.Path() / "data";
        std::filesystem::create_directories(data);
        const std::optional<std::string> guide = testing_support::FinishedGuideRecord();
        ASSERT_TRUE(guide.has_value());
        engine::StoredSettings store;
        ASSERT_TRUE(store.Open(data / "settings.db"));
        ASSERT_TRUE(store.SetString("getUserInfo/" + engine::DeviceId::Get(data) + "/" +
                                        std::to_string(static_cast<int>(GameEnum::NetType::GuideMgr)),
                                    *guide));
        store.Close();
    }
    ProgramProcess program;
    std::string error;
    // Frame 600 is ten seconds into the game on any machine, however busy.
    ASSERT_TRUE(program.Start({"--data", (folder.Path() / "data").string(), "--fixed-step", "--frames", "600",
                               "--screenshot", shot.string()},
                              folder.Path() / "log.txt", error))
        << error;
    ASSERT_EQ(program.WaitForExit(120s), 0) << program.Log();
    EXPECT_NE(program.Log().find(GameStarted), std::string::npos) << program.Log();

    const std::optional<engine::PixelImage> image = engine::PngFile::Read(shot);
    ASSERT_TRUE(image.has_value());
    ASSERT_FALSE(image->Empty());
    const int w = image->width;
    const int h = image->height;
    EXPECT_GT(image->DistinctColors(0, 0, w, h), 16u);
    // The hub's top bar over the top tenth; the scene's sky just below it (blue, a few clouds);
    // the scene's band with the hero and the monsters below that.
    const engine::Color bar = image->At(1, 1);
    EXPECT_LT(image->CountDiffering(0, 0, w, h / 80, bar), static_cast<std::size_t>(w));
    const int below = h * 11 / 100;
    std::size_t blue = 0;
    for (int y = below; y < below + h / 20; ++y)
        for (int x = 0; x < w; ++x)
        {
            const engine::Color c = image->At(x, y);
            if (c.b > c.r + 0.05f && c.b > c.g) ++blue;
        }
    EXPECT_GT(blue, static_cast<std::size_t>(w * (h / 20) * 6 / 10)) << "the sky below the top bar";
    const engine::Color sky = image->At(1, below);
    EXPECT_GT(image->CountDiffering(0, h / 5, w, h / 5, sky), static_cast<std::size_t>(w * h / 20));
}

// The colours of the loading view's template.
constexpr engine::Color LoadingBackground{0x2A / 255.0f, 0x3B / 255.0f, 0x5C / 255.0f};
constexpr engine::Color BarBack{0x1B / 255.0f, 0x22 / 255.0f, 0x33 / 255.0f};
constexpr engine::Color BarFill{0xF2 / 255.0f, 0xB5 / 255.0f, 0x30 / 255.0f};

TEST(ProgramTest, ScreenshotDuringTheStartUpShowsTheLoadingBarPartlyFilled)
{
    if (!NeedsDisplay()) GTEST_SKIP() << "no Xvfb to open the window on";
    TempFolder folder("idlegame-loading-shot");
    const std::filesystem::path shot = folder.Path() / "loading.png";
    ProgramProcess program;
    std::string error;
    // A few frames into the loading steps: each step takes a frame.
    ASSERT_TRUE(program.Start({"--data", (folder.Path() / "data").string(), "--fixed-step", "--frames", "24",
                               "--screenshot", shot.string()},
                              folder.Path() / "log.txt", error))
        << error;
    ASSERT_EQ(program.WaitForExit(120s), 0) << program.Log();
    EXPECT_EQ(program.Log().find(GameStarted), std::string::npos) << "the shot came after the loading";

    const std::optional<engine::PixelImage> image = engine::PngFile::Read(shot);
    ASSERT_TRUE(image.has_value() && !image->Empty());
    const int w = image->width;
    const int h = image->height;
    // The bar lies across the lower part (its centre 620 of 1920 units below the middle): its
    // filled start on the left, its empty back on the right, the background above the title.
    const int barY = h / 2 + h * 620 / 1920 - 4;
    const auto area = static_cast<std::size_t>(w / 20) * 8;
    EXPECT_EQ(image->CountDiffering(w / 10, barY, w / 25, 8, BarFill), 0u) << "the bar's start is not filled";
    EXPECT_EQ(image->CountDiffering(w * 3 / 4, barY, w / 20, 8, BarBack), 0u) << "the bar's end is not empty";
    EXPECT_LT(image->CountDiffering(0, 0, w, h / 10, LoadingBackground), area) << "no loading background";
    // The message and percent lines carry text.
    EXPECT_GT(image->DistinctColors(0, h / 2 + h * 540 / 1920 - 20, w, 40), 4u);
}

// The colours of the retry button (tools/content/gen_loading_view.py).
constexpr engine::Color RetryGreen{0x3F / 255.0f, 0xA3 / 255.0f, 0x5B / 255.0f};

// A start-up that stops (the table list is missing) shows its message with the retry button in
// the window: the green button, its white label over it, where the template puts it.
TEST(ProgramTest, ScreenshotOfAStartUpFaultShowsTheRetryButton)
{
    if (!NeedsDisplay()) GTEST_SKIP() << "no Xvfb to open the window on";
    TempFolder folder("idlegame-fault-shot");
    const std::filesystem::path content = folder.Path() / "content";
    ASSERT_TRUE(app_test::MakeContentWithout(content, "Jsons/TableConfig.json"));
    const std::filesystem::path shot = folder.Path() / "fault.png";
    ProgramProcess program;
    std::string error;
    ASSERT_TRUE(program.Start({"--data", (folder.Path() / "data").string(), "--content", content.string(),
                               "--fixed-step", "--frames", "90", "--screenshot", shot.string()},
                              folder.Path() / "log.txt", error))
        << error;
    ASSERT_TRUE(program.WaitForExit(120s).has_value()) << program.Log();
    EXPECT_NE(program.Log().find("the table list could not be loaded"), std::string::npos) << program.Log();

    const std::optional<engine::PixelImage> image = engine::PngFile::Read(shot);
    ASSERT_TRUE(image.has_value() && !image->Empty());
    const int w = image->width;
    const int h = image->height;
    // The button: 420 x 120 of 1080 x 1920 units, its centre 400 below the middle.
    const int centreY = h / 2 + h * 400 / 1920;
    const int halfW = w * 420 / 1080 / 2;
    const int halfH = h * 120 / 1920 / 2;
    // Green at both ends of the button, clear of the label.
    for (const int x : {w / 2 - halfW + 6, w / 2 + halfW - 14})
        EXPECT_EQ(image->CountDiffering(x, centreY - 4, 8, 8, RetryGreen), 0u) << "no button at x " << x;
    // Not green just outside it: the button ends where the template says.
    EXPECT_EQ(image->CountDiffering(w / 2 - halfW - 12, centreY - 4, 8, 8, LoadingBackground), 0u);
    EXPECT_EQ(image->CountDiffering(w / 2 - 20, centreY - halfH - 12, 40, 6, LoadingBackground), 0u);
    // The label's glyphs: more than a green ground in the middle of the button.
    const std::size_t notGreen =
        image->CountDiffering(w / 2 - halfW / 2, centreY - halfH / 2, halfW, halfH, RetryGreen);
    EXPECT_GT(notGreen, 40u) << "the button carries no label";
    // The message line carries text.
    EXPECT_GT(image->DistinctColors(0, h / 2 + h * 540 / 1920 - 20, w, 40), 4u);
}

// One program run per signal, each a test of its own: a run boots the whole game twice.
class ProgramStopSignalTest : public ::testing::TestWithParam<int>
{
};

TEST_P(ProgramStopSignalTest, EndsTheHeadlessRunInOrderAndSavesTheRecords)
{
    const int signal = GetParam();
    TempFolder folder("idlegame-stop");
    const std::string data = (folder.Path() / "data").string();
    for (int run = 1; run <= 2; ++run)
    {
        std::string output;
        EXPECT_EQ(
            RunUntilSignalled({"--headless", "--data", data}, folder.Path() / "log.txt", signal, output), 0)
            << output;
        EXPECT_NE(output.find("headless run ended"), std::string::npos) << output;
        EXPECT_TRUE(WholeRecord(data)) << "run " << run;
    }
}

INSTANTIATE_TEST_SUITE_P(Signals, ProgramStopSignalTest, ::testing::Values(SIGTERM, SIGINT),
                         [](const ::testing::TestParamInfo<int>& info)
                         { return std::string(info.param == SIGTERM ? "SIGTERM" : "SIGINT"); });

TEST(ProgramTest, StopSignalsAreCaughtBeforeTheStoreIsOpen)
{
    for (const int signal : {SIGTERM, SIGINT})
    {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        TempFolder folder("idlegame-early-stop");
        const std::filesystem::path data = folder.Path() / "data";
        std::filesystem::create_directories(data);
        // A settings file whose lock another program holds: opening it waits (the busy timeout).
        HeldLock lock(data / "settings.db",
                      "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);"
                      "BEGIN EXCLUSIVE; INSERT INTO settings VALUES ('held', '1');");
        ASSERT_TRUE(lock.Held());
        ProgramProcess program;
        std::string error;
        ASSERT_TRUE(program.Start({"--headless", "--data", data.string()}, folder.Path() / "log.txt", error))
            << error;
        ASSERT_TRUE(program.WaitForLog("idle battle: starting", 90s)) << program.Log();
        ASSERT_TRUE(program.Signal(signal));
        lock.Release();
        EXPECT_EQ(program.WaitForExit(90s), 0) << program.Log();
        EXPECT_EQ(program.TermSignal(), 0) << "not killed by the signal";
        EXPECT_NE(program.Log().find("headless run ended after 0 frames"), std::string::npos)
            << program.Log();
    }
}

TEST(ProgramTest, ASaveThatFailsAtExitIsLoggedAndEndsWithAFailureCode)
{
    TempFolder folder("idlegame-exit-save");
    const std::filesystem::path data = folder.Path() / "data";
    ProgramProcess program;
    std::string error;
    ASSERT_TRUE(program.Start({"--headless", "--data", data.string()}, folder.Path() / "log.txt", error))
        << error;
    ASSERT_TRUE(program.WaitForLog(GameStarted, 90s)) << program.Log();
    {
        // Another writer holds the write lock past the program's busy timeout.
        HeldLock lock(data / "settings.db", "BEGIN IMMEDIATE");
        ASSERT_TRUE(lock.Held());
        ASSERT_TRUE(program.Signal(SIGTERM));
        // The exit's writes fail together once the lock outlasts the busy time-out.
        EXPECT_EQ(program.WaitForExit(120s), 1) << program.Log();
    }
    EXPECT_NE(program.Log().find("saving at exit failed"), std::string::npos) << program.Log();
    EXPECT_EQ(Record(data), std::nullopt);
}

// A window start whose data folder cannot be made says why in the window as well as on standard
// error, and ends with a failure code once the player closes the message.
TEST(ProgramTest, AWindowStartWithoutAUsableDataFolderShowsTheReason)
{
    if (!NeedsDisplay()) GTEST_SKIP() << "no Xvfb to open the window on";
    TempFolder folder("idlegame-no-data");
    // A file where the folder's parent should be: nothing can be made under it, root or not.
    const std::filesystem::path blocker = folder.Path() / "blocker";
    std::ofstream(blocker) << "not a folder";
    ProgramProcess program;
    std::string error;
    ASSERT_TRUE(program.Start({"--data", (blocker / "data").string()}, folder.Path() / "log.txt", error))
        << error;
    bool closed = false;
    for (int attempt = 0; attempt < 10 && !closed; ++attempt)
        closed = app_test::XWindowControl::Close(app::GameShell::StartFailureTitle, error);
    EXPECT_TRUE(closed) << error << "\n" << program.Log();
    EXPECT_EQ(program.WaitForExit(std::chrono::seconds(20)), std::optional<int>(1)) << program.Log();
    EXPECT_NE(program.Log().find("nothing could be saved, so the game does not start"), std::string::npos)
        << program.Log();
}

TEST(ProgramTest, SigtermEndsTheWindowedRunInOrderAndSavesTheRecords)
{
    if (!NeedsDisplay()) GTEST_SKIP() << "no Xvfb to open the window on";
    TempFolder folder("idlegame-window-stop");
    const std::string data = (folder.Path() / "data").string();
    std::string output;
    EXPECT_EQ(RunUntilSignalled({"--data", data}, folder.Path() / "log.txt", SIGTERM, output), 0) << output;
    EXPECT_NE(output.find("window closed"), std::string::npos) << output;
    EXPECT_TRUE(WholeRecord(data));
}

TEST(ProgramTest, KilledRunLeavesTheLastCommittedRecordsWhole)
{
    TempFolder folder("idlegame-kill");
    const std::string data = (folder.Path() / "data").string();
    const std::filesystem::path log = folder.Path() / "log.txt";
    std::string output;
    ASSERT_EQ(RunUntilSignalled({"--headless", "--data", data}, log, SIGTERM, output), 0) << output;
    const std::optional<std::string> language = StoredText(data, "LanguageType");
    ASSERT_TRUE(WholeRecord(data));
    const double coins = Coins(data);

    ProgramProcess killed;
    std::string error;
    ASSERT_TRUE(killed.Start({"--headless", "--data", data}, log, error)) << error;
    ASSERT_TRUE(killed.WaitForLog(GameStarted, 90s)) << killed.Log();
    ASSERT_TRUE(killed.Signal(SIGKILL));
    EXPECT_EQ(killed.WaitForExit(90s), std::nullopt);
    EXPECT_EQ(killed.TermSignal(), SIGKILL);
    // The killed run broke nothing: the record is the last one committed, whole.
    EXPECT_TRUE(WholeRecord(data));
    EXPECT_GE(Coins(data), coins);
    EXPECT_EQ(StoredText(data, "LanguageType"), language);

    // The next run reads them and goes on.
    ASSERT_EQ(RunUntilSignalled({"--headless", "--data", data}, log, SIGTERM, output), 0) << output;
    EXPECT_TRUE(WholeRecord(data));
    EXPECT_GE(Coins(data), coins);
}

TEST(ProgramTest, FramesRunOutEndsTheRunAndSaves)
{
    TempFolder folder("idlegame-frames");
    const std::string data = (folder.Path() / "data").string();
    ProgramProcess program;
    std::string error;
    ASSERT_TRUE(
        program.Start({"--headless", "--data", data, "--frames", "600"}, folder.Path() / "log.txt", error))
        << error;
    ASSERT_EQ(program.WaitForExit(90s), 0) << program.Log();
    EXPECT_NE(program.Log().find("headless run ended after 600 frames"), std::string::npos) << program.Log();
    EXPECT_TRUE(WholeRecord(data));
}

} // namespace

namespace
{

// The window's title (the backend's default).
const std::string WindowTitle = "Idle Battle";

TEST(ProgramWindowTest, ClosingTheWindowEndsTheRunInOrderAndSaves)
{
    if (!NeedsDisplay()) GTEST_SKIP() << "no Xvfb to open the window on";
    TempFolder folder("idlegame-close");
    const std::string data = (folder.Path() / "data").string();
    ProgramProcess program;
    std::string error;
    ASSERT_TRUE(program.Start({"--data", data}, folder.Path() / "log.txt", error)) << error;
    ASSERT_TRUE(program.WaitForLog(GameStarted, 90s)) << program.Log();
    ASSERT_TRUE(app_test::XWindowControl::Close(WindowTitle, error)) << error;
    EXPECT_EQ(program.WaitForExit(90s), 0) << program.Log();
    EXPECT_NE(program.Log().find("window closed"), std::string::npos) << program.Log();
    EXPECT_TRUE(WholeRecord(data));
}

const std::string PausedSave = "saved as the program is paused";

TEST(ProgramWindowTest, HidingTheWindowSavesBeforeAnythingElseHappens)
{
    if (!NeedsDisplay()) GTEST_SKIP() << "no Xvfb to open the window on";
    TempFolder folder("idlegame-hide");
    const std::string data = (folder.Path() / "data").string();
    ProgramProcess program;
    std::string error;
    ASSERT_TRUE(program.Start({"--data", data}, folder.Path() / "log.txt", error)) << error;
    ASSERT_TRUE(program.WaitForLog(GameStarted, 90s)) << program.Log();
    // The periodic save has not come round yet.
    EXPECT_EQ(Record(data), std::nullopt);
    // Making the window shows it twice; neither of those is the player leaving.
    EXPECT_EQ(program.Log().find(PausedSave), std::string::npos) << program.Log();
    ASSERT_TRUE(app_test::XWindowControl::Hide(WindowTitle, error)) << error;
    // Saved while the program runs on: a kill afterwards loses nothing. A loaded machine may take
    // a while to hand the window's event to the program, so the wait is on the program's word.
    ASSERT_TRUE(program.WaitForLog(PausedSave, 90s)) << program.Log();
    const std::optional<std::string> stored = Record(data);
    ASSERT_TRUE(program.Signal(SIGKILL));
    program.WaitForExit(90s);
    EXPECT_TRUE(stored.has_value()) << program.Log();
    EXPECT_TRUE(WholeRecord(data));
}

// Every stored record of this device's player, by kind.
std::map<int, std::string> Records(const std::filesystem::path& data)
{
    std::map<int, std::string> records;
    // Before the program has made its device's id there is nothing of its player; asking for the
    // id then would make one.
    if (!std::filesystem::exists(data / "device_id")) return records;
    for (int kind = 1; kind <= 21; ++kind)
        if (auto text =
                StoredText(data, "getUserInfo/" + engine::DeviceId::Get(data) + "/" + std::to_string(kind)))
            records[kind] = *text;
    return records;
}

TEST(ProgramTest, KillsAtAnyMomentOfBootAndPlayNeverLoseOrBreakARecord)
{
    TempFolder folder("idlegame-kills");
    const std::filesystem::path data = folder.Path() / "data";
    const std::filesystem::path log = folder.Path() / "log.txt";
    // Early kills land in the start-up (stored settings, content, login, the loading steps), counted
    // from the spawn; late ones in play, counted from the play state, across save ticks (every 5 s).
    struct Moment
    {
        bool inPlay;
        std::chrono::milliseconds after;
    };
    const std::vector<Moment> moments = {{false, 30ms},  {true, 5600ms}, {false, 250ms}, {true, 200ms},
                                         {false, 600ms}, {true, 6500ms}, {false, 90ms},  {true, 2500ms},
                                         {false, 400ms}, {true, 5200ms}};
    std::map<int, std::string> before;
    double coins = -1.0;
    for (std::size_t run = 0; run < moments.size(); ++run)
    {
        const Moment& moment = moments[run];
        SCOPED_TRACE("kill " + std::to_string(run) + " " + std::to_string(moment.after.count()) +
                     " ms after " + (moment.inPlay ? "play began" : "the spawn"));
        ProgramProcess program;
        std::string error;
        ASSERT_TRUE(program.Start({"--headless", "--data", data.string()}, log, error)) << error;
        std::chrono::milliseconds wait = moment.after;
        if (moment.inPlay)
        {
            ASSERT_TRUE(program.WaitForLog(GameStarted, 60s)) << program.Log();
        }
        if (moment.inPlay && wait >= 5s)
        {
            // Past the first save tick however slowly the build runs: the player's record is there.
            for (int i = 0; i < 600 && Records(data).count(1) == 0; ++i)
                std::this_thread::sleep_for(100ms);
            wait -= 5s;
        }
        std::this_thread::sleep_for(wait);
        ASSERT_TRUE(program.Signal(SIGKILL));
        EXPECT_EQ(program.WaitForExit(90s), std::nullopt);
        ASSERT_EQ(program.TermSignal(), SIGKILL) << program.Log();

        const std::map<int, std::string> after = Records(data);
        for (const auto& [kind, text] : after)
            EXPECT_TRUE(nlohmann::json::parse(text, nullptr, false).is_object())
                << "record " << kind << " is broken";
        for (const auto& [kind, text] : before)
            EXPECT_TRUE(after.count(kind) == 1) << "record " << kind << " was lost";
        // The player's record is written on the first save tick; other records may come first.
        if (after.count(1) == 1)
        {
            EXPECT_TRUE(WholeRecord(data));
            EXPECT_GE(Coins(data), coins) << "a killed run went back to older coins";
            coins = Coins(data);
        }
        before = after;
    }
    // The runs that lived long enough saved; the next run reads every record and plays on.
    EXPECT_EQ(before.count(1), 1u) << "no run lived to its first save";
    std::string output;
    ASSERT_EQ(RunUntilSignalled({"--headless", "--data", data.string()}, log, SIGTERM, output), 0) << output;
    EXPECT_TRUE(WholeRecord(data));
    EXPECT_GE(Coins(data), coins);
    EXPECT_GE(Records(data).size(), before.size());
}

TEST(ProgramTest, WithoutStartSettingsANewPlayerIsNotSavedAndTheStoppedStartEndsWithAFailureCode)
{
    TempFolder folder("idlegame-noinit");
    const std::filesystem::path content = folder.Path() / "content";
    std::filesystem::copy(GAME_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    std::ofstream(content / "Jsons" / "GameInitTable.json", std::ios::binary | std::ios::trunc)
        << R"({"GameInitArray":[]})";
    const std::filesystem::path data = folder.Path() / "data";
    {
        ProgramProcess program;
        std::string error;
        ASSERT_TRUE(program.Start({"--headless", "--data", data.string(), "--content", content.string()},
                                  folder.Path() / "broken.txt", error))
            << error;
        // The loading stops at the player's record, whose step never reports back.
        ASSERT_TRUE(program.WaitForLog("UserMgr did not report back", 120s)) << program.Log();
        ASSERT_TRUE(program.Signal(SIGTERM));
        const std::optional<int> code = program.WaitForExit(90s);
        ASSERT_TRUE(code.has_value()) << program.Log();
        EXPECT_NE(*code, 0) << program.Log();
        EXPECT_NE(program.Log().find("start settings cannot be read"), std::string::npos) << program.Log();
    }
    EXPECT_EQ(Records(data).count(1), 0u) << "no player record without its start settings";

    // Mended content: the new player gets the start settings.
    std::string output;
    ASSERT_EQ(RunUntilSignalled({"--headless", "--data", data.string()}, folder.Path() / "good.txt", SIGTERM,
                                output),
              0)
        << output;
    const nlohmann::json record = Parsed(Record(data));
    ASSERT_TRUE(record.is_object()) << output;
    EXPECT_GT(record.value("Gems", 0.0), 0.0);
    EXPECT_GT(record.value("Coins", 0.0), 0.0);
    EXPECT_FALSE(record.value("IsFirstLogin", true));
}

} // namespace
