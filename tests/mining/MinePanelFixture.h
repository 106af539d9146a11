#pragma once

#include "MiningFixture.h"

#include "core/injection/Injector.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/TemplateInstantiator.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/render/SkeletonContent.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIContent.h"
#include "mining/MinePanel.h"
#include "mining/MinePanelParam.h"
#include "mining/MinePanelView.h"
#include "mining/MiningComponentTypes.h"
#include "screens/ScreensComponentTypes.h"
#include "ui/panels/TemplateScreen.h"
#include "ui/panels/UIBasePanel.h"
#include "ui/startup/UIComponentTypes.h"
#include "support/SignalTestPeer.h"
#include "support/Tap.h"

#include <gtest/gtest.h>

#include <memory>

namespace mining_test
{

// The mining screen made from its template over the mining manager on the real content,
// opened as the panel manager opens a screen, and driven through taps and drags on the
// 1080 × 1920 headless screen.
class MinePanelFixture : public MiningFixture
{
protected:
    void SetUp() override
    {
        engine::UIContent::Register();
        engine::SkeletonContent::Register();
        UIComponentTypes::Register();
        ScreensComponentTypes::Register();
        MiningComponentTypes::Register();
        MiningFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        App().Backend().SetInputSink(&engine::EventSystem::Input());
    }

    void TearDown() override
    {
        ClosePanel();
        engine::Time::SetTimeScale(1.0f);
        MiningFixture::TearDown();
    }

    // Opens the screen and waits past its scale-in.
    void OpenPanel()
    {
        auto screen = panels_test::OpenTemplateScreen<MinePanel, MinePanelView>(
            "MinePanel", Context(), std::make_shared<MinePanelParam>());
        m_View = screen.view;
        m_Panel = std::move(screen.panel);
        ASSERT_NE(m_View, nullptr);
        RunFrames(40);
    }

    void ClosePanel()
    {
        if (!m_Panel) return;
        m_Panel->Dispose();
        m_Panel.reset();
        m_View = nullptr;
        RunFrames(1);
    }

    // Redraws the board after a test laid cells out.
    void Redraw() { engine::SignalTestPeer::Raise(Digger().RefreshAllMapEvent); }

    // Screen point at the centre of a part.
    static engine::Vector2 CentreOf(const engine::Component* part)
    {
        return testing_support::ScreenPoint(*part->GetGameObject(), 0.5f, 0.5f);
    }

    CubeItem* Widget(int x, int y) const { return m_View->CubeAt(x, y); }

    void TapCell(int x, int y)
    {
        if (testing_support::TapCentre(App().Backend(), Widget(x, y))) RunFrames(2);
    }

    // Drags a tool's button onto a point and lets go there.
    void DragTo(const engine::Component* button, engine::Vector2 to)
    {
        App().Backend().Drag(CentreOf(button), to, 12);
        RunFrames(15);
    }
    void DragToCell(const engine::Component* button, int x, int y) { DragTo(button, CentreOf(Widget(x, y))); }

    // Seconds of frames at 60 a second.
    void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }

    bool Shown(const engine::Component* part) const
    {
        return part != nullptr && part->GetGameObject()->ActiveInHierarchy() &&
               part->GetTransform()->LocalScale().x > 0.5f;
    }

    std::unique_ptr<MinePanel> m_Panel;
    MinePanelView* m_View = nullptr;
};

} // namespace mining_test
