#pragma once

#include "engine/core/Action.h"
#include "engine/core/Connection.h"
#include "engine/core/Handle.h"
#include "engine/core/LifetimeGuard.h"
#include "hub/IHubSection.h"
#include "liveops/gift/GiftGroupItem.h"
#include "liveops/gift/GiftItem.h"
#include "ui/panels/TemplateCopy.h"
#include "ui/text/ScrollViewItemCachePool.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine
{
class GameObject;
class Transform;
} // namespace engine

class GiftGroupItemTile;
class GiftItemInfo;
class GiftMgr;
class UIBasePanel;
class UIButton;
class UIViewBase;

namespace LumoFrameWork
{
class UIManager;
}

// The shop page's gift shelves: the daily and weekly packs in groups of two under a title row
// with the time left before their reset, and the gift packs on cards of two styles with an
// animated preview; the first-purchase button. A card press buys through the panel's gift path
// (credited and saved at once, the reward screen only shows).
//  - Every fill hands out exactly the groups the packs need, at their places; groups no longer
//    needed go back to their pool, so none shows a stale pack.
//  - One preview object per preview resource, shown on the card that holds a pack with that
//    preview now (also when it arrives after the card was reused); a failed load is forgotten,
//    so the next fill asks again.
class HubGiftShelves : public IHubSection
{
public:
    static constexpr int GroupPoolSize = 3;
    static constexpr int CardPoolSize = 5;
    static constexpr int PackPerGroup = 2;
    // The packs whose coin line is worth half a day of idle output at the moment of buying.
    static constexpr std::int32_t HalfDayCoinGiftA = 106;
    static constexpr std::int32_t HalfDayCoinGiftB = 108;
    static constexpr const char* DailyTitle = "每日礼包";
    static constexpr const char* WeekTitle = "每周礼包";
    // The address of the hub's view template, whose parts are the patterns of the cards.
    static constexpr const char* HubTemplate = "MainPanel";

    void InjectMembers(Injection::Injector& injector) override;
    void Init(MainPanel& panel, MainPanelView& view) override;
    void Dispose() override;

    // The set-up over the hub's panel and view: shopRoot is the shop page's root. Finds both
    // shelves, fills them and follows the gift manager.
    void Bind(UIBasePanel& panel, UIViewBase& view, engine::Transform* shopRoot);

    void InitDailyAndWeekGift();
    void InitDailyGifts();
    void RefreshDailyAndWeekGift();
    void RefreshDailyAndWeekGiftTime();
    void RefreshGifts();
    void OnGiftClick(std::int32_t giftId);
    void OnFirstBuyBtnClick();
    // Fills one card (or only the preview when there is none).
    void SetGiftItem(GiftItemInfo* info, GiftItem* card);

    const std::vector<GiftGroupItem*>& DailyItems() const { return dailyItems; }
    const std::vector<GiftGroupItem*>& WeekItems() const { return weekItems; }
    GiftGroupItemTile* DailyTile() const { return m_DailyTile.Get(); }
    GiftGroupItemTile* WeekTile() const { return m_WeekTile.Get(); }
    UIButton* FirstBuyBtn() const { return m_FirstBuyBtn; }
    engine::Transform* DailyAndWeekContent() const { return m_DailyContent.Get(); }
    engine::Transform* GiftContent() const { return m_GiftContent.Get(); }
    // The loaded preview of an art resource id, or nullptr.
    engine::GameObject* Preview(std::int32_t resourceId) const;
    bool PreviewLoading(std::int32_t resourceId) const { return loadingSpineDic.count(resourceId) != 0; }

    // Bound (its gift manager there) and not disposed since.
    bool Bound() const { return m_Bound; }

    // Required, checked once where the shelves are bound.
    GiftMgr* giftMgr = nullptr;
    // Optional: without the panel manager the first-purchase button opens nothing.
    LumoFrameWork::UIManager* uiMgr = nullptr;

private:
    // A shelf of groups.
    struct GroupShelf
    {
        // Made at the set-up, when its pattern exists.
        std::unique_ptr<ScrollViewItemCachePool<GiftGroupItem>> pool;
    };

    // The groups of packs for one shelf, handed out from the pool to match, at sibling first + k.
    void FillGroups(GroupShelf& shelf, std::vector<GiftGroupItem*>& handedOut,
                    const std::vector<GiftItemInfo*>* packs, std::int32_t first);
    GiftGroupItemTile* Tile(engine::Handle<GiftGroupItemTile>& tile);
    TemplateCopy PatternAt(engine::Transform* part) const;
    void OnPreviewLoaded(std::int32_t resourceId, engine::GameObject* preview);
    engine::Action<std::int32_t> CardAction();

    UIBasePanel* m_Panel = nullptr;
    bool m_Bound = false;
    engine::Handle<UIViewBase> m_View;
    engine::Handle<engine::Transform> m_DailyContent;
    engine::Handle<engine::Transform> m_GiftContent;
    GroupShelf m_DailyShelf;
    GroupShelf m_WeekShelf;
    std::vector<GiftGroupItem*> dailyItems;
    std::vector<GiftGroupItem*> weekItems;
    TemplateCopy m_TilePattern;
    engine::Handle<GiftGroupItemTile> m_DailyTile;
    engine::Handle<GiftGroupItemTile> m_WeekTile;
    UIButton* m_FirstBuyBtn = nullptr;
    // The card pools of style 1 and 2, made at the set-up when their patterns exist.
    std::unique_ptr<ScrollViewItemCachePool<GiftItem>> m_CardPools[2];
    // Loaded preview objects by art resource id, and the ids being loaded.
    std::map<std::int32_t, engine::Handle<engine::GameObject>> giftSpinDic;
    std::set<std::int32_t> loadingSpineDic;
    // The card that shows each preview now (the last one set with a pack of it).
    std::map<std::int32_t, engine::Handle<GiftItem>> m_PreviewCard;
    // Every handler the shelves keep while bound, cleared in one call.
    std::vector<engine::Connection> m_Connections;
    engine::LifetimeGuard m_Lifetime;
};
