/*
 * Builds one gift screen per test out of a panel and its view, and lets tests act on it by the
 * paths of its parts. SetUp prepares component types, event system and hook. A test then calls
 * OpenScreen before Tap, Visible or Closed, since all three go through m_View. The fixture owns
 * the panel through m_Panel, while m_View is a plain pointer that it never deletes.
 */
#pragma once

#include "GiftFixture.h"

#include "core/injection/Injector.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/TemplateInstantiator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SkeletonContent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIContent.h"
#include "liveops/LiveOpsComponentTypes.h"
#include "liveops/gift/GiftPanelHook.h"
#include "ui/panels/TemplateScreen.h"
#include "ui/panels/UIBasePanel.h"
#include "ui/startup/UIComponentTypes.h"
#include "support/Tap.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace liveops_test
{

// A gift screen made from its template over the real gift packs and the fake store, opened as
// the panel manager opens a screen (with the gift gate its hook fills) and tapped through the
// event system on the 1080 × 1920 headless screen.
template <class TPanel, class TView> class GiftPanelFixture : public testing_support::TapsOn<GiftFixture>
{
protected:
    void SetUp() override
    {
        engine::UIContent::Register();
        engine::SkeletonContent::Register();
        UIComponentTypes::Register();
        LiveOpsComponentTypes::Register();
        GiftFixture::SetUp();
        // A fatal failure or a skip in the base only returns from the base's own function, so it
        // is checked again here. m_Hook then stays null, which TearDown allows for.
        if (HasFatalFailure() || IsSkipped()) return;
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        App().Backend().SetInputSink(&engine::EventSystem::Input());
        m_Hook = std::make_shared<GiftPanelHook>();
        UIBasePanel::AddHook(m_Hook);
    }

    void TearDown() override
    {
        // The panel is disposed while the hook and the base fixture still stand. A test that has
        // already disposed and reset it leaves null here, so it is not disposed twice.
        if (m_Panel) m_Panel->Dispose();
        m_Panel.reset();
        if (m_Hook) UIBasePanel::RemoveHook(m_Hook.get());
        GiftFixture::TearDown();
    }

    void OpenScreen(const char* address, std::shared_ptr<PanelParamBase> param)
    {
        auto screen = panels_test::OpenTemplateScreen<TPanel, TView>(address, Context(), std::move(param));
        m_View = screen.view;
        m_Panel = std::move(screen.panel);
        ASSERT_NE(m_View, nullptr);
        RunFrames(40); // past the scale-in
    }

    void Tap(const char* path) { TapOn(m_View->GetGameObject()->Find(path)); }

    bool Visible(const char* path) const
    {
        // A path that finds nothing reads as not visible, just like a part hidden by itself or by
        // a parent.
        const engine::GameObject* part = m_View->GetGameObject()->Find(path);
        return part != nullptr && part->ActiveInHierarchy();
    }
    // Closing is read from the switched-off canvas, so the view object must still exist. A view
    // without a canvas counts as not closed.
    bool Closed() const { return m_View->Canvas != nullptr && !m_View->Canvas->Enabled(); }

    std::unique_ptr<TPanel> m_Panel;
    TView* m_View = nullptr;
    std::shared_ptr<GiftPanelHook> m_Hook;
};

} // namespace liveops_test
