/*
 * Runs CheckUpdateMgr against a real HTTP host on the loopback address and compares the events,
 * state and files that a check or an update leaves behind. The fixture installs version 1 as the
 * shipped content and routes the manager's callbacks into one recorder. A typical test publishes
 * another set on the host, calls Init, pumps frames until the check has ended and, if an update
 * waits, calls StartUpdate and pumps again. The recorder keeps events until it is cleared, so
 * tests clear it between phases; otherwise a wait would end on an old event.
 */
#include "startup/ContentUpdate/CheckUpdateMgr.h"

#include "ContentHostServer.h"
#include "engine/content/ContentCache.h"
#include "support/TempContentFolder.h"
#include "engine/core/Application.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/TextAsset.h"
#include "engine/core/Runtime.h"
#include "support/EventRecorder.h"
#include "support/HeadlessApp.h"
#include "support/LogCapture.h"
#include "support/PumpUntil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace
{

namespace fs = std::filesystem;
using update_test::ContentFile;
using update_test::ContentHostServer;
using State = CheckUpdateMgr::FinshState;

// Reads in binary so that bytes compare exactly. A file that cannot be opened gives an empty
// string, not an error.
std::string ReadFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shipped content. Tests that publish this same list get a catalog equal to the shipped one.
const std::vector<ContentFile> Version1 = {
    {"a", "a.txt", "alpha"},
    {"b", "b.txt", "beta"},
};

// Compared with version 1, a is unchanged, b has new bytes, and c and mat are new; mat also has a
// space in its path. Tests use positions 1, 2 and 3 of this list, so its order matters.
const std::vector<ContentFile> Version2 = {
    {"a", "a.txt", "alpha"},
    {"b", "b.txt", "beta, second edition"},
    {"c", "texts/c.txt", "gamma"},
    {"mat", "CN/CN Atlas.mat", "{\"name\": \"atlas\"}"},
};

class CheckUpdateMgrTest : public ::testing::Test
{
protected:
    // The members are built before this body runs, so the host already listens and has a port when
    // its address is handed to the manager.
    CheckUpdateMgrTest()
    {
        engine::Application::Reset();
        for (const ContentFile& file : Version1)
            m_Shipped.WriteFile(file.file, file.bytes);
        m_Shipped.WriteFile("catalog.json", update_test::HostCatalogJson(Version1));
        // gtest does not allow ASSERT macros in a constructor, so a failure here is recorded and
        // the test body still runs.
        EXPECT_TRUE(engine::ContentSystem::Initialize(m_Shipped.Root()));

        m_Update = CheckUpdateMgr::Instance();
        m_Update->contentHostUrl = m_Host.BaseUrl();
        m_Update->OnCheckInfoEvent.Add([this](const std::string& info) { m_Events.Record("info", info); });
        // Calls below 100 percent go to m_Counts alone. Their number depends on how the data
        // arrives, and in the recorder they would make exact event lists impossible.
        m_Update->OnDownloadEvent.Add(
            [this](const std::string& info, float percent)
            {
                if (percent >= 100.0f) m_Events.Record("done", info);
                m_Counts.push_back(percent);
            });
        m_Update->OnInitFinishEvent.Add([this] { m_Events.Record("finish"); });
        m_Update->OnExceptionEvent.Add([this] { m_Events.Record("exception"); });
        m_Update->OnCheckResultEvent.Add([this](bool update) { m_Events.Record("result", update); });
    }
    // Members are destroyed after this body, in reverse order of declaration, so the recorder and
    // the host still exist while the checker is torn down.
    ~CheckUpdateMgrTest() override
    {
        // The checker (and its HTTP connections) goes before the host stops.
        engine::Runtime::Reset();
        engine::Application::Reset();
    }

    // Frames until the condition holds, with real time passing for the loopback host.
    testing::AssertionResult Pump(const std::function<bool()>& condition)
    {
        // One frame is run per poll. If the condition does not hold within ten seconds, the
        // returned result fails the calling assertion.
        return testing_support::PumpUntil([this] { m_App.RunFrames(1); }, condition,
                                          std::chrono::seconds(10));
    }
    bool Saw(const std::string& event) { return m_Events.Count(event) > 0; }
    // A check ends in one of three ways: up to date (finish), failed (exception) or an update
    // waiting (PreUpdate). The second wait is needed because the event or state can show before
    // the manager's task has ended, and a later call should find it idle. An old event, or a state
    // still at PreUpdate, passes the first wait at once.
    bool CheckEnds()
    {
        return Pump(
                   [this] {
                       return Saw("finish") || Saw("exception") || m_Update->updateState == State::PreUpdate;
                   }) &&
               Pump([this] { return !m_Update->IsRunning(); });
    }
    // PreUpdate is not accepted as an end here, unlike in CheckEnds, because a failed download
    // goes back to that state; finish or exception decides.
    bool UpdateEnds()
    {
        return Pump([this] { return Saw("finish") || Saw("exception"); }) &&
               Pump([this] { return !m_Update->IsRunning(); });
    }
    fs::path Cache() const { return m_App.DataDir() / "ContentCache"; }
    std::string LoadText(const std::string& address)
    {
        const auto handle = engine::ContentSystem::LoadSync<engine::TextAsset>(address);
        const auto text = handle.Result();
        handle.Release();
        return text ? text->Text() : "<none>";
    }
    // The installed content is the shipped version 1, untouched.
    void ExpectInstalledUnchanged()
    {
        EXPECT_FALSE(fs::exists(Cache() / "catalog.json"));
        // Both paths are made canonical, so two spellings of one folder compare equal; canonical
        // requires that they exist.
        EXPECT_EQ(fs::canonical(engine::ContentSystem::Root()), fs::canonical(m_Shipped.Root()));
        EXPECT_EQ(LoadText("b"), "beta");
        // Root() tells what is in use now. ActiveRoot is given the folders and has to choose the
        // shipped one too, so a failed update must not leave a cache that would be picked.
        EXPECT_EQ(
            engine::ContentCache::ActiveRoot(m_App.DataDir(), m_Shipped.Root(), RemoteCatalog::CatalogFile),
            m_Shipped.Root());
    }

    // Teardown runs in reverse of this order: the host stops before the shipped folder and the app
    // go.
    testing_support::HeadlessApp m_App;
    testing_support::TempContentFolder m_Shipped;
    ContentHostServer m_Host;
    CheckUpdateMgr* m_Update = nullptr;
    testing_support::EventRecorder m_Events;
    // Every percentage reported by OnDownloadEvent, in order of arrival. Clearing m_Events does
    // not clear it.
    std::vector<float> m_Counts;
};

TEST_F(CheckUpdateMgrTest, UpToDateContentFinishesAtOnce)
{
    // The host's catalog is built from the same list by the same function as the shipped one, so
    // the two texts, and therefore their digests, are equal.
    m_Host.Publish(Version1);
    m_Update->Init();
    ASSERT_TRUE(CheckEnds());
    EXPECT_EQ(m_Events.Events(), (std::vector<std::string>{"info:开始检测配置文件", "info:已经是最新版本",
                                                           "result:0", "finish"}));
    EXPECT_EQ(m_Update->updateState, State::None);
    EXPECT_FALSE(m_Update->checkForCatalogUpdateHandle.has_value());
    EXPECT_EQ(m_Host.Requests("catalog.json"), 0) << "only the digest is asked for";
}

TEST_F(CheckUpdateMgrTest, NewCatalogIsCheckedSizedAndDownloadedOnTheTap)
{
    testing_support::LogCapture log;
    // To fetch: b with 20 bytes, c with 5 and mat with 17, 42 bytes in all. The size text below
    // still says 0.1Mb, because Btye2Mb does not let a size round down to zero.
    m_Host.Publish(Version2);
    m_Update->Init();
    ASSERT_TRUE(CheckEnds());
    EXPECT_EQ(m_Update->updateState, State::PreUpdate);
    // The update is announced once its catalog is in and checked.
    EXPECT_EQ(m_Events.Events(), (std::vector<std::string>{"info:开始检测配置文件", "info:检查配置文件...",
                                                           "result:1", "info:需要更新资源：0.1Mb"}));
    EXPECT_EQ(m_Update->GetDownloadSize({"a"}), 0) << "unchanged files are not downloaded";
    // 20 bytes of b and 5 of c.
    EXPECT_EQ(m_Update->GetDownloadSize({"b", "c"}), 25);
    ExpectInstalledUnchanged();

    m_Events.Clear();
    m_Update->StartUpdate();
    // No frame has run since the call, so StartUpdate itself has to set the state.
    EXPECT_EQ(m_Update->updateState, State::Updating);
    ASSERT_TRUE(UpdateEnds());
    // Four keys fit into one group of a hundred, hence a single "done" event for the whole update.
    EXPECT_EQ(m_Events.Events(),
              (std::vector<std::string>{"done:第1个文件,已下载完成: ", "info:更新完毕!", "finish"}));
    EXPECT_EQ(m_Update->updateState, State::Finish);
    // Groups are numbered from 1 in the messages; after the only group the index stands at 2.
    EXPECT_EQ(m_Update->loadIndex, 2);
    // The message is evaluated only when the comparison fails, so front() is not called on an
    // empty list.
    EXPECT_EQ(log.ErrorCount(), 0u) << "a normal update logs no error: " << log.Errors().front();
    // Without this the loop below would pass with nothing to compare.
    ASSERT_FALSE(m_Counts.empty());
    for (std::size_t i = 1; i < m_Counts.size(); ++i)
        EXPECT_LE(m_Counts[i - 1], m_Counts[i]) << "the count only grows";

    // The new content is installed whole and in use.
    EXPECT_EQ(fs::canonical(engine::ContentSystem::Root()), fs::canonical(Cache()));
    EXPECT_EQ(LoadText("b"), "beta, second edition");
    EXPECT_EQ(LoadText("c"), "gamma");
    EXPECT_EQ(LoadText("a"), "alpha");
    EXPECT_EQ(ReadFile(Cache() / "CN/CN Atlas.mat"), Version2[3].bytes) << "paths with spaces are fetched";
    EXPECT_EQ(m_Host.Requests("a.txt"), 0) << "the unchanged file was copied, not fetched";
    EXPECT_FALSE(fs::exists(m_App.DataDir() / "ContentStaging"));
    EXPECT_EQ(engine::ContentCache::ActiveRoot(m_App.DataDir(), m_Shipped.Root(), RemoteCatalog::CatalogFile),
              Cache());

    // Checked again, it is current.
    m_Events.Clear();
    // This check starts from the state Finish and has to compare the host with the installed
    // version 2, not with the shipped content.
    m_Update->Init();
    ASSERT_TRUE(CheckEnds());
    EXPECT_TRUE(Saw("info:已经是最新版本"));
}

TEST_F(CheckUpdateMgrTest, DownloadsInGroupsOfAHundredAndSkipsGroupsWithNothingToFetch)
{
    std::vector<ContentFile> files;
    for (int i = 0; i < 250; ++i)
    {
        // Ids run from 1000 to 1249, so position i has the id 1000 + i and the second group holds
        // 1100 to 1199.
        const std::string id = std::to_string(1000 + i);
        // The second group's files are the shipped ones: nothing to fetch there.
        const bool shipped = i >= 100 && i < 200;
        files.push_back({"k" + id, "many/" + id + ".txt", shipped ? "same " + id : "new " + id});
        // These files are missing from the shipped catalog, which was written in the constructor.
        // They still count as present, so what matters is the file at the path and its digest.
        if (shipped) m_Shipped.WriteFile("many/" + id + ".txt", "same " + id);
    }
    // The keys are passed in the order in which they are published. The catalog keeps that order,
    // so these groups are the ones the manager downloads.
    const auto groups = CheckUpdateMgr::Groups(
        [&files]
        {
            std::vector<std::string> keys;
            for (const auto& f : files)
                keys.push_back(f.address);
            return keys;
        }());
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].size(), 100u);
    EXPECT_EQ(groups[1].size(), 100u);
    EXPECT_EQ(groups[2].size(), 50u);
    EXPECT_EQ(groups[1].front(), "k1100");

    m_Host.Publish(files);
    m_Update->Init();
    ASSERT_TRUE(CheckEnds());
    ASSERT_EQ(m_Update->updateState, State::PreUpdate);
    EXPECT_EQ(m_Update->GetDownloadSize(groups[1]), 0);
    m_Events.Clear();
    m_Update->StartUpdate();
    ASSERT_TRUE(UpdateEnds());
    // There are three groups but two "done" events. The second group has nothing to fetch and
    // takes no number, so the third is announced as number 2.
    EXPECT_EQ(m_Events.Events(),
              (std::vector<std::string>{
                  "done:第1个文件,已下载完成: ", "done:第2个文件,已下载完成: ", "info:更新完毕!", "finish"}));
    // 1150 belongs to the second group and was copied from the shipped content; 1000 belongs to
    // the first and was fetched once.
    EXPECT_EQ(m_Host.Requests("many/1150.txt"), 0);
    EXPECT_EQ(m_Host.Requests("many/1000.txt"), 1);
    EXPECT_EQ(LoadText("k1249"), "new 1249");
    EXPECT_EQ(LoadText("k1150"), "same 1150");
}

