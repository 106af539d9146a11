/*
 * Fills a grid with reward cells and recycles them between shows. A cell is either free in pools
 * or shown and listed in waitToBackItems. ShowReward first returns the shown cells, then takes one
 * per reward with TakeItem, which falls back on NewItem when the pool is empty. The template copy
 * has to be set by ApplyRewardSettings before Init, since Init makes the first cells from it.
 */
#include "screens/rewards/RewardPanelView.h"

#include "core/GameEnum.h"
#include "core/helpers/GameHelperComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "player/RewardInfo.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/cells/RewardItem.h"

#include <algorithm>

void RewardPanelView::Register()
{
    engine::ComponentRegistry::Register<RewardPanelView>(
        "RewardPanelView", [](RewardPanelView& view, const engine::TemplateSettings& s, engine::TemplateRefs&)
        { ApplyRewardSettings(view, s); });
}

void RewardPanelView::ApplyRewardSettings(RewardPanelView& view, const engine::TemplateSettings& settings)
{
    ApplyViewSettings(view, settings);
    view.m_ItemCopy = TemplateCopy::FromReference(settings, "_rewardItem");
}

void RewardPanelView::Init()
{
    UIViewBase::Init();
    const engine::Transform* root = GetTransform();
    if (engine::Transform* cell = root->Find("Panel/RewardItem"); cell != nullptr)
    {
        _rewardItem = cell->GetGameObject();
        // The authored cell sits in the panel itself and would otherwise show as an extra,
        // unfilled reward.
        _rewardItem->SetActive(false);
    }
    content = root->Find("Panel/Content");
    GameHelper::GetILRComponentAtPath(root, "Panel/Generate11Btn", Generate11Btn);
    GameHelper::GetILRComponentAtPath(root, "Panel/Generate35Btn", Generate35Btn);
    GameHelper::GetILRComponentAtPath(root, "Panel/CloseBtn", CloseBtn);
    // Room for 40 entries, not a limit: both lists still grow beyond it.
    pools.reserve(Capacity);
    waitToBackItems.reserve(Capacity);
    if (!m_ItemCopy.IsSet())
    {
        engine::Log::Error("RewardPanelView.Init: " + Name() +
                           " names no template cell (_rewardItem); it shows no rewards");
        return;
    }
    for (int i = 0; i < InitCount; ++i)
        if (RewardItem* item = NewItem(); item != nullptr) pools.push_back(item);
}

RewardItem* RewardPanelView::NewItem()
{
    if (!m_ItemCopy.IsSet()) return nullptr;
    engine::GameObject* made = m_ItemCopy.Instantiate(GetGameObject());
    if (made == nullptr) return nullptr;
    made->SetActive(false);
    // Clears the offset the copy brings along from the authored cell.
    made->GetTransform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    auto* item = made->GetComponent<RewardItem>();
    if (item == nullptr)
    {
        engine::Log::Error("RewardPanelView.NewItem: the template cell of " + Name() +
                           " carries no RewardItem");
        // Removes the useless copy; item is null here, so the caller gets null as for any other
        // failure.
        engine::GameObject::Destroy(made);
    }
    return item;
}

RewardItem* RewardPanelView::TakeItem()
{
    RewardItem* item = nullptr;
    if (!pools.empty())
    {
        // Taken from the front while BackItem adds at the back, so cells are reused in the order
        // they were returned. With 35 free cells and 38 rewards, the last 3 come from NewItem, and
        // all 38 go back to the pool later.
        item = pools.front();
        pools.erase(pools.begin());
    }
    else
    {
        item = NewItem();
    }
    if (item == nullptr) return nullptr;
    item->GetGameObject()->SetActive(true);
    // False is meant to keep the cell's local placement instead of its world placement.
    if (content != nullptr) item->GetTransform()->SetParent(content, false);
    return item;
}

void RewardPanelView::BackItem(RewardItem* item)
{
    item->GetTransform()->SetParent(GetTransform(), false);
    item->GetGameObject()->SetActive(false);
    // A cell listed twice would be handed out for two rewards, and the second would overwrite the
    // first.
    if (std::find(pools.begin(), pools.end(), item) == pools.end()) pools.push_back(item);
}

void RewardPanelView::BackAllItem()
{
    for (RewardItem* item : waitToBackItems)
    {
        BackItem(item);
        item->StopTweener();
    }
    // Cleared only after the loop, which walks this same list.
    waitToBackItems.clear();
}

void RewardPanelView::ShowReward(const std::vector<RewardInfo>& infos)
{
    BackAllItem();
    for (std::size_t i = 0; i < infos.size(); ++i)
    {
        const RewardInfo& info = infos[i];
        RewardItem* item = TakeItem();
        // No cell can be made, so the remaining rewards are left out; those already placed stay
        // and are still returned later.
        if (item == nullptr) return;
        waitToBackItems.push_back(item);
        item->SetData(GetSprite(info.QualityIcon, GameEnum::AtlasType::Icon),
                      GetSprite(info.Icon, GameEnum::AtlasType::Icon), info.QualityType, info.RewardType,
                      info.Count, false, "");
        // The delay grows with the index: the first cell pops at once, the fourth (i = 3) after
        // 0.15 seconds.
        item->Tweener(static_cast<float>(i) * PopStep, {});
    }
}
