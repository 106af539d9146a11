/*
 * Guards a feature button with a lock overlay and lifts the lock again. InitUnlock stores the
 * record it is given and sets the visible state through Refresh; later the global unlock event
 * reaches OnUnlock, which calls Refresh again if the event is for that record. A tap on the
 * overlay's own button broadcasts the record's localized description as a tip. Awake and
 * InitUnlock both go through FindParts, so whichever runs first does the wiring.
 */
#include "screens/items/UnLockItem.h"

#include "core/LocalizationExtensions.h"
#include "core/events/EventManager.h"
#include "core/helpers/GameHelperComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/TemplateSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "player/UnLockInfo.h"
#include "tables/rows/FunctionUnlockTable.h"
#include "ui/widgets/buttons/UIButton.h"

void UnLockItem::Register()
{
    engine::ComponentRegistry::Register<UnLockItem>(
        "UnLockItem",
        [](UnLockItem& item, const engine::TemplateSettings& s, engine::TemplateRefs&)
        {
            item.UnLockId = s.GetInt("UnLockId", item.UnLockId);
            const int style = s.GetInt("Style", static_cast<int>(item.Style));
            // The number is checked before the cast, so Style does not take a value outside the
            // enum: a setting of 2 is reported and Style stays as it was.
            if (style == static_cast<int>(LockStyle::ParentIsBtn) ||
                style == static_cast<int>(LockStyle::SelfBtnLogic))
                item.Style = static_cast<LockStyle>(style);
            else
                s.ReportWrongType("Style", "0 (ParentIsBtn) or 1 (SelfBtnLogic)");
        });
}

void UnLockItem::Awake()
{
    FindParts();
}

void UnLockItem::FindParts()
{
    if (m_Found) return;
    m_Found = true;
    const engine::Transform* self = GetTransform();
    // Style is read here and not again, so it must be set before the first call. With SelfBtnLogic
    // parentBtn stays null and Refresh leaves the parent alone.
    if (Style == LockStyle::ParentIsBtn) parentBtn = GameHelper::GetILRComponent<UIButton>(self->Parent());
    // Kept as a connection, so the overlay stops hearing unlocks when it goes.
    m_GameUnlockEvent = LumoFrameWork::EventManager::GameUnlockEvent.Connect(
        engine::Action<UnLockInfo*>(this, &UnLockItem::OnUnlock));
    selfBtn = GameHelper::GetILRComponent<UIButton>(self);
    if (selfBtn != nullptr)
        selfBtn->OnClickNotify.Add(engine::Action<UIButton*>(this, &UnLockItem::OnSelfBtnClick));
}

void UnLockItem::OnDestroy()
{
    m_GameUnlockEvent.Disconnect();
}

void UnLockItem::InitUnlock(UnLockInfo* info)
{
    FindParts();
    Info = info;
    Refresh(info != nullptr);
}

void UnLockItem::Refresh(bool isLock)
{
    GetGameObject()->SetActive(isLock);
    if (parentBtn != nullptr) parentBtn->SetInteractable(!isLock);
}

void UnLockItem::OnSelfBtnClick(UIButton* button)
{
    (void)button;
    OnBtnClick();
}

void UnLockItem::OnBtnClick()
{
    if (Info == nullptr) return;
    if (Info->Table == nullptr)
    {
        engine::Log::Failure("FunctionUnlockTable " + std::to_string(UnLockId) +
                             ": the record has no row; no tip");
        return;
    }
    LumoFrameWork::EventManager::TipEvent.BroadCastEvent(
        LocalizationExtensions::GetLocalizedString(Info->Table->Description));
}

void UnLockItem::OnUnlock(UnLockInfo* info)
{
    // Records are compared by address, so the unlock of another feature leaves this overlay up.
    if (info == nullptr || info != Info || !info->UnLock) return;
    Refresh(false);
}
