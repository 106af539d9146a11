/*
 * Spreads a list of packs over the cards already present in the template, matching them by
 * position. The cards are collected once in Awake, so a fill before that reaches none, and packs
 * beyond the last card are not shown.
 */
#include "liveops/gift/GiftGroupItem.h"

#include "core/helpers/GameHelperComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "liveops/gift/DailyOrWeekGiftItem.h"
#include "liveops/gift/GiftCardFill.h"
#include "liveops/gift/GiftItemInfo.h"
#include "tables/rows/GiftTable.h"

void GiftGroupItem::Register()
{
    engine::ComponentRegistry::Register<GiftGroupItem>("GiftGroupItem");
}

void GiftGroupItem::Awake()
{
    items = GameHelper::GetILRComponentsInChildren<DailyOrWeekGiftItem>(GetTransform(), false);
}

void GiftGroupItem::SetData(std::int32_t groupId, const std::vector<GiftItemInfo*>& infos,
                            const UIViewBase* view, const engine::Action<std::int32_t>& onGiftClickAction)
{
    id = groupId;
    // RefreshData can also be called alone to update the cards while keeping the group's id.
    RefreshData(infos, view, onGiftClickAction);
}

void GiftGroupItem::RefreshData(const std::vector<GiftItemInfo*>& infos, const UIViewBase* view,
                                const engine::Action<std::int32_t>& onGiftClickAction)
{
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        DailyOrWeekGiftItem* card = items[i];
        if (card == nullptr) continue;
        // With three cards and two packs, the third card gets nullptr and hides. A null entry in
        // the middle hides its own card; later packs do not move up.
        GiftItemInfo* info = i < infos.size() ? infos[i] : nullptr;
        if (info == nullptr || info->Table == nullptr)
        {
            card->Active(false);
            continue;
        }
        // Brings back a card that an earlier, shorter list had hidden.
        card->Active(true);
        card->SetData(info->Id(), GiftCardFill::Title(*info), view, info->RewardInfos,
                      GiftCardFill::Price(*info), info->IsFree, GiftCardFill::CanBuy(*info),
                      onGiftClickAction, info->Table->IsMark);
    }
}
