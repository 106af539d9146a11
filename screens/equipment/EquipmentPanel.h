#pragma once

#include "engine/core/Connection.h"
#include "ui/panels/CenterScaleOpenPanel.h"
#include "ui/widgets/lists/BasicSkillItemGridAdapter.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class EquipmentInfo;
class EquipmentPanelParam;
class EquipmentPanelView;
class RedPointItem;

// The equipment screen: the player's equipment of one slot kind in a grid, the chosen piece in
// the card, and equip, strengthen, strengthen all and a jump to the equipment draw. The rules
// are the player model's; the screen forwards the actions and redraws on the model's change
// events while it is shown.
//
// Each open takes its choice from its parameter (a piece of no equipment, or none, chooses
// nothing), and equip and strengthen act only on the chosen piece when it is of the slot's kind:
// a choice made on the other kind's screen never reaches this slot.
//
// The player (UserMgr) is required: without it Init logs the miss, nothing is wired and each open
// closes the screen again. The sound, the guide and the red dots are optional (a screen works
// without them), so their uses stay checked.
class EquipmentPanel : public CenterScaleOpenPanel
{
public:
    using Model = BasicSkillItemGridAdapter::MyGridItemModel;
    using ModelPtr = std::shared_ptr<Model>;

    // The jump of the go-to button: the hub's equipment draw.
    static constexpr int EquipmentDrawRedirectId = 400;
    static constexpr std::int32_t StrengthAudioId = 5404;
    static constexpr float StrengthAudioVolume = 0.5f;
    static constexpr std::int32_t TipWeaponsAll = 11053;
    static constexpr std::int32_t TipArmourAll = 11054;
    static constexpr std::int32_t TipSomeLevelled = 11055;
    static constexpr std::int32_t TipNoneLevelled = 11056;

    explicit EquipmentPanel(Param param) : CenterScaleOpenPanel(std::move(param)) {}

    void Dispose() override;
    void Init() override;
    // A parameter that is not an EquipmentPanelParam, or names no equipment slot, is logged and
    // the screen closes again.
    void Open(Param param, engine::Action<> callBack) override;
    void OpenFinish(Param param) override;
    void Refresh(Param param) override;
    void RegisterEvent() override;
    void UnRegisterEvent() override;
    // Binds the view's own red dots to their keys, each dot once (again only when its key
    // changed).
    void InitRedPoint() override;
    // Shows a static dot's state and follows its key (once per key).
    void BindRedPoint(RedPointItem* item);

    EquipmentPanelView* TypedView() const;

    // Chooses the equipment of the model's id (any earlier choice is dropped); an id of no
    // equipment chooses nothing.
    void OnEquipmentClick(const ModelPtr& model);
    void RefreshEquipments();
    void OnEquipBtnClick();
    void OnStrengthBtnClick();
    void OnStrengthAllBtnClick();
    void OnToBtnClick();
    void OnCloseBtnClick();
    void OnAdapterViewInitFinish();

    // The chosen piece when it is chosen still and of the shown slot's kind, else nullptr.
    EquipmentInfo* SelectedOfSlot() const;
    std::int32_t CurSlotId() const { return curSlotId; }
    std::int32_t SelectId() const { return selectId; }
    // The tip of a strengthen-all on that slot.
    static std::string StrengthAllTip(std::int32_t slotId, bool levelled);
    // The strengthen-all attribute type of a slot: 102 for slot 1, 101 for any other.
    static std::int32_t StrengthAllType(std::int32_t slotId);

    static void Register();

private:
    struct DotBinding
    {
        std::string key;
        engine::Connection connection;
    };

    // The parameter as this screen's, when it names an equipment slot; logs otherwise.
    const EquipmentPanelParam* Usable(const Param& param, const char* method) const;
    void PlayStrengthAudio();

    EquipmentPanelView* view = nullptr;
    // Set by Init once the view and the player are there.
    bool m_Started = false;
    std::int32_t curSlotId = -1;
    std::int32_t selectId = -1;
    // The view's handlers for the panel's life, and the player's while shown.
    std::vector<engine::Connection> m_Connections;
    std::vector<engine::Connection> m_ShownConnections;
    std::map<const RedPointItem*, DotBinding> m_DotBindings;
};
