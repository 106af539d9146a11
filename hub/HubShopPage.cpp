/*
 * Runs the hub's shop page: a carousel of draw pools, draws paid with gems or an ad, and gem cards
 * bought through payMgr. Init passes the hub's parts to Bind, which collects the widgets, lays out
 * the carousel, subscribes and draws the first state. A draw goes from a button to lotteryMgr,
 * whose change event refreshes the widgets and, while m_DrawPending is set, opens the result
 * panel. A purchase goes from a card through payMgr to GrantShopGem. Unbind drops the wiring for a
 * rebind; Dispose also cuts off callbacks still pending.
 */
#include "hub/HubShopPage.h"

#include "core/LocalizationExtensions.h"
#include "core/events/EventManager.h"
#include "core/helpers/GameHelperComponents.h"
#include "core/helpers/GameHelperFormat.h"
#include "core/injection/Injector.h"
#include "core/injection/RequiredServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "hub/MainPanel.h"
#include "hub/MainPanelView.h"
#include "liveops/gift/ShopGemItem.h"
#include "liveops/lottery/GenerateItem.h"
#include "liveops/lottery/LotteryItem.h"
#include "liveops/lottery/LotteryMgr.h"
#include "liveops/lottery/RewardPanel.h"
#include "liveops/lottery/RewardPanelParam.h"
#include "liveops/lottery/ShopGenerateItem.h"
#include "liveops/lottery/ShopProbabilityPanel.h"
#include "liveops/lottery/ShopProbabilityPanelParam.h"
#include "platform/BuyPointMgr.h"
#include "platform/PayMgr.h"
#include "player/RewardInfo.h"
#include "player/ShopGemInfo.h"
#include "player/UserMgr.h"
#include "tables/TableManager.h"
#include "tables/rows/DiamondTable.h"
#include "tables/rows/LuckyLvTable.h"
#include "ui/panels/PanelParamBase.h"
#include "ui/panels/UIBasePanel.h"
#include "ui/panels/UIManager.h"
#include "ui/panels/UIViewBase.h"
#include "ui/widgets/buttons/UIButton.h"

#include <typeinfo>
#include <utility>

namespace
{

// The tracking kind of a pool; None for a number that is no pool.
GameEnum::RewardType DrawKind(std::int32_t rewardType)
{
    // The cast accepts a number that matches no enumerator; it then leaves the switch and becomes
    // None, which DrawAdsCount takes as nothing to track.
    switch (static_cast<LotteryMgr::LotteryType>(rewardType))
    {
    case LotteryMgr::LotteryType::Equipment:
        return GameEnum::RewardType::Equipment;
    case LotteryMgr::LotteryType::Partner:
        return GameEnum::RewardType::Partner;
    case LotteryMgr::LotteryType::Skill:
        return GameEnum::RewardType::Skill;
    }
    return GameEnum::RewardType::None;
}

} // namespace

void HubShopPage::InjectMembers(Injection::Injector& injector)
{
    injector.Member(lotteryMgr);
    injector.Member(userMgr);
    injector.Member(tableManager);
    // The three services below are optional: they are injected only when the context has them, and
    // each use tests the pointer first.
    const Injection::Context& context = injector.GetContext();
    if (context.Contains(typeid(PayMgr))) injector.Member(payMgr);
    if (context.Contains(typeid(BuyPointMgr))) injector.Member(buyPointMgr);
    if (context.Contains(typeid(LumoFrameWork::UIManager))) injector.Member(uiMgr);
}

