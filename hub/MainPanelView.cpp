/*
 * Binds the hub's template parts once in Init, then turns menu, page and currency events into
 * changes on them. A bottom button's report goes to OnBottomMenuBtnClick, which sets the canvas
 * order, the mask and the pressed index, and last raises OnBottomBtnIndexIsChangeEvent for
 * listeners that read that index. The page view's report takes a path of its own and only slides
 * the tab controls, once. Template look-ups may come back null, so methods test a part before they
 * use it.
 */
#include "hub/MainPanelView.h"

#include "engine/ui/Image.h"

#include "core/ActionExtentions.h"
#include "core/helpers/GameHelperComponents.h"
#include "core/helpers/GameHelperFormat.h"
#include "core/helpers/GameMathFormat.h"
#include "core/helpers/GameMathNumbers.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "ui/fly/UIFloatItemsCtl.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/pages/MyScrollViewBtnGroup.h"
#include "ui/widgets/pages/PageView.h"
#include "ui/widgets/pages/SliderContentsCtrl.h"
#include "ui/widgets/small/UIMoveComp.h"

#include <string>

namespace
{
// Looked up from the settings button, not from the view's root.
constexpr const char* SetContentPath = "SetContent";
} // namespace

void MainPanelView::Register()
{
    // The template refs are ignored: the parts are found by path in Init instead.
    engine::ComponentRegistry::Register<MainPanelView>(
        "MainPanelView", [](MainPanelView& view, const engine::TemplateSettings& s, engine::TemplateRefs&)
        { ApplyViewSettings(view, s); });
}

template <class T> T* MainPanelView::FindComponent(std::string_view path) const
{
    // Starts null so that the result is defined even when the look-up writes nothing.
    T* found = nullptr;
    GameHelper::GetILRComponentAtPath<T>(GetTransform(), path, found);
    return found;
}

engine::Transform* MainPanelView::Find(std::string_view path) const
{
    const engine::Transform* root = GetTransform();
    return root != nullptr ? root->Find(path) : nullptr;
}

namespace
{
engine::GameObject* ObjectOf(engine::Transform* transform)
{
    return transform != nullptr ? transform->GetGameObject() : nullptr;
}

// Child 0 of child index of the menu content: a page's root.
engine::Transform* PageRoot(engine::Transform* menuContent, std::size_t index)
{
    // The bound is tested before GetChild: with only three holders, LearnPage (3) and ShopPage (4)
    // give nullptr instead of reading past the end.
    engine::Transform* holder =
        menuContent != nullptr && index < menuContent->ChildCount() ? menuContent->GetChild(index) : nullptr;
    return holder != nullptr && holder->ChildCount() > 0 ? holder->GetChild(0) : nullptr;
}

engine::Transform* FirstChild(engine::Transform* parent)
{
    return parent != nullptr && parent->ChildCount() > 0 ? parent->GetChild(0) : nullptr;
}
} // namespace

