#pragma once

#include "engine/core/Connection.h"
#include "ui/panels/CenterScaleOpenPanel.h"

#include <cstdint>
#include <vector>

class BuyPointMgr;
class EquipBaseInfo;
class EquipInfoPanelView;

// The item info screen of one skill or partner: its values, strengthen, and the main button
// that puts it into a slot, starts a slot replacement on the hub (every open slot taken) or
// takes it out. It follows no model event: it redraws itself after strengthening and closes
// after the main button.
//
// The player (UserMgr) is required: without it Init logs the miss, nothing is wired and each open
// closes the screen again.
class EquipInfoPanel : public CenterScaleOpenPanel
{
public:
    static constexpr std::int32_t TipNotOwned = 11050;
    static constexpr std::int32_t TipNoPartnerSlot = 11051;
    static constexpr std::int32_t TipNoSkillSlot = 11052;

    explicit EquipInfoPanel(Param param) : CenterScaleOpenPanel(std::move(param)) {}

    void InjectMembers(Injection::Injector& injector) override;
    void Dispose() override;
    void Init() override;
    // Takes the item of the parameter; without an EquipInfoPanelParam holding a skill or a
    // partner it is logged and the screen closes again.
    void Open(Param param, engine::Action<> callBack) override;
    // Opened again while open: takes the new item as an open does.
    void Refresh(Param param) override;

    EquipInfoPanelView* TypedView() const;

    void OnStrengthBtnClick();
    void OnEquipBtnClick();
    void OnClickBtnClick();

    EquipBaseInfo* Info() const { return info; }
    bool ToEquip() const { return toEquip; }
    std::int32_t SelectId() const { return selectId; }

    // Optional: the unlocked-info report; without it nothing is reported.
    BuyPointMgr* buyPointMgr = nullptr;

    static void Register();

private:
    // Takes the parameter's item; false (logged, nothing held) when it holds no skill or partner.
    bool TakeParam(const Param& param);
    // Redraws the held item by its kind.
    void Draw();
    // The item's unlocked-info point, as it stands after the main button's step; a skill that
    // went into or out of a slot was reported by the player model already.
    void Track(bool reportedByModel);

    EquipInfoPanelView* view = nullptr;
    // Set by Init once the view and the player are there.
    bool m_Started = false;
    EquipBaseInfo* info = nullptr;
    bool toEquip = true;
    std::int32_t selectId = -1;
    // Every handler of the panel's life, cleared in one call.
    std::vector<engine::Connection> m_Connections;
};
