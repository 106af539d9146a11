#include "ContentWithout.h"
#include "GameRunFixture.h"

#include "app/FirstScene.h"
#include "app/GameInitializeState.h"
#include "app/GameLoadState.h"
#include "app/GamePlayState.h"
#include "app/LoadProgressView.h"

#include "battle/stage/PlayStage.h"
#include "core/injection/Context.h"
#include "liveops/gift/GiftMgr.h"
#include "liveops/maintask/MainTaskMgr.h"
#include "core/GameEnum.h"
#include "core/LocalizationExtensions.h"
#include "core/events/EventManager.h"
#include "core/helpers/GameHelperSaveKeys.h"
#include "core/save/ISave.h"
#include "core/save/LocalSave.h"
#include "core/save/SaveMgr.h"
#include "core/save/SaveType.h"
#include "core/save/UserMsg.h"
#include "core/states/GameStateManager.h"
#include "core/world/GameEntry.h"
#include "core/world/GameWorld.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/audio/AudioContent.h"
#include "engine/render/RenderContent.h"
#include "engine/render/SkeletonContent.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/DeviceId.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/text/MyText.h"
#include "sdk/SdkEventLog.h"
#include "sdk/SdkSettings.h"
#include "engine/ui/UIContent.h"
#include "support/GameRunReset.h"
#include "support/HeadlessApp.h"
#include "support/LogCapture.h"
#include "support/ScreenPoint.h"
#include "app/AppStart.h"
#include "player/RewardInfo.h"
#include "player/UserMgr.h"
#include "ui/guide/GuideGroupInfo.h"
#include "ui/guide/GuideMgr.h"
#include "ui/guide/SoftGuideMgr.h"
#include "ui/startup/GameWorldStart.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

using LumoFrameWork::GameLoadState;

// The game's own first scene on a headless engine with the game's content, from an empty data
// folder.
class BootTest : public app_test::GameRunFixture
{
protected:
    static LumoFrameWork::GameState* Current()
    {
        LumoFrameWork::GameWorld* world = World();
        LumoFrameWork::GameWorldStart* start =
            world != nullptr ? LumoFrameWork::GameWorldStart::Of(*world) : nullptr;
        return start != nullptr && start->m_GameStateManager != nullptr ? start->m_GameStateManager->Current()
                                                                        : nullptr;
    }
    template <class S> static bool In() { return dynamic_cast<S*>(Current()) != nullptr; }
    static PlayStage* Stage()
    {
        auto* play = dynamic_cast<LumoFrameWork::GamePlayState*>(Current());
        return play != nullptr ? play->playStage : nullptr;
    }
    // The battle runs: the hero is on the field and a wave's monsters are out, or a new player's
    // first guide step holds the battle before its first wave, the loading screen gone.
    static bool BattleRuns()
    {
        PlayStage* stage = Stage();
        if (stage == nullptr || stage->CurRoleEntity() == nullptr) return false;
        if (!stage->CurMonsters().empty()) return true;
        const LoadProgressView* loading = Loading();
        return FirstGuideHoldsTheBattle() && (loading == nullptr || !loading->GetGameObject()->ActiveSelf());
    }
    static bool FirstGuideHoldsTheBattle()
    {
        auto* context = World() != nullptr ? World()->Context() : nullptr;
        const GuideMgr* guide =
            context != nullptr && context->Contains(typeid(GuideMgr)) ? context->Get<GuideMgr>() : nullptr;
        const GuideGroupInfo* group = guide != nullptr ? guide->CurGuideGroupInfo() : nullptr;
        return group != nullptr && group->IsRunning();
    }
    static LoadProgressView* Loading()
    {
        for (engine::GameObject* root : engine::Runtime::RootObjects())
            if (root->Name() == FirstScene::LoadingObject) return root->GetComponent<LoadProgressView>();
        return nullptr;
    }

