// The view's lock overlays. The overlay widget comes with the shared item widgets; until those
// are in the build the hub has no overlays to set up.
#include "hub/MainPanelView.h"

#include "core/GameConfig.h"
#include "core/helpers/GameHelperComponents.h"
#include "player/UnLockInfo.h"

#if __has_include("screens/items/UnLockItem.h")
#include "screens/items/UnLockItem.h"
#define HUB_HAS_UNLOCK_ITEM 1
#else
#define HUB_HAS_UNLOCK_ITEM 0
#endif

void MainPanelView::FindUnLockItems()
{
#if HUB_HAS_UNLOCK_ITEM
    unLockItems = GameHelper::GetILRComponentsInChildren<UnLockItem>(GetTransform(), true);
#else
    unLockItems.clear();
#endif
}

void MainPanelView::InitUnLock(const std::vector<UnLockInfo*>& infos)
{
#if HUB_HAS_UNLOCK_ITEM
    for (UnLockItem* item : unLockItems)
    {
        if (item == nullptr || item->Info != nullptr) continue;
        UnLockInfo* record = nullptr;
        // A tester account sees every feature open.
        if (!LumoFrameWork::GameConfig::IsWhiteTicket)
            for (UnLockInfo* info : infos)
                if (info != nullptr && info->Id() == item->UnLockId)
                {
                    record = info;
                    break;
                }
        item->InitUnlock(record);
    }
#else
    (void)infos;
#endif
}
