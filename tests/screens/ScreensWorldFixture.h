/*
 * Boots the composed game world headless for tests and binds a UI root to its panel manager. SetUp
 * works in a fixed order: storage and component types first, then content, the world, and last the
 * UI root made from its template. The accessors reach everything through m_Entry, so they are
 * valid only after SetUp has succeeded and before TearDown.
 */
#pragma once

#include "core/GameEnum.h"
#include "core/injection/Injector.h"
#include "core/pools/PoolMgr.h"
#include "core/states/GameState.h"
#include "core/world/GameEntry.h"
#include "core/world/GameWorld.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/TemplateInstantiator.h"
#include "engine/core/GameObject.h"
#include "engine/render/SkeletonContent.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/UIContent.h"
#include "screens/ScreensComponentTypes.h"
#include "support/GameRunReset.h"
#include "support/HeadlessApp.h"
#include "support/PumpUntil.h"
#include "ui/panels/UIManager.h"
#include "ui/panels/UIMgrView.h"
#include "ui/startup/GameWorldStart.h"
#include "ui/startup/UIComponentTypes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace screens_test
{

// A state that does nothing, entered instead of the game's first state.
class IdleState : public LumoFrameWork::GameState
{
public:
    // None of the three asks for another state, so the world stays here after it starts and a test
    // alone decides what opens.
    void Execute() override {}
    void Exit() override {}
    void Update() override {}
};

// The real world composition on the game's content with the UI root bound to the panel
// manager, so screens open as the game opens them (their templates load on a later frame).
class ScreensWorldFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_App = std::make_unique<testing_support::HeadlessApp>();
        ASSERT_TRUE(engine::StoredSettings::OpenMain(m_App->DataDir()));
        // The component types are registered before a template is instantiated below, because a
        // template can only be given components whose types are known.
        engine::UIContent::Register();
        engine::SkeletonContent::Register();
        UIComponentTypes::Register();
        ScreensComponentTypes::Register();
        ASSERT_TRUE(engine::ContentSystem::Initialize(GAME_CONTENT_DIR));
        // Must come before the GameEntry component is added: the world is expected to exist right
        // after AddComponent, so the start-up has to be set by then.
        LumoFrameWork::GameEntry::SetStartUp(LumoFrameWork::GameWorldStart::Compose<IdleState>());
        engine::GameObject* host = engine::GameObject::Create("GameEntry");
        m_Entry = host->AddComponent<LumoFrameWork::GameEntry>();
        ASSERT_NE(m_Entry->GameWorld(), nullptr);
        Start().m_PoolMgr->CreatePool(GameEnum::PoolType::UIEntity, LumoFrameWork::PoolInitParam{});
        const auto handle = engine::ContentSystem::LoadSync<engine::TemplateAsset>("UIMgrView");
        ASSERT_NE(handle.Result(), nullptr);
        engine::GameObject* root = engine::Instantiate(*handle.Result());
        // The handle is needed only until the root is instantiated, so it is released before the
        // null checks that may leave SetUp early.
        handle.Release();
        auto* rootView = root != nullptr ? root->GetComponent<LumoFrameWork::UIMgrView>() : nullptr;
        ASSERT_NE(rootView, nullptr);
        // The view gets its services before Mediate hands it to the panel manager, which may rely
        // on them.
        Injection::Injector(*World().Context()).Inject(rootView);
        UiMgr().Mediate(rootView);
        m_App->RunFrames(1);
    }

    void TearDown() override { testing_support::EndGameRun(m_Entry, m_App); }

    LumoFrameWork::GameWorld& World() { return *m_Entry->GameWorld(); }
    LumoFrameWork::GameWorldStart& Start() { return *LumoFrameWork::GameWorldStart::Of(World()); }
    LumoFrameWork::UIManager& UiMgr() { return *Start().m_UIMgr; }
    testing_support::HeadlessApp& App() { return *m_App; }
    // Gives up after maxFrames and reports that as a failed result, so a condition that is not met
    // fails the test instead of hanging it.
    testing::AssertionResult RunUntil(const std::function<bool()>& condition, int maxFrames = 600)
    {
        return testing_support::PumpUntil(*m_App, condition, maxFrames);
    }
    int RunSeconds(double seconds) { return m_App->RunSeconds(seconds); }

private:
    std::unique_ptr<testing_support::HeadlessApp> m_App;
    LumoFrameWork::GameEntry* m_Entry = nullptr;
};

} // namespace screens_test