void HubShopPage::Bind(UIBasePanel& panel, UIViewBase& view, engine::Transform* shopRoot,
                       std::function<int()> curPage)
{
    // Rebinding replaces every handler and widget list set before.
    Unbind();
    // Without the pools, the player or the tables there is nothing to draw or buy: the page
    // stays unbound and answers nothing.
    if (!Injection::HasRequiredServices(
            "HubShopPage",
            {{"LotteryMgr", lotteryMgr}, {"UserMgr", userMgr}, {"TableManager", tableManager}}))
        return;
    m_Started = true;
    m_Panel = &panel;
    m_View = engine::Handle<UIViewBase>(&view);
    m_CurPage = std::move(curPage);
    if (shopRoot != nullptr)
    {
        // The tabs and the gem cards the template shows (their own objects active, whichever
        // shop tab is open now); every draw widget, since the carousel hides all but one.
        for (ShopGenerateItem* tab : GameHelper::GetILRComponentsInChildren<ShopGenerateItem>(shopRoot, true))
            if (tab->GetGameObject()->ActiveSelf())
            {
                shopGenerateItems.push_back(tab);
                // The position of tab k becomes place k of the carousel. It is read here, before
                // RefreshShopGenerateItems moves the tabs.
                shopGeneratePos.push_back(tab->GetTransform()->LocalPosition());
            }
        generateItems = GameHelper::GetILRComponentsInChildren<GenerateItem>(shopRoot, true);
        for (ShopGemItem* card : GameHelper::GetILRComponentsInChildren<ShopGemItem>(shopRoot, true))
            if (card->GetGameObject()->ActiveSelf()) shopGemItems.push_back(card);
        if (!generateItems.empty() && generateItems.front()->GetTransform()->Parent() != nullptr)
            GameHelper::GetILRComponentAtPath(generateItems.front()->GetTransform()->Parent(),
                                              "Top/ShopTipBtn", m_ShopTipBtn);
    }
    else
        engine::Log::Failure("the hub has no shop page; no draws and no gem shop");
    // Each pool starts at the place of its own number, which puts pool 1 in the centre. The click
    // on place 0 then brings pool 0 to the centre, pool 1 to place 2 and pool 2 to place 0.
    InitGenerateItemDatas();
    OnShopGenerateItemClick(0);
    Subscribe();
    RefreshLottery();
    RefreshLotteryAd();
    RefreshShopGemInfos();
    if (payMgr != nullptr)
    {
        // The granter holds a handle, not this: once the page is disposed it answers false, as it
        // does for a product id that no gem row has.
        const engine::Handle<HubShopPage> self = m_Lifetime.Watch(this);
        m_Connections.push_back(payMgr->AddGoodsGranter([self](const std::string& productId)
                                                        { return self && self->GrantShopGem(productId); }));
    }
}

void HubShopPage::Subscribe()
{
    for (ShopGenerateItem* tab : shopGenerateItems)
        m_Connections.push_back(tab->OnItemBtnClickEvent.Connect([this](std::int32_t, std::int32_t showId)
                                                                 { OnShopGenerateItemClick(showId); }));
    for (GenerateItem* widget : generateItems)
    {
        // The two gem buttons differ only in the count; type is the pool's number, passed on by
        // the widget.
        m_Connections.push_back(widget->OnGenerateBtn11ClickEvent.Connect(
            [this](std::int32_t type) { OnGenerateItemBtnClick(SmallCount, type); }));
        m_Connections.push_back(widget->OnGenerateBtn35ClickEvent.Connect(
            [this](std::int32_t type) { OnGenerateItemBtnClick(LargeCount, type); }));
        m_Connections.push_back(widget->OnGenerateBtnADClickEvent.Connect(
            [this](std::int32_t type) { OnGenerateItemBtnAdClick(type); }));
    }
    for (ShopGemItem* card : shopGemItems)
        m_Connections.push_back(card->OnItemClickEvent.Connect(
            [this](engine::Vector3 position, std::int32_t id) { OnShopGemItemClick(position, id); }));
    if (m_ShopTipBtn != nullptr)
        m_Connections.push_back(
            m_ShopTipBtn->OnClickNotify.Connect([this](UIButton*) { OnShopTipBtnClick(); }));
    // This refresh can also open the result panel after a draw; the ad timer's refresh on the next
    // line cannot.
    m_Connections.push_back(lotteryMgr->OnChangedEvent.Connect([this] { RefreshLottery(); }));
    m_Connections.push_back(lotteryMgr->OnAdTimeChangeEvent.Connect([this] { RefreshLotteryAd(); }));
}

void HubShopPage::OnBottomBtnIndexIsChange()
{
    // RefreshShopGemInfos skips the cards while another page is open, so a page change is when
    // they catch up. It uses userMgr untested, hence the check for a completed Bind.
    if (m_Started) RefreshShopGemInfos();
}

void HubShopPage::Unbind()
{
    // The handlers go before the widget lists they serve. The injected services stay, so Bind can
    // follow at once.
    m_Connections.clear();
    m_Started = false;
    shopGenerateItems.clear();
    shopGeneratePos.clear();
    generateItems.clear();
    shopGemItems.clear();
    m_ShopTipBtn = nullptr;
    m_Panel = nullptr;
    m_View = {};
}

void HubShopPage::Dispose()
{
    // Pending ad and payment callbacks find the page gone from here on. Unbind alone leaves their
    // handles valid, so a payment begun before a rebind still reaches the page.
    m_Lifetime.Expire();
    Unbind();
}

