#pragma once

#include "engine/core/Connection.h"
#include "engine/core/Math.h"
#include "ui/panels/CenterScaleOpenPanel.h"

#include <cstdint>
#include <vector>

class BuyPointMgr;
class SignMgr;
class SignPanelView;
class TableManager;

// The sign-in screen: one cell per day. It follows SignMgr for its whole life (panels are
// cached, so a hidden screen keeps itself up to date).
class SignPanel : public CenterScaleOpenPanel
{
public:
    explicit SignPanel(Param param) : CenterScaleOpenPanel(std::move(param)) {}

    void InjectMembers(Injection::Injector& injector) override;
    void Init() override;
    void Open(Param param, engine::Action<> callBack) override;
    void Dispose() override;

    SignPanelView* TypedView() const;
    // Shows every day on its cell; nothing unless there are as many days as cells (and some).
    void RefreshView();
    // A cell was tapped: signs the day and, when that succeeded, tracks it and flies the gems.
    void Sign(engine::Vector3 position, std::int32_t id, std::int32_t rewardId);

    // Required with the tables: without them Init logs the miss, nothing is wired and each open
    // closes the screen again.
    SignMgr* signMgr = nullptr;
    // Optional: the tracking of signed days.
    BuyPointMgr* buyPointMgr = nullptr;
    TableManager* tableManager = nullptr;

private:
    void LoadHeroSpine(SignPanelView& view, std::int32_t resourceId, engine::Transform* parent);

    // Set by Init once the view and the required services are there.
    bool m_Started = false;
    // Every handler of the panel's life, cleared in one call.
    std::vector<engine::Connection> m_Connections;
};
