/*
 * Boots the program on a headless engine and checks the start screen together with the small JSON
 * record of starts and presses behind it. A test seeds or breaks the stored settings first, since
 * the record is read during StartUp, then compares two sides: the text on the view and the string
 * in the store. The lookup helpers go through the GameEntry instance afresh on each call. Saves
 * come with a pause, quitting or OnGameExit, so the store lags behind the screen until then.
 */
#include "app/GameStart.h"
#include "app/StartScreenMgr.h"
#include "app/StartScreenPanel.h"

#include "core/world/GameEntry.h"
#include "core/world/GameWorld.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SkeletonContent.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UIContent.h"
#include "support/GameRunReset.h"
#include "support/HeadlessApp.h"
#include "support/LogCapture.h"
#include "ui/panels/UIManager.h"
#include "ui/panels/UIMgrView.h"
#include "ui/startup/GameWorldStart.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace
{

using app::StartScreenMgr;

const std::string RecordKey(StartScreenMgr::RecordKey);

// The program's start-up on a headless engine with the game's content: the first scene, the
// world, the start state, the UI root and the start screen.
class StartScreenTest : public ::testing::Test
{
protected:
    // The app comes first because its data folder holds the settings opened below. A failed ASSERT
    // here makes GoogleTest skip the test body but still run TearDown.
    void SetUp() override
    {
        m_App = std::make_unique<testing_support::HeadlessApp>();
        // Without this sink the taps sent by TapStart would not reach the event system, and no
        // press would be counted.
        m_App->Backend().SetInputSink(&engine::EventSystem::Input());
        ASSERT_TRUE(engine::StoredSettings::OpenMain(m_App->DataDir()));
        engine::UIContent::Register();
        engine::SkeletonContent::Register();
        ASSERT_TRUE(engine::ContentSystem::Initialize(GAME_CONTENT_DIR));
    }

    void TearDown() override
    {
        testing_support::EndGameRun(LumoFrameWork::GameEntry::Instance(), m_App);
    }

    // Starts the program's first scene and runs until the start screen is open.
    bool StartUp()
    {
        app::GameStart::LoadFirstScene(std::nullopt);
        // Panel() is null until the entry, the world, the start state and the UI manager all
        // exist, so testing it first also guards the UiMgr() call after it.
        return m_App->RunUntil([this] { return Panel() != nullptr && UiMgr()->IsOpen(Panel()); });
    }

    LumoFrameWork::GameWorldStart* Start()
    {
        LumoFrameWork::GameEntry* entry = LumoFrameWork::GameEntry::Instance();
        return entry != nullptr && entry->GameWorld() != nullptr ? LumoFrameWork::GameWorldStart::Of(*entry->GameWorld())
                                                                 : nullptr;
    }
    LumoFrameWork::UIManager* UiMgr() { return Start() != nullptr ? Start()->m_UIMgr : nullptr; }
    StartScreenPanel* Panel() { return UiMgr() != nullptr ? UiMgr()->GetPanel<StartScreenPanel>() : nullptr; }
    // Call only after StartUp has succeeded, as the panel must exist by then; a live view of
    // another type gives null.
    StartScreenView* View() { return dynamic_cast<StartScreenView*>(Panel()->LiveView()); }

    // A real tap on the start button, through the event system.
    void TapStart()
    {
        engine::Transform* button = View()->startBtn->GetGameObject()->GetTransform();
        // The button's world position is turned into a screen point with the UI camera, so the tap
        // lands where the button is drawn.
        const engine::Vector2 point = engine::RectTransformUtility::WorldToScreenPoint(UiMgr()->GetCamera(), button->Position());
        m_App->Backend().Tap(point.x, point.y);
        m_App->RunSeconds(0.5);
    }

    // An absent key gives nullopt, which keeps it apart from a key stored with an empty text.
    std::optional<std::string> Stored(const std::string& key)
    {
        engine::StoredSettings& settings = engine::StoredSettings::Main();
        if (!settings.HasKey(key))
            return std::nullopt;
        return settings.GetString(key);
    }

    std::unique_ptr<testing_support::HeadlessApp> m_App;
};

TEST_F(StartScreenTest, OpensTheStartScreenOverTheUiRootWithoutErrors)
{
    testing_support::LogCapture logs;
    ASSERT_TRUE(StartUp());
    EXPECT_EQ(logs.ErrorCount(), 0u) << (logs.Errors().empty() ? "" : logs.Errors().front());

    ASSERT_NE(LumoFrameWork::GameEntry::Instance(), nullptr);
    EXPECT_EQ(LumoFrameWork::GameEntry::Instance()->GetGameObject()->Name(), "GameEntry");
    LumoFrameWork::UIMgrView* root = UiMgr()->View();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Name(), "UIMgrView");
    EXPECT_TRUE(root->GetGameObject()->IsKeptAcrossLoads());
    EXPECT_EQ(UiMgr()->StackedNames(), std::vector<std::string>{"StartScreenPanel"});
    ASSERT_NE(engine::EventSystem::Current(), nullptr);
    EXPECT_FALSE(engine::EventSystem::Current()->MultiTouchEnabled());

    ASSERT_NE(View()->titleText, nullptr);
    EXPECT_EQ(View()->titleText->Text(), "Start screen");
    ASSERT_NE(View()->recordText, nullptr);
    EXPECT_EQ(View()->recordText->Text(), "Starts: 1   Presses: 0");
    // The record is written by the saves, not when it is read.
    EXPECT_EQ(Stored(RecordKey), std::nullopt);
}

