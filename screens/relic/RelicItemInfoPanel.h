#pragma once

#include "engine/core/Connection.h"
#include "ui/panels/UIBasePanel.h"

class RelicItemInfoPanelView;

// The relic the hub's find button has just found. A parameter without a relic closes it.
class RelicItemInfoPanel : public UIBasePanel
{
public:
    explicit RelicItemInfoPanel(Param param) : UIBasePanel(std::move(param)) {}

    void Init() override;
    void Open(Param param, engine::Action<> callBack) override;
    void Dispose() override;

    RelicItemInfoPanelView* TypedView() const;

private:
    engine::Connection m_Close;
};
