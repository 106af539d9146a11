/*
 * Checks how long StartUpHold keeps content in the cache after it was loaded and given back. The
 * tests load and release a template, step the hold by calling AfterFrame themselves, and watch
 * Open and IsCached. The hold ends once loading is over and no load is pending, after a set number
 * of frames, or with the hold object itself.
 */
#include "app/FirstScene.h"
#include "app/StartUpHold.h"

#include "engine/content/ContentSystem.h"
#include "engine/content/TemplateAsset.h"
#include "engine/core/Application.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

const std::string Address(FirstScene::LoadingObject);

class StartUpHoldTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(engine::ContentSystem::Initialize(GAME_CONTENT_DIR));
        // Start-up counts as still running until a test clears this flag, so the hold cannot
        // settle early.
        engine::Application::SetLoading(true);
    }
    void TearDown() override
    {
        engine::Application::Reset();
        engine::ContentSystem::Shutdown();
    }

    // Loads the template and gives it back at once, as a cell made from it does.
    static void LoadAndRelease()
    {
        const auto handle = engine::ContentSystem::LoadSync<engine::TemplateAsset>(Address);
        ASSERT_NE(handle.Result(), nullptr);
        handle.Release();
    }
};

TEST_F(StartUpHoldTest, WhatTheStartUpGivesBackStaysCachedUntilItHasSettled)
{
    app::StartUpHold hold;
    LoadAndRelease();
    const std::size_t parses = engine::TemplateAsset::ParseCount(Address);
    hold.AfterFrame();
    LoadAndRelease();
    EXPECT_EQ(engine::TemplateAsset::ParseCount(Address), parses) << "read again while the start-up runs";
    EXPECT_TRUE(engine::ContentSystem::IsCached(Address));
    EXPECT_TRUE(hold.Open());

    // Settled but for a load still pending: held on.
    engine::Application::SetLoading(false);
    const auto pending = engine::ContentSystem::LoadAsync<engine::TemplateAsset>(FirstScene::HubTemplate);
    hold.AfterFrame();
    EXPECT_TRUE(hold.Open());
    // Finishes the pending load; releasing its handle then leaves only the hold to keep the hub
    // template.
    engine::ContentSystem::Pump();
    pending.Release();
    hold.AfterFrame();
    EXPECT_FALSE(hold.Open());
    // Nothing holds them: both are dropped as the hold ends.
    EXPECT_FALSE(engine::ContentSystem::IsCached(Address));
    EXPECT_FALSE(engine::ContentSystem::IsCached(FirstScene::HubTemplate));
}

TEST_F(StartUpHoldTest, AStartUpThatNeverSettlesEndsTheHoldAfterItsLastFrame)
{
    app::StartUpHold hold;
    LoadAndRelease();
    // Makes MaxFrames - 1 calls: with a limit of 3 it would call twice, and the call after the
    // loop would be the third and last.
    for (int frame = 1; frame < app::StartUpHold::MaxFrames; ++frame)
        hold.AfterFrame();
    EXPECT_TRUE(hold.Open());
    EXPECT_TRUE(engine::ContentSystem::IsCached(Address));
    hold.AfterFrame();
    EXPECT_FALSE(hold.Open());
    EXPECT_FALSE(engine::ContentSystem::IsCached(Address));
}

TEST_F(StartUpHoldTest, WhatIsStillHeldStaysAndTheHoldEndsWithItsOwner)
{
    // Taken before the hold exists, so this handle alone must keep the template cached once the
    // hold is gone.
    const auto kept = engine::ContentSystem::LoadSync<engine::TemplateAsset>(Address);
    {
        app::StartUpHold hold;
        LoadAndRelease();
    }
    EXPECT_TRUE(engine::ContentSystem::IsCached(Address));
    kept.Release();
    EXPECT_FALSE(engine::ContentSystem::IsCached(Address)) << "a hold outlived its owner";
}

} // namespace
