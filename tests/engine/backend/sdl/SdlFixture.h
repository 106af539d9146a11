#pragma once

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Application.h"
#include "engine/graphics/DrawList.h"
#include "support/HeadlessApp.h"
#include "support/XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace sdl_test
{

// A flat-coloured rectangle of the draw list, in screen pixels.
inline engine::DrawItem Quad(std::string name, engine::Rect rect, engine::Color color, std::uint32_t sequence)
{
    engine::DrawItem item;
    item.kind = engine::DrawItemKind::Mesh;
    item.objectName = std::move(name);
    item.order.sequence = sequence;
    item.color = color;
    item.bounds = rect;
    item.corners = {engine::Vector2{rect.XMin(), rect.YMin()}, engine::Vector2{rect.XMin(), rect.YMax()},
                    engine::Vector2{rect.XMax(), rect.YMax()}, engine::Vector2{rect.XMax(), rect.YMin()}};
    const engine::Vector2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int i = 0; i < 4; ++i)
        item.vertices.push_back({item.corners[static_cast<std::size_t>(i)], uv[i], color});
    item.indices = {0, 1, 2, 2, 3, 0};
    return item;
}

// A clean engine and a real 540 x 960 window on the shared Xvfb display; frames last a fixed
// 1/60 s and are not paced, so tests do not wait on the wall clock.
class SdlFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!testing_support::XvfbDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_NE(testing_support::XvfbDisplay::Shared(), nullptr) << "Xvfb did not start";
        m_App = std::make_unique<testing_support::HeadlessApp>();
        m_Backend = std::make_unique<engine::SdlBackend>(Options());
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

    virtual engine::SdlBackendOptions Options() const
    {
        engine::SdlBackendOptions options;
        options.fixedFrameTime = 1.0f / 60.0f;
        options.paced = false;
        return options;
    }

    engine::SdlBackend& Backend() { return *m_Backend; }

private:
    std::unique_ptr<testing_support::HeadlessApp> m_App;
    std::unique_ptr<engine::SdlBackend> m_Backend;
};

} // namespace sdl_test
