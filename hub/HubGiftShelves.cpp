/*
 * Fills the hub's shop page with gift packs: daily and weekly packs in groups under titles, and
 * the other packs as single cards with an animated preview. Bind finds the page's parts, turns the
 * hidden patterns into pools and only then does the first fills, which draw from those pools.
 * After that the gift manager's events drive everything: a change refills both shelves, a time
 * tick rewrites just the reset times. Previews load asynchronously and are cached by art resource
 * id, while a second map remembers which card holds each id now. Clicks on cards return through a
 * guarded action and end in the panel's PayGift.
 */
#include "hub/HubGiftShelves.h"

#include "core/helpers/GameHelperComponents.h"
#include "core/helpers/ToolsTime.h"
#include "core/injection/Injector.h"
#include "core/injection/RequiredServices.h"
#include "core/assets/IResLoader.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/TemplateInstantiator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "hub/MainPanel.h"
#include "hub/MainPanelView.h"
#include "liveops/gift/FirstChargePanel.h"
#include "liveops/gift/FirstChargePanelParam.h"
#include "liveops/gift/GiftCardFill.h"
#include "liveops/gift/GiftGroupItemTile.h"
#include "liveops/gift/GiftItemInfo.h"
#include "liveops/gift/GiftMgr.h"
#include "tables/rows/ArtResourceTable.h"
#include "tables/rows/GiftTable.h"
#include "tables/rules/GameHelperKeys.h"
#include "ui/panels/PanelParamBase.h"
#include "ui/panels/UIBasePanel.h"
#include "ui/panels/UIManager.h"
#include "ui/panels/UIViewBase.h"
#include "ui/widgets/buttons/UIButton.h"

#include <typeinfo>
#include <utility>

namespace
{

constexpr const char* DailyTabPath = "Slider/Content/DailyGiftTab";
constexpr const char* GiftTabPath = "Slider/Content/GiftPackTab";
// Relative to a tab, not to the shop root: the daily tab and the gift tab both have their content
// at this path.
constexpr const char* ContentPath = "Top/DailyOrWeekView/Viewport/Content";

// Stands in for a null pack list, so FillGroups can hold a reference either way.
const std::vector<GiftItemInfo*> NoPacks;

// The art resource id of a pack's preview; 0 when it has none.
std::int32_t PreviewId(const GiftItemInfo* info)
{
    return info != nullptr && info->GiftArtResourceTable != nullptr ? info->GiftArtResourceTable->ResourceId
                                                                    : 0;
}

} // namespace

// The UI manager is requested only if the context contains it, as the shelves work without it;
// just the first-charge panel then stays closed. The gift manager is required, and Bind checks it.
void HubGiftShelves::InjectMembers(Injection::Injector& injector)
{
    injector.Member(giftMgr);
    if (injector.GetContext().Contains(typeid(LumoFrameWork::UIManager))) injector.Member(uiMgr);
}

// Turns a part of the live view into a copy source taken from the hub's template. It needs m_View
// to be set already, and returns an unset copy when the part or the view is missing, which callers
// test with IsSet.
TemplateCopy HubGiftShelves::PatternAt(engine::Transform* part) const
{
    const UIViewBase* view = m_View.Get();
    if (part == nullptr || view == nullptr) return {};
    // The part's path from the view's root is its path in the hub's template.
    std::string path;
    // Walks upwards and puts each parent's name in front, leaving out the view's root. For C
    // inside B inside A the path grows as "C", "B/C", "A/B/C".
    for (const engine::Transform* at = part; at != nullptr && at != view->GetTransform(); at = at->Parent())
        path = path.empty() ? at->GetGameObject()->Name() : at->GetGameObject()->Name() + "/" + path;
    // The pattern itself stays hidden; the shelves show its copies.
    part->GetGameObject()->SetActive(false);
    return TemplateCopy(HubTemplate, path);
}

