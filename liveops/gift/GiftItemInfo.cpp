/*
 * Joins a pack's table row with its saved purchase line and derives from both whether it is sold
 * out, free and open to be taken free. The constructor builds the rewards once; later changes go
 * through BuyGift, Reset or the user's spending event, and all end in Refresh, which recomputes
 * the flags and then tells the listeners. The table and the line are held by pointer and not
 * owned.
 */
#include "liveops/gift/GiftItemInfo.h"

#include "engine/core/Log.h"
#include "liveops/gift/NetGiftItemInfo.h"
#include "player/UserMgr.h"
#include "tables/TableManager.h"
#include "tables/rows/ArtResourceTable.h"
#include "tables/rows/GiftTable.h"

#include <algorithm>
#include <cmath>
#include <string>

GiftItemInfo::GiftItemInfo(UserMgr* userMgr, TableManager* tableManager, const GiftTable* table,
                           NetGiftItemInfo* line)
    : Table(table), m_UserMgr(userMgr), m_Line(line)
{
    if (Table != nullptr)
    {
        if (Table->ResId != 0 && tableManager != nullptr)
            GiftArtResourceTable = tableManager->GetTableById<ArtResourceTable>(Table->ResId);
        if (Table->RewardNum.size() < Table->RewardId.size())
            engine::Log::Failure("GiftTable row " + std::to_string(Table->Id) + " RewardNum has " +
                                 std::to_string(Table->RewardNum.size()) + " counts for " +
                                 std::to_string(Table->RewardId.size()) + " RewardId; the rest count 0");
        for (std::size_t i = 0; i < Table->RewardId.size(); ++i)
        {
            RewardInfo reward(Table->RewardId[i], tableManager);
            const float count = i < Table->RewardNum.size() ? Table->RewardNum[i] : 0.0f;
            // A count that is NaN or infinite becomes 0 here, so it cannot spread into later sums.
            reward.SetCount(std::isfinite(count) ? static_cast<double>(count) : 0.0);
            RewardInfos.push_back(std::move(reward));
        }
        giftDurationType = DurationTypeOf(Table->ResetTime);
    }
    if (m_UserMgr != nullptr) m_CostMoney = m_UserMgr->OnCostMoneyEvent.Connect([this] { OnCostMoney(); });
    // The flags are ready before anyone can connect to OnChangEvent, so this first refresh reaches
    // no listener.
    Refresh();
}

GameEnum::GiftDurationType GiftItemInfo::DurationTypeOf(std::int32_t resetHours)
{
    // Tested from the longest period down, since a long one passes the shorter tests too: 720
    // hours is 30 days, 200 falls to Weekendly, 24 is Daily and 23 is None.
    if (resetHours >= 720) return GameEnum::GiftDurationType::Monthly;
    if (resetHours >= 168) return GameEnum::GiftDurationType::Weekendly;
    if (resetHours >= 24) return GameEnum::GiftDurationType::Daily;
    return GameEnum::GiftDurationType::None;
}

std::int32_t GiftItemInfo::Id() const
{
    return Table != nullptr ? Table->Id : (m_Line != nullptr ? m_Line->Id : 0);
}

std::int32_t GiftItemInfo::HadBuyCount() const
{
    return m_Line != nullptr ? m_Line->HadBuyCount : 0;
}

std::int32_t GiftItemInfo::RemainBuyCount() const
{
    // The clamp covers a limit lowered after purchases: 5 bought against a limit of 3 leaves 0,
    // not -2.
    return Table != nullptr ? std::max(Table->BuyLimit - HadBuyCount(), 0) : 0;
}

void GiftItemInfo::Refresh()
{
    const float cost = Table != nullptr ? Table->MoneyCost : 0.0f;
    SoldOut = Table == nullptr || HadBuyCount() >= Table->BuyLimit;
    // A missing table row counts as cost 0, so such a pack is free yet sold out.
    IsFree = !(cost > 0.0f);
    FitFree = cost == 0.0f || (m_UserMgr != nullptr && m_UserMgr->IsCostMoney());
    OnChangEvent.Invoke();
}

void GiftItemInfo::Reset()
{
    if (m_Line != nullptr) m_Line->HadBuyCount = 0;
    Refresh();
}

bool GiftItemInfo::BuyGift()
{
    if (SoldOut || m_Line == nullptr || Table == nullptr) return false;
    // Capped at the limit; the flags must be refreshed afterwards because the next call tests
    // SoldOut.
    m_Line->HadBuyCount = std::min(m_Line->HadBuyCount + 1, Table->BuyLimit);
    Refresh();
    return true;
}

void GiftItemInfo::OnCostMoney()
{
    m_CostMoney.Disconnect();
    Refresh();
}
