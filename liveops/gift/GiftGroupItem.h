#pragma once

#include "core/world/HotBehaviour.h"
#include "engine/core/Action.h"

#include <cstdint>
#include <vector>

class DailyOrWeekGiftItem;
class GiftItemInfo;
class UIViewBase;

// A row of the daily and weekly shelf: its cards, one pack each; cards beyond the packs hide.
class GiftGroupItem : public LumoFrameWork::HotBehaviour
{
public:
    // Every active DailyOrWeekGiftItem below the group when it woke.
    std::vector<DailyOrWeekGiftItem*> items;
    // The group's place on its shelf; -1 until filled.
    std::int32_t id = -1;

    void Awake() override;
    void SetData(std::int32_t id, const std::vector<GiftItemInfo*>& infos, const UIViewBase* view,
                 const engine::Action<std::int32_t>& onGiftClickAction);
    void RefreshData(const std::vector<GiftItemInfo*>& infos, const UIViewBase* view,
                     const engine::Action<std::int32_t>& onGiftClickAction);

    static void Register();
};