void MainPanelView::Init()
{
    UIViewBase::Init();
    // A second Init replaces the handlers of the first.
    m_Connections.clear();
    leftTop = ObjectOf(Find("Panel/Top/LeftTop"));
    rightTop = ObjectOf(Find("Panel/RightTop"));
    if (engine::Transform* hurt = Find("Hurt")) _hurtRectTransform = hurt->AsRectTransform();

    coinNum = FindComponent<MyText>("Panel/Top/Economic/CoinNum");
    diamondNum = FindComponent<MyText>("Panel/Top/Economic/DiamondNum");
    lvNum = FindComponent<MyText>("Panel/Top/Economic/ExpNum");
    coin = Find("Panel/Top/Economic/Coin");
    diamond = Find("Panel/Top/Economic/Diamond");
    coinItemsCtrl = FindComponent<UIFloatItemsCtl>("Panel/FloatItemCtlCoin");
    gemItemsCtrl = FindComponent<UIFloatItemsCtl>("Panel/FloatItemCtlGem");
    localCoinItemsCtrl = FindComponent<UIFloatItemsCtl>("Panel/LocalFloatItemCtlCoin");
    economicCanvas = FindComponent<engine::Canvas>("Panel/Top/Economic");

    menuContentTran = Find("Panel/Bottom/MenuContent");
    // The page constants double as child indices here, so reordering the holders in the template
    // means changing the constants with them.
    gloopMenuTran = PageRoot(menuContentTran, HeroPage);
    partnerMenuTran = PageRoot(menuContentTran, PartnerPage);
    chapterMenuTran = PageRoot(menuContentTran, ChapterPage);
    learnMenuTran = PageRoot(menuContentTran, LearnPage);
    shopMenuTran = PageRoot(menuContentTran, ShopPage);
    // Holders without a canvas are left out, so a position in m_PageCanvases is not a page number.
    for (std::size_t i = 0; menuContentTran != nullptr && i < menuContentTran->ChildCount(); ++i)
        if (auto* canvas = menuContentTran->GetChild(i)->GetGameObject()->GetComponent<engine::Canvas>())
            m_PageCanvases.push_back(canvas);
    // The hero page's tab container is child 0 of child 0 of its root; its parent carries the
    // tab control. The shop's tab control sits on child 0 of its root.
    if (engine::Transform* slider = FirstChild(gloopMenuTran))
        m_GloopSliderContentsCtrl = slider->GetGameObject()->GetComponent<SliderContentsCtrl>();
    if (engine::Transform* slider = FirstChild(shopMenuTran))
        m_ShopMenuSliderContentsCtrl = slider->GetGameObject()->GetComponent<SliderContentsCtrl>();
    // Until the first page change chooses tab 0, only its contents show, not every tab at once.
    for (SliderContentsCtrl* tabs : {m_GloopSliderContentsCtrl, m_ShopMenuSliderContentsCtrl})
        if (tabs != nullptr) tabs->Show(0);

    menuMaskObj = ObjectOf(Find("Panel/Bottom/Mask"));
    if (menuMaskObj != nullptr)
    {
        // No bottom button is selected yet; OnBottomMenuBtnClick shows the mask later.
        menuMaskObj->SetActive(false);
        // The mask only dims the battle while a page is open: the side buttons and the settings
        // under it keep taking their taps.
        if (auto* dim = menuMaskObj->GetComponent<engine::Image>()) dim->SetRaycastTarget(false);
    }
    menuPageView = FindComponent<PageView>("Panel/Bottom/MenuPageView");
    btnGroup = FindComponent<MyScrollViewBtnGroup>("Panel/Bottom/ScrollViewMemuBtnGroup");
    // The lambda captures this, so its connection is kept in m_Connections for Dispose to drop.
    if (btnGroup != nullptr)
        m_Connections.push_back(btnGroup->OnBtnClickEvent.Connect([this](UIButton* btn, bool selecting)
                                                                  { OnBottomMenuBtnClick(btn, selecting); }));
    if (menuPageView != nullptr)
        m_Connections.push_back(menuPageView->OnIndexChangedNotify.Connect([this](std::int32_t index)
                                                                           { OnMainMenuBtnChange(index); }));

    SettingBtn = FindComponent<UIButton>("Panel/Top/SettingBtn");
    settingCanvas = FindComponent<engine::Canvas>("Panel/Top/SettingBtn");
    if (engine::Transform* settings = Find("Panel/Top/SettingBtn"))
    {
        if (engine::Transform* content = settings->Find(SetContentPath))
        {
            // Without a UIMoveComp the object stays as the template set it: ShowSetContent does
            // nothing then and could not bring it back.
            setContent = content->GetGameObject()->GetComponent<UIMoveComp>();
            // Closed, the drop-down is parked above the screen: hidden, so its buttons take no
            // taps there.
            if (setContent != nullptr) content->GetGameObject()->SetActive(false);
            GameHelper::GetILRComponentAtPath<UIButton>(content, "SetBtn", SetBtn);
            GameHelper::GetILRComponentAtPath<UIButton>(content, "MailBtn", MailBtn);
        }
    }
    if (learnMenuTran != nullptr)
    {
        // These paths start at the learn page's root, not at the view's.
        GameHelper::GetILRComponentAtPath<UIButton>(learnMenuTran, "Panel/Mining/Mining", mineBtn);
        GameHelper::GetILRComponentAtPath<UIButton>(learnMenuTran, "Panel/TechTree/Tech", researchBtn);
    }

    // The cheat button lives only in debug builds.
    if (engine::Transform* test = Find("Panel/TestLVUP"))
    {
#if GAME_DEVELOPMENT
        testBtn = test->GetGameObject()->GetComponent<UIButton>();
#else
        // testBtn stays nullptr in these builds, so code that wires the button has to test for it.
        test->GetGameObject()->SetActive(false);
        engine::GameObject::Destroy(test->GetGameObject());
#endif
    }
    FindUnLockItems();
}

