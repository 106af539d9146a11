#pragma once

#include "engine/core/Connection.h"
#include "engine/core/Handle.h"
#include "engine/core/LifetimeGuard.h"
#include "engine/core/Math.h"
#include "hub/IHubSection.h"
#include "ui/widgets/lists/ShopAdapter.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine
{
class Transform;
}

namespace LumoFrameWork
{
class UIManager;
}

class BuyPointMgr;
class GenerateItem;
class LotteryMgr;
class PayMgr;
class ShopGemItem;
class ShopGenerateItem;
class TableManager;
class UIBasePanel;
class UIButton;
class UIViewBase;
class UserMgr;

// The shop page's draws and gem shop: a carousel of the three draw pools (the centre tab is the
// selected pool, its draw widget below it), draws of 11 and 35 items for gems and by rewarded
// ad, the chances screen, and one card per DiamondTable row bought with real money.
//  - A draw is paid only once its pool is known to exist; what it gives is credited and saved by
//    the draw manager. The result screen opens once per draw made here, never again for an old
//    list (the daily ad reset refreshes the widgets only).
//  - Every gem purchase is granted through GrantShopGem: the pressed card's callback and the
//    payment gate's granter for a purchase delivered again; the gate grants once per
//    transaction id and acknowledges only once the goods are saved.
class HubShopPage : public IHubSection
{
public:
    static constexpr std::int32_t ShopPageIndex = 4;
    // The two gem draw buttons; their price is LotteryMgr's.
    static constexpr std::int32_t SmallCount = 11;
    static constexpr std::int32_t LargeCount = 35;
    // Tips: the ad cooldown runs, today's ad draws are used, not enough gems.
    static constexpr std::int32_t AdCoolDownTip = 11063;
    static constexpr std::int32_t AdLimitTip = 11064;
    static constexpr std::int32_t NoGemsTip = 11065;
    static constexpr const char* AdPage = "召唤";
    // Gems flown to the top bar after a gem purchase.
    static constexpr int FlyGems = 10;

    using Model = Shop::Lists::MyListItemModel;

    void InjectMembers(Injection::Injector& injector) override;
    void Init(MainPanel& panel, MainPanelView& view) override;
    void OnBottomBtnIndexIsChange() override;
    void Dispose() override;

    // The section's set-up over the hub's panel and view: shopRoot is the shop page's root,
    // curPage tells the selected bottom page. Finds the parts, makes the carousel, subscribes
    // and fills; without a required service it logs what is missing and does not start.
    void Bind(UIBasePanel& panel, UIViewBase& view, engine::Transform* shopRoot,
              std::function<int()> curPage);

    // The three models (pool = place = 0, 1, 2), then the carousel.
    void InitGenerateItemDatas();
    // A carousel press by place: a side tab comes to the centre and the others turn with it.
    void OnShopGenerateItemClick(std::int32_t showId);
    Model* GetShopGenerateDataByShowId(std::int32_t showId);
    Model* GetShopGenerateDataById(std::int32_t id);
    // Puts the pool in the centre (the hub's redirects to a pool).
    void CenterPool(std::int32_t pool);
    // The pool at the centre; 0 when none.
    std::int32_t SelectedPool() const { return m_SelectedPool; }
    void RefreshShopGenerateItems();
    // The draw widgets; the result screen after a draw made here.
    void RefreshLottery();
    void RefreshLotteryAd();
    void OnGenerateItemBtnClick(std::int32_t count, std::int32_t rewardType);
    void OnGenerateItemBtnAdClick(std::int32_t rewardType);
    // Counts an ad draw of the pool in the tracking counters; the pool's ad tag.
    std::string DrawAdsCount(std::int32_t rewardType);
    static std::string GetDrawAdsNameByType(std::int32_t rewardType);
    void OnShopTipBtnClick();
    // The gem cards, while the shop page is selected.
    void RefreshShopGemInfos();
    // A gem card press: position is the card icon's world position.
    void OnShopGemItemClick(engine::Vector3 position, std::int32_t itemId);
    // The one grant of a gem purchase: the goods of the entry whose OrderId is productId; true
    // when productId is a gem entry's.
    bool GrantShopGem(const std::string& productId);

    const std::vector<Model>& Models() const { return models; }
    const std::vector<ShopGenerateItem*>& ShopGenerateItems() const { return shopGenerateItems; }
    const std::vector<GenerateItem*>& GenerateItems() const { return generateItems; }
    const std::vector<ShopGemItem*>& ShopGemItems() const { return shopGemItems; }
    UIButton* ShopTipBtn() const { return m_ShopTipBtn; }
    bool Started() const { return m_Started; }

    // Injected. Required, checked once where the page is bound:
    LotteryMgr* lotteryMgr = nullptr;
    UserMgr* userMgr = nullptr;
    TableManager* tableManager = nullptr;
    // Optional: without the gate no gem card is bought, without the tracking nothing is
    // counted, without the panel manager a draw's results and the chances screen are not shown.
    PayMgr* payMgr = nullptr;
    BuyPointMgr* buyPointMgr = nullptr;
    LumoFrameWork::UIManager* uiMgr = nullptr;

private:
    // Drops every handler, widget list and binding; the page answers nothing until bound again.
    void Unbind();
    void Tip(std::int32_t textId) const;
    void Subscribe();
    // Opens the result screen when a draw made here listed something.
    void ShowDrawResult();

    std::vector<Model> models;
    std::vector<ShopGenerateItem*> shopGenerateItems;
    std::vector<engine::Vector3> shopGeneratePos;
    std::vector<GenerateItem*> generateItems;
    std::vector<ShopGemItem*> shopGemItems;
    UIButton* m_ShopTipBtn = nullptr;
    std::int32_t m_SelectedPool = 0;
    // Bound with its required services; nothing from outside reaches the page before.
    bool m_Started = false;
    // A draw asked for here is under way: its results are shown once.
    bool m_DrawPending = false;

    UIBasePanel* m_Panel = nullptr;
    engine::Handle<UIViewBase> m_View;
    std::function<int()> m_CurPage;
    // Every handler and the gate's granter while bound, cleared in one call.
    std::vector<engine::Connection> m_Connections;
    engine::LifetimeGuard m_Lifetime;
};
