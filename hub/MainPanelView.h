#pragma once

#include "engine/core/Signal.h"
#include "engine/core/Connection.h"
#include "engine/core/Math.h"
#include "ui/panels/UIViewBase.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class Canvas;
class GameObject;
class RectTransform;
class Transform;
} // namespace engine

class MyScrollViewBtnGroup;
class MyText;
class PageView;
class SliderContentsCtrl;
class UIButton;
class UIFloatItemsCtl;
class UIMoveComp;
class UnLockInfo;
class UnLockItem;

// The hub screen's view: finds the frame's parts of the template once, in Init, and runs the
// bottom menu, the top bar, the settings drop-down and the fly-ups. Sections find their own
// parts through Find. A part the template lacks stays nullptr and is skipped.
class MainPanelView : public UIViewBase
{
public:
    // The five pages of the bottom menu, in button (and MenuContent child) order.
    static constexpr int PageCount = 5;
    static constexpr int HeroPage = 0;
    static constexpr int PartnerPage = 1;
    static constexpr int ChapterPage = 2;
    static constexpr int LearnPage = 3;
    static constexpr int ShopPage = 4;

    // Bottom menu and pages.
    MyScrollViewBtnGroup* btnGroup = nullptr;
    PageView* menuPageView = nullptr;
    engine::Transform* menuContentTran = nullptr;
    engine::Transform* gloopMenuTran = nullptr;
    engine::Transform* partnerMenuTran = nullptr;
    engine::Transform* chapterMenuTran = nullptr;
    engine::Transform* learnMenuTran = nullptr;
    engine::Transform* shopMenuTran = nullptr;
    engine::GameObject* menuMaskObj = nullptr;
    // The top-left and top-right groups (the battle HUD hides them in a dungeon).
    engine::GameObject* leftTop = nullptr;
    engine::GameObject* rightTop = nullptr;
    // Top bar.
    engine::Canvas* economicCanvas = nullptr;
    // The settings button's own canvas, ordered over the currency bar and the pages.
    engine::Canvas* settingCanvas = nullptr;
    MyText* coinNum = nullptr;
    MyText* diamondNum = nullptr;
    MyText* lvNum = nullptr;
    // The fly-up targets.
    engine::Transform* coin = nullptr;
    engine::Transform* diamond = nullptr;
    UIFloatItemsCtl* coinItemsCtrl = nullptr;
    UIFloatItemsCtl* gemItemsCtrl = nullptr;
    UIFloatItemsCtl* localCoinItemsCtrl = nullptr;
    // Settings drop-down.
    UIButton* SettingBtn = nullptr;
    UIMoveComp* setContent = nullptr;
    UIButton* SetBtn = nullptr;
    UIButton* MailBtn = nullptr;
    // Learn page entries.
    UIButton* mineBtn = nullptr;
    UIButton* researchBtn = nullptr;
    // The debug builds' cheat button (gone from other builds).
    UIButton* testBtn = nullptr;
    // Every lock overlay of the view, inactive ones included.
    std::vector<UnLockItem*> unLockItems;

    // Cleared by the first page change.
    bool firstInGloopSlider = true;
    // A bottom button became selected.
    engine::Signal<MainPanelView> OnBottomBtnIndexIsChangeEvent;

    void Init() override;
    void Dispose() override;

    // The part at a path under the view's root, or nullptr.
    engine::Transform* Find(std::string_view path) const;

    SliderContentsCtrl* GloopSliderContentsCtrl() const { return m_GloopSliderContentsCtrl; }
    void SetGloopSliderContentsCtrl(SliderContentsCtrl* ctrl) { m_GloopSliderContentsCtrl = ctrl; }
    SliderContentsCtrl* ShopMenuSliderContentsCtrl() const { return m_ShopMenuSliderContentsCtrl; }
    void SetShopMenuSliderContentsCtrl(SliderContentsCtrl* ctrl) { m_ShopMenuSliderContentsCtrl = ctrl; }
    // The selected bottom button's index, -1 while none is selected.
    int CurBottomBtnIndexIsPressing() const { return curBottomBtnIndexIsPressing; }
    // "Hurt": the parent of the damage numbers.
    engine::RectTransform* HurtRectTransform() const { return _hurtRectTransform; }

    // The fly-icon controllers 2 above the root canvas and the currency bar 2 below it
    // (normal), or the controllers 2 below and the bar 1 above (a page is open). The page drawers
    // stay 1 above the root canvas either way.
    void SetTopCurrencyOrder(bool normal);
    // The bottom menu's report for each button: (button, now selected).
    void OnBottomMenuBtnClick(UIButton* btn, bool selecting);
    // The page view's index change: the first one slides both tab controls to tab 0.
    void OnMainMenuBtnChange(int index);
    void PageTo(int page);
    // As a press of bottom button index (nothing past the buttons).
    void SelectMainViewBottomBtn(int index);
    void ResetMainViewBottomBtn();
    void ShowSetContent(bool show);
    // Coins in the big-number form, gems as the whole number below, level as "LV12".
    void RefreshCoin(double value);
    void RefreshGem(double value);
    void RefreshLv(int lv);
    // Each overlay without a record gets the locked record of its id (none for a tester).
    void InitUnLock(const std::vector<UnLockInfo*>& infos);

    // Flies count coin icons from startPos (world) to the coin counter: the top-layer
    // controller when isTop (back to the normal layer when the last lands), else the local one.
    // finish runs when the first icon lands (at once when there is nothing to fly with).
    void FloatToCoins(int count, engine::Vector3 startPos, float duration, engine::Action<> finish,
                      bool isTop, float offsetHigh);
    // The same for gems, always on the gem controller.
    void FloatToGems(int count, engine::Vector3 startPos, float duration, engine::Action<> finish, bool isTop,
                     float offsetHigh);

    // The gem counter's text for a value: floor in single precision, plain digits.
    static std::string GemText(double value);
    static std::string LvText(int lv);

    static void Register();

private:
    template <class T> T* FindComponent(std::string_view path) const;
    void FindUnLockItems();
    // The page drawers draw over the battle HUD (the skill bar lies under an open page).
    void OrderMenuPages();

    int curBottomBtnIndexIsPressing = -1;
    SliderContentsCtrl* m_GloopSliderContentsCtrl = nullptr;
    SliderContentsCtrl* m_ShopMenuSliderContentsCtrl = nullptr;
    engine::RectTransform* _hurtRectTransform = nullptr;
    // Every handler the view keeps on its parts, cleared in one call.
    std::vector<engine::Connection> m_Connections;
    // The canvases of the page holders (children of the menu content) that show their drawers.
    std::vector<engine::Canvas*> m_PageCanvases;
};