void HubShopPage::Tip(std::int32_t textId) const
{
    LumoFrameWork::EventManager::TipEvent.BroadCastEvent(LocalizationExtensions::GetLocalizedString(textId));
}

// ---- carousel ----

void HubShopPage::InitGenerateItemDatas()
{
    // Id is the pool's number and stays fixed after this; ShowId is the place it holds and is what
    // a rotation changes.
    models.clear();
    for (std::int32_t i = 0; i < LotteryMgr::PoolCount; ++i)
    {
        Model model;
        model.Id = i;
        model.ShowId = i;
        models.push_back(std::move(model));
    }
    RefreshShopGenerateItems();
}

HubShopPage::Model* HubShopPage::GetShopGenerateDataByShowId(std::int32_t showId)
{
    // The pointer leads into models, so it is good only until InitGenerateItemDatas rebuilds the
    // vector.
    for (Model& model : models)
        if (model.ShowId == showId) return &model;
    return nullptr;
}

HubShopPage::Model* HubShopPage::GetShopGenerateDataById(std::int32_t id)
{
    for (Model& model : models)
        if (model.Id == id) return &model;
    return nullptr;
}

// Place 1 is the centre, so a click there changes nothing; a click on place 0 or 2 rotates all
// three pools by one step. With pools 0, 1, 2 at places 1, 2, 0, a click on place 2 puts them at
// places 0, 1, 2.
void HubShopPage::OnShopGenerateItemClick(std::int32_t showId)
{
    if (showId == 1) return;
    // All three are looked up before any ShowId changes; a lookup in between could find two pools
    // at one place.
    Model* a = GetShopGenerateDataByShowId(0);
    Model* b = GetShopGenerateDataByShowId(1);
    Model* c = GetShopGenerateDataByShowId(2);
    if (a == nullptr || b == nullptr || c == nullptr) return;
    if (showId == 2)
    {
        c->ShowId = 1;
        b->ShowId = 0;
        a->ShowId = 2;
    }
    else if (showId == 0)
    {
        a->ShowId = 1;
        b->ShowId = 2;
        c->ShowId = 0;
    }
    else
        return;
    RefreshShopGenerateItems();
}

void HubShopPage::CenterPool(std::int32_t pool)
{
    // Turns the pool's number into the place it holds now. An unknown pool does nothing, and one
    // already in the centre stays there.
    if (const Model* model = GetShopGenerateDataById(pool)) OnShopGenerateItemClick(model->ShowId);
}

void HubShopPage::RefreshShopGenerateItems()
{
    // With unequal numbers of pools and tabs nothing moves, and m_SelectedPool keeps its value.
    if (models.size() != shopGenerateItems.size()) return;
    const UIViewBase* view = m_View.Get();
    ShopGenerateItem* centre = nullptr;
    for (const Model& model : models)
    {
        ShopGenerateItem* tab = nullptr;
        for (ShopGenerateItem* candidate : shopGenerateItems)
            if (candidate != nullptr && candidate->Id == model.Id)
            {
                tab = candidate;
                break;
            }
        if (tab == nullptr) continue;
        // The sprite's name is the pool's number plus 4: pool 0 uses "4", pool 2 uses "6".
        tab->SetData(model.Id, model.ShowId,
                     view != nullptr
                         ? view->GetSprite(std::to_string(model.Id + 4), GameEnum::AtlasType::Shop)
                         : nullptr);
        // A place with no stored position leaves its tab where it is.
        if (model.ShowId >= 0 && static_cast<std::size_t>(model.ShowId) < shopGeneratePos.size())
            tab->MoveTo(shopGeneratePos[static_cast<std::size_t>(model.ShowId)],
                        model.ShowId == 1 ? 1.0f : 0.9f);
        if (model.ShowId == 1) centre = tab;
    }
    // Pool 0 is the fallback when no tab holds the centre.
    m_SelectedPool = 0;
    if (centre != nullptr)
    {
        centre->GetTransform()->SetAsLastSibling();
        m_SelectedPool = centre->Id;
    }
    // The widget of the selected pool, matched by the pool it shows.
    for (GenerateItem* widget : generateItems)
        if (widget != nullptr) widget->GetGameObject()->SetActive(widget->Type() == m_SelectedPool);
}

// ---- draws ----

