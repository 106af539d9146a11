#pragma once

#include "engine/backend/Application.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/ui/DrawList.h"
#include "support/HeadlessApp.h"
#include "support/XvfbDisplay.h"

#include <gtest/gtest.h>

#include <memory>

namespace sdl_test
{

// A clean engine and a real 540 x 960 window on the shared Xvfb display; frames last a fixed
// 1/60 s and are not paced, so tests do not wait on the wall clock.
class SdlFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!testing_support::XvfbDisplay::Installed())
            GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_NE(testing_support::XvfbDisplay::Shared(), nullptr) << "Xvfb did not start";
        engine::Application::Reset();
        engine::DrawList::Mutable().Clear();
        m_App = std::make_unique<testing_support::HeadlessApp>();
        engine::SdlBackendOptions options;
        options.fixedFrameTime = 1.0f / 60.0f;
        options.paced = false;
        m_Backend = std::make_unique<engine::SdlBackend>(options);
        ASSERT_TRUE(m_Backend->IsOpen());
        // The window system's own first events (shown, focus, the pointer entering) go first.
        m_Backend->RunFrame();
    }

    void TearDown() override
    {
        m_App.reset();
        engine::DrawList::Mutable().Clear();
        m_Backend.reset();
        engine::Application::Reset();
    }

    engine::SdlBackend& Backend() { return *m_Backend; }

private:
    std::unique_ptr<testing_support::HeadlessApp> m_App;
    std::unique_ptr<engine::SdlBackend> m_Backend;
};

} // namespace sdl_test
