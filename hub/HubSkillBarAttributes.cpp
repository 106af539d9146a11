// HubSkillBar: the row of fight-attribute upgrades.
#include "hub/HubSkillBar.h"

#include "core/LocalizationExtensions.h"
#include "core/events/EventManager.h"
#include "core/helpers/GameHelperComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "player/FightAttribution.h"
#include "player/UserMgr.h"
#include "tables/rows/ArtResourceTable.h"
#include "tables/rows/FightAttributionTable.h"
#include "ui/panels/UIViewBase.h"
#include "screens/items/AttributeItem.h"

// Rebuilds the row from the widgets found under AttributesPath. The id map is emptied as well and
// is filled again only by a refresh with id 0, so until one has run a refresh for a single id
// finds no widget.
void HubSkillBar::BindAttributeItems()
{
    _attributeItems.clear();
    _attributeItemDics.clear();
    if (m_View == nullptr) return;
    engine::Transform* content = m_View->GetTransform()->Find(AttributesPath);
    _attributeItems = GameHelper::GetILRComponentsInChildren<AttributeItem>(content, true);
    // The widget keeps one action; bound through the guard, it goes quiet when the bar is disposed.
    for (AttributeItem* item : _attributeItems)
        item->OnStrengthBtnClickEvent = m_Lifetime.Bind(this, &HubSkillBar::OnFightAttributionBtnClick);
}

void HubSkillBar::RefreshFightAttributions(std::int32_t id)
{
    if (m_Bound) RefreshBattleAttributions(id, userMgr->AllFightAttributions(), true);
}

void HubSkillBar::OnFightAttributionCanCost()
{
    // Id 0 refills the whole row, because each widget carries its own cannot-afford state taken
    // from IsCanCost.
    RefreshFightAttributions(0);
}

namespace
{

// The icon and the name are optional: without a view, an art row or a table row the widget gets an
// empty one, and the rest of its data is still set.
void Fill(AttributeItem& item, const FightAttribution& att, const UIViewBase* view)
{
    const FightAttributionTable* row = att.Table();
    std::shared_ptr<engine::Sprite> icon;
    if (view != nullptr && att.FightAttributionArtResourceTable != nullptr)
        icon = view->GetSprite(att.FightAttributionArtResourceTable->IconId, GameEnum::AtlasType::Icon);
    item.SetData(att.Id(), att.unlock, att.UnLockInfo, att.Lv(),
                 row != nullptr ? LocalizationExtensions::GetLocalizedString(row->Name) : std::string(),
                 att.NowStrValue, att.NextCostStrValue, std::move(icon), !att.IsCanCost, att.IsMax);
}

} // namespace

void HubSkillBar::RefreshBattleAttributions(
    std::int32_t id, const std::vector<std::shared_ptr<FightAttribution>>& attributions, bool)
{
    // Widgets and attributes are paired by position, so the counts must match: with 5 widgets and
    // 6 attributes nothing is drawn.
    if (_attributeItems.empty() || attributions.size() != _attributeItems.size()) return;
    if (id == 0)
    {
        for (std::size_t i = 0; i < attributions.size(); ++i)
        {
            if (!attributions[i]) continue;
            Fill(*_attributeItems[i], *attributions[i], m_View);
            // Remembers the pairing by id, so that a later refresh for one id does not depend on
            // the order of the list.
            _attributeItemDics[attributions[i]->Id()] = _attributeItems[i];
        }
        return;
    }
    const FightAttribution* att = nullptr;
    for (const std::shared_ptr<FightAttribution>& each : attributions)
        if (each && each->Id() == id) att = each.get();
    if (att == nullptr) return;
    const auto found = _attributeItemDics.find(id);
    if (found == _attributeItemDics.end() || found->second == nullptr) return;
    Fill(*found->second, *att, m_View);
    // SameLvRefresh marks a refresh that kept the level, which plays no tween.
    if (!att->SameLvRefresh) found->second->Tween();
}

void HubSkillBar::OnFightAttributionBtnClick(std::int32_t fightAttributionId, bool isPressing)
{
    if (!m_Bound) return;
    userMgr->canRefreshCombatValue = !isPressing;
    if (isPressing)
    {
        // No return here: a press goes on to the purchase below, so each call made while holding
        // buys at most one level.
        m_HoldingAttributionId = fightAttributionId;
    }
    else if (m_HoldingAttributionId == fightAttributionId)
    {
        // The release that ends a held press: the repeats bought the levels already, so it only
        // lets the combat power follow them. The click the same release may bring is part of it.
        m_HoldingAttributionId = 0;
        // If the hold ends in frame 500, a click in frame 500 stops at the check below, and one in
        // frame 501 buys again.
        m_HoldReleasedFrame = engine::Time::FrameCount();
        userMgr->RefreshCombatValue();
        return;
    }
    else if (m_HoldReleasedFrame == engine::Time::FrameCount())
    {
        return;
    }
    FightAttribution* att = userMgr->GetFightAttribution(fightAttributionId);
    if (att == nullptr || att->Table() == nullptr) return;
    // At the top level a purchase would spend and raise nothing.
    if (att->IsMax) return;
    const std::int32_t costId = att->Table()->CostId;
    if (userMgr->CanCost(costId, att->NextCostValue))
    {
        // The cost is taken while NextCostValue still belongs to the level being bought, so it
        // must come before LevelUp.
        userMgr->Cost(costId, att->NextCostValue);
        att->LevelUp();
        return;
    }
    LumoFrameWork::EventManager::TipEvent.BroadCastEvent(
        LocalizationExtensions::GetLocalizedString(CostShortTipId));
}
