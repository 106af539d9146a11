/*
 * Runs the frame of the hub screen and passes its life steps on to the sections. Init checks the
 * services and the view, wires the top bar and buttons, then injects and starts each section;
 * InitFinish and menu changes follow the same list, and Dispose walks it backwards. m_Started
 * records that the checks passed, so code that tests it may use the required services without null
 * checks. Redirect ids broadcast from elsewhere arrive here and are split into a page, a tab and a
 * draw pool.
 */
#include "hub/MainPanel.h"

#include "core/events/EventManager.h"
#include "core/injection/Injector.h"
#include "core/injection/RequiredServices.h"
#include "engine/core/Log.h"
#include "hub/HubBattleHud.h"
#include "hub/HubSections.h"
#include "hub/HubSideButtons.h"
#include "hub/MainPanelView.h"
#include "player/UnLockMgr.h"
#include "player/UserMgr.h"
#include "screens/setting/SettingPanel.h"
#include "screens/setting/SettingPanelParam.h"
#include "startup/audio/AudioMgr.h"
#include "ui/panels/UIManager.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/pages/SliderContentsCtrl.h"

#include <string>

// The sections exist from construction on, but they have no services until Init injects them.
MainPanel::MainPanel(Param param) : UIBasePanel(std::move(param)), m_Sections(MakeHubSections()) {}

MainPanel::~MainPanel() = default;

void MainPanel::InjectMembers(Injection::Injector& injector)
{
    UIBasePanel::InjectMembers(injector);
    injector.Member(unLockMgr);
}

// Null when there is no live view or it is of another type, so callers ask again on each use and
// test the answer.
MainPanelView* MainPanel::View() const
{
    return dynamic_cast<MainPanelView*>(LiveView());
}

void MainPanel::Init()
{
    UIBasePanel::Init();
    // Without the player the top bar has nothing to show, without the unlocks every overlay
    // would read as open, without the panel manager no redirect closes a screen: the hub is
    // not wired.
    if (!Injection::HasRequiredServices(
            "MainPanel", {{"UserMgr", _userMgr}, {"UnLockMgr", unLockMgr}, {"UIManager", uiMgr}}))
        return;
    MainPanelView* view = View();
    if (view == nullptr)
    {
        engine::Log::Error("MainPanel.Init: its view is not a MainPanelView; the hub is not wired");
        return;
    }
    // Must be set before InitFrame: RefreshLv returns while it is false, and the first level would
    // not be drawn.
    m_Started = true;
    InitFrame(*view);

    // Each section from the context the panel came from.
    Injection::Context* context = ViewParam() != nullptr ? ViewParam()->Context() : nullptr;
    // Falls back to the panel manager's context. If that is null too, the sections start without
    // injection and have to notice the lack themselves, as HubSkillPartnerPages does.
    if (context == nullptr) context = uiMgr->m_Context;
    for (const auto& section : m_Sections)
    {
        // Injection comes before the same section's Init, which already reads its services.
        if (context != nullptr) Injection::Injector(*context).Inject(section.get());
        section->Init(*this, *view);
    }
}

void MainPanel::InitFrame(MainPanelView& view)
{
    m_Connections.push_back(
        LumoFrameWork::EventManager::PlayBtnAudioEvent.Connect([this](int id) { OnPlayBtnAudio(id); }));
    m_Connections.push_back(
        LumoFrameWork::EventManager::UIRedirectEvent.Connect([this](int id) { OnUIRedirect(id); }));
    m_Connections.push_back(
        _userMgr->OnShowCoinChangeEvent.Connect([this](double value) { RefreshCoin(value); }));
    // The event reports later changes only, so the current amount is drawn once here; the gems and
    // the level are handled the same way.
    view.RefreshCoin(_userMgr->ShowCoin());
    m_Connections.push_back(_userMgr->OnUserLvChangeEvent.Connect([this] { RefreshLv(); }));
    RefreshLv();
    m_Connections.push_back(
        _userMgr->OnShowGemsChangeEvent.Connect([this](double value) { RefreshGem(value); }));
    view.RefreshGem(_userMgr->ShowGems());
    m_Connections.push_back(
        view.OnBottomBtnIndexIsChangeEvent.Connect([this] { OnBottomBtnIndexIsChange(); }));
    // Each button is optional: one missing from the view is left unwired and the others still
    // work.
    if (view.SettingBtn != nullptr)
        m_Connections.push_back(
            view.SettingBtn->OnClickNotify.Connect([this](UIButton*) { OnSettingBtnClick(); }));
    if (view.SetBtn != nullptr)
        m_Connections.push_back(view.SetBtn->OnClickNotify.Connect([this](UIButton*) { OnSetBtnClick(); }));
    if (view.mineBtn != nullptr)
        m_Connections.push_back(
            view.mineBtn->OnClickNotify.Connect([this](UIButton*) { OnMineButtonClick(); }));
    if (view.researchBtn != nullptr)
        m_Connections.push_back(
            view.researchBtn->OnClickNotify.Connect([this](UIButton*) { OnResearchButtonClick(); }));
    if (view.testBtn != nullptr)
        m_Connections.push_back(view.testBtn->OnClickNotify.Connect([this](UIButton*) { OnTestBtnClick(); }));
}

void MainPanel::InitFinish()
{
    UIBasePanel::InitFinish();
    // Nothing was wired when a required service was missing or the view was not a MainPanelView.
    if (!m_Started) return;
    if (MainPanelView* view = View()) view->SetTopCurrencyOrder(true);
    InitUnLockInfo();
    for (const auto& section : m_Sections)
        section->InitFinish();
}

