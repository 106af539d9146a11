#pragma once

// The whole game booted headless into play with the hub screen open: the game's first scene on
// the game's content from an empty data folder, run until the battle fights and the hub is
// registered. Taps go through the event system at a part's centre on the screen. The player has
// finished the tutorial, as a returning player has: the guide's mask would swallow the taps of
// tests about other things. A fixture made with guides boots a new player, tutorial and all.

#include "FinishedGuideRecord.h"
#include "GameRunFixture.h"

#include "app/FirstScene.h"
#include "app/GamePlayState.h"
#include "core/GameEnum.h"
#include "battle/stage/PlayStage.h"
#include "core/injection/Context.h"
#include "core/states/GameStateManager.h"
#include "core/world/GameEntry.h"
#include "core/world/GameWorld.h"
#include "engine/audio/AudioContent.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/RenderContent.h"
#include "engine/render/SkeletonContent.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/DeviceId.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIContent.h"
#include "hub/MainPanel.h"
#include "hub/MainPanelView.h"
#include "player/RewardInfo.h"
#include "screens/items/UnLockItem.h"
#include "support/GameRunReset.h"
#include "support/HeadlessApp.h"
#include "support/ScreenPoint.h"
#include "support/Tap.h"
#include "ui/panels/UIManager.h"
#include "ui/guide/GuideGroupInfo.h"
#include "ui/guide/GuideMgr.h"
#include "ui/startup/GameWorldStart.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

namespace hub_test
{

class HubFixture : public ::testing::Test
{
protected:
    // withGuides: a new player, whose tutorial starts as it does in play.
    explicit HubFixture(bool withGuides = false) : m_WithGuides(withGuides) {}

    // Frames a boot may take to reach the fighting battle.
    static constexpr int BootFrames = 3000;
    // Frames after a tap: the tap itself, the button's cooldown and its scale pop.
    static constexpr int TapFrames = 12;

    void SetUp() override
    {
        OpenEngine();
        if (HasFatalFailure()) return;
        BeforeBoot();
        if (HasFatalFailure()) return;
        // After the test's own settings: a test may set the device id the player is known by.
        if (!m_WithGuides) StoreFinishedGuides();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(FirstScene::Load(std::nullopt));
        // A new player's first guide step pauses the battle before its first wave comes out.
        ASSERT_TRUE(m_App->RunUntil(
            [this] { return (BattleRuns() || (m_WithGuides && GuideRuns())) && Hub() != nullptr; },
            BootFrames))
            << "the game did not reach the battle with the hub open";
    }

    void TearDown() override
    {
        if (!m_App) return;
        testing_support::EndGameRun(LumoFrameWork::GameEntry::Instance(), m_App);
        // The reward rows' cache outlives the tables of the run.
        RewardInfo::allTables.clear();
    }

    // Before the first scene loads (settings a test wants the boot to see).
    virtual void BeforeBoot() {}

    testing_support::HeadlessApp& App() { return *m_App; }
    int RunFrames(int count) { return m_App->RunFrames(count); }
    int RunSeconds(double seconds) { return m_App->RunSeconds(seconds); }
    bool RunUntil(const std::function<bool()>& condition, int maxFrames = 600)
    {
        return m_App->RunUntil(condition, maxFrames);
    }

    // Game time that only has to pass (a cooldown, an ad playing, a blessing's minutes) runs on
    // quarter-second frames: a frame crosses at most one of the Timer's whole seconds, so no tick
    // is lost, and a wait costs a fifteenth of the frames. Taps and animations keep 1/60 s.
    static constexpr float WaitFrame = 0.25f;
    int RunGameSeconds(double seconds)
    {
        const float frame = m_App->Backend().FrameTime();
        m_App->Backend().SetFrameTime(WaitFrame);
        const int run = RunSeconds(seconds);
        m_App->Backend().SetFrameTime(frame);
        return run;
    }
    // Runs until the condition holds or `seconds` of game time have passed, on wait frames.
    bool RunGameUntil(const std::function<bool()>& condition, double seconds)
    {
        const float frame = m_App->Backend().FrameTime();
        m_App->Backend().SetFrameTime(WaitFrame);
        const bool held = RunUntil(condition, static_cast<int>(seconds / WaitFrame) + 1);
        m_App->Backend().SetFrameTime(frame);
        return held;
    }

