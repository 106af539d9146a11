#pragma once

#include "core/states/GameState.h"
#include "core/world/GameEntry.h"
#include "core/world/GameWorld.h"
#include "support/HeadlessApp.h"
#include "support/PumpUntil.h"
#include "support/LogCapture.h"
#include "ui/startup/GameWorldStart.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace engine
{
class GameObject;
}

namespace LumoFrameWork
{
class UIMgrView;
}

namespace panels_test
{

// A content root for the UI tests: a copy of the game's content with the test templates of
// tests/ui/panels/fixtures/templates added to its catalog. Made once per test program.
const std::filesystem::path& TestContentRoot();

// A state that does nothing, entered instead of the game's first state.
class IdleState : public LumoFrameWork::GameState
{
public:
    void Execute() override {}
    void Exit() override {}
    void Update() override {}
};

// A headless engine with the game's content (and the test templates), the real world
// composition driven by a GameEntry every frame, the UI pool, and the UI root bound to the
// panel manager.
class UiTestFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    testing_support::HeadlessApp& App() { return *m_App; }
    LumoFrameWork::GameWorld& World() { return *m_Entry->GameWorld(); }
    LumoFrameWork::GameWorldStart& Start() { return *LumoFrameWork::GameWorldStart::Of(World()); }
    LumoFrameWork::UIManager& UiMgr() { return *Start().m_UIMgr; }
    LumoFrameWork::UIMgrView* RootView() { return m_RootView; }

    testing::AssertionResult RunUntil(const std::function<bool()>& condition, int maxFrames = 600)
    {
        return testing_support::PumpUntil(*m_App, condition, maxFrames);
    }
    int RunSeconds(double seconds) { return m_App->RunSeconds(seconds); }
    int RunFrames(int count) { return m_App->RunFrames(count); }

    // Instantiates a template of the test content, with its view types registered.
    engine::GameObject* Make(const std::string& address, engine::GameObject* parent = nullptr);

    // Whether to load and bind the UI root in SetUp.
    bool m_BindRoot = true;

private:
    std::unique_ptr<testing_support::HeadlessApp> m_App;
    LumoFrameWork::GameEntry* m_Entry = nullptr;
    LumoFrameWork::UIMgrView* m_RootView = nullptr;
};

} // namespace panels_test
