#include "screens/setting/SettingPanel.h"

#include "core/injection/Injector.h"
#include "platform/minigame/Information.h"
#include "player/UserMgr.h"
#include "screens/setting/SettingPanelView.h"
#include "ui/dialogs/LanguagePanel.h"
#include "ui/dialogs/LanguagePanelParam.h"
#include "ui/panels/UIManager.h"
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
    if (injector.GetContext().Contains(typeid(UserMgr))) injector.Member(_userMgr);
}

void SettingPanel::InitFinish()
{
    CenterScaleOpenPanel::InitFinish();
    SettingPanelView* view = TypedView();
    if (view == nullptr) return;
    const auto bind = [](UIButton* button, engine::Connection& connection, auto handler)
    {
        if (button != nullptr)
            connection = button->OnClickNotify.Connect([handler](UIButton*) { handler(); });
    };
    bind(view->CloseBtn, m_Clicks[0], [this] { OnCloseBtnClick(); });
    bind(view->AudioBtn, m_Clicks[1], [this] { OnAudioBtnClick(); });
    bind(view->EFBtn, m_Clicks[2], [this] { OnEFBtnClick(); });
    bind(view->customerServiceBtn, m_Clicks[3], [this] { OnCustomerServiceBtnClick(); });
    bind(view->languageBtn, m_Clicks[4], [this] { OnLanguageBtnClick(); });
    if (_userMgr != nullptr)
        m_SettingChange = _userMgr->OnSettingChangeEvent.Connect([this] { RefreshAudioAndEF(); });
    RefreshAudioAndEF();
}

void SettingPanel::RefreshAudioAndEF()
{
    SettingPanelView* view = TypedView();
    if (view == nullptr || _userMgr == nullptr) return;
    // The mini-game client's user id, unset in this build (the line stays empty).
    view->Refresh(_userMgr->IsOpenAudio(), _userMgr->IsOpenEF(), Ferrant::Information::UID,
                  "Version: " + _userMgr->CurVersion());
}

void SettingPanel::OnAudioBtnClick()
{
    // The markers follow the player manager's change event, not the tap.
    if (_userMgr != nullptr) _userMgr->SetAudio(!_userMgr->IsOpenAudio());
}

void SettingPanel::OnEFBtnClick()
{
    if (_userMgr != nullptr) _userMgr->SetAudioEf(!_userMgr->IsOpenEF());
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
    m_SettingChange.Disconnect();
    for (engine::Connection& click : m_Clicks)
        click.Disconnect();
    CenterScaleOpenPanel::Dispose();
}
