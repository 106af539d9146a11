#pragma once

#include "liveops/pass/PassFixture.h"

#include "core/injection/Injector.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/TemplateInstantiator.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIContent.h"
#include "liveops/LiveOpsComponentTypes.h"
#include "liveops/pass/PassPanel.h"
#include "liveops/pass/PassPanelHook.h"
#include "liveops/pass/PassPanelParam.h"
#include "liveops/pass/PassPanelView.h"
#include "platform/BuyPointMgr.h"
#include "platform/BuyPointType.h"
#include "platform/PlatformPanelHook.h"
#include "platform/buypoints/BuyPointRecord.h"
#include "ui/panels/TemplateScreen.h"
#include "ui/startup/UIComponentTypes.h"
#include "ui/widgets/buttons/UIButton.h"
#include "support/Tap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace liveops_test
{

// The battle pass screen from its template over the real pass, draws, payment gate and
// tracking, opened as the panel manager opens a screen and tapped through the event system.
class PassPanelFixture : public testing_support::TapsOn<PassFixture>
{
protected:
    void SetUp() override
    {
        engine::UIContent::Register();
        UIComponentTypes::Register();
        LiveOpsComponentTypes::Register();
        PassFixture::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // The panel hooks the game installs: the pass gate, and the player data reach the panel.
        for (const auto& hook : m_Hooks)
            UIBasePanel::AddHook(hook);
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        App().Backend().SetInputSink(&engine::EventSystem::Input());
        m_Tracked = Extra<BuyPointMgr>()->OnTrackEvent.Connect(
            [this](BuyPointType type, const BuyPointRecord&) { m_Points.push_back(type); });
        m_Tips = LumoFrameWork::EventManager::RewardTipEvent.Connect([this](engine::Vector2, RewardInfo*)
                                                                     { ++m_RewardTips; });
    }

    void TearDown() override
    {
        m_Tips.Disconnect();
        m_Tracked.Disconnect();
        if (m_Panel) m_Panel->Dispose();
        m_Panel.reset();
        for (const auto& hook : m_Hooks)
            UIBasePanel::RemoveHook(hook.get());
        PassFixture::TearDown();
    }

    void OpenScreen()
    {
        auto screen = panels_test::OpenTemplateScreen<PassPanel, PassPanelView>(
            "PassPanel", Context(), std::make_shared<PassPanelParam>());
        m_View = screen.view;
        m_Panel = std::move(screen.panel);
        ASSERT_NE(m_View, nullptr);
        RunFrames(40); // past the scale-in
    }

    // Scrolls the rewards page so that the row of reward index i stands in the viewport.
    void ScrollToIndex(int index)
    {
        engine::RectTransform* content =
            PassPanelView::PageContent(m_View->rewardPage)->GetGameObject()->GetRectTransform();
        const float y = std::max(0.0f, 150.0f * static_cast<float>(index + 1) + 75.0f - 560.0f);
        content->SetAnchoredPosition(engine::Vector2(content->AnchoredPosition().x, y));
        RunFrames(2);
    }

    int Count(BuyPointType type) const
    {
        return static_cast<int>(std::count(m_Points.begin(), m_Points.end(), type));
    }

    // Buys the paid track through the screen's buy page.
    void BuyThroughTaps(const std::string& transaction)
    {
        TapOn(m_View->openBuyBtn);
        ASSERT_TRUE(m_View->BuyPage()->ActiveSelf());
        TapOn(m_View->buyBtn);
        Channel().AnswerPurchase(true, transaction);
        RunFrames(2);
    }

    std::unique_ptr<PassPanel> m_Panel;
    PassPanelView* m_View = nullptr;
    std::vector<std::shared_ptr<IUIPanelHook>> m_Hooks{std::make_shared<PassPanelHook>(),
                                                       std::make_shared<PlatformPanelHook>()};
    std::vector<BuyPointType> m_Points;
    int m_RewardTips = 0;
    engine::Connection m_Tracked;
    engine::Connection m_Tips;
};

} // namespace liveops_test