    static LumoFrameWork::GameWorld* World()
    {
        LumoFrameWork::GameEntry* entry = LumoFrameWork::GameEntry::Instance();
        return entry != nullptr ? entry->GameWorld() : nullptr;
    }
    static Injection::Context* Context()
    {
        LumoFrameWork::GameWorld* world = World();
        return world != nullptr ? world->Context() : nullptr;
    }
    // A manager of the world's context, or nullptr.
    template <class T> static T* Get()
    {
        Injection::Context* context = Context();
        return context != nullptr ? context->Get<T>() : nullptr;
    }
    static LumoFrameWork::UIManager* UI() { return Get<LumoFrameWork::UIManager>(); }
    static PlayStage* Stage()
    {
        LumoFrameWork::GameWorld* world = World();
        LumoFrameWork::GameWorldStart* start =
            world != nullptr ? LumoFrameWork::GameWorldStart::Of(*world) : nullptr;
        LumoFrameWork::GameState* state = start != nullptr && start->m_GameStateManager != nullptr
                                              ? start->m_GameStateManager->Current()
                                              : nullptr;
        auto* play = dynamic_cast<LumoFrameWork::GamePlayState*>(state);
        return play != nullptr ? play->playStage : nullptr;
    }
    // The hero is on the field and a wave's monsters are out.
    static bool BattleRuns()
    {
        PlayStage* stage = Stage();
        return stage != nullptr && stage->CurRoleEntity() != nullptr && !stage->CurMonsters().empty();
    }

    // A tutorial group has started and not ended.
    static bool GuideRuns()
    {
        Injection::Context* context = Context();
        const GuideMgr* guide =
            context != nullptr && context->Contains(typeid(GuideMgr)) ? Get<GuideMgr>() : nullptr;
        const GuideGroupInfo* group = guide != nullptr ? guide->CurGuideGroupInfo() : nullptr;
        return group != nullptr && group->IsRunning();
    }

    // The registered hub panel and its view.
    static MainPanel* Hub()
    {
        LumoFrameWork::UIManager* ui = UI();
        return ui != nullptr ? ui->GetPanel<MainPanel>() : nullptr;
    }
    static MainPanelView* HubView()
    {
        MainPanel* hub = Hub();
        return hub != nullptr ? hub->View() : nullptr;
    }
    // A part of the hub's view by its path under the view's root, or nullptr.
    static engine::GameObject* HubPart(std::string_view path)
    {
        MainPanelView* view = HubView();
        engine::Transform* part = view != nullptr ? view->Find(path) : nullptr;
        return part != nullptr ? part->GetGameObject() : nullptr;
    }
    template <class T> static T* HubComponent(std::string_view path)
    {
        engine::GameObject* part = HubPart(path);
        return part != nullptr ? part->GetComponent<T>() : nullptr;
    }

    // Lifts every lock overlay of the hub, as if each feature were open (their buttons take taps).
    static void OpenEveryOverlay()
    {
        for (UnLockItem* item : HubView()->unLockItems)
            item->InitUnlock(nullptr);
    }

    // The screen point at a fraction of a UI part's rectangle (0,0 its lower left), through the
    // camera of its canvas.
    static engine::Vector2 ScreenPoint(const engine::GameObject& part, float fx, float fy)
    {
        return testing_support::ScreenPoint(part, fx, fy);
    }
    static engine::Vector2 ScreenCentre(const engine::GameObject& part)
    {
        return ScreenPoint(part, 0.5f, 0.5f);
    }

    // A real tap through the event system at the part's centre, then the frames a button needs.
    // Frames a page's drawer takes to slide fully up or down after its bottom button's tap.
    static constexpr int DrawerFrames = 40;

    void TapOn(const engine::GameObject* part)
    {
        if (!testing_support::TapCentre(m_App->Backend(), part)) return;
        RunFrames(TapFrames);
        // A bottom button moves a page's drawer: what the test taps next stands where it stops.
        const engine::Transform* parent = part->GetTransform()->Parent();
        if (parent != nullptr && parent->GetGameObject()->Name() == "ScrollViewMemuBtnGroup")
            RunFrames(DrawerFrames);
    }
    void TapOn(std::string_view hubPath)
    {
        engine::GameObject* part = HubPart(hubPath);
        ASSERT_NE(part, nullptr) << "no hub part " << hubPath;
        TapOn(part);
    }

private:
    void OpenEngine() { app_test::OpenGameEngine(m_App); }

    // The guide's record of a returning player, under the device id the boot will know the player by.
    static void StoreFinishedGuides()
    {
        const std::optional<std::string> record = testing_support::FinishedGuideRecord();
        ASSERT_TRUE(record.has_value()) << "the guide table cannot be read";
        const std::string key = "getUserInfo/" + engine::DeviceId::Get(engine::DataFolder::Current()) + "/" +
                                std::to_string(static_cast<int>(GameEnum::NetType::GuideMgr));
        ASSERT_TRUE(engine::StoredSettings::Main().SetString(key, *record));
    }

    bool m_WithGuides;
    std::unique_ptr<testing_support::HeadlessApp> m_App;
};

} // namespace hub_test
