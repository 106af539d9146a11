#pragma once

#include "liveops/LiveOpsPayFixture.h"

#include "core/events/EventManager.h"
#include "engine/core/Connection.h"
#include "engine/core/Log.h"
#include "liveops/gift/GiftMgr.h"
#include "player/UnLockMgr.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace liveops_test
{

// The player record on the real content with the payment gate on a fake store, the unlocks
// and the gift packs, in the loading order. Starts on Friday 2026-01-02 10:00 (UTC). Keeps the
// red points, the tips, the reward lists shown and the error lines logged.
class GiftFixture : public LiveOpsPayFixture
{
public:
    static constexpr std::int64_t Hour = 3600;
    static constexpr std::int64_t Day = 86400;
    // Friday 2026-01-02 00:00 UTC.
    static constexpr std::int64_t FridayMidnight = 1767312000;

    GiftFixture()
    {
        m_Managers.push_back(
            {0, "UnLockMgr", [](player_test::PlayerFixture&) { return std::make_shared<UnLockMgr>(); }, {}});
        m_Managers.push_back(
            {0, "GiftMgr", [](player_test::PlayerFixture&) { return std::make_shared<GiftMgr>(); },
             [this](player_test::PlayerFixture&, LumoFrameWork::INetHandler& manager)
             {
                 m_Shown = static_cast<GiftMgr&>(manager).OnShowRewardsEvent.Connect(
                     [this](const std::vector<RewardInfo>& lines) { Shown.push_back(lines); });
                 // The store delivers while the gift packs are still loading, to a gate without
                 // the catch-all granter.
                 if (!DeliverBeforeGifts.first.empty())
                 {
                     Gate().SetGoodsGranter({});
                     Channel().Deliver(DeliverBeforeGifts.first, DeliverBeforeGifts.second);
                 }
                 DeliverBeforeGifts = {};
             }});
    }

protected:
    std::int64_t StartUtcSeconds() const override { return FridayMidnight + 10 * Hour; }

    void SetUp() override
    {
        m_Tips = LumoFrameWork::EventManager::TipEvent.Connect([this](const std::string& text)
                                                               { Tips.push_back(text); });
        LiveOpsPayFixture::SetUp();
    }

    void TearDown() override
    {
        LiveOpsPayFixture::TearDown();
        m_Tips.Disconnect();
    }

    GiftMgr& Gifts() { return *Extra<GiftMgr>(); }
    const NetGiftInfo& Record() { return *Gifts().Record(); }
    GiftItemInfo& Pack(std::int32_t id)
    {
        GiftItemInfo* info = Gifts().GetGiftItemInfo(id);
        EXPECT_NE(info, nullptr) << "no pack " << id;
        return *info;
    }
    // Level 104 passed: the gift packs open.
    void Unlock()
    {
        // The stage start opens the unconditioned features first, as a run does.
        User().DispatchTaskEvent(GameEnum::TaskType::None, 0);
        User().DispatchTaskEvent(GameEnum::TaskType::ChallengeLevel1002, 104);
    }
    // Buys a paid pack through the store, which charges with that transaction id.
    bool Buy(std::int32_t giftId, const std::string& transactionId)
    {
        const std::size_t asked = Channel().Bought.size();
        if (!Gifts().PayGift(giftId) || Channel().Bought.size() == asked) return false;
        Channel().AnswerPurchase(true, transactionId);
        return true;
    }
    // The running game sees a new local date at that time.
    void PassDayAt(std::int64_t utc)
    {
        At(utc);
        LumoFrameWork::EventManager::OnLinePassDayEvent.BroadCastEvent();
    }

    // (product, transaction) the store delivers just before the next load of the gift packs.
    std::pair<std::string, std::string> DeliverBeforeGifts;
    std::vector<std::string> Tips;
    engine::Connection m_Tips;
};

} // namespace liveops_test
