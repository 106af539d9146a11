// The view's lock overlays.
#include "hub/MainPanelView.h"

#include "core/GameConfig.h"
#include "core/helpers/GameHelperComponents.h"
#include "player/UnLockInfo.h"
#include "screens/items/UnLockItem.h"

void MainPanelView::FindUnLockItems()
{
    unLockItems = GameHelper::GetILRComponentsInChildren<UnLockItem>(GetTransform(), true);
}

void MainPanelView::InitUnLock(const std::vector<UnLockInfo*>& infos)
{
    for (UnLockItem* item : unLockItems)
    {
        // An overlay that holds a record follows it by itself.
        if (item == nullptr || item->Info != nullptr) continue;
        UnLockInfo* record = nullptr;
        // A tester account sees every feature open.
        if (!LumoFrameWork::GameConfig::IsWhiteTicket)
        {
            for (UnLockInfo* info : infos)
            {
                if (info != nullptr && info->Id() == item->UnLockId)
                {
                    record = info;
                    break;
                }
            }
        }
        item->InitUnlock(record);
    }
}
