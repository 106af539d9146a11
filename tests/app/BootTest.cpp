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
#include "engine/ui/UIContent.h"
#include "support/GameRunReset.h"
#include "support/HeadlessApp.h"
#include "support/LogCapture.h"
#include "ui/startup/GameWorldStart.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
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
class BootTest : public ::testing::Test
{
protected:
    void SetUp() override { Open(); }
    void TearDown() override { Close(); }

    void Open()
    {
        m_App = std::make_unique<testing_support::HeadlessApp>();
        m_App->Backend().SetInputSink(&engine::EventSystem::Input());
        ASSERT_TRUE(engine::StoredSettings::OpenMain(m_App->DataDir()));
        engine::UIContent::Register();
        engine::RenderContent::Register();
        engine::SkeletonContent::Register();
        engine::AudioContent::Register();
        ASSERT_TRUE(engine::ContentSystem::Initialize(GAME_CONTENT_DIR));
    }
    void Close()
    {
        if (m_App)
            testing_support::EndGameRun(LumoFrameWork::GameEntry::Instance(), m_App);
    }

    static LumoFrameWork::GameWorld* World()
    {
        LumoFrameWork::GameEntry* entry = LumoFrameWork::GameEntry::Instance();
        return entry != nullptr ? entry->GameWorld() : nullptr;
    }
    static LumoFrameWork::GameState* Current()
    {
        LumoFrameWork::GameWorld* world = World();
        LumoFrameWork::GameWorldStart* start = world != nullptr ? LumoFrameWork::GameWorldStart::Of(*world) : nullptr;
        return start != nullptr && start->m_GameStateManager != nullptr ? start->m_GameStateManager->Current() : nullptr;
    }
    template <class S> static bool In() { return dynamic_cast<S*>(Current()) != nullptr; }
    static PlayStage* Stage()
    {
        auto* play = dynamic_cast<LumoFrameWork::GamePlayState*>(Current());
        return play != nullptr ? play->playStage : nullptr;
    }
    // The battle runs: the hero is on the field and a wave's monsters are out.
    static bool BattleRuns()
    {
        PlayStage* stage = Stage();
        return stage != nullptr && stage->CurRoleEntity() != nullptr && !stage->CurMonsters().empty();
    }
    LoadProgressView* Loading()
    {
        for (engine::GameObject* root : engine::Runtime::RootObjects())
            if (root->Name() == FirstScene::LoadingObject)
                return root->GetComponent<LoadProgressView>();
        return nullptr;
    }

    bool Boot(int maxFrames = 3000)
    {
        if (!FirstScene::Load(std::nullopt))
            return false;
        return m_App->RunUntil([] { return BattleRuns(); }, maxFrames);
    }

    static std::string RecordKey(int kind) { return GameHelper::GetGetUrl(static_cast<GameEnum::NetType>(kind)); }
    // Every stored record of the player, by kind.
    static std::map<int, std::string> Records()
    {
        std::map<int, std::string> records;
        engine::StoredSettings& settings = engine::StoredSettings::Main();
        for (int kind = 1; kind <= 21; ++kind)
            if (settings.HasKey(RecordKey(kind)))
                records[kind] = settings.GetString(RecordKey(kind));
        return records;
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

    std::unique_ptr<testing_support::HeadlessApp> m_App;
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
        [&broadcasts](const std::string& text, int percent) { broadcasts.push_back({text, percent}); });
    std::vector<Started> steps;
    engine::Connection started = GameLoadState::StepStartedEvent.Connect(
        [&steps](int number, std::string_view name) { steps.push_back({number, std::string(name), engine::Time::FrameCount()}); });
    testing_support::LogCapture logs;

    ASSERT_TRUE(Boot()) << (logs.Errors().empty() ? "" : logs.Errors().front());
    for (const std::string& error : logs.Errors())
    {
        for (const char* own : {"GameInitializeState", "GameLoadState", "GamePlayState", "AppStart", "LoadProgressView"})
            EXPECT_EQ(error.find(own), std::string::npos) << error;
    }
    // Made before the tracking points, they are handed them once the points' manager is made.
    auto* context = World()->Context();
    EXPECT_NE(context->Get<MainTaskMgr>()->buyPointMgr, nullptr);
    EXPECT_NE(context->Get<GiftMgr>()->buyPointMgr, nullptr);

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
        if (b.text != barText)
            continue;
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
    {
        const std::string deviceId = engine::DeviceId::Get(engine::DataFolder::Current());
        for (const auto& [kind, text] : first)
            ASSERT_TRUE(engine::StoredSettings::Main().SetString(
                "getUserInfo/" + deviceId + "/" + std::to_string(kind), text));
    }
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

} // namespace