void MainPanel::OnBottomBtnIndexIsChange()
{
    for (const auto& section : m_Sections)
        section->OnBottomBtnIndexIsChange();
}

void MainPanel::SetChapterBattle(bool isBattle, bool isStyle1)
{
    if (HubBattleHud* hud = Section<HubBattleHud>()) hud->SetChapterBattle(isBattle, isStyle1);
}

void MainPanel::ResetMainViewBottomBtnsState()
{
    if (MainPanelView* view = View()) view->ResetMainViewBottomBtn();
}

// Goes to the page an id names. The quotient by RedirectPageStep is the bottom button and the
// remainder holds the tab, so 2 * RedirectPageStep + RedirectTabStep selects button 2 and tab 1.
// Open panels are cleared first, whatever the id.
void MainPanel::OnUIRedirect(int id)
{
    if (!m_Started) return;
    uiMgr->ClearPanel();
    MainPanelView* view = View();
    if (view != nullptr) view->ResetMainViewBottomBtn();
    // Zero asks only for the return to the plain hub, which is done by now.
    if (id == 0) return;
    // Turned away before the divisions, since in C++ a negative id gives quotients and remainders
    // that are zero or negative, which are no use as indexes.
    if (id < 0)
    {
        engine::Log::Failure("the redirect id " + std::to_string(id) + " names no page; nothing selected");
        return;
    }
    if (view == nullptr) return;
    view->SelectMainViewBottomBtn(id / RedirectPageStep);
    const int tab = (id % RedirectPageStep) / RedirectTabStep;
    // Below one page step the quotient is 0, so the tab belongs to the first button's own slider.
    if (id < RedirectPageStep)
    {
        if (SliderContentsCtrl* tabs = view->GloopSliderContentsCtrl()) tabs->SlideTo(tab);
        return;
    }
    // Outside the shop range an id selects its page and leaves the tabs alone.
    if (id < ShopRedirectFirst || id > ShopRedirectLast) return;
    if (SliderContentsCtrl* tabs = view->ShopMenuSliderContentsCtrl()) tabs->SlideTo(tab);
    // What is left below a tab step is the pool, and 0 is a pool too. A larger remainder than
    // MaxDrawPool still slides to the tab but centres nothing.
    if (const int pool = id % RedirectTabStep; pool <= MaxDrawPool) OnCentreDrawPoolEvent.Invoke(pool);
}

void MainPanel::OnPlayBtnAudio(int id)
{
    if (audioMgr != nullptr) audioMgr->Play(id, false, BtnAudioVolume, {}, true);
}

void MainPanel::RefreshCoin(double value)
{
    if (MainPanelView* view = View()) view->RefreshCoin(value);
}

void MainPanel::RefreshGem(double value)
{
    if (MainPanelView* view = View()) view->RefreshGem(value);
}

void MainPanel::RefreshLv()
{
    MainPanelView* view = View();
    // The m_Started test also guards _userMgr, which may be null if Init stopped early.
    if (m_Started && view != nullptr) view->RefreshLv(_userMgr->UserLv);
}

void MainPanel::OnSettingBtnClick()
{
    isSetContentOpen = !isSetContentOpen;
    if (MainPanelView* view = View()) view->ShowSetContent(isSetContentOpen);
}

void MainPanel::OnSetBtnClick()
{
    // uiMgr is known to be set once the hub has started.
    if (m_Started) uiMgr->OpenPanel<SettingPanel>(std::make_shared<SettingPanelParam>());
}

void MainPanel::OnMineButtonClick()
{
    if (HubSideButtons* side = Section<HubSideButtons>()) side->OnMineButtonClick();
}

void MainPanel::OnResearchButtonClick()
{
    if (HubSideButtons* side = Section<HubSideButtons>()) side->OnResearchButtonClick();
}

void MainPanel::InitUnLockInfo()
{
    MainPanelView* view = View();
    if (m_Started && view != nullptr) view->InitUnLock(unLockMgr->AllUnLockInfos());
}

void MainPanel::OnTestBtnClick()
{
#if GAME_DEVELOPMENT
    // Debug builds: a purse to try the screens with, flown up like any gain.
    constexpr double TestCoins = 1000000.0;
    constexpr double TestGems = 10000.0;
    if (!m_Started) return;
    // The amounts are changed directly; the two events further down only carry the count and the
    // place for the flying effect.
    _userMgr->SetCoin(_userMgr->Coin() + TestCoins);
    _userMgr->SetGems(_userMgr->Gems() + TestGems);
    MainPanelView* view = View();
    // Without the button the effect starts from a default position, so a missing widget does not
    // stop the test.
    const engine::Vector3 at = view != nullptr && view->testBtn != nullptr
                                   ? view->testBtn->GetTransform()->Position()
                                   : engine::Vector3{};
    LumoFrameWork::EventManager::AddCoinsEvent.BroadCastEvent(10, at, false);
    LumoFrameWork::EventManager::AddGemsEvent.BroadCastEvent(10, at, false);
#endif
}

void MainPanel::Dispose()
{
    // Fetched before the base class is disposed, because LiveView may no longer return it
    // afterwards and it is still needed below.
    MainPanelView* view = View();
    UIBasePanel::Dispose();
    m_Connections.clear();
    // Reverse order of Init, so a section goes before the ones that were started ahead of it.
    for (auto it = m_Sections.rbegin(); it != m_Sections.rend(); ++it)
        (*it)->Dispose();
    OnCentreDrawPoolEvent.Clear();
    // A scene object, not a pooled view: its own clean-up runs here.
    if (view != nullptr && !view->Disposed()) view->Dispose();
    // From here on the methods that test m_Started do nothing until Init succeeds again.
    m_Started = false;
}
