/*
 * Shows the pack named by giftId on one of two cards and passes a purchase on to the base panel.
 * TakeParam reads the id from the parameter at construction and at each opening or refresh;
 * RefreshView then draws from the manager's current pack, and runs again on every OnChangeEvent.
 * The preview arrives on its own path: ShowPreview loads it asynchronously and keeps a handle in
 * the view's giftSpinDic, where later redraws find it.
 */
#include "liveops/gift/PopGiftPanel.h"

#include "core/assets/IResLoader.h"
#include "core/injection/Injector.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/TemplateInstantiator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "liveops/gift/GiftCardFill.h"
#include "liveops/gift/GiftItem.h"
#include "liveops/gift/GiftItemInfo.h"
#include "liveops/gift/GiftMgr.h"
#include "liveops/gift/PopGiftPanelParam.h"
#include "liveops/gift/PopGiftPanelView.h"
#include "tables/rows/ArtResourceTable.h"
#include "tables/rows/GiftTable.h"
#include "tables/rules/GameHelperKeys.h"
#include "ui/widgets/buttons/UIButton.h"

#include <string>

PopGiftPanel::PopGiftPanel(Param param) : UIBasePanel(param)
{
    // The id has to be known before Init, which ends by drawing the pack.
    TakeParam(param);
}

void PopGiftPanel::InjectMembers(Injection::Injector& injector)
{
    UIBasePanel::InjectMembers(injector);
    injector.Member(giftMgr);
}

PopGiftPanelView* PopGiftPanel::TypedView() const
{
    return dynamic_cast<PopGiftPanelView*>(LiveView());
}

void PopGiftPanel::TakeParam(const Param& param)
{
    // A null parameter fails the cast as well, so giftId keeps its value: -1 until a first pack is
    // named.
    if (const auto* pop = dynamic_cast<const PopGiftPanelParam*>(param.get())) giftId = pop->giftId;
}

void PopGiftPanel::Init()
{
    UIBasePanel::Init();
    PopGiftPanelView* view = TypedView();
    if (view == nullptr)
    {
        engine::Log::Error("PopGiftPanel.Init: its view is not a PopGiftPanelView");
        return;
    }
    // Without this a second Init would connect each handler twice.
    m_Connections.clear();
    if (view->CloseBtn != nullptr)
        m_Connections.push_back(view->CloseBtn->OnClickNotify.Connect(
            [this](UIButton*)
            {
                // The view is looked up at the click, not captured at Init, so a view replaced or
                // gone since then is never touched. The hidden cards come back with the next
                // RefreshView.
                if (PopGiftPanelView* live = TypedView())
                    for (GiftItem* card : {live->giftItem1, live->giftItem2})
                        if (card != nullptr) card->GetGameObject()->SetActive(false);
                Close(nullptr);
            }));
    if (view->SubmitBtn != nullptr)
        m_Connections.push_back(view->SubmitBtn->OnClickNotify.Connect([](UIButton*) {}));
    if (giftMgr != nullptr)
        m_Connections.push_back(giftMgr->OnChangeEvent.Connect([this] { RefreshView(); }));
    else
        engine::Log::Error("PopGiftPanel.Init: no gift manager; the screen shows no card");
    RefreshView();
}

void PopGiftPanel::Open(Param param, engine::Action<> callBack)
{
    // The id is read and the card drawn before the base opens the screen, so the opening already
    // shows the right pack; it also has to happen before param is moved away.
    TakeParam(param);
    RefreshView();
    UIBasePanel::Open(std::move(param), std::move(callBack));
}

void PopGiftPanel::OpenFinish(Param param)
{
    UIBasePanel::OpenFinish(param);
    TakeParam(param);
    RefreshView();
}

void PopGiftPanel::Refresh(Param param)
{
    UIBasePanel::Refresh(param);
    TakeParam(param);
    RefreshView();
}