void HubGiftShelves::Bind(UIBasePanel& panel, UIViewBase& view, engine::Transform* shopRoot)
{
    // Without the gift manager there are no packs to shelve: the shelves stay unbound and
    // answer nothing.
    if (!Injection::HasRequiredServices("HubGiftShelves", {{"GiftMgr", giftMgr}})) return;
    // Set before the page is looked up, so without a shop page the shelves count as bound but have
    // no pools and no subscriptions.
    m_Bound = true;
    m_Panel = &panel;
    m_View = engine::Handle<UIViewBase>(&view);
    if (shopRoot == nullptr)
    {
        engine::Log::Failure("the hub has no shop page; no gift shelves");
        return;
    }
    engine::Transform* dailyTab = shopRoot->Find(DailyTabPath);
    if (dailyTab != nullptr)
    {
        engine::Transform* content = dailyTab->Find(ContentPath);
        m_DailyContent = engine::Handle<engine::Transform>(content);
        if (content != nullptr)
        {
            // Daily and weekly groups have separate pools from separate patterns, yet share one
            // content parent. Their order on screen therefore comes from the sibling indexes set
            // on each refresh.
            if (TemplateCopy daily = PatternAt(dailyTab->Find("Top/DailyGiftGroupItem")); daily.IsSet())
            {
                m_DailyShelf.pool = std::make_unique<ScrollViewItemCachePool<GiftGroupItem>>();
                m_DailyShelf.pool->Init(GroupPoolSize, std::move(daily), content);
            }
            if (TemplateCopy week = PatternAt(dailyTab->Find("Top/WeekGiftGroupItem")); week.IsSet())
            {
                m_WeekShelf.pool = std::make_unique<ScrollViewItemCachePool<GiftGroupItem>>();
                m_WeekShelf.pool->Init(GroupPoolSize, std::move(week), content);
            }
            // One pattern serves both the daily and the weekly title row.
            m_TilePattern = PatternAt(dailyTab->Find("Top/GiftGroupItemTitle"));
        }
    }
    GameHelper::GetILRComponentAtPath(shopRoot, "FirstBuyBtn", m_FirstBuyBtn);
    if (engine::Transform* giftTab = shopRoot->Find(GiftTabPath))
    {
        engine::Transform* content = giftTab->Find(ContentPath);
        m_GiftContent = engine::Handle<engine::Transform>(content);
        const char* patterns[2] = {"Top/GiftItem1", "Top/GiftItem2"};
        // Array slot 0 belongs to table style 1 and slot 1 to style 2. A missing pattern leaves
        // its pool null, and RefreshGifts checks for that.
        for (int style = 0; style < 2 && content != nullptr; ++style)
            if (TemplateCopy card = PatternAt(giftTab->Find(patterns[style])); card.IsSet())
            {
                m_CardPools[style] = std::make_unique<ScrollViewItemCachePool<GiftItem>>();
                m_CardPools[style]->Init(CardPoolSize, std::move(card), content);
            }
    }
    // These come last because both fill their shelf immediately and need the pools and patterns
    // from above.
    InitDailyAndWeekGift();
    InitDailyGifts();
}

void HubGiftShelves::InitDailyAndWeekGift()
{
    if (!m_Bound) return;
    RefreshDailyAndWeekGift();
    // The tick handler only rewrites the titles' times, so the groups are not refilled each time
    // the countdown moves.
    m_Connections.push_back(giftMgr->OnTimeChangeEvent.Connect([this] { RefreshDailyAndWeekGiftTime(); }));
    m_Connections.push_back(giftMgr->OnChangeEvent.Connect([this] { RefreshDailyAndWeekGift(); }));
    if (m_FirstBuyBtn != nullptr)
        m_Connections.push_back(
            m_FirstBuyBtn->OnClickNotify.Connect([this](UIButton*) { OnFirstBuyBtnClick(); }));
}

void HubGiftShelves::InitDailyGifts()
{
    if (!m_Bound) return;
    // A second handler on the same change event: one gift change refreshes the group shelf and the
    // card shelf separately.
    m_Connections.push_back(giftMgr->OnChangeEvent.Connect([this] { RefreshGifts(); }));
    RefreshGifts();
}

