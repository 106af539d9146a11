#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Where the owned-item operations report their tracking points. The platform services build the
// records and send them on; until they install themselves (UserMgr::ItemBuyPoints) nothing is
// reported. Each operation names the tracking point it stands for.
class IItemBuyPoints
{
public:
    virtual ~IItemBuyPoints() = default;

    // skill_unlocked_info (2): a skill placed in or taken out of a slot.
    virtual void SkillUnlockedInfo(std::int32_t skillId, const std::string& skillName, std::int32_t skillLv,
                                   bool skillEquipping) = 0;
    // skill_slot_unlocked_info (3): a skill slot opened, filled or replaced.
    virtual void SkillSlotUnlockedInfo(std::int32_t id, bool equipped) = 0;
    // equipment_unlocked_info (5): an equipment slot opened, or equipment placed.
    virtual void EquipmentUnlockedInfo(std::int32_t slotId, const std::string& name, std::int32_t lv,
                                       bool equipped) = 0;
    // partner_slot_unlocked_info (8): a partner slot opened, filled or replaced.
    virtual void PartnerSlotUnlockedInfo(std::int32_t slotId, bool equipped) = 0;
    // upgrade_skills (26), upgrade_equipments (27): strengthen all; ids, names and new levels,
    // each entry followed by ",".
    virtual void UpgradeSkills(const std::string& ids, const std::string& names, const std::string& lvs) = 0;
    virtual void UpgradeEquipments(const std::string& ids, const std::string& names,
                                   const std::string& lvs) = 0;
    // upgrade_pets (28): the same for partners, with the race ids of each partner levelled first.
    virtual void UpgradePets(const std::vector<std::vector<std::int32_t>>& raceTypes, const std::string& ids,
                             const std::string& names, const std::string& lvs) = 0;
};