void HubShopPage::RefreshLottery()
{
    for (GenerateItem* widget : generateItems)
    {
        if (widget == nullptr) continue;
        const LotteryItem* pool = lotteryMgr->GetLotteryItem(widget->Type());
        if (pool == nullptr) continue;
        // A missing row costs only the draw progress; the ad figures below do not need it and are
        // still set.
        if (const LuckyLvTable* row = pool->Table())
            widget->SetData(pool->CurCount(), row->LvUpCostTimes, row->LuckyLv);
        else
            engine::Log::Error("GenerateItem 异常: LuckyLvTable has no row of LuckyLv " +
                               std::to_string(pool->Lv()));
        // The second number is the ads left today: after two ads it is AdLimit - 2.
        widget->SetAdData(pool->AdRewardCount(), LotteryItem::AdLimit - pool->TodayAdCount(),
                          LotteryItem::AdLimit);
        widget->SetDataAdTime(pool->AdRemainTime > 0, pool->AdRemainTime);
    }
    ShowDrawResult();
}

void HubShopPage::ShowDrawResult()
{
    // Only a draw made here opens the screen, once: an old list stays closed when the pools
    // change for another reason (the daily ad reset).
    if (!m_DrawPending) return;
    // Cleared before the checks below, so a second change event within the same draw opens no
    // second panel.
    m_DrawPending = false;
    if (lotteryMgr->LotteryRewardInfos.empty()) return;
    if (uiMgr == nullptr)
    {
        engine::Log::Failure("no panel manager; the draw's results are credited but not shown");
        return;
    }
    uiMgr->OpenPanel<RewardPanel>(std::make_shared<RewardPanelParam>());
}

void HubShopPage::RefreshLotteryAd()
{
    for (GenerateItem* widget : generateItems)
    {
        if (widget == nullptr) continue;
        if (const LotteryItem* pool = lotteryMgr->GetLotteryItem(widget->Type()))
            widget->SetDataAdTime(pool->AdRemainTime > 0, pool->AdRemainTime);
    }
}

void HubShopPage::OnGenerateItemBtnClick(std::int32_t count, std::int32_t rewardType)
{
    // Set only during the call: a change event raised inside it reaches ShowDrawResult through
    // RefreshLottery. Clearing it afterwards keeps a refused draw from opening the panel at some
    // later change.
    m_DrawPending = true;
    const LotteryMgr::GemLotteryResult result = lotteryMgr->LotteryByGems(rewardType, count);
    m_DrawPending = false;
    if (result == LotteryMgr::GemLotteryResult::NoGems) Tip(NoGemsTip);
    if (result != LotteryMgr::GemLotteryResult::Drawn) return;
    // Looked up after the draw, so the tracked level is the pool's level once the draw is done.
    const LotteryItem* pool = lotteryMgr->GetLotteryItem(rewardType);
    if (buyPointMgr != nullptr && pool != nullptr)
        buyPointMgr->GemDraw(DrawKind(rewardType), count, pool->Lv());
}

void HubShopPage::OnGenerateItemBtnAdClick(std::int32_t rewardType)
{
    const LotteryItem* pool = lotteryMgr->GetLotteryItem(rewardType);
    if (pool == nullptr)
    {
        engine::Log::Failure("no draw pool " + std::to_string(rewardType) + "; no ad played");
        return;
    }
    if (!pool->TodayCanAd())
    {
        // A countdown still running gets the cool-down tip; otherwise the tip names the limit.
        Tip(pool->AdRemainTime >= 1 ? AdCoolDownTip : AdLimitTip);
        return;
    }
    if (m_Panel == nullptr) return;
    // The ad's answer may come after the page is disposed, so the callback checks this handle
    // before it touches a member.
    const engine::Handle<HubShopPage> self = m_Lifetime.Watch(this);
    m_Panel->PlayRewardAd(AdPage, GetDrawAdsNameByType(rewardType),
                          [self, rewardType](bool success)
                          {
                              if (!success || !self) return;
                              self->m_DrawPending = true;
                              const bool drawn = self->lotteryMgr->LotteryByAd(rewardType);
                              self->m_DrawPending = false;
                              // Counted only when the ad gave its draw.
                              if (drawn) self->DrawAdsCount(rewardType);
                          });
}

std::string HubShopPage::DrawAdsCount(std::int32_t rewardType)
{
    // Tracking needs both a tracker and a number that is a pool; the ad's name is returned in
    // either case.
    if (buyPointMgr != nullptr)
        if (const GameEnum::RewardType kind = DrawKind(rewardType); kind != GameEnum::RewardType::None)
            buyPointMgr->AdDraw(kind);
    return GetDrawAdsNameByType(rewardType);
}