    // A real tap through the event system at the centre of the loading view's retry button, which
    // must be shown; then the frames the button needs.
    void TapRetry()
    {
        LoadProgressView* view = Loading();
        ASSERT_NE(view, nullptr);
        engine::Button* button = view->retryBtn.Get();
        ASSERT_NE(button, nullptr) << "the loading view has no retry button";
        ASSERT_TRUE(button->GetGameObject()->ActiveInHierarchy()) << "the retry button is hidden";
        const engine::Vector2 at = testing_support::ScreenPoint(*button->GetGameObject(), 0.5f, 0.5f);
        m_App->Backend().Tap(at.x, at.y);
        m_App->RunFrames(12);
    }

    bool Boot(int maxFrames = 3000)
    {
        if (!FirstScene::Load(std::nullopt)) return false;
        return m_App->RunUntil([] { return BattleRuns(); }, maxFrames);
    }

    // Equal but for the player's id and the moment of leaving, which a new run sets anew.
    static bool SameRecord(const std::string& a, const std::string& b)
    {
        nlohmann::json left = nlohmann::json::parse(a, nullptr, false);
        nlohmann::json right = nlohmann::json::parse(b, nullptr, false);
        for (nlohmann::json* record : {&left, &right})
        {
            if (record->is_object())
            {
                record->erase("Guid");
                record->erase("LastLogoutTime");
            }
        }
        return !left.is_discarded() && left == right;
    }
};

// The local backend with its first logins answered wrongly: a reply without the player's id,
// or no answer at all.
class FaultyLoginSave final : public LumoFrameWork::ISave
{
public:
    enum class Mode
    {
        NoPlayerId,
        Silent
    };
    FaultyLoginSave(Mode mode, int faults)
        : m_Mode(mode), m_Faults(faults),
          m_Inner(engine::StoredSettings::Main(), engine::DeviceId::Get(engine::DataFolder::Current()))
    {
    }

    void Save(const std::string& url, const std::string& content, const TextCallback& onFailed) override
    {
        m_Inner.Save(url, content, onFailed);
    }
    void Login(const std::string& path, const std::string& content, const TextCallback& cbk,
               const TextCallback& onFailed) override
    {
        ++m_Logins;
        if (m_Faults > 0)
        {
            --m_Faults;
            if (m_Mode == Mode::NoPlayerId && cbk) cbk(R"({"code":0,"data":null})");
            return;
        }
        m_Inner.Login(path, content, cbk, onFailed);
    }
    std::optional<LumoFrameWork::LoadReply> Load(const std::string& url) override
    {
        return m_Inner.Load(url);
    }
    void LoadAsync(const std::string& url, const ReplyCallback& cbk) override { m_Inner.LoadAsync(url, cbk); }
    bool KeepUnreadable(const std::string& url, const std::string& text) override
    {
        return m_Inner.KeepUnreadable(url, text);
    }
    bool KeepDefaulted(const std::string& url, const std::string& text) override
    {
        return m_Inner.KeepDefaulted(url, text);
    }
    bool KeepAside(const std::string& url, const std::string& text, const std::string& why) override
    {
        return m_Inner.KeepAside(url, text, why);
    }
    void Dispose() override { m_Inner.Dispose(); }

    int Logins() const { return m_Logins; }

private:
    Mode m_Mode;
    int m_Faults;
    int m_Logins = 0;
    LumoFrameWork::LocalSave m_Inner;
};

struct Broadcast
{
    std::string text;
    int percent;
};
struct Started
{
    int number;
    std::string name;
    std::int64_t frame;
};

