#include "hub/HubHeroTabsView.h"

#include "engine/core/GameObject.h"
#include "player/SpInfo.h"
#include "tables/rows/TalentTable.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"

namespace
{
template <class T> T* At(const engine::GameObject* root, const char* path)
{
    if (root == nullptr) return nullptr;
    const engine::GameObject* child = root->Find(path);
    return child != nullptr ? child->GetComponent<T>() : nullptr;
}
} // namespace

void HubHeroTabsView::InitSpParts(const engine::GameObject* spTab)
{
    ResetBtn = At<UIButton>(spTab, "ResetBtn");
    StrengthBtn = At<UIButton>(spTab, "StrengthBtn");
    resetCostTxt = At<MyText>(spTab, "ResetBtn/ResetCostTxt");
    strengthCostTxt = At<MyText>(spTab, "StrengthBtn/StrengthCostTxt");
    spTotalTxt = At<MyText>(spTab, "SpTotalTxt");
}

void HubHeroTabsView::RefreshSpInfos(const std::vector<std::unique_ptr<SpInfo>>& infos)
{
    for (const auto& info : infos)
        if (info->IsSelect()) RefreshSelectSpInfo(*info);
}

void HubHeroTabsView::RefreshSelectSpInfo(const SpInfo& spInfo)
{
    if (resetCostTxt != nullptr && spInfo.Table != nullptr)
        resetCostTxt->SetText(std::to_string(spInfo.Table->ResetCostNum));
    if (strengthCostTxt != nullptr) strengthCostTxt->SetText(std::to_string(spInfo.NextLvCost));
}
