#pragma once

#include "core/GameEnum.h"
#include "engine/core/Signal.h"
#include "engine/core/Connection.h"
#include "player/RewardInfo.h"

#include <cstdint>
#include <vector>

class ArtResourceTable;
class GiftTable;
class TableManager;
class UserMgr;
struct NetGiftItemInfo;

// One gift pack in memory, on its line of the gift record (shared by the packs of one id that
// several pages name). The line outlives the pack: the record's list is complete before any
// pack is made.
class GiftItemInfo
{
public:
    GiftItemInfo(UserMgr* userMgr, TableManager* tableManager, const GiftTable* table, NetGiftItemInfo* line);
    GiftItemInfo(const GiftItemInfo&) = delete;
    GiftItemInfo& operator=(const GiftItemInfo&) = delete;

    // The reset class of a ResetTime in hours.
    static GameEnum::GiftDurationType DurationTypeOf(std::int32_t resetHours);

    // The flags from the line and the price.
    void Refresh();
    // Buy count 0, then Refresh.
    void Reset();
    // One more purchase: false when sold out.
    bool BuyGift();
    GameEnum::GiftDurationType GetGiftDurationType() const { return giftDurationType; }

    std::int32_t Id() const;
    std::int32_t HadBuyCount() const;
    std::int32_t RemainBuyCount() const;

    const GiftTable* Table = nullptr;
    const ArtResourceTable* GiftArtResourceTable = nullptr;
    std::vector<RewardInfo> RewardInfos;
    GameEnum::GiftDurationType giftDurationType = GameEnum::GiftDurationType::None;
    bool SoldOut = false;
    bool IsFree = false;
    bool FitFree = false;
    // Raised after every Refresh.
    engine::Signal<GiftItemInfo> OnChangEvent;

private:
    void OnCostMoney();

    UserMgr* m_UserMgr = nullptr;
    NetGiftItemInfo* m_Line = nullptr;
    engine::Connection m_CostMoney;
};
