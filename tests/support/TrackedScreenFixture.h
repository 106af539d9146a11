#pragma once

// A screen made from its template over the real managers of a fixture and the tracking manager
// (made after them, as the loading state makes it), opened as the panel manager opens a screen and
// tapped through the event system on the 1080 × 1920 headless screen. The gem fly-ins and the
// tracked points are recorded. Base is player_test::PlayerFixture or one built on it; the test
// names the managers of its screen and registers its screen's component types.

#include "core/events/EventManager.h"
#include "engine/core/Connection.h"
#include "platform/BuyPointMgr.h"
#include "platform/BuyPointType.h"
#include "platform/buypoints/BuyPointRecord.h"
#include "player/PlayerFixture.h"
#include "support/ScreenFixture.h"
#include "support/Tap.h"
#include "ui/panels/IUIPanelHook.h"
#include "ui/panels/TemplateScreen.h"
#include "ui/panels/UIBasePanel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace testing_support
{

template <class Base, class TPanel, class TView, class TParam>
class TrackedScreenFixture : public TapsOn<Base>
{
protected:
    // The screen's own managers, made before the tracking manager.
    virtual std::vector<player_test::PlayerExtraManager> ScreenManagers() const = 0;
    // Registers the component types of the screen's template.
    virtual void RegisterScreen() = 0;

    void SetUp() override
    {
        RegisterScreenContent();
        RegisterScreen();
        Base::SetUp();
        if (this->HasFatalFailure() || this->IsSkipped()) return;
        for (const auto& hook : m_Hooks)
            UIBasePanel::AddHook(hook);
        StartEventSystem(this->App().Backend());
        m_Gems = LumoFrameWork::EventManager::AddGemsEvent.Connect([this](int count, engine::Vector3, bool)
                                                                   { m_GemFlights.push_back(count); });
    }

    const std::vector<player_test::PlayerExtraManager>& ExtraManagers() const override
    {
        static const std::vector<player_test::PlayerExtraManager> managers = [this]
        {
            std::vector<player_test::PlayerExtraManager> list = ScreenManagers();
            list.push_back({160, "BuyPointMgr",
                            [](player_test::PlayerFixture&) { return std::make_shared<BuyPointMgr>(); },
                            [](player_test::PlayerFixture& fixture, LumoFrameWork::INetHandler& manager)
                            {
                                auto& self = static_cast<TrackedScreenFixture&>(fixture);
                                self.m_Tracked = static_cast<BuyPointMgr&>(manager).OnTrackEvent.Connect(
                                    [&self](BuyPointType type, const BuyPointRecord&)
                                    { self.m_Points.push_back(static_cast<int>(type)); });
                            }});
            return list;
        }();
        return managers;
    }

    void TearDown() override
    {
        m_Tracked.Disconnect();
        if (m_Panel) m_Panel->Dispose();
        m_Panel.reset();
        m_Gems.Disconnect();
        for (const auto& hook : m_Hooks)
            UIBasePanel::RemoveHook(hook.get());
        Base::TearDown();
    }

    // Makes the screen from its template (beforeMediate sets up the panel first) and opens it;
    // the points the load tracked are dropped.
    void OpenScreen(const std::string& address, const std::function<void(TPanel&)>& beforeMediate = {})
    {
        auto screen = panels_test::OpenTemplateScreen<TPanel, TView>(
            address, this->Context(), std::make_shared<TParam>(), beforeMediate);
        m_View = screen.view;
        m_Panel = std::move(screen.panel);
        ASSERT_NE(m_View, nullptr);
        this->RunFrames(40); // past the scale-in
        m_Points.clear();
    }

    std::unique_ptr<TPanel> m_Panel;
    TView* m_View = nullptr;
    // The panel hooks the game installs that the screen needs, added for the test.
    std::vector<std::shared_ptr<IUIPanelHook>> m_Hooks;
    std::vector<int> m_GemFlights;
    std::vector<int> m_Points;
    engine::Connection m_Gems;
    engine::Connection m_Tracked;
};

} // namespace testing_support
