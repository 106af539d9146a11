#pragma once

#include "engine/core/Connection.h"
#include "ui/panels/CenterScaleOpenPanel.h"

#include <vector>

class SettingPanelView;

// The settings pop-up opened from the hub: music and sound-effect switches (kept by the player
// manager), the version line and the player's id line. It follows the player manager's setting
// changes for the run.
class SettingPanel : public CenterScaleOpenPanel
{
public:
    explicit SettingPanel(Param param) : CenterScaleOpenPanel(std::move(param)) {}

    void InjectMembers(Injection::Injector& injector) override;
    void InitFinish() override;
    void Dispose() override;

    SettingPanelView* TypedView() const;
    void RefreshAudioAndEF();
    void OnAudioBtnClick();
    void OnEFBtnClick();
    void OnCloseBtnClick();
    void OnCustomerServiceBtnClick() {}
    void OnLanguageBtnClick();

private:
    // The view's buttons and the setting changes, made by InitFinish, cleared by Dispose.
    std::vector<engine::Connection> m_Connections;
};
