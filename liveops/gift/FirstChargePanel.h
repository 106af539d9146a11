#pragma once

#include "engine/core/Connection.h"
#include "ui/panels/CenterScaleOpenPanel.h"

#include <cstdint>

class FirstChargePanelView;
class GiftItemInfo;
class GiftMgr;
class HeroInfo;
class TableManager;
class UserMgr;

// The first-purchase screen over pack 102: the hero it brings, buy or the no-buy reason. Close
// and buy are wired before anything else, so the screen closes also without the pack or its
// hero. GiftMgr credits and saves a purchase at once (once per transaction); the screen shows.
class FirstChargePanel : public CenterScaleOpenPanel
{
public:
    static constexpr std::int32_t fistChargeGiftId = 102;
    // Hero text: the unit before the name.
    static constexpr std::int32_t HeroTextId = 11189;
    // No-buy texts: sold out; a purchase first.
    static constexpr std::int32_t SoldOutTextId = 11027;
    static constexpr std::int32_t NeedPayTextId = 10912;

    explicit FirstChargePanel(Param param) : CenterScaleOpenPanel(std::move(param)) {}

    void InjectMembers(Injection::Injector& injector) override;
    void Init() override;
    void Dispose() override;

    FirstChargePanelView* TypedView() const;
    void Refresh();
    void OnBuy();

    GiftMgr* giftMgr = nullptr;
    UserMgr* userMgr = nullptr;
    TableManager* tableManager = nullptr;
    // The pack; nullptr when the gift tables have none.
    GiftItemInfo* giftItemInfo = nullptr;

private:
    void InitHero(FirstChargePanelView& view);
    void LoadHeroSpine(FirstChargePanelView& view, const HeroInfo& hero);

    engine::Connection m_PackChange;
};