// One way for the host to fail. The name becomes part of the test's name, so it must be unique and
// made of letters, digits or underscores; logged is a part of the error text expected.
struct FailureCase
{
    const char* name;
    // Relative to the host's content folder. A path that starts with "catalog." makes the test
    // expect a failed check; another path makes it expect a failed download.
    const char* path;
    ContentHostServer::Fault fault;
    const char* logged;
};

class CheckUpdateFailureTest : public CheckUpdateMgrTest, public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(CheckUpdateFailureTest, LeavesTheInstalledContentAsItWas)
{
    testing_support::LogCapture log;
    m_Host.Publish(Version2);
    m_Host.SetFault(GetParam().path, GetParam().fault);
    m_Update->Init();
    ASSERT_TRUE(CheckEnds());
    // A catalog fault ends the check without an update. A fault on a file shows only when the
    // download asks for it, so the update has to be started first.
    if (m_Update->updateState == State::PreUpdate)
    {
        m_Update->StartUpdate();
        ASSERT_TRUE(UpdateEnds());
    }
    EXPECT_TRUE(Saw("exception"));
    EXPECT_FALSE(Saw("finish"));
    EXPECT_FALSE(Saw("info:更新完毕!"));
    EXPECT_TRUE(log.HasError(GetParam().logged)) << "expected a logged error with: " << GetParam().logged;
    ExpectInstalledUnchanged();

