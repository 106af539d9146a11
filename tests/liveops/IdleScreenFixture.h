#pragma once

#include "liveops/IdleFixture.h"

#include "core/events/EventManager.h"
#include "core/injection/Injector.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/TemplateInstantiator.h"
#include "engine/core/Connection.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "liveops/LiveOpsComponentTypes.h"
#include "liveops/placement/PlacementPanel.h"
#include "liveops/placement/PlacementPanelParam.h"
#include "liveops/placement/PlacementPanelView.h"
#include "player/RewardInfo.h"
#include "support/ScreenFixture.h"
#include "ui/panels/AdGates.h"
#include "ui/panels/IPanelAdGate.h"
#include "ui/panels/IPanelRewardGate.h"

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
class IdleScreenFixture : public testing_support::ScreenFixture<IdleFixture, &LiveOpsComponentTypes::Register>
{
protected:
    using Screens = testing_support::ScreenFixture<IdleFixture, &LiveOpsComponentTypes::Register>;

    void SetUp() override
    {
        Screens::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        m_Coins = LumoFrameWork::EventManager::AddCoinsEvent.Connect([this](int count, engine::Vector3, bool)
                                                                     { m_CoinFlights.push_back(count); });
    }

    void TearDown() override
    {
        m_Coins.Disconnect();
        Screens::TearDown();
    }

    // Makes the screen from its template with the fixture's gates, opens it and waits past the
    // scale-in.
    template <class TPanel, class TView, class TParam>
    std::pair<TPanel*, TView*> OpenScreen(const std::string& name)
    {
        return Screens::OpenScreen<TPanel, TView>(name, std::make_shared<TParam>(),
                                                  [this](TPanel& panel)
                                                  {
                                                      panel.adGate = &m_Gate;
                                                      panel.rewardGate = &m_Rewards;
                                                  });
    }

    // The idle-reward screen after a start 35 minutes away at three drops a minute: that start
    // rolls the items the screen lists.
    std::pair<PlacementPanel*, PlacementPanelView*> OpenIdleRewardsAfterTimeAway()
    {
        OpenFeatures();
        m_Map.drops = 3.0;
        Advance(35 * 60);
        Restart();
        return OpenScreen<PlacementPanel, PlacementPanelView, PlacementPanelParam>("PlacementPanel");
    }

    AnsweringAdGate m_Gate;
    RecordingRewardGate m_Rewards;
    std::vector<int> m_CoinFlights;
    engine::Connection m_Coins;
};

} // namespace liveops_test
