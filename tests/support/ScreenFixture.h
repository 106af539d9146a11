#pragma once

// Screens made from their templates over a fixture's world, opened as the panel manager opens a
// screen and tapped through the event system on the 1080 × 1920 headless screen. Base is a
// fixture with the player's world (player_test::PlayerFixture or one built on it); RegisterTypes
// registers the component types of the screens' library.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SkeletonContent.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIContent.h"
#include "support/Tap.h"
#include "ui/panels/PanelParamBase.h"
#include "ui/panels/TemplateScreen.h"
#include "ui/panels/UIBasePanel.h"
#include "ui/startup/UIComponentTypes.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace testing_support
{

// The content and component types that every screen's template needs.
inline void RegisterScreenContent()
{
    engine::UIContent::Register();
    engine::SkeletonContent::Register();
    UIComponentTypes::Register();
}

// The event system the taps reach, fed by the backend's input.
inline void StartEventSystem(engine::HeadlessBackend& backend)
{
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    backend.SetInputSink(&engine::EventSystem::Input());
}

template <class Base, void (*RegisterTypes)()> class ScreenFixture : public TapsOn<Base>
{
protected:
    void SetUp() override
    {
        RegisterScreenContent();
        RegisterTypes();
        Base::SetUp();
        if (this->HasFatalFailure() || this->IsSkipped()) return;
        StartEventSystem(this->App().Backend());
    }

    void TearDown() override
    {
        for (const auto& panel : m_Panels)
            panel->Dispose();
        m_Panels.clear();
        Base::TearDown();
    }

    // Makes the screen from its template, opens it with param and waits past the scale-in;
    // beforeMediate sets up the panel first (its gates).
    template <class TPanel, class TView>
    std::pair<TPanel*, TView*> OpenScreen(const std::string& name, std::shared_ptr<PanelParamBase> param,
                                          const std::function<void(TPanel&)>& beforeMediate = {})
    {
        auto screen = panels_test::OpenTemplateScreen<TPanel, TView>(name, this->Context(), std::move(param),
                                                                     beforeMediate);
        if (screen.view == nullptr) return {};
        this->RunFrames(40);
        TPanel* raw = screen.panel.get();
        m_Panels.push_back(std::move(screen.panel));
        return {raw, screen.view};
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

} // namespace testing_support