// Pass true while no page is open. If the view's canvas is also the bar's root and has order 10,
// the bar goes to 8 when normal and to 11 with a page open, while the pages stay at 11 and the
// settings button at 12.
void MainPanelView::SetTopCurrencyOrder(bool normal)
{
    OrderMenuPages();
    for (UIFloatItemsCtl* ctrl : {coinItemsCtrl, gemItemsCtrl, localCoinItemsCtrl})
        if (ctrl != nullptr) ctrl->SetOrder(normal);
    // Tested only here, so the pages and the fly-up controllers get their order even when the
    // currency bar has no canvas.
    if (economicCanvas == nullptr) return;
    const engine::Canvas* root = economicCanvas->RootCanvas();
    // A canvas that is its own root counts from 0. Taking its own order as the base would make it
    // drift, to 1, 2, 3 and so on over repeated calls with a page open.
    const int order = root != nullptr && root != economicCanvas ? root->SortingOrder() : 0;
    economicCanvas->SetSortingOrder(order + (normal ? -2 : 1));
}

void MainPanelView::OrderMenuPages()
{
    // The root's order is given when the panel is registered, after Init: read it each time.
    const int order = Canvas != nullptr ? Canvas->SortingOrder() : 0;
    // No null test is needed, since Init stores only canvases it found.
    for (engine::Canvas* page : m_PageCanvases)
        page->SetSortingOrder(order + 1);
    // Over the currency bar (which rises over the mask while a page is open) and the pages, so
    // the button and its drop-down stay in sight and take their taps.
    if (settingCanvas != nullptr) settingCanvas->SetSortingOrder(order + 2);
}

// Clears the state for any report and sets it again only for a selection, so the last report wins:
// a deselection leaves the normal order, no mask and index -1. If the group reports a change of
// button as two calls, the deselection therefore has to come first.
void MainPanelView::OnBottomMenuBtnClick(UIButton* btn, bool selecting)
{
    if (btn == nullptr) return;
    SetTopCurrencyOrder(!selecting);
    if (menuMaskObj != nullptr)
    {
        // Hidden first, so going from the hero page (0) to the chapter page (2) clears the mask
        // even without a deselection in between.
        menuMaskObj->SetActive(false);
        // The chapter page never shows the mask.
        if (btn->ID != ChapterPage && selecting) menuMaskObj->SetActive(true);
    }
    curBottomBtnIndexIsPressing = -1;
    // A deselection raises no event; listeners can only see it by reading the index, which is -1
    // by now.
    if (!selecting) return;
    curBottomBtnIndexIsPressing = btn->ID;
    // Raised last, so a handler already finds the new index, mask and canvas order in place.
    OnBottomBtnIndexIsChangeEvent.Invoke();
}

void MainPanelView::OnMainMenuBtnChange(int /*index*/)
{
    // Nothing in this class sets the flag again, so later page changes leave the tabs where they
    // are.
    if (!firstInGloopSlider) return;
    firstInGloopSlider = false;
    if (m_GloopSliderContentsCtrl != nullptr) m_GloopSliderContentsCtrl->SlideTo(0);
    if (m_ShopMenuSliderContentsCtrl != nullptr) m_ShopMenuSliderContentsCtrl->SlideTo(0);
}

