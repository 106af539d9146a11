/*
 * Gathers a whole strengthening run into three parallel texts of ids, names and new levels.
 */
#pragma once

#include "core/save/RecordFields.h"
#include "platform/buypoints/BuyPointRecord.h"

#include <string>
#include <utility>

// upgrade_equipments (27): strengthen all equipment; texts as in BuyPointUpgradeSkills.
class BuyPointUpgradeEquips : public BuyPointRecord
{
public:
    std::string upgrade_equip_id;
    std::string upgrade_equip_name;
    // A text rather than a number, since it holds a list: two items reaching levels 5 and 7 would
    // read "5,7,".
    std::string equip_new_level;

    BuyPointUpgradeEquips() = default;
    BuyPointUpgradeEquips(std::string upgradeEquipId, std::string upgradeEquipName, std::string equipNewLevel)
        : upgrade_equip_id(std::move(upgradeEquipId)), upgrade_equip_name(std::move(upgradeEquipName)),
          equip_new_level(std::move(equipNewLevel))
    {
    }

    RECORD_FIELDS(BuyPointUpgradeEquips, upgrade_equip_id, upgrade_equip_name, equip_new_level)
};
