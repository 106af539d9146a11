/*
 * Draws a hero's own factors as a row of pooled icons, with a detail bubble for the selected line
 * and the exclusive skill below. At template load the registration callback records where icon
 * copies come from; InitPlayerFactor01 then finds the parts and sets up the pool. Each
 * RefreshPlayerFactor01 first matches the icon count to the hero's lines, then fills icon i from
 * line i, and last updates the bubble and the skill. The icons only pass a tap on to the action
 * given by the caller, so a new selection shows after the next refresh.
 */
#include "screens/items/PlayerFactor01Item.h"

#include "core/GameEnum.h"
#include "core/helpers/GameHelperComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/TemplateSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "player/HeroInfo.h"
#include "player/SkillInfo.h"
#include "screens/items/PlayerFactorItem.h"
#include "screens/items/SelectFactorItemInfo.h"
#include "tables/rows/ArtResourceTable.h"
#include "tables/rows/HeroTable.h"
#include "ui/panels/UIViewBase.h"
#include "ui/text/MyText.h"

#include <nlohmann/json.hpp>

#include <string>

namespace
{
constexpr const char* ItemPath = "OwnFactor/PlayerFactorItem";

// The copy source of a child of the object being made: a reference to it, read the way a
// template reference is, so a block inside a copied subtree copies from the same template.
TemplateCopy ChildCopy(const engine::TemplateSettings& s, const std::string& childPath)
{
    // Paths in a reference start at the template's root, so the child path is prefixed with this
    // object's own path: for an object at "Panel/Hero" the result is
    // "Panel/Hero/OwnFactor/PlayerFactorItem", while the root object, whose path is empty, uses
    // the child path as it is.
    const std::string path = s.ObjectPath().empty() ? childPath : s.ObjectPath() + "/" + childPath;
    const nlohmann::ordered_json ref = {{"item", {{"ref", path}}}};
    return TemplateCopy::FromReference(
        engine::TemplateSettings(ref, s.TemplateName(), s.ObjectPath(), s.ComponentType()), "item");
}
} // namespace

void PlayerFactor01Item::Register()
{
    // The template settings are at hand only inside this callback, so the copy source is stored in
    // the block now and used later by InitPlayerFactor01.
    engine::ComponentRegistry::Register<PlayerFactor01Item>(
        "PlayerFactor01Item", [](PlayerFactor01Item& block, const engine::TemplateSettings& s,
                                 engine::TemplateRefs&) { block.m_ItemCopy = ChildCopy(s, ItemPath); });
}

void PlayerFactor01Item::InitPlayerFactor01()
{
    // A second run would set up the pool again while factItems still holds icons from the first,
    // so later calls return at once.
    if (m_Inited) return;
    m_Inited = true;
    const engine::Transform* root = GetTransform();
    GameHelper::GetILRComponentAtPath(root, ItemPath, playerFactorItem);
    playerFactorItemParent = root->Find("OwnFactor/PlayerFactorItemParent");
    GameHelper::GetILRComponentAtPath(root, "Skill/SelfSkill/Icon", selfSkillIcon);
    GameHelper::GetILRComponentAtPath(root, "Skill/SelfSkill/NameTxt", selfSkillNameTxt);
    GameHelper::GetILRComponentAtPath(root, "Skill/SelfSkill/DesTxt", selfSkillDesTxt);
    if (const engine::Transform* lock = root->Find("Skill/SkillLock")) skillLock = lock->GetGameObject();
    GameHelper::GetILRComponentAtPath(root, "Skill/SkillLock/UnLockDesTxt", unLockDesTxt);
    GameHelper::GetILRComponentAtPath(root, "SelectFactorItemInfo", selectFactorItemInfo);
    // The template item is only a pattern: it is hidden so that it does not show as an extra icon
    // beside the pooled copies.
    if (playerFactorItem != nullptr) playerFactorItem->GetGameObject()->SetActive(false);
    if (playerFactorItem != nullptr && m_ItemCopy.IsSet())
        factorItemPools.Init(PoolCount, m_ItemCopy, playerFactorItemParent);
    else
        engine::Log::Failure(GetGameObject()->Name() + " has no factor item template (" + ItemPath +
                             "); it shows no factors");
    // Hidden until a refresh finds a selected line.
    if (selectFactorItemInfo != nullptr) selectFactorItemInfo->Show(false, false, "");
}