void HubGiftShelves::Dispose()
{
    // Expired first, so that a preview load finishing later finds no shelves to call back into.
    m_Lifetime.Expire();
    m_Connections.clear();
    loadingSpineDic.clear();
    m_PreviewCard.clear();
    m_Bound = false;
    m_Panel = nullptr;
    m_View = {};
}

engine::Action<std::int32_t> HubGiftShelves::CardAction()
{
    // Cards keep this action, so it goes through the lifetime guard instead of holding a bare
    // pointer to the shelves.
    return engine::Action<std::int32_t>(m_Lifetime.Bind(this, &HubGiftShelves::OnGiftClick));
}

// ---- daily and weekly shelf ----

GiftGroupItemTile* HubGiftShelves::Tile(engine::Handle<GiftGroupItemTile>& tile)
{
    // The title is made on first use and reused as long as its handle resolves; once the row is
    // gone, the next refresh makes another.
    if (GiftGroupItemTile* live = tile.Get()) return live;
    engine::Transform* content = m_DailyContent.Get();
    if (!m_TilePattern.IsSet() || content == nullptr) return nullptr;
    engine::GameObject* made = m_TilePattern.Instantiate(content->GetGameObject());
    if (made == nullptr) return nullptr;
    made->SetActive(true);
    GiftGroupItemTile* row = made->GetComponent<GiftGroupItemTile>();
    if (row == nullptr)
    {
        engine::Log::Error("HubGiftShelves: the group title pattern has no GiftGroupItemTile");
        // The copy is destroyed, or each refresh would leave one more stray row in the content.
        engine::GameObject::Destroy(made);
        return nullptr;
    }
    tile = engine::Handle<GiftGroupItemTile>(row);
    return row;
}

void HubGiftShelves::FillGroups(GroupShelf& shelf, std::vector<GiftGroupItem*>& handedOut,
                                const std::vector<GiftItemInfo*>* packs, std::int32_t first)
{
    const std::vector<GiftItemInfo*>& list = packs != nullptr ? *packs : NoPacks;
    // Division rounded up. With two packs to a group, five packs give (5 + 1) / 2 = 3 groups, the
    // last holding one pack; an empty list gives 0.
    const std::size_t groups = (list.size() + PackPerGroup - 1) / PackPerGroup;
    // As many groups as the packs need, on every fill: the rest go back to the pool.
    while (handedOut.size() > groups)
    {
        if (shelf.pool) shelf.pool->SetUnUsefulItem(handedOut.back());
        handedOut.pop_back();
    }
    // Without a pool, or when the pool hands out nothing, the shelf stays shorter than needed. The
    // loop below runs over the groups actually held, which are never more than groups, so each
    // slice starts inside the list.
    while (handedOut.size() < groups && shelf.pool)
    {
        GiftGroupItem* group = shelf.pool->GetUsefulItem(-1);
        if (group == nullptr) break;
        handedOut.push_back(group);
    }
    const UIViewBase* view = m_View.Get();
    for (std::size_t k = 0; k < handedOut.size(); ++k)
    {
        GiftGroupItem* group = handedOut[k];
        if (group == nullptr) continue;
        group->GetTransform()->SetSiblingIndex(static_cast<std::size_t>(first) + k);
        const std::size_t begin = k * PackPerGroup;
        const std::vector<GiftItemInfo*> pair(
            list.begin() + static_cast<std::ptrdiff_t>(begin),
            list.begin() + static_cast<std::ptrdiff_t>(std::min(begin + PackPerGroup, list.size())));
        // A group that already carries this index is refreshed in place; any other is set up from
        // scratch with its new index.
        if (group->id == static_cast<std::int32_t>(k))
            group->RefreshData(pair, view, CardAction());
        else
            group->SetData(static_cast<std::int32_t>(k), pair, view, CardAction());
    }
}

