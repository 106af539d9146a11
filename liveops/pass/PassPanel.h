#pragma once

#include "engine/core/Connection.h"
#include "ui/panels/CenterScaleOpenPanel.h"

#include <cstdint>
#include <string>
#include <vector>

class BuyPointMgr;
class PassFreeItem;
class PassLocalTaskInfo;
class PassMgr;
class PassPanelView;
class PassVipItem;
class TableManager;

// The battle pass screen: the rewards page (level, experience, 30 free and 30 paid cells, the
// overflow box, the season's time left), the tasks page and the buy page. Built once per run
// and kept; it follows the pass for its whole life. Everything is credited and saved by the
// pass when it is taken, collected or bought; the screen only shows it.
class PassPanel : public CenterScaleOpenPanel
{
public:
    // The development button that adds pass experience: in development builds only.
#if GAME_DEVELOPMENT
    static constexpr bool TestButtonShown = true;
#else
    static constexpr bool TestButtonShown = false;
#endif
    static constexpr std::int32_t TestExp = 7;
    // Experience icons flown from a collected row, and their flight.
    static constexpr std::int32_t FlyExpCount = 5;
    static constexpr float FlyExpSeconds = 1.0f;
    static constexpr const char* AssetReason = "通行证";
    static constexpr const char* GemsName = "钻石";

    explicit PassPanel(Param param) : CenterScaleOpenPanel(std::move(param)) {}

    void InjectMembers(Injection::Injector& injector) override;
    void Init() override;
    void Open(Param param, engine::Action<> callBack) override;
    void Show() override;
    void Dispose() override;

    PassPanelView* TypedView() const;

    // RefreshLV: the level text, the rewards the level opens, the cells' bars.
    void RefreshLV(std::int32_t level, std::int32_t vipState);
    // RefreshEXP: the experience text and the bars of the level's cells.
    void RefreshEXP(std::int32_t exp);
    void RefreshCells();
    void RefreshTasks();
    void InitBuyPage();

    void OnFreeItemClick(PassFreeItem* item);
    void OnVipItemClick(PassVipItem* item);
    // Collects the task a row names; the fly-up only when something was collected.
    void OnClickTask(const std::string& rowName);
    void OnTakeBoxClick();
    void OnBuyClick();
    void OnTestBtnClick();
    void ShowBuyPage(bool show);

    // Required with the timer: without them Init logs the miss, nothing is wired and each open
    // closes the screen again.
    PassMgr* passMgr = nullptr;
    TableManager* tableManager = nullptr;
    // Optional: the tracking of taken rewards (with the player data from the panel hook).
    BuyPointMgr* buyPointMgr = nullptr;

private:
    void OnLevelUp(std::int32_t level, std::int32_t vipState);
    void OnExpChange(std::int32_t exp, std::int32_t level, std::int32_t vipState);
    void OnChangeVip(std::int32_t vipState);
    void OnChangeUnlockVip(std::int32_t level, std::int32_t vipState);
    void RefreshBox();
    void RefreshSeasonTime();
    void OnDayTime(int seconds);
    // The asset_get point of a taken reward, by its type.
    void TrackTake(std::int32_t rewardId, double count);

    // Set by Init once the view and the required services are there.
    bool m_Started = false;
    // Every handler of the panel's life, cleared in one call.
    std::vector<engine::Connection> m_Connections;
};
