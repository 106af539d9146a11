/*
 * Shows the selected talent node and its description on one card. SetData looks the parts up on
 * first use, passes the icon, count and frame on to the inner SpItem, writes the texts, and then
 * shows either the locked or the unlocked block.
 */
#include "screens/items/CurSpItem.h"

#include "core/helpers/GameHelperComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "screens/items/SpItem.h"
#include "ui/text/MyText.h"

#include <utility>

void CurSpItem::Register()
{
    engine::ComponentRegistry::Register<CurSpItem>(
        "CurSpItem", [](CurSpItem&, const engine::TemplateSettings&, engine::TemplateRefs&) {});
}

void CurSpItem::Awake()
{
    FindParts();
}

void CurSpItem::FindParts()
{
    if (m_Found) return;
    m_Found = true;
    const engine::Transform* root = GetTransform();
    GameHelper::GetILRComponentAtPath(root, "LockDes/DesTxt", lockDesTxt);
    GameHelper::GetILRComponentAtPath(root, "UnLockDes/DesTxt", unLockDesTxt);
    GameHelper::GetILRComponentAtPath(root, "UnLockDes/NextLvDesTxt", nextLvDesTxt);
    GameHelper::GetILRComponentAtPath(root, "SpItem", spItem);
}

// Gives the node around a text, so that a block is switched with everything in it. The result is
// null for a missing text or one without a parent, and SetData then skips that block.
engine::GameObject* CurSpItem::Block(MyText* text)
{
    if (text == nullptr) return nullptr;
    const engine::Transform* parent = text->GetTransform()->Parent();
    return parent != nullptr ? parent->GetGameObject() : nullptr;
}

void CurSpItem::SetData(bool isLock, const std::string& lv, const std::string& des,
                        const std::string& nextLvDes, std::shared_ptr<engine::Sprite> icon, int frame)
{
    FindParts();
    // Id -1: the card's node reports no taps.
    if (spItem != nullptr) spItem->SetData(-1, false, isLock, std::move(icon), lv, frame);
    // The description goes into both blocks, whatever the lock state, as just one of them is
    // visible afterwards.
    if (lockDesTxt != nullptr) lockDesTxt->SetText(des);
    if (unLockDesTxt != nullptr) unLockDesTxt->SetText(des);
    if (nextLvDesTxt != nullptr) nextLvDesTxt->SetText(nextLvDes);
    // With isLock true, "LockDes" is on and "UnLockDes" off. The next level's text sits under
    // "UnLockDes", so it disappears with that block and needs no switch of its own.
    if (engine::GameObject* block = Block(lockDesTxt)) block->SetActive(isLock);
    if (engine::GameObject* block = Block(unLockDesTxt)) block->SetActive(!isLock);
}