void HubGiftShelves::RefreshDailyAndWeekGift()
{
    if (!m_Bound) return;
    const std::vector<GiftItemInfo*>* daily =
        giftMgr->GetGiftItemInfosByType(GameEnum::GiftDurationType::Daily);
    const std::vector<GiftItemInfo*>* week =
        giftMgr->GetGiftItemInfosByType(GameEnum::GiftDurationType::Weekendly);
    // Both lists must be there before anything is placed, since the weekly rows are positioned
    // after the daily ones.
    if (daily == nullptr || week == nullptr) return;
    // Top down: the daily title, the daily groups, the weekly title, the weekly groups.
    std::int32_t place = 0;
    if (GiftGroupItemTile* tile = Tile(m_DailyTile))
        tile->GetTransform()->SetSiblingIndex(static_cast<std::size_t>(place));
    // The title's place is counted even when no title could be made. With two daily groups the
    // daily title is at 0, the groups at 1 and 2, the weekly title at 3 and the weekly groups from
    // 4.
    ++place;
    FillGroups(m_DailyShelf, dailyItems, daily, place);
    // Counts the groups really handed out, not those the packs call for, so the weekly title
    // follows directly after them.
    place += static_cast<std::int32_t>(dailyItems.size());
    if (GiftGroupItemTile* tile = Tile(m_WeekTile))
        tile->GetTransform()->SetSiblingIndex(static_cast<std::size_t>(place));
    ++place;
    FillGroups(m_WeekShelf, weekItems, week, place);
    // Has to follow the Tile calls: a title made in this refresh gets its text here.
    RefreshDailyAndWeekGiftTime();
}

void HubGiftShelves::RefreshDailyAndWeekGiftTime()
{
    if (!m_Bound) return;
    // Reads the handle directly instead of calling Tile, so a time tick never creates a title row.
    if (GiftGroupItemTile* tile = m_DailyTile.Get())
        tile->SetData(DailyTitle, Tools::GetTimeHour(giftMgr->DailyGiftRemainResetTime));
    if (GiftGroupItemTile* tile = m_WeekTile.Get())
        tile->SetData(WeekTitle, Tools::GetTimeDayHour(giftMgr->WeekGiftRemainResetTime));
}

// ---- gift shelf ----

void HubGiftShelves::RefreshGifts()
{
    if (!m_Bound) return;
    // The pools are reset before the list is fetched, so this happens even when the manager
    // returns no list.
    for (auto& pool : m_CardPools)
        if (pool) pool->ResetPool();
    const std::vector<GiftItemInfo*>* packs =
        giftMgr->GetGiftItemInfosByPageType(GameEnum::GiftPageType::Gift);
    if (packs == nullptr) return;
    for (std::size_t k = 0; k < packs->size(); ++k)
    {
        GiftItemInfo* info = (*packs)[k];
        if (info == nullptr || info->Table == nullptr) continue;
        const std::int32_t style = info->Table->Style;
        GiftItem* card = nullptr;
        // Any other style, or a missing pool, leaves the card null. SetGiftItem is still called
        // then and can load the pack's preview into the cache.
        if ((style == 1 || style == 2) && m_CardPools[style - 1])
            card = m_CardPools[style - 1]->GetUsefulItem(static_cast<int>(k));
        SetGiftItem(info, card);
    }
}