TEST_F(StartScreenTest, TapsAreCountedAndSavedWhenTheProgramIsPausedOrEnds)
{
    ASSERT_TRUE(StartUp());
    TapStart();
    EXPECT_EQ(View()->recordText->Text(), "Starts: 1   Presses: 1");
    EXPECT_EQ(Stored(RecordKey), std::nullopt);

    engine::Application::NotifyPause(true);
    EXPECT_EQ(Stored(RecordKey), R"({"Starts":1,"Presses":1})");
    engine::Application::NotifyPause(false);

    TapStart();
    TapStart();
    // The two further taps have raised the count to 3 in memory only; the store keeps the 1 from
    // the pause until quitting writes again.
    EXPECT_EQ(Stored(RecordKey), R"({"Starts":1,"Presses":1})");
    engine::Application::NotifyQuitting();
    EXPECT_EQ(Stored(RecordKey), R"({"Starts":1,"Presses":3})");
}

TEST_F(StartScreenTest, GoesOnFromTheStoredRecordAndRewritesOnlyChanges)
{
    ASSERT_TRUE(engine::StoredSettings::Main().SetString(RecordKey, R"({"Starts":4,"Presses":2})"));
    ASSERT_TRUE(StartUp());
    // The 4 stored starts plus this one make 5, while the 2 presses carry over unchanged.
    EXPECT_EQ(View()->recordText->Text(), "Starts: 5   Presses: 2");
    Start()->OnGameExit();
    EXPECT_EQ(Stored(RecordKey), R"({"Starts":5,"Presses":2})");

    // Unchanged since the last write: the next save writes nothing.
    ASSERT_TRUE(engine::StoredSettings::Main().DeleteKey(RecordKey));
    // With the key deleted, a second write would show by bringing the key back.
    Start()->OnGameExit();
    EXPECT_EQ(Stored(RecordKey), std::nullopt);
}

TEST_F(StartScreenTest, UnreadableRecordIsKeptBeforeStartingOver)
{
    ASSERT_TRUE(engine::StoredSettings::Main().SetString(RecordKey, "{\"Starts\":"));
    testing_support::LogCapture logs;
    ASSERT_TRUE(StartUp());
    EXPECT_TRUE(logs.HasError(RecordKey));
    // The cut-off JSON is copied to its own key during the start, before a save can replace it
    // under RecordKey.
    EXPECT_EQ(Stored(std::string(StartScreenMgr::UnreadableKey)), "{\"Starts\":");
    EXPECT_EQ(View()->recordText->Text(), "Starts: 1   Presses: 0");
    engine::Application::NotifyQuitting();
    EXPECT_EQ(Stored(RecordKey), R"({"Starts":1,"Presses":0})");
    EXPECT_EQ(Stored(std::string(StartScreenMgr::UnreadableKey)), "{\"Starts\":");
}

TEST_F(StartScreenTest, ARecordThatCannotBeReadIsNeverSavedOver)
{
    const std::string seven = R"({"Starts":7,"Presses":0})";
    ASSERT_TRUE(engine::StoredSettings::Main().SetString(RecordKey, seven));
    // Here the stored text is sound but the read itself fails, unlike the broken JSON of the test
    // above.
    engine::StoredSettings::Main().FailReadsForTest(true);
    testing_support::LogCapture logs;
    ASSERT_TRUE(StartUp()) << "the start screen opens all the same";
    // Reads work again from here, so Stored() sees the true value and the saves below have every
    // chance to overwrite it.
    engine::StoredSettings::Main().FailReadsForTest(false);
    EXPECT_TRUE(logs.HasError("StartScreenMgr: the record under \"" + RecordKey + "\" could not be read"));
    TapStart();
    engine::Application::NotifyPause(true);
    engine::Application::NotifyPause(false);
    engine::Application::NotifyQuitting();
    EXPECT_EQ(Stored(RecordKey), seven);
    EXPECT_EQ(Stored(std::string(StartScreenMgr::UnreadableKey)), std::nullopt);
}

TEST_F(StartScreenTest, CountsAtTheTopOfTheirRangeStayThere)
{
    // 2147483647 is the largest 32-bit signed value, so adding this start or the tap would
    // overflow; both counts must stay put and the saved text stays the same.
    const std::string top = R"({"Starts":2147483647,"Presses":2147483647})";
    ASSERT_TRUE(engine::StoredSettings::Main().SetString(RecordKey, top));
    ASSERT_TRUE(StartUp());
    TapStart();
    EXPECT_EQ(View()->recordText->Text(), "Starts: 2147483647   Presses: 2147483647");
    engine::Application::NotifyQuitting();
    EXPECT_EQ(Stored(RecordKey), top);
}

TEST_F(StartScreenTest, MissingUiRootIsLoggedAndNothingIsOpened)
{
    // A content root without the UI root's template.
    engine::ContentSystem::Shutdown();
    const std::filesystem::path root = m_App->DataDir() / "content";
    std::filesystem::create_directories(root);
    {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the catalog before Initialize reads it.
        std::ofstream(root / "catalog.json") << R"({"entries": {}})";
    }
    ASSERT_TRUE(engine::ContentSystem::Initialize(root));
    testing_support::LogCapture logs;
    app::GameStart::LoadFirstScene(std::nullopt);
    // Runs a fixed number of frames instead of StartUp, whose wait for an open panel could not
    // succeed here.
    m_App->RunFrames(120);
    EXPECT_TRUE(logs.HasError("UIMgrView"));
    EXPECT_EQ(Panel(), nullptr);
    // The record is there all the same and still saved on the way out.
    engine::Application::NotifyQuitting();
    EXPECT_EQ(Stored(RecordKey), R"({"Starts":1,"Presses":0})");
}

} // namespace