void PopGiftPanel::RefreshView()
{
    PopGiftPanelView* view = TypedView();
    if (view == nullptr) return;
    // Searches the page Gift only: a pack placed on another page counts as missing here, even if
    // its id exists.
    GiftItemInfo* pack = giftMgr != nullptr
                             ? giftMgr->GetGiftIteminfoByTypeById(GameEnum::GiftPageType::Gift, giftId)
                             : nullptr;
    // Style 1 picks giftItem1 and style 2 giftItem2. Any other style, a missing pack or a missing
    // table row gives no card, and the loop below then hides both.
    const int style = pack != nullptr && pack->Table != nullptr ? pack->Table->Style : 0;
    GiftItem* card = style == 1 ? view->giftItem1 : style == 2 ? view->giftItem2 : nullptr;
    for (GiftItem* each : {view->giftItem1, view->giftItem2})
        if (each != nullptr) each->GetGameObject()->SetActive(each == card);
    if (pack == nullptr)
    {
        if (giftMgr != nullptr)
            engine::Log::Error("PopGiftPanel.RefreshView: the page Gift has no pack " +
                               std::to_string(giftId) + "; no card is shown");
        return;
    }
    // A card is chosen only for style 1 or 2, which is read from the table row, so pack->Table
    // cannot be null in this block.
    if (card != nullptr)
    {
        const std::int32_t id = pack->Id();
        card->SetData(id, GiftCardFill::Title(*pack), view, pack->RewardInfos, GiftCardFill::Price(*pack),
                      false, GiftCardFill::CanBuy(*pack),
                      engine::Action<std::int32_t>([this](std::int32_t bought) { PayGift(bought); }),
                      pack->Table->IsMark);
    }
    // Called even without a card: the preview is then loaded and kept for a later redraw, but
    // attached to nothing.
    ShowPreview(*view, *pack, card);
}

void PopGiftPanel::ShowPreview(PopGiftPanelView& view, const GiftItemInfo& pack, GiftItem* card)
{
    if (pack.GiftArtResourceTable == nullptr) return;
    const std::int32_t resourceId = pack.GiftArtResourceTable->ResourceId;
    // One opening can come here twice, as Open and OpenFinish both redraw. The first call enters
    // the id before its load starts; the second finds that entry and returns without loading
    // again.
    if (const auto found = view.giftSpinDic.find(resourceId); found != view.giftSpinDic.end())
    {
        // An empty handle: the preview is still on its way, and goes to its card when it comes.
        if (engine::GameObject* preview = found->second.Get(); preview != nullptr && card != nullptr)
            card->SetUISpine(preview);
        return;
    }
    if (loader == nullptr) return;
    // Asked once per preview: an empty handle marks one on its way.
    view.giftSpinDic.emplace(resourceId, engine::Handle<engine::GameObject>());
    // The load may finish after the screen or card is destroyed, so the callback holds handles,
    // which then give null, and neither raw pointers nor this panel. With no card the second
    // handle is empty from the start.
    const engine::Handle<PopGiftPanelView> viewHandle(&view);
    const engine::Handle<GiftItem> cardHandle(card);
    const std::string key = GameHelper::GetSpineKey(GameEnum::SpineArtType::Gifts, resourceId);
    loader->LoadAsync<engine::TemplateAsset>(
        key,
        [viewHandle, cardHandle, resourceId](std::shared_ptr<engine::TemplateAsset> asset)
        {
            PopGiftPanelView* live = viewHandle.Get();
            if (live == nullptr || !asset) return;
            engine::GameObject* preview = engine::Instantiate(*asset, live->GetGameObject());
            if (preview == nullptr) return;
            // Hidden before the card receives it; done afterwards, this could undo what the card
            // does to show it.
            preview->SetActive(false);
            // Replaces the empty marker, so the next redraw hands this object straight to its
            // card.
            live->giftSpinDic[resourceId] = engine::Handle<engine::GameObject>(preview);
            if (GiftItem* liveCard = cardHandle.Get()) liveCard->SetUISpine(preview);
        },
        false, [key] { engine::Log::Failure("the gift preview " + key + " could not be loaded"); });
}

void PopGiftPanel::Dispose()
{
    // Cleared first, so a pack change during the base's disposal no longer redraws. RefreshView
    // copes with the null giftMgr left at the end.
    m_Connections.clear();
    UIBasePanel::Dispose();
    giftMgr = nullptr;
}
