#pragma once

#include "ui/panels/IPanelRewardGate.h"
#include "ui/panels/IUIPanelHook.h"

// What the screens add to every panel: the common reward screen behind
// UIBasePanel::HandeCommonRewardPanel. Installed once at start-up (Install).
class CommonRewardGate : public IUIPanelHook, public IPanelRewardGate
{
public:
    // Adds the one gate to the panel hooks; a second call changes nothing.
    static void Install();

    void InjectMembers(UIBasePanel& panel, Injection::Injector& injector) override;
    void HandeCommonRewardPanel(LumoFrameWork::UIManager* uiMgr, const std::vector<RewardInfo>& rewardInfos,
                                engine::Action<> takeAction) override;
};