    // A failed catalog step announces no update and leaves nothing to start; a failed download
    // leaves the update waiting. Either way the retry it offers finishes once the host is fixed.
    const bool catalogStep = std::string(GetParam().path).starts_with("catalog.");
    EXPECT_EQ(Saw("result:1"), !catalogStep);
    EXPECT_EQ(m_Update->updateState, catalogStep ? State::None : State::PreUpdate);
    m_Host.ClearFaults();
    // The recorded "exception" would otherwise end the next wait before the retry has done
    // anything.
    m_Events.Clear();
    if (catalogStep)
    {
        m_Update->StartUpdate();
        // A few frames give a wrongly started task the chance to record an event.
        m_App.RunFrames(3);
        EXPECT_TRUE(m_Events.Events().empty()) << "nothing to start";
        m_Update->Retry();
        ASSERT_TRUE(CheckEnds());
        ASSERT_EQ(m_Update->updateState, State::PreUpdate);
    }
    // After a failed download the waiting update is started again directly, without a new check.
    m_Update->StartUpdate();
    ASSERT_TRUE(UpdateEnds());
    EXPECT_TRUE(Saw("finish"));
    EXPECT_EQ(LoadText("b"), "beta, second edition");
}

// The two Corrupt cases are answered with the full length and a normal status, so only a digest
// reveals them: catalog.hash for the catalog, and the catalog's own entry for a file.
INSTANTIATE_TEST_SUITE_P(
    Faults, CheckUpdateFailureTest,
    ::testing::Values(
        FailureCase{"HashHttpError", "catalog.hash", ContentHostServer::Fault::Status500, "HTTP 500"},
        FailureCase{"CatalogMissing", "catalog.json", ContentHostServer::Fault::NotFound, "HTTP 404"},
        FailureCase{"CatalogCorrupt", "catalog.json", ContentHostServer::Fault::Corrupt,
                    "does not match the digest"},
        FailureCase{"FileHttpError", "b.txt", ContentHostServer::Fault::Status500, "HTTP 500"},
        FailureCase{"FileDropped", "texts/c.txt", ContentHostServer::Fault::Drop, "is refused"},
        FailureCase{"FileBadHash", "b.txt", ContentHostServer::Fault::Corrupt,
                    "digest is not the catalog's"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(CheckUpdateMgrTest, AFailedUpdateOverInstalledContentKeepsItAndARetryFinishesIt)
{
    // Version 2 installed first.
    m_Host.Publish(Version2);
    m_Update->Init();
    ASSERT_TRUE(CheckEnds());
    m_Update->StartUpdate();
    ASSERT_TRUE(UpdateEnds());
    ASSERT_EQ(LoadText("b"), "beta, second edition");
    const std::string installedCatalog = ReadFile(Cache() / "catalog.json");

    // Version 3 changes two files; one of them fails the first time, before the other arrives.
    std::vector<ContentFile> version3 = Version2;
    // Positions 1 and 2 are b and c; a and mat stay as installed.
    version3[1].bytes = "beta, third edition";
    version3[2].bytes = "gamma 3";
    m_Host.Publish(version3);
    m_Host.SetFault("texts/c.txt", ContentHostServer::Fault::Drop);
    // Holding b.txt fixes the order of events. Without it b might arrive before c fails, and the
    // test would not show that a file arriving after a failure is kept.
    m_Host.SetFault("b.txt", ContentHostServer::Fault::Held);
    m_Events.Clear();
    m_Update->Init();
    ASSERT_TRUE(CheckEnds());
    // Created after the check, so the wait below sees errors from the download alone.
    testing_support::LogCapture log;
    m_Update->StartUpdate();
    // b.txt arrives only once the refusal of c.txt has been seen.
    ASSERT_TRUE(Pump([&log] { return log.HasError("'texts/c.txt'"); }));
    m_Host.ReleaseHeld();
    ASSERT_TRUE(UpdateEnds());
    EXPECT_TRUE(Saw("exception"));
    EXPECT_EQ(ReadFile(Cache() / "catalog.json"), installedCatalog);
    EXPECT_EQ(ReadFile(Cache() / "texts/c.txt"), "gamma");
    EXPECT_EQ(LoadText("b"), "beta, second edition");
    const int bRequests = m_Host.Requests("b.txt");
    // One request for version 2 and one for version 3. The host counts a request when it comes in,
    // held or not.
    EXPECT_EQ(bRequests, 2);

    // The host is fixed: the check runs again and only what is missing is fetched.
    m_Host.ClearFaults();
    m_Events.Clear();
    m_Update->Init();
    ASSERT_TRUE(CheckEnds());
    m_Update->StartUpdate();
    ASSERT_TRUE(UpdateEnds());
    EXPECT_TRUE(Saw("finish"));
    EXPECT_EQ(m_Host.Requests("b.txt"), bRequests) << "the staged, checked file is not fetched again";
    EXPECT_EQ(LoadText("b"), "beta, third edition");
    EXPECT_EQ(LoadText("c"), "gamma 3");
}

TEST_F(CheckUpdateMgrTest, CatalogsWithUnsafePathsOrUnknownConvertersAreRefused)
{
    // A '%' in the catalog text marks the place where the loop puts a well-formed digest; logged
    // is a part of the error expected.
    struct Case
    {
        const char* catalog;
        const char* logged;
    };
    // In order: a path that climbs out of the folder, an unknown converter, an entry without a
    // digest, and a file that would take the place of the catalog itself.
    const Case cases[] = {
        {R"({"entries": {"x": {"file": "../outside.txt", "type": "Text", "size": 1, "sha256": "%"}}})",
         "safe relative"},
        {R"({"entries": {"x": {"file": "x.txt", "type": "Text", "size": 1, "sha256": "%", "bundle": true,
              "converter": "System.IO.FileStream"}}})",
         "not one of ours"},
        {R"({"entries": {"x": {"file": "x.txt", "type": "Text", "size": 1}}})", "no \"sha256\" or \"md5\""},
        {R"({"entries": {"x": {"file": "catalog.json", "type": "Text", "size": 1, "sha256": "%"}}})",
         "catalog's own file"},
    };
    for (const Case& c : cases)
    {
        testing_support::LogCapture log;
        std::string catalog = c.catalog;
        // A digest of the right form is enough. No x.txt is put on the host, because the catalog
        // has to be refused before files are asked for.
        const std::string digest = update_test::Sha256("x");
        if (const auto at = catalog.find('%'); at != std::string::npos) catalog.replace(at, 1, digest);
        m_Host.Put("catalog.json", catalog);
        // Taken after the replacement, so the catalog passes the digest check and is refused for
        // what it says.
        m_Host.Put("catalog.hash", update_test::Sha256(catalog));
        m_Events.Clear();
        m_Update->Init();
        ASSERT_TRUE(CheckEnds());
        EXPECT_TRUE(Saw("exception")) << c.logged;
        EXPECT_FALSE(Saw("result:1")) << c.logged << ": no update is announced";
        EXPECT_EQ(m_Update->updateState, State::None) << c.logged;
        EXPECT_TRUE(log.HasError(c.logged)) << c.logged;
        EXPECT_FALSE(m_Update->updateCatalogsHandle.has_value());
    }
    ExpectInstalledUnchanged();
}