// Fills the card, releases the preview it held before, records it as the holder of the new one,
// and then shows or requests that preview. A null card skips the card steps but not the loading.
void HubGiftShelves::SetGiftItem(GiftItemInfo* info, GiftItem* card)
{
    if (info == nullptr || info->Table == nullptr) return;
    const std::int32_t previewId = PreviewId(info);
    if (card != nullptr)
    {
        card->SetData(info->Id(), GiftCardFill::Title(*info), m_View.Get(), info->RewardInfos,
                      GiftCardFill::Price(*info), false, GiftCardFill::CanBuy(*info), CardAction(),
                      info->Table->IsMark);
        // A reused card gives up the preview of the pack it showed before.
        for (auto it = m_PreviewCard.begin(); it != m_PreviewCard.end();)
        {
            // Runs before the test for id 0, so a card moving to a pack without a preview also
            // lets go of its old one. For example, a card going from preview 7 to 9 has object 7
            // hidden and entry 7 removed.
            if (it->second.Get() == card && it->first != previewId)
            {
                if (engine::GameObject* old = Preview(it->first); old != nullptr) old->SetActive(false);
                it = m_PreviewCard.erase(it);
            }
            else
                ++it;
        }
    }
    if (previewId == 0) return;
    // One holder is kept per preview, so when two packs share an id, the card filled last takes
    // it.
    if (card != nullptr) m_PreviewCard[previewId] = engine::Handle<GiftItem>(card);
    if (engine::GameObject* loaded = Preview(previewId))
    {
        if (card != nullptr) card->SetUISpine(loaded);
        return;
    }
    // A load is already under way; the holder recorded above receives the preview when it arrives,
    // so no second request is needed.
    if (loadingSpineDic.count(previewId) != 0) return;
    UIViewBase* view = m_View.Get();
    if (view == nullptr || view->loader == nullptr) return;
    // Marked before the request, because a callback that ran within LoadAsync would otherwise
    // clear the mark before it was set and block later loads of this id.
    loadingSpineDic.insert(previewId);
    const engine::Handle<HubGiftShelves> self = m_Lifetime.Watch(this);
    const std::string key = GameHelper::GetSpineKey(GameEnum::SpineArtType::Gifts, previewId);
    view->loader->LoadAsync<engine::TemplateAsset>(
        key,
        [self, previewId](std::shared_ptr<engine::TemplateAsset> asset)
        {
            // Tested before instantiating, so no object is created when there are no shelves left
            // to own it.
            if (!self) return;
            engine::GameObject* made = asset ? engine::Instantiate(*asset, nullptr) : nullptr;
            self->OnPreviewLoaded(previewId, made);
        },
        false,
        [self, previewId, key]
        {
            engine::Log::Failure("the gift preview " + key +
                                 " could not be loaded; asked again at the next fill");
            if (self) self->loadingSpineDic.erase(previewId);
        });
}

void HubGiftShelves::OnPreviewLoaded(std::int32_t resourceId, engine::GameObject* preview)
{
    // The mark goes even when no object came out of the load, which lets the next fill try again.
    loadingSpineDic.erase(resourceId);
    if (preview == nullptr) return;
    // Stays hidden until a card takes it, since the holder may have changed or gone during the
    // load.
    preview->SetActive(false);
    giftSpinDic[resourceId] = engine::Handle<engine::GameObject>(preview);
    // The card that holds a pack of this preview now, not the one that asked for it.
    const auto holder = m_PreviewCard.find(resourceId);
    if (holder == m_PreviewCard.end()) return;
    if (GiftItem* card = holder->second.Get(); card != nullptr && card->GetGameObject()->ActiveSelf())
        card->SetUISpine(preview);
}

engine::GameObject* HubGiftShelves::Preview(std::int32_t resourceId) const
{
    const auto found = giftSpinDic.find(resourceId);
    // A cached handle can outlive its object; Get then gives null and the caller loads the preview
    // anew.
    return found != giftSpinDic.end() ? found->second.Get() : nullptr;
}

void HubGiftShelves::OnGiftClick(std::int32_t giftId)
{
    if (!m_Bound) return;
    // For these two gifts the half-day coin amount is refreshed before the payment starts, so the
    // order of the two calls matters.
    if (giftId == HalfDayCoinGiftA || giftId == HalfDayCoinGiftB) giftMgr->RefreshHalfDayCoin(giftId, true);
    m_Panel->PayGift(giftId);
}

void HubGiftShelves::OnFirstBuyBtnClick()
{
    if (m_Bound && uiMgr != nullptr)
        uiMgr->OpenPanel<FirstChargePanel>(std::make_shared<FirstChargePanelParam>());
}

// ---- the hub's set-up ----

void HubGiftShelves::Init(MainPanel& panel, MainPanelView& view)
{
    // The shop page may be null here; Bind logs that and sets up no shelves.
    Bind(panel, view, view.shopMenuTran);
}
