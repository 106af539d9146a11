#pragma once

#include "engine/core/Connection.h"
#include "ui/panels/UIBasePanel.h"

#include <cstdint>

class BuyPointMgr;
class LotteryMgr;
class RewardPanelView;

// The draw-result screen: what the last equipment, partner or skill draw gave, and two repeat
// buttons (11 draws for 500 gems, 35 for 1500). The draws are credited by LotteryMgr; the
// screen only shows them. Opened by the hub after every draw that gave rewards.
class RewardPanel : public UIBasePanel
{
public:
    static constexpr std::int32_t audioId = 5401;
    static constexpr float AudioVolume = 0.5f;
    // The repeat buttons; their price is LotteryMgr's.
    static constexpr std::int32_t SmallCount = 11;
    static constexpr std::int32_t LargeCount = 35;
    // Not enough gems.
    static constexpr std::int32_t NoGemsTip = 11065;

    explicit RewardPanel(Param param) : UIBasePanel(std::move(param)) {}

    void InjectMembers(Injection::Injector& injector) override;
    void Init() override;
    void Open(Param param, engine::Action<> callBack) override;
    void Refresh(Param param) override;
    void Dispose() override;

    RewardPanelView* TypedView() const;
    void OnCloseBtnClick();
    // A repeat draw of count items of the last draw's pool, paid in gems once the pool is
    // known to exist (LotteryMgr.LotteryByGems).
    void Lottery(std::int32_t count);
    void LotteryBuyPoint(std::int32_t rewardType, std::int32_t count);

    LotteryMgr* _lotteryMgr = nullptr;
    BuyPointMgr* _buyPointMgr = nullptr;

private:
    void ShowDraws();

    engine::Connection m_Clicks[3];
};
