#pragma once

#include "ui/panels/PanelParamBase.h"

#include <cstdint>

// Opens the equipment screen on one equipment slot, with a piece chosen or none.
class EquipmentPanelParam : public PanelParamBase
{
public:
    // The equipment slot shown (0 armour, 1 weapons, 2 the third slot).
    std::int32_t OpenSlotId = -1;
    // The equipment chosen on opening; -1 (or an id of no equipment) chooses nothing.
    std::int32_t SelectId = -1;
};