// Init has not run, so the state is None and the call must neither start a task nor raise an
// event.
TEST_F(CheckUpdateMgrTest, StartUpdateDoesNothingUnlessAnUpdateWaits)
{
    m_Update->StartUpdate();
    m_App.RunFrames(3);
    EXPECT_EQ(m_Update->updateState, State::None);
    EXPECT_FALSE(m_Update->IsRunning());
    EXPECT_TRUE(m_Events.Events().empty());
}

TEST_F(CheckUpdateMgrTest, WithoutAHostTheCheckFails)
{
    testing_support::LogCapture log;
    // Replaces the address set by the fixture. The check must end with an exception and a logged
    // reason.
    m_Update->contentHostUrl = "";
    m_Update->Init();
    ASSERT_TRUE(CheckEnds());
    EXPECT_TRUE(Saw("exception"));
    EXPECT_TRUE(log.HasError("no content host"));
}

TEST_F(CheckUpdateMgrTest, LosingFocusRestoresTheCatalogsOnlyWhileAnUpdateIsUnderWay)
{
    fs::create_directories(Cache());
    // Set by hand because this test does not run Init. The copy folder does not exist yet, which
    // is how IsFirstCopy can report that there is no backup.
    m_Update->checkPath = Cache().string();
    m_Update->cataLogCopyPath = (m_App.DataDir() / "copy").string();
    std::ofstream(Cache() / "catalog.json") << "installed";

    // None and Finish: nothing is copied or deleted.
    for (State state : {State::None, State::Finish})
    {
        m_Update->updateState = state;
        engine::Application::NotifyFocus(false);
        engine::Application::NotifyFocus(true);
        EXPECT_EQ(ReadFile(Cache() / "catalog.json"), "installed");
        EXPECT_TRUE(m_Update->IsFirstCopy()) << "no backup was made";
    }

    // Under way with a backup: the backup goes back over the cache.
    m_Update->ReplaceCatalog(m_Update->checkPath, m_Update->cataLogCopyPath);
    std::ofstream(Cache() / "catalog.json") << "half-written";
    m_Update->updateState = State::Updating;
    engine::Application::NotifyFocus(false);
    EXPECT_EQ(ReadFile(Cache() / "catalog.json"), "installed");
    EXPECT_EQ(m_Update->updateState, State::Updating);

    // Under way without a backup: the cache's catalogs are forgotten.
    fs::remove_all(m_Update->cataLogCopyPath);
    // PreUpdate counts as under way too. Here the state falls back to None, whereas restoring from
    // a backup left it at Updating.
    m_Update->updateState = State::PreUpdate;
    m_Update->CheckException();
    EXPECT_FALSE(fs::exists(Cache() / "catalog.json"));
    EXPECT_EQ(m_Update->updateState, State::None);
}

TEST(CheckUpdateMgrUnitTest, Btye2MbRoundsToTwoDecimalsTiesToEvenAndNeverShowsZero)
{
    struct Case
    {
        std::int64_t bytes;
        float megabytes;
    };
    // 5000 bytes round to 0.00 and are shown as 0.1. 131072 bytes are exactly 0.125 and go down to
    // 0.12, while 393216 are exactly 0.375 and go up to 0.38: both ties end on an even digit.
    for (const Case& c : {Case{0, 0.1f}, Case{1048576, 1.0f}, Case{5000, 0.1f}, Case{1572864, 1.5f},
                          Case{131072, 0.12f}, Case{393216, 0.38f}})
        EXPECT_FLOAT_EQ(CheckUpdateMgr::Btye2Mb(c.bytes), c.megabytes) << c.bytes;
}

} // namespace
