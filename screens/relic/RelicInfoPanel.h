#pragma once

#include "engine/core/Connection.h"
#include "ui/widgets/buttons/HoldPress.h"
#include "ui/panels/UIBasePanel.h"

#include <cstdint>
#include <vector>

class RelicInfoPanelView;
class UIButton;

// One relic race group: its selected relic with level, effects and price, equipping and
// strengthening it, and stepping through the group. It follows the relic changes for the life of
// the screen.
//
// The player (UserMgr) is required: without it Init logs the miss, nothing is wired and each open
// closes the screen again.
class RelicInfoPanel : public UIBasePanel
{
public:
    // Reward id of the relic points.
    static constexpr std::int32_t RelicPointRewardId = 1004;

    explicit RelicInfoPanel(Param param) : UIBasePanel(std::move(param)) {}

    void Init() override;
    // A parameter that names no group keeps the group shown; with none shown yet, the screen closes.
    void Open(Param param, engine::Action<> callBack) override;
    void Dispose() override;

    RelicInfoPanelView* TypedView() const;
    void RefreshRelicInfos();
    void OnRelicItemClick(int id);
    void OnEquipBtnClick();
    // One level per notification; a held press raises the factor change once, at its release.
    void OnStrengthBtnClick(UIButton* btn, bool isPressing);
    void OnNextArrowBtnClick();
    void OnPreArrowBtnClick();

    // The group shown; 0 until a valid parameter arrives.
    std::int32_t CurSlotId = 0;

private:
    // Set by Init once the view and the player are there.
    bool m_Started = false;
    bool m_HasGroup = false;
    HoldPress m_StrengthHold;
    // Every handler of the panel's life, cleared in one call.
    std::vector<engine::Connection> m_Connections;
};
