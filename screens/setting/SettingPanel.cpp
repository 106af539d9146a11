/*
 * Connects the settings view to the player manager and keeps no copy of the switches. A tap
 * changes the value in UserMgr, whose change event leads back to RefreshAudioAndEF, and that
 * redraws the view. InjectMembers has to run before InitFinish, which checks the service and makes
 * the connections. m_Started carries the result to Open.
 */
#include "screens/setting/SettingPanel.h"

#include "core/injection/Injector.h"
#include "core/injection/RequiredServices.h"
#include "platform/minigame/Information.h"
#include "player/UserMgr.h"
#include "screens/setting/SettingPanelView.h"
#include "ui/dialogs/LanguagePanel.h"
#include "ui/dialogs/LanguagePanelParam.h"
#include "ui/panels/UIManager.h"
#include "ui/widgets/buttons/ConnectClick.h"
#include "ui/widgets/buttons/UIButton.h"

#include <memory>
#include <typeinfo>

SettingPanelView* SettingPanel::TypedView() const
{
    return dynamic_cast<SettingPanelView*>(LiveView());
}

void SettingPanel::InjectMembers(Injection::Injector& injector)
{
    CenterScaleOpenPanel::InjectMembers(injector);
    // Asked for only when the context has it, so a missing player manager is left for InitFinish
    // to report.
    if (injector.GetContext().Contains(typeid(UserMgr))) injector.Member(_userMgr);
}

void SettingPanel::InitFinish()
{
    CenterScaleOpenPanel::InitFinish();
    SettingPanelView* view = TypedView();
    // Leaves before m_Started is set, so a panel without its view is closed by Open as well.
    if (view == nullptr) return;
    // Starts from an empty list, so it holds the connections of one InitFinish only.
    m_Connections.clear();
    m_Started = Injection::HasRequiredServices("SettingPanel", {{"UserMgr", _userMgr}});
    if (!m_Started) return;
    m_Connections.push_back(ConnectClick(view->CloseBtn, this, &SettingPanel::OnCloseBtnClick));
    m_Connections.push_back(ConnectClick(view->AudioBtn, this, &SettingPanel::OnAudioBtnClick));
    m_Connections.push_back(ConnectClick(view->EFBtn, this, &SettingPanel::OnEFBtnClick));
    m_Connections.push_back(
        ConnectClick(view->customerServiceBtn, this, &SettingPanel::OnCustomerServiceBtnClick));
    m_Connections.push_back(ConnectClick(view->languageBtn, this, &SettingPanel::OnLanguageBtnClick));
    // The callback captures this, so the connection must not outlive the panel; Dispose clears it
    // with the others.
    m_Connections.push_back(_userMgr->OnSettingChangeEvent.Connect([this] { RefreshAudioAndEF(); }));
    // The event reports later changes only, so the values of the moment are drawn here.
    RefreshAudioAndEF();
}

void SettingPanel::Open(Param param, engine::Action<> callBack)
{
    CenterScaleOpenPanel::Open(std::move(param), std::move(callBack));
    // Not started: InitFinish has said why; the screen goes again.
    if (!m_Started) Close(nullptr);
}

// Reads both switches afresh, so one handler serves whichever setting changed. It uses _userMgr
// unchecked and may only be reached once InitFinish has found it.
void SettingPanel::RefreshAudioAndEF()
{
    SettingPanelView* view = TypedView();
    if (view == nullptr) return;
    // The mini-game client's user id, unset in this build (the line stays empty).
    view->Refresh(_userMgr->IsOpenAudio(), _userMgr->IsOpenEF(), Ferrant::Information::UID,
                  "Version: " + _userMgr->CurVersion());
}

void SettingPanel::OnAudioBtnClick()
{
    // The markers follow the player manager's change event, not the tap.
    _userMgr->SetAudio(!_userMgr->IsOpenAudio());
}

void SettingPanel::OnEFBtnClick()
{
    _userMgr->SetAudioEf(!_userMgr->IsOpenEF());
}

void SettingPanel::OnCloseBtnClick()
{
    Close(nullptr);
}

void SettingPanel::OnLanguageBtnClick()
{
    if (uiMgr != nullptr) uiMgr->OpenPanel<LanguagePanel>(std::make_shared<LanguagePanelParam>());
}

void SettingPanel::Dispose()
{
    // Dropped before the base class disposes, so no tap or setting change reaches a panel half
    // taken down.
    m_Connections.clear();
    m_Started = false;
    CenterScaleOpenPanel::Dispose();
}
