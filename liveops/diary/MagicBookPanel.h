#pragma once

#include "engine/core/Connection.h"
#include "engine/core/Math.h"
#include "ui/panels/CenterScaleOpenPanel.h"

#include <cstdint>
#include <vector>

class DiaryTaskInfo;
class MagicBookMgr;
class MagicTaskPanelView;
class TableManager;

namespace LumoFrameWork
{
class Timer;
}

// The magic book screen over MagicBookMgr: seven day tabs, the rows of the chosen page, take
// one, take all, the milestones and the time left. The manager credits and saves every take;
// the screen only shows. It follows the manager and the timer for its whole life (panels are
// cached, so a hidden screen keeps itself up to date) and takes back its handlers at disposal.
class MagicBookPanel : public CenterScaleOpenPanel
{
public:
    // The hub's gem fly-in for a take.
    static constexpr int GemFlights = 8;

    explicit MagicBookPanel(Param param) : CenterScaleOpenPanel(std::move(param)) {}

    void InjectMembers(Injection::Injector& injector) override;
    void Init() override;
    void Open(Param param, engine::Action<> callBack) override;
    void OpenFinish(Param param) override;
    void Dispose() override;

    MagicTaskPanelView* TypedView() const;
    void RefreshTaskInfo();
    void RefreshRewardInfo();
    void OnClickDay(std::int32_t day);
    void OnTakeBtnClick(engine::Vector3 position, std::int32_t taskId);
    void AllAchieveBtnEvent();
    void OnClickReward(std::int32_t index);

    // All three required: without one Init logs the miss, nothing is wired and each open closes
    // the screen again.
    MagicBookMgr* magicBookMgr = nullptr;
    TableManager* tableManager = nullptr;
    LumoFrameWork::Timer* timer = nullptr;

private:
    void ShowPage(const std::vector<DiaryTaskInfo*>& tasks);

    // Set by Init once the view and the required services are there.
    bool m_Started = false;
    // Every handler of the panel's life, cleared in one call.
    std::vector<engine::Connection> m_Connections;
};
