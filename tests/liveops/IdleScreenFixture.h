#pragma once

#include "liveops/IdleFixture.h"

#include "core/injection/Injector.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/TemplateInstantiator.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/SkeletonContent.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIContent.h"
#include "liveops/LiveOpsComponentTypes.h"
#include "player/RewardInfo.h"
#include "ui/panels/AdGates.h"
#include "ui/panels/IPanelAdGate.h"
#include "ui/panels/IPanelRewardGate.h"
#include "ui/panels/TemplateScreen.h"
#include "ui/panels/UIBasePanel.h"
#include "ui/startup/UIComponentTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace liveops_test
{

using panels_test::AnsweringAdGate;

// A common reward screen that lists the rewards it was asked to show (their ids) and runs
// each close action at once.
class RecordingRewardGate final : public IPanelRewardGate
{
public:
    void HandeCommonRewardPanel(LumoFrameWork::UIManager*, const std::vector<RewardInfo>& rewardInfos,
                                engine::Action<> takeAction) override
    {
        for (const RewardInfo& info : rewardInfos)
            shown.push_back(info.RewardId);
        if (takeAction) takeAction();
    }
    std::vector<std::int32_t> shown;
};

// The idle-reward and wheel screens made from their templates over the real managers, opened as
// the panel manager opens a screen, and tapped through the event system on the 1080 × 1920
// headless screen; the coin fly-ins are recorded.
class IdleScreenFixture : public IdleFixture
{
protected:
    void SetUp() override
    {
        engine::UIContent::Register();
        engine::SkeletonContent::Register();
        UIComponentTypes::Register();
        LiveOpsComponentTypes::Register();
        IdleFixture::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        App().Backend().SetInputSink(&engine::EventSystem::Input());
        m_Coins = LumoFrameWork::EventManager::AddCoinsEvent.Connect([this](int count, engine::Vector3, bool)
                                                                     { m_CoinFlights.push_back(count); });
    }

    void TearDown() override
    {
        for (const auto& panel : m_Panels)
            panel->Dispose();
        m_Panels.clear();
        m_Coins.Disconnect();
        IdleFixture::TearDown();
    }

    // Makes the screen from its template, opens it and waits past the scale-in.
    template <class TPanel, class TView, class TParam>
    std::pair<TPanel*, TView*> OpenScreen(const std::string& name)
    {
        auto screen =
            panels_test::OpenTemplateScreen<TPanel, TView>(name, Context(), std::make_shared<TParam>(),
                                                           [this](TPanel& panel)
                                                           {
                                                               panel.adGate = &m_Gate;
                                                               panel.rewardGate = &m_Rewards;
                                                           });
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

    AnsweringAdGate m_Gate;
    RecordingRewardGate m_Rewards;
    std::vector<std::unique_ptr<UIBasePanel>> m_Panels;
    std::vector<int> m_CoinFlights;
    engine::Connection m_Coins;
};

} // namespace liveops_test
