#pragma once

#include "engine/core/Connection.h"
#include "ui/panels/CenterScaleOpenPanel.h"

#include <vector>

class MessagePanelView;

// The confirm / cancel dialog with one message line. Each open shows its own message, and the
// buttons run the actions of the latest open.
class MessagePanel : public CenterScaleOpenPanel
{
public:
    explicit MessagePanel(Param param) : CenterScaleOpenPanel(std::move(param)) {}

    void InitFinish() override;
    void OpenFinish(Param param) override;
    void Refresh(Param param) override;
    void Dispose() override;

    MessagePanelView* TypedView() const;
    void OnConfirmBtnClick();
    void OnCloseBtnClick();

private:
    void ShowMessage();

    // The buttons' handlers, made by InitFinish; Dispose clears them in one call.
    std::vector<engine::Connection> m_Connections;
};
