#pragma once

#include "core/world/HotBehaviour.h"
#include "engine/core/Connection.h"

#include <cstdint>

class UIButton;
class UnLockInfo;

// The lock overlay of a feature button: shown, with the guarded button made non-interactable,
// while its feature is still locked; a tap on it tips the unlock condition. It opens itself on
// the unlock event of the very record it holds, for as long as the widget lives.
class UnLockItem : public LumoFrameWork::HotBehaviour
{
public:
    enum class LockStyle : std::int32_t
    {
        ParentIsBtn = 0,
        SelfBtnLogic = 1,
    };

    // Template settings: the FunctionUnlockTable id the overlay guards, and its style.
    std::int32_t UnLockId = 0;
    LockStyle Style = LockStyle::ParentIsBtn;

    // The still-locked record shown; nullptr when unlocked (owned by UnLockMgr).
    UnLockInfo* Info = nullptr;
    // The guarded button (style ParentIsBtn only) and the overlay's own button.
    UIButton* parentBtn = nullptr;
    UIButton* selfBtn = nullptr;

    void Awake() override;
    void OnDestroy() override;

    // Holds info and shows the overlay exactly while info is set.
    void InitUnlock(UnLockInfo* info);
    // Overlay active while locked; the guarded button interactable exactly while not.
    void Refresh(bool isLock);
    void OnBtnClick();
    // The unlock event: opens the overlay when info is the record held and it has opened.
    void OnUnlock(UnLockInfo* info);

    static void Register();

private:
    // The look-ups and the subscription, once (set-up may come before the object was active).
    void FindParts();
    void OnSelfBtnClick(UIButton* button);

    bool m_Found = false;
    engine::Connection m_GameUnlockEvent;
};
