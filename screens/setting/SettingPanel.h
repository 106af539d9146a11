#pragma once

#include "engine/core/Connection.h"
#include "ui/panels/CenterScaleOpenPanel.h"

#include <vector>

class SettingPanelView;

// The settings pop-up opened from the hub: music and sound-effect switches (kept by the player
// manager), the version line and the player's id line. It follows the player manager's setting
// changes for the run.
//
// The player (UserMgr) is required: without it InitFinish logs the miss, nothing is wired and
// each open closes the screen again. The panel manager is optional: without it the language
// button opens nothing.
class SettingPanel : public CenterScaleOpenPanel
{
public:
    explicit SettingPanel(Param param) : CenterScaleOpenPanel(std::move(param)) {}

    void InjectMembers(Injection::Injector& injector) override;
    void InitFinish() override;
    void Open(Param param, engine::Action<> callBack) override;
    void Dispose() override;

    SettingPanelView* TypedView() const;
    void RefreshAudioAndEF();
    void OnAudioBtnClick();
    void OnEFBtnClick();
    void OnCloseBtnClick();
    void OnCustomerServiceBtnClick() {}
    void OnLanguageBtnClick();

private:
    // Set by InitFinish once the view and the player are there.
    bool m_Started = false;
    // The view's buttons and the setting changes, made by InitFinish, cleared by Dispose.
    std::vector<engine::Connection> m_Connections;
};