// Asks only the page view to move. The pressed index, the mask and the canvas order follow the
// button group's reports, not this call.
void MainPanelView::PageTo(int page)
{
    if (menuPageView != nullptr) menuPageView->PageTo(page, true);
}

// The pressed index is not written here; it changes when the group reports back through
// OnBottomMenuBtnClick.
void MainPanelView::SelectMainViewBottomBtn(int index)
{
    if (btnGroup != nullptr) btnGroup->SelectBtn(index);
}

void MainPanelView::ResetMainViewBottomBtn()
{
    if (btnGroup != nullptr) btnGroup->ResetAllBtn();
}

void MainPanelView::ShowSetContent(bool show)
{
    if (setContent == nullptr) return;
    engine::GameObject* content = setContent->GetGameObject();
    if (show)
    {
        // Init and each finished close leave the object inactive, so it has to be switched on
        // before it can be seen moving.
        content->SetActive(true);
        setContent->Show(true);
        return;
    }
    // The object must stay active while it slides out, so hiding it waits for the end of the move.
    // It may be destroyed before then, which is why the callback holds a handle and not the raw
    // pointer.
    const engine::Handle<engine::GameObject> handle(content);
    setContent->Show(false,
                     [handle]
                     {
                         if (engine::GameObject* parked = handle.Get()) parked->SetActive(false);
                     });
}

std::string MainPanelView::GemText(double value)
{
    // The cast to float comes before the floor. 12.9 gives 12, but above 16777216 a float cannot
    // hold every whole number, so 16777217 is shown as 16777216.
    return GameHelper::ToIntString(GameMath::FloorToInt(static_cast<float>(value)));
}

std::string MainPanelView::LvText(int lv)
{
    return "LV" + GameHelper::ToIntString(lv);
}

void MainPanelView::RefreshCoin(double value)
{
    if (coinNum != nullptr) coinNum->SetText(GameMath::GetDoubleString(value, false));
}

void MainPanelView::RefreshGem(double value)
{
    if (diamondNum != nullptr) diamondNum->SetText(GemText(value));
}

void MainPanelView::RefreshLv(int lv)
{
    if (lvNum != nullptr) lvNum->SetText(LvText(lv));
}

void MainPanelView::FloatToCoins(int count, engine::Vector3 startPos, float duration, engine::Action<> finish,
                                 bool isTop, float offsetHigh)
{
    // Both controllers aim at the same coin transform; isTop changes who flies the icons, not
    // where they land.
    UIFloatItemsCtl* ctrl = isTop ? coinItemsCtrl : localCoinItemsCtrl;
    if (ctrl == nullptr || coin == nullptr)
    {
        // Nothing to fly with: the counter still catches up.
        ActionExtentions::SafeInvoke(finish);
        // finish has already run here, so it must not be handed to a controller as well.
        return;
    }
    // The target position is read once, at the call.
    ctrl->FloatTo(count, startPos, coin->Position(), duration, std::move(finish), isTop, offsetHigh, isTop);
}

void MainPanelView::FloatToGems(int count, engine::Vector3 startPos, float duration, engine::Action<> finish,
                                bool isTop, float offsetHigh)
{
    if (gemItemsCtrl == nullptr || diamond == nullptr)
    {
        // On this path finish runs before the method returns, so a caller must have its own state
        // ready before it calls.
        ActionExtentions::SafeInvoke(finish);
        return;
    }
    // isTop is only passed on and does not choose a controller. The last argument, which
    // FloatToCoins takes from isTop, is fixed to false for gems.
    gemItemsCtrl->FloatTo(count, startPos, diamond->Position(), duration, std::move(finish), isTop,
                          offsetHigh, false);
}

void MainPanelView::Dispose()
{
    // The handlers go first, so that no menu or page report reaches a view whose lists are already
    // empty.
    m_Connections.clear();
    m_PageCanvases.clear();
    // This drops the listeners that other objects added too; they have to connect again if the
    // view is set up anew.
    OnBottomBtnIndexIsChangeEvent.Clear();
    unLockItems.clear();
    UIViewBase::Dispose();
}