std::string HubShopPage::GetDrawAdsNameByType(std::int32_t rewardType)
{
    // The names say equipment draw, partner draw and skill draw; another number gives an empty
    // text.
    switch (rewardType)
    {
    case 0:
        return "抽装备";
    case 1:
        return "抽同伴";
    case 2:
        return "抽技能";
    default:
        return "";
    }
}

void HubShopPage::OnShopTipBtnClick()
{
    if (uiMgr == nullptr) return;
    uiMgr->OpenPanel<ShopProbabilityPanel>(std::make_shared<ShopProbabilityPanelParam>());
}

// ---- gem shop ----

void HubShopPage::RefreshShopGemInfos()
{
    if (!m_CurPage || m_CurPage() != ShopPageIndex) return;
    const auto& infos = userMgr->ShopGemInfos();
    // Entry k fills card k, so with unequal counts the cards keep what they show.
    if (infos.empty() || infos.size() != shopGemItems.size()) return;
    for (std::size_t k = 0; k < infos.size(); ++k)
    {
        const DiamondTable* row = infos[k] ? infos[k]->Table : nullptr;
        if (row == nullptr || shopGemItems[k] == nullptr) continue;
        shopGemItems[k]->SetData(row->Id, LocalizationExtensions::GetLocalizedString(row->Name),
                                 std::to_string(row->RewardNum), GameHelper::GetRmbTxt(row->Cost),
                                 std::to_string(row->AddRewardNum),
                                 LocalizationExtensions::GetLocalizedString(row->AddRewardDescription));
    }
}

void HubShopPage::OnShopGemItemClick(engine::Vector3 position, std::int32_t itemId)
{
    ShopGemInfo* entry = userMgr->GetShopGemInfo(itemId);
    if (entry == nullptr || entry->Table == nullptr)
    {
        engine::Log::Failure("DiamondTable has no entry " + std::to_string(itemId) + "; nothing bought");
        return;
    }
    if (payMgr == nullptr)
    {
        engine::Log::Failure("no payment gate; gem entry " + std::to_string(itemId) + " is not bought");
        return;
    }
    // A copy, so the payment callback does not depend on the entry or its row still being there.
    const std::string productId = entry->Table->OrderId;
    const engine::Handle<HubShopPage> self = m_Lifetime.Watch(this);
    payMgr->Pay(productId,
                [self, productId, position](bool success)
                {
                    // The order counts: no grant without a paid order and a live page, and no
                    // fly-up unless the grant went through. HubHurtNumbers answers AddGemsEvent by
                    // rolling the shown gems to the balance, so the gems have to be credited
                    // first.
                    if (!success || !self || !self->GrantShopGem(productId)) return;
                    LumoFrameWork::EventManager::AddGemsEvent.BroadCastEvent(FlyGems, position, true);
                });
}

bool HubShopPage::GrantShopGem(const std::string& productId)
{
    // An empty id would otherwise match a row whose OrderId is empty too.
    if (productId.empty()) return false;
    for (const auto& info : userMgr->ShopGemInfos())
    {
        if (!info || info->Table == nullptr || info->Table->OrderId != productId) continue;
        // The first row with the product id decides; if userMgr refuses it, no later row is tried.
        if (!userMgr->BuyShopGem(info.get())) return false;
        const DiamondTable& row = *info->Table;
        // Only a reward that resolves to gems is tracked; the RewardInfo is built just to read its
        // type. The purchase counts as granted either way.
        if (buyPointMgr != nullptr &&
            RewardInfo(row.RewardId, tableManager).RewardType == GameEnum::RewardType::Gems)
            buyPointMgr->AssetGet("财宝", "钻石", row.RewardId, row.RewardNum);
        return true;
    }
    return false;
}

// ---- the hub's set-up ----

void HubShopPage::Init(MainPanel& panel, MainPanelView& view)
{
    const engine::Handle<MainPanelView> live(&view);
    // The page source gives -1 once the hub's view is gone. Bind has to come before the connection
    // below, because its Unbind clears m_Connections.
    Bind(panel, view, view.shopMenuTran, [live] { return live ? live->CurBottomBtnIndexIsPressing() : -1; });
    // The hub's redirects to a draw pool.
    if (m_Started)
        m_Connections.push_back(panel.OnCentreDrawPoolEvent.Connect([this](int pool) { CenterPool(pool); }));
}
