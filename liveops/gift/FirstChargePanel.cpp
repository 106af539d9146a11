/*
 * Drives the first-purchase screen: it wires the view's actions, looks up the pack, presents the
 * hero that is its first reward and shows whether the pack can be bought. After Init, changes
 * arrive through the pack's change signal, which runs Refresh. OnBuy only starts the payment and
 * leaves the display alone. The hero figure loads asynchronously, so its callback has to cope with
 * a view that is already gone.
 */
#include "liveops/gift/FirstChargePanel.h"

#include "core/LocalizationExtensions.h"
#include "core/assets/IResLoader.h"
#include "core/helpers/GameHelperText.h"
#include "core/injection/Injector.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/TemplateInstantiator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "liveops/gift/FirstChargePanelView.h"
#include "liveops/gift/GiftItemInfo.h"
#include "liveops/gift/GiftMgr.h"
#include "player/HeroInfo.h"
#include "player/RewardInfo.h"
#include "player/UserMgr.h"
#include "tables/rows/ArtResourceTable.h"
#include "tables/TableManager.h"
#include "tables/rows/RewardTable.h"
#include "tables/rules/GameHelperKeys.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"

#include <string>

void FirstChargePanel::InjectMembers(Injection::Injector& injector)
{
    CenterScaleOpenPanel::InjectMembers(injector);
    injector.Member(giftMgr);
    injector.Member(userMgr);
    injector.Member(tableManager);
}

FirstChargePanelView* FirstChargePanel::TypedView() const
{
    // Gives nullptr both when there is no live view and when the view has another type, so callers
    // must test the result.
    return dynamic_cast<FirstChargePanelView*>(LiveView());
}

void FirstChargePanel::Init()
{
    CenterScaleOpenPanel::Init();
    FirstChargePanelView* view = TypedView();
    if (view == nullptr)
    {
        engine::Log::Error("FirstChargePanel.Init: its view is not a FirstChargePanelView");
        return;
    }
    view->closeAction = engine::Action<>([this] { Close(nullptr); });
    view->buyAction = engine::Action<>([this] { OnBuy(); });
    // A missing GiftMgr is handled like a missing pack.
    giftItemInfo = giftMgr != nullptr ? giftMgr->GetGiftItemInfo(fistChargeGiftId) : nullptr;
    if (giftItemInfo == nullptr)
    {
        engine::Log::Error("FirstChargePanel.Init: no gift pack " + std::to_string(fistChargeGiftId) +
                           "; the screen shows no card");
        // With no pack this call hides both the buy and the no-buy button, while close keeps
        // working.
        Refresh();
        return;
    }
    m_PackChange = giftItemInfo->OnChangEvent.Connect([this] { Refresh(); });
    InitHero(*view);
    // Runs whatever InitHero managed to show, so the buttons are right even when no hero was
    // found.
    Refresh();
}

void FirstChargePanel::InitHero(FirstChargePanelView& view)
{
    // Only the first reward is considered, and the list is tested first because front() on an
    // empty vector is undefined.
    const RewardInfo* first =
        giftItemInfo->RewardInfos.empty() ? nullptr : &giftItemInfo->RewardInfos.front();
    const HeroInfo* hero = first != nullptr && first->Table != nullptr && userMgr != nullptr
                               ? userMgr->GetHeroInfo(first->Table->ResId)
                               : nullptr;
    if (hero == nullptr)
    {
        engine::Log::Error("FirstChargePanel.InitHero: the first reward of gift pack " +
                           std::to_string(fistChargeGiftId) + " is no hero; no hero is shown");
        return;
    }
    // Builds two lines: the grade text with the localised unit at size 45, then the hero's name at
    // size 60.
    if (view.HeroTxt != nullptr)
        GameHelper::MyTextSetAutoNewLineContent(*view.HeroTxt,
                                                hero->GradeDes + "<size=45>" +
                                                    LocalizationExtensions::GetLocalizedString(HeroTextId) +
                                                    "</size>\r\n<size=60>" + hero->Name() + "</size>");
    LoadHeroSpine(view, *hero);
}

void FirstChargePanel::LoadHeroSpine(FirstChargePanelView& view, const HeroInfo& hero)
{
    if (loader == nullptr || view.hero == nullptr || hero.ArtHeroTable == nullptr || view.heroSpineAsked)
        return;
    // Set before the load starts, so a second call while it is pending does not ask again. It is
    // not cleared on failure, so one view asks at most once.
    view.heroSpineAsked = true;
    // The callback holds a handle instead of the reference, because the view can be destroyed
    // before the asset arrives.
    const engine::Handle<FirstChargePanelView> viewHandle(&view);
    // A ResourceId of 7 gives the name "UI_7", from which the asset key is made.
    const std::string key = GameHelper::GetUISpineKey(GameEnum::SpineArtType::UI_Heros,
                                                      "UI_" + std::to_string(hero.ArtHeroTable->ResourceId));
    loader->LoadAsync<engine::TemplateAsset>(
        key,
        [viewHandle](std::shared_ptr<engine::TemplateAsset> asset)
        {
            FirstChargePanelView* live = viewHandle.Get();
            // Nothing is created if the view or its anchor is gone, the asset is empty, or a
            // figure already stands there.
            if (live == nullptr || !asset || live->hero == nullptr || live->heroSpine) return;
            engine::GameObject* figure = engine::Instantiate(*asset, live->hero->GetGameObject());
            if (figure == nullptr) return;
            // Position and scale are relative to the anchor, so the figure sits exactly on it,
            // enlarged by the view's scale on all three axes.
            figure->GetTransform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
            figure->GetTransform()->SetLocalScale({live->scale, live->scale, live->scale});
            live->heroSpine = figure;
        },
        false, [key] { engine::Log::Failure("the hero figure " + key + " could not be loaded"); });
}

void FirstChargePanel::Refresh()
{
    FirstChargePanelView* view = TypedView();
    if (view == nullptr) return;
    if (giftItemInfo == nullptr)
    {
        for (UIButton* button : {view->BuyBtn, view->NoBuyBtn})
            if (button != nullptr) button->GetGameObject()->SetActive(false);
        return;
    }
    // Exactly one of the two buttons shows. FitFree true with SoldOut false gives buy; any other
    // pair gives no-buy. SoldOut decides the text, so a pack that is sold out and also lacks
    // FitFree reads as sold out. The text is set in the buy case too, but its parent button is
    // hidden then.
    const bool canBuy = giftItemInfo->FitFree && !giftItemInfo->SoldOut;
    if (view->BuyBtn != nullptr) view->BuyBtn->GetGameObject()->SetActive(canBuy);
    if (view->NoBuyBtn != nullptr) view->NoBuyBtn->GetGameObject()->SetActive(!canBuy);
    if (view->NoBuyTxt != nullptr)
        view->NoBuyTxt->SetText(LocalizationExtensions::GetLocalizedString(
            giftItemInfo->SoldOut ? SoldOutTextId : NeedPayTextId));
}

void FirstChargePanel::OnBuy()
{
    if (giftItemInfo == nullptr || giftItemInfo->SoldOut) return;
    PayGift(giftItemInfo->Id());
}

void FirstChargePanel::Dispose()
{
    // Cut first, so a pack change during the teardown cannot call Refresh on a closing panel.
    m_PackChange.Disconnect();
    CenterScaleOpenPanel::Dispose();
    // These objects are not owned here; the pointers are only let go.
    giftItemInfo = nullptr;
    giftMgr = nullptr;
    userMgr = nullptr;
    tableManager = nullptr;
}