TEST_F(BootTest, BootsFromAnEmptyDataFolderToTheBattle)
{
    std::vector<Broadcast> broadcasts;
    engine::Connection loading = LumoFrameWork::EventManager::AssetLoadingEvent.Connect(
        [&broadcasts](const std::string& text, int percent) {
            broadcasts.push_back({text, percent});
        });
    std::vector<Started> steps;
    bool loadingAllAlong = true;
    engine::Connection started = GameLoadState::StepStartedEvent.Connect(
        [&steps, &loadingAllAlong](int number, std::string_view name)
        {
            steps.push_back({number, std::string(name), engine::Time::FrameCount()});
            loadingAllAlong = loadingAllAlong && engine::Application::IsLoading();
        });
    testing_support::LogCapture logs;

    ASSERT_TRUE(Boot()) << (logs.Errors().empty() ? "" : logs.Errors().front());
    // The window runs the load's frames back to back, and paces them from the play state on.
    EXPECT_TRUE(loadingAllAlong);
    EXPECT_FALSE(engine::Application::IsLoading());
    for (const std::string& error : logs.Errors())
    {
        for (const char* own :
             {"GameInitializeState", "GameLoadState", "GamePlayState", "AppStart", "LoadProgressView"})
            EXPECT_EQ(error.find(own), std::string::npos) << error;
    }
    // Made before the tracking points, they are handed them once the points' manager is made.
    auto* context = World()->Context();
    EXPECT_NE(context->Get<MainTaskMgr>()->buyPointMgr, nullptr);
    EXPECT_NE(context->Get<GiftMgr>()->buyPointMgr, nullptr);
    // The last step made the soft guide, which follows the main tasks.
    ASSERT_TRUE(context->Contains(typeid(SoftGuideMgr)));
    EXPECT_EQ(context->Get<SoftGuideMgr>()->mainTaskMgr, context->Get<MainTaskMgr>());
    EXPECT_FALSE(logs.HasError("no main-task manager"));

    // The nineteen steps in their order, each on a later frame than the one before.
    ASSERT_EQ(steps.size(), 19u);
    for (std::size_t i = 0; i < steps.size(); ++i)
    {
        EXPECT_EQ(steps[i].number, static_cast<int>(i) + 1);
        EXPECT_EQ(steps[i].name, GameLoadState::StepNames()[i]);
        if (i > 0)
        {
            EXPECT_GT(steps[i].frame, steps[i - 1].frame) << steps[i].name;
        }
    }

    // The bar: 0 from the start component, then the player manager's 0 to 50, then the queue's
    // routine from 51 on, one value per frame, until its shown value reaches 96 (98 on the bar).
    ASSERT_FALSE(broadcasts.empty());
    EXPECT_EQ(broadcasts.front().percent, 0);
    const std::string barText = LocalizationExtensions::GetLocalizedString(GameLoadState::LoadText);
    std::vector<int> user;
    std::vector<int> queue;
    bool queuing = false;
    for (const Broadcast& b : broadcasts)
    {
        if (b.text != barText) continue;
        queuing = queuing || b.percent > 50;
        (queuing ? queue : user).push_back(b.percent);
    }
    ASSERT_FALSE(user.empty());
    EXPECT_EQ(user.front(), 0);
    EXPECT_EQ(user.back(), 50);
    EXPECT_TRUE(std::is_sorted(user.begin(), user.end()));
    std::vector<int> expected;
    for (int shown = 2; shown <= 96; shown += 2)
        expected.push_back(GameLoadState::QueuePercent(shown));
    EXPECT_EQ(queue, expected);
    EXPECT_EQ(queue.front(), 51);
    EXPECT_EQ(queue.back(), 98);
    // The battle stage ends the bar; the view is hidden from 98 on.
    ASSERT_NE(Loading(), nullptr);
    EXPECT_FALSE(Loading()->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Loading()->ShowsFault());

    // Every persisted manager of the load is saved on the tick.
    m_App->RunSeconds(GameLoadState::SaveInterval + 1);
    const std::map<int, std::string> records = Records();
    for (int kind : {1, 2, 3, 4, 5, 7, 8, 10, 11, 12, 14, 15, 16, 17, 18, 19, 20, 21})
        EXPECT_TRUE(records.contains(kind)) << "record kind " << kind;
}