void PlayerFactor01Item::OnDestroy()
{
    // The free icons wait under the pool's own object; they go with the block.
    if (engine::GameObject* pool = factorItemPools.CachePoolRoot()) engine::GameObject::Destroy(pool);
}

void PlayerFactor01Item::MatchLineCount(std::size_t count)
{
    if (factItems.empty()) factorItemPools.ResetPool();
    while (factItems.size() < count)
    {
        PlayerFactorItem* item = factorItemPools.GetUsefulItem(-1);
        // With no icon to be had the list stays shorter than count; RefreshPlayerFactor01 checks
        // for that before it indexes factItems.
        if (item == nullptr) return;
        // A cell given back stays where it was: keep the icons in line order.
        item->GetTransform()->SetAsLastSibling();
        factItems.push_back(item);
    }
    while (factItems.size() > count)
    {
        factorItemPools.SetUnUsefulItem(factItems.back());
        factItems.pop_back();
    }
}

void PlayerFactor01Item::RefreshPlayerFactor01(HeroInfo* heroInfo, const UIViewBase* viewBase,
                                               const engine::Action<std::int32_t>& playerAttriItemClickAction)
{
    if (heroInfo == nullptr) return;
    // Does nothing after the first time; it covers an owner that refreshes without having called
    // it.
    InitPlayerFactor01();
    const auto& lines = heroInfo->ShowHeroFactorInfos;
    MatchLineCount(lines.size());
    // Points into the hero's own list, so it holds only while that list is unchanged during this
    // call. If several lines are marked, the last one wins.
    const HeroInfo::HeroOwnFactorInfo* selected = nullptr;
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        const HeroInfo::HeroOwnFactorInfo& line = lines[i];
        if (line.Select) selected = &line;
        // Goes on instead of leaving the loop, so that a selected line without an icon is still
        // found for the bubble.
        if (i >= factItems.size()) continue;
        factItems[i]->SetData(line.Id, line.Unlock,
                              viewBase != nullptr ? viewBase->GetSprite(line.Icon, GameEnum::AtlasType::Icon)
                                                  : nullptr,
                              "Lv " + std::to_string(line.UnLockLv), line.Select, playerAttriItemClickAction);
    }
    if (selectFactorItemInfo != nullptr)
    {
        // The bubble is grey for a line that is still locked. Each refresh with a selected line
        // also replays its pop, since Show restarts the tween.
        if (selected != nullptr)
            selectFactorItemInfo->Show(true, !selected->Unlock, selected->Des + selected->FactorStr);
        else
            selectFactorItemInfo->Show(false, false, "");
    }

    const SkillInfo* skill = heroInfo->SelfSkillInfo.get();
    // For a hero without an exclusive skill the icon, texts and lock keep what they showed before.
    if (skill == nullptr) return;
    // Without a view or an art row the icon is set to no sprite, so the picture of the previous
    // hero does not stay.
    if (selfSkillIcon != nullptr)
        selfSkillIcon->SetSprite(viewBase != nullptr && skill->ArtTable != nullptr
                                     ? viewBase->GetSprite(skill->ArtTable->IconId, GameEnum::AtlasType::Icon)
                                     : nullptr);
    if (selfSkillNameTxt != nullptr) selfSkillNameTxt->SetText(skill->Name);
    if (selfSkillDesTxt != nullptr) selfSkillDesTxt->SetText(skill->Des);
    if (skillLock != nullptr) skillLock->SetActive(!skill->Unlock());
    // The text sits under the lock object, so it shows only while the lock does; a condition of 30
    // reads "LV30".
    if (unLockDesTxt != nullptr && heroInfo->Table != nullptr)
        unLockDesTxt->SetText("LV" + std::to_string(heroInfo->Table->SkillUnlockCondition));
}
