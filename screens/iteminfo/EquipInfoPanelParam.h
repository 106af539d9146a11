#pragma once

#include "ui/panels/PanelParamBase.h"

class EquipBaseInfo;

// Opens the item info screen on one skill or partner.
class EquipInfoPanelParam : public PanelParamBase
{
public:
    // The item shown: a SkillInfo or a PartnerInfo of the player model (it lives for the run).
    EquipBaseInfo* Info = nullptr;
    // True: the main button puts the item into a slot; false: it takes it out.
    bool ToEquip = true;
};