TEST_F(BootTest, ASecondBootContinuesFromEverySavedRecord)
{
    ASSERT_TRUE(Boot());
    m_App->RunSeconds(20);
    engine::Application::NotifyQuitting();
    const std::map<int, std::string> first = Records();
    ASSERT_GE(first.size(), 18u);
    Close();

    // The same records in a fresh data folder, under the new device's id.
    Open();
    std::map<std::string, std::string> stored;
    ASSERT_NO_FATAL_FAILURE(StoreRecords(first));
    ASSERT_TRUE(Boot());
    EXPECT_NE(LumoFrameWork::UserMsg::Guid, "");
    // Saved at once, before the battle has changed anything: what was read is written back.
    LumoFrameWork::GameWorldStart::Of(*World())->OnGameExit();
    const std::map<int, std::string> second = Records();
    for (const auto& [kind, text] : first)
    {
        ASSERT_TRUE(second.contains(kind)) << kind;
        EXPECT_TRUE(SameRecord(second.at(kind), text)) << "record kind " << kind;
    }
}

TEST(LoadPercentTest, FormulasOfTheBar)
{
    struct Case
    {
        int got;
        int expected;
    };
    for (const Case& c :
         {Case{GameLoadState::GetLoadPercent(1, 50), 75}, Case{GameLoadState::GetLoadPercent(0, 1), 0},
          Case{GameLoadState::UserProgressPercent(0.0f), 0},
          Case{GameLoadState::UserProgressPercent(0.5f), 25},
          Case{GameLoadState::UserProgressPercent(1.0f), 50}, Case{GameLoadState::QueuePercent(2), 51},
          Case{GameLoadState::QueuePercent(96), 98}})
        EXPECT_EQ(c.got, c.expected);
}

