#pragma once

#include "player/PlayerFixture.h"

#include "core/injection/Injector.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/TemplateInstantiator.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/SkeletonContent.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIContent.h"
#include "screens/ScreensComponentTypes.h"
#include "ui/panels/TemplateScreen.h"
#include "ui/panels/UIBasePanel.h"
#include "ui/startup/UIComponentTypes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace screens_test
{

// The player record on the real content; the shared screens made from their templates, opened
// as the panel manager opens a screen, and tapped through the event system on the
// 1080 × 1920 headless screen.
class ScreensFixture : public player_test::PlayerFixture
{
protected:
    void SetUp() override
    {
        engine::UIContent::Register();
        engine::SkeletonContent::Register();
        UIComponentTypes::Register();
        ScreensComponentTypes::Register();
        PlayerFixture::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        App().Backend().SetInputSink(&engine::EventSystem::Input());
    }

    void TearDown() override
    {
        for (const auto& panel : m_Panels)
            panel->Dispose();
        m_Panels.clear();
        PlayerFixture::TearDown();
    }

    // Makes the screen from its template, opens it with param and waits past the scale-in.
    template <class TPanel, class TView>
    std::pair<TPanel*, TView*> OpenScreen(const std::string& name, std::shared_ptr<PanelParamBase> param)
    {
        auto screen = panels_test::OpenTemplateScreen<TPanel, TView>(name, Context(), std::move(param));
        if (screen.view == nullptr) return {};
        RunFrames(40);
        TPanel* raw = screen.panel.get();
        m_Panels.push_back(std::move(screen.panel));
        return {raw, screen.view};
    }

    void TapOn(const engine::Component* part)
    {
        ASSERT_NE(part, nullptr);
        const auto corners = part->GetGameObject()->GetRectTransform()->GetWorldCorners();
        App().Backend().Tap((corners[0].x + corners[2].x) / 2.0f, (corners[0].y + corners[2].y) / 2.0f);
        RunFrames(12); // the tap, and the button's cooldown
    }

    static bool Shown(const engine::Component* part)
    {
        return part != nullptr && part->GetGameObject()->ActiveInHierarchy();
    }
    static bool Shown(const engine::Transform* part)
    {
        return part != nullptr && part->GetGameObject()->ActiveInHierarchy();
    }

    std::vector<std::unique_ptr<UIBasePanel>> m_Panels;
};

} // namespace screens_test
