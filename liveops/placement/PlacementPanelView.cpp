/*
 * Finds the parts of the idle-reward screen by their template paths and writes prepared values
 * into them. Init must run before ShowInfo, since a part not yet found is null and is skipped
 * without a message.
 */
#include "liveops/placement/PlacementPanelView.h"

#include "core/helpers/GameHelperComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"

void PlacementPanelView::Register()
{
    // Ties the template's type name to this class; the callback applies the template's settings to
    // each view and has no use for the refs.
    engine::ComponentRegistry::Register<PlacementPanelView>(
        "PlacementPanelView", [](PlacementPanelView& view, const engine::TemplateSettings& s,
                                 engine::TemplateRefs&) { ApplyViewSettings(view, s); });
}

void PlacementPanelView::Init()
{
    // The base finds the shared parts first, among them RewardTxt, which ShowInfo writes.
    PlacementRewardView::Init();
    const engine::Transform* root = GetTransform();
    GameHelper::GetILRComponentAtPath(root, "Panel/CollectTimeTxt", CollectTimeTxt);
    GameHelper::GetILRComponentAtPath(root, "Panel/NoExtraBtn/NoExtraTimeTxt", NoExtraTimeTxt);
    GameHelper::GetILRComponentAtPath(root, "Panel/SpeedTxt", SpeedTxt);
    GameHelper::GetILRComponentAtPath(root, "Panel/ExtraBtn", ExtraBtn);
    GameHelper::GetILRComponentAtPath(root, "Panel/PlacementBtn", PlacementBtn);
    GameHelper::GetILRComponentAtPath(root, "Panel/NoExtraBtn", NoExtraBtn);
}

void PlacementPanelView::ShowInfo(const std::string& collectContent, double rewardCoinCount,
                                  bool canTakeExtra, const std::string& takeExtraRemainTimeContent,
                                  const std::string& speed)
{
    if (CollectTimeTxt != nullptr) CollectTimeTxt->SetText(collectContent);
    if (RewardTxt != nullptr) RewardTxt->SetText(CoinText(rewardCoinCount));
    // The two buttons get opposite states from one flag, so they never show together: with
    // canTakeExtra false, ExtraBtn goes off and NoExtraBtn comes on, carrying the wait text that
    // sits below it in the template.
    if (ExtraBtn != nullptr) ExtraBtn->GetGameObject()->SetActive(canTakeExtra);
    if (NoExtraBtn != nullptr) NoExtraBtn->GetGameObject()->SetActive(!canTakeExtra);
    if (NoExtraTimeTxt != nullptr) NoExtraTimeTxt->SetText(takeExtraRemainTimeContent);
    if (SpeedTxt != nullptr) SpeedTxt->SetText(speed);
}