TEST_F(BootTest, TheLoadingViewHidesAbove97AndTheTipsFollowTheLanguage)
{
    ASSERT_TRUE(FirstScene::Load(std::nullopt));
    LoadProgressView* view = Loading();
    ASSERT_NE(view, nullptr);
    view->OnSceneLoading("a", 97);
    EXPECT_TRUE(view->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(view->progressbarFg->FillAmount(), 0.97f);
    EXPECT_EQ(view->loadPercent->Text(), "97%");
    EXPECT_EQ(view->loadDes->Text(), "a");
    view->OnSceneLoading("b", 98);
    EXPECT_FALSE(view->GetGameObject()->ActiveSelf());
    EXPECT_EQ(view->loadDes->Text(), "b");
    view->OnSceneLoading("c", 40);
    EXPECT_TRUE(view->GetGameObject()->ActiveSelf());

    AppStart* start = AppStart::Instance();
    ASSERT_EQ(start->Tips.size(), static_cast<std::size_t>(FirstScene::TipCount));
    EXPECT_FALSE(start->Tips[0]->ActiveSelf());
    ASSERT_TRUE(m_App->RunUntil([] { return BattleRuns(); }, 3000));
    EXPECT_TRUE(start->Tips[0]->ActiveSelf());
    EXPECT_FALSE(start->TipCanvasObj->ActiveSelf());
    start->TipCanvasObj->SetActive(true);
    LumoFrameWork::EventManager::LanguageChangeEvent.BroadCastEvent();
    EXPECT_FALSE(start->TipCanvasObj->ActiveSelf());
    EXPECT_TRUE(start->Tips[1]->ActiveSelf());
}

// The login's log line names the player masked only, and the device's memory is sent as it is.
TEST_F(BootTest, TheLoginLogsThePlayerIdMaskedAndSendsTheDeviceMemory)
{
    const std::string guid = engine::DeviceId::Get(engine::DataFolder::Current());
    ASSERT_GT(guid.size(), 4u);
    testing_support::LogCapture logs;
    ASSERT_TRUE(Boot());
    int loginLines = 0;
    for (const auto& line : logs.Lines())
    {
        if (line.text.find("自己服务器login:") == std::string::npos) continue;
        ++loginLines;
        EXPECT_EQ(line.text.find(guid), std::string::npos) << line.text;
        EXPECT_NE(line.text.find(sdk::SdkSettings::Masked(guid)), std::string::npos) << line.text;
    }
    EXPECT_EQ(loginLines, 1);

    std::ifstream file(m_App->DataDir() / sdk::SdkEventLog::FileName);
    std::vector<int> memory;
    for (std::string text; std::getline(file, text);)
    {
        const nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
        if (line.is_object() && line.value("event", std::string()) == "get_ram")
            memory.push_back(line["parameters"].value("内存", 0));
    }
    ASSERT_EQ(memory.size(), 1u);
    EXPECT_GT(memory[0], 0);
}

class BootFaultTest : public BootTest, public ::testing::WithParamInterface<FaultyLoginSave::Mode>
{
};

// Login cannot go on: no manager is made, nothing stored is written, the loading view shows the
// fault, and the retry logs in again and boots to the battle.
TEST_P(BootFaultTest, ALoginThatCannotGoOnIsShownAndRetried)
{
    const std::string kept = R"({"Coins":7.0})";
    const std::string key = "getUserInfo/" + engine::DeviceId::Get(engine::DataFolder::Current()) + "/1";
    ASSERT_TRUE(engine::StoredSettings::Main().SetString(key, kept));
    testing_support::LogCapture logs;
    ASSERT_TRUE(FirstScene::Load(std::nullopt));
    auto save = std::make_unique<FaultyLoginSave>(GetParam(), 1);
    FaultyLoginSave* backend = save.get();
    ASSERT_TRUE(LumoFrameWork::GameWorldStart::Of(*World())->m_SaveMgr->Init(LumoFrameWork::SaveType::Local,
                                                                             std::move(save)));

    const bool silent = GetParam() == FaultyLoginSave::Mode::Silent;
    m_App->RunSeconds(silent ? GameLoadState::StepTimeOut + 1.0 : 1.0);
    ASSERT_TRUE(Loading()->ShowsFault());
    EXPECT_TRUE(Loading()->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(logs.HasError(silent ? "GameLoadState: login did not report back within 30 s"
                                     : "GameLoadState.OnLoginReply: the login reply holds no LoginData"));
    EXPECT_NE(Loading()->loadDes->Text().find(silent ? "login did not report back" : "no player id"),
              std::string::npos);
    EXPECT_TRUE(In<GameLoadState>());
    EXPECT_FALSE(World()->Context()->Contains(typeid(UserMgr)));
    m_App->RunSeconds(2 * GameLoadState::SaveInterval);
    EXPECT_EQ(engine::StoredSettings::Main().GetString(key), kept);
    EXPECT_EQ(backend->Logins(), 1);

    TapRetry();
    EXPECT_FALSE(Loading()->retryBtn->GetGameObject()->ActiveSelf()) << "the retry is taken once";
    ASSERT_TRUE(m_App->RunUntil([] { return BattleRuns(); }, 3000));
    EXPECT_EQ(backend->Logins(), 2);
    EXPECT_FALSE(Loading()->ShowsFault());
}

INSTANTIATE_TEST_SUITE_P(Logins, BootFaultTest,
                         ::testing::Values(FaultyLoginSave::Mode::NoPlayerId, FaultyLoginSave::Mode::Silent));

// The table list cannot be loaded: start-up stays in the initialise state with the fault shown;
// a tap on the retry loads it again.
TEST_F(BootTest, ATableListThatFailsIsShownAndRetried)
{
    engine::ContentSystem::Shutdown();
    const std::filesystem::path root = m_App->DataDir() / "content";
    ASSERT_TRUE(app_test::MakeContentWithout(root, "Jsons/TableConfig.json"));
    ASSERT_TRUE(engine::ContentSystem::Initialize(root));
    testing_support::LogCapture logs;
    ASSERT_TRUE(FirstScene::Load(std::nullopt));
    m_App->RunFrames(30);
    EXPECT_TRUE(In<LumoFrameWork::GameInitializeState>());
    ASSERT_TRUE(Loading()->ShowsFault());
    EXPECT_TRUE(logs.HasError("GameInitializeState: the table list could not be loaded"));

    // The content is back: the retry goes on to the battle.
    engine::ContentSystem::Shutdown();
    ASSERT_TRUE(engine::ContentSystem::Initialize(GAME_CONTENT_DIR));
    TapRetry();
    ASSERT_TRUE(m_App->RunUntil([] { return BattleRuns(); }, 3000));
    EXPECT_FALSE(Loading()->ShowsFault());
}

} // namespace
