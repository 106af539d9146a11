/*
 * Gives panels a route to the common reward screen: the hook hands each panel it is run on this
 * gate, and the gate passes their reward requests on to CommonRewardPanel::Show.
 */
#include "screens/rewards/CommonRewardGate.h"

#include "screens/rewards/CommonRewardPanel.h"
#include "ui/panels/UIBasePanel.h"

#include <memory>

void CommonRewardGate::Install()
{
    // Built on the first call and held for the rest of the run, because panels keep a plain
    // pointer to it.
    static const std::shared_ptr<CommonRewardGate> gate = std::make_shared<CommonRewardGate>();
    UIBasePanel::AddHook(gate);
}

void CommonRewardGate::InjectMembers(UIBasePanel& panel, Injection::Injector& injector)
{
    (void)injector;
    panel.rewardGate = this;
}

void CommonRewardGate::HandeCommonRewardPanel(LumoFrameWork::UIManager* uiMgr,
                                              const std::vector<RewardInfo>& rewardInfos,
                                              engine::Action<> takeAction)
{
    CommonRewardPanel::Show(uiMgr, rewardInfos, std::move(takeAction));
}
