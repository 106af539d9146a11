/*
 * Finds the dialog's widgets by path and fills the reward cell. Init must run before SetData and
 * FlyPos, as it sets the pointers they use. A part that the template lacks is logged and left
 * null, and those two methods then do without it.
 */
#include "platform/AdsConfirmPanelView.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "player/RewardInfo.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/cells/RewardItem.h"

#include <string>

namespace
{
// One message covers both a missing object and an object without a UIButton; either way the caller
// gets null and must check for it.
UIButton* FindButton(engine::GameObject* root, const char* path)
{
    engine::GameObject* found = root->Find(path);
    UIButton* button = found != nullptr ? found->GetComponent<UIButton>() : nullptr;
    if (button == nullptr)
        engine::Log::Error("AdsConfirmPanelView: " + root->Path() + " has no button at " + path);
    return button;
}
} // namespace

void AdsConfirmPanelView::Init()
{
    UIViewBase::Init();
    engine::GameObject* root = GetGameObject();
    CloseBtn = FindButton(root, "Panel/CloseBtn");
    ConfirmBtn = FindButton(root, "Panel/ConfirmBtn");
    rewardItem = root->Find("Panel/RewardItem");
    if (rewardItem == nullptr)
        engine::Log::Error("AdsConfirmPanelView: " + root->Path() + " has no Panel/RewardItem");
    // Object and cell are kept apart: with an object but no cell, FlyPos still works while SetData
    // does nothing.
    rewardItemCell = rewardItem != nullptr ? rewardItem->GetComponent<RewardItem>() : nullptr;
    // A missing object was logged above, so it is not reported twice.
    if (rewardItem != nullptr && rewardItemCell == nullptr)
        engine::Log::Error("AdsConfirmPanelView: " + rewardItem->Path() + " has no RewardItem");
}

void AdsConfirmPanelView::SetData(const RewardInfo& info)
{
    if (rewardItemCell == nullptr) return;
    rewardItemCell->SetData(GetSprite(info.QualityIcon, GameEnum::AtlasType::Icon),
                            GetSprite(info.Icon, GameEnum::AtlasType::Icon), info.QualityType,
                            info.RewardType, info.Count, false, std::string());
}

engine::Vector3 AdsConfirmPanelView::FlyPos() const
{
    return rewardItem != nullptr ? rewardItem->GetTransform()->Position() : engine::Vector3{};
}

void AdsConfirmPanelView::Register()
{
    engine::ComponentRegistry::Register<AdsConfirmPanelView>(
        "AdsConfirmPanelView", [](AdsConfirmPanelView& view, const engine::TemplateSettings& s,
                                  engine::TemplateRefs&) { UIViewBase::ApplyViewSettings(view, s); });
}
