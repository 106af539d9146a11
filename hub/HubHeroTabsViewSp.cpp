/*
 * Finds the sp tab's widgets and fills them from the player's talents. InitSpParts stores the
 * looked-up pointers in the view's fields, and the refresh methods write through those fields, so
 * it has to run first. RefreshSpInfos fills the list and hands the selected talent on to
 * RefreshSelectSpInfo, which can also be called by itself.
 */
#include "hub/HubHeroTabsView.h"

#include "engine/core/GameObject.h"
#include "player/SpInfo.h"
#include "screens/items/CurSpItem.h"
#include "screens/items/SpItem.h"
#include "tables/rows/ArtResourceTable.h"
#include "tables/rows/TalentTable.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"

namespace
{
template <class T> T* At(const engine::GameObject* root, const char* path)
{
    // A missing root, child or component ends in nullptr, so one absent part does not stop the
    // lookup of the others.
    if (root == nullptr) return nullptr;
    const engine::GameObject* child = root->Find(path);
    return child != nullptr ? child->GetComponent<T>() : nullptr;
}

std::string CountText(const SpInfo& info)
{
    return std::to_string(info.CurCount()) + "/" + std::to_string(info.MaxCount());
}
} // namespace

void HubHeroTabsView::InitSpParts(const engine::GameObject* spTab)
{
    const engine::GameObject* content =
        spTab != nullptr ? spTab->Find("ContentView/Viewport/Content") : nullptr;
    spItems = content != nullptr ? content->GetComponentsInChildren<SpItem>(true) : std::vector<SpItem*>{};
    curSpItem = At<CurSpItem>(spTab, "CurSpItem");
    ResetBtn = At<UIButton>(spTab, "ResetBtn");
    StrengthBtn = At<UIButton>(spTab, "StrengthBtn");
    resetCostTxt = At<MyText>(spTab, "ResetBtn/ResetCostTxt");
    strengthCostTxt = At<MyText>(spTab, "StrengthBtn/StrengthCostTxt");
    spTotalTxt = At<MyText>(spTab, "SpTotalTxt");
    for (SpItem* item : spItems)
        item->OnItemClickEvent = [this](std::int32_t id) { OnSpInfoItemClickEvent.Invoke(id); };
}

void HubHeroTabsView::RefreshSpInfos(const std::vector<std::unique_ptr<SpInfo>>& infos)
{
    // Info k fills slot k, so the two lists must have the same length and order.
    if (infos.empty() || infos.size() != spItems.size()) return;
    for (std::size_t k = 0; k < infos.size(); ++k)
    {
        const SpInfo& info = *infos[k];
        spItems[k]->SetData(info.Id(), info.IsSelect(), !info.UnLock,
                            Icon(info.ArtTalentTable != nullptr ? info.ArtTalentTable->IconId : 0),
                            CountText(info), info.CurState());
        if (info.IsSelect()) RefreshSelectSpInfo(info);
    }
}

void HubHeroTabsView::RefreshSelectSpInfo(const SpInfo& spInfo)
{
    // A locked talent shows the WillOwnStrFactor value in both places; an unlocked one shows
    // OwnStrFactor first.
    if (curSpItem != nullptr)
        curSpItem->SetData(
            !spInfo.UnLock, CountText(spInfo),
            spInfo.UnLock ? spInfo.OwnStrFactor() : spInfo.WillOwnStrFactor(), spInfo.WillOwnStrFactor(),
            Icon(spInfo.ArtTalentTable != nullptr ? spInfo.ArtTalentTable->IconId : 0), spInfo.CurState());
    // Without a table row the reset cost keeps the text it had.
    if (resetCostTxt != nullptr && spInfo.Table != nullptr)
        resetCostTxt->SetText(std::to_string(spInfo.Table->ResetCostNum));
    if (strengthCostTxt != nullptr) strengthCostTxt->SetText(std::to_string(spInfo.NextLvCost));
}
