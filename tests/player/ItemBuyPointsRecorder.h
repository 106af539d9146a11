/*
 * Implements the tracking interface for tests: each override hands the recorder an event name and
 * its arguments in the order received. That order and the spelling of the name are what the
 * expected strings compare, so a change to either breaks those tests.
 */
#pragma once

#include "player/IItemBuyPoints.h"
#include "support/EventRecorder.h"

#include <sstream>

// Records every tracking point the owned-item operations report, as "name:arg:arg…".
class ItemBuyPointsRecorder final : public IItemBuyPoints
{
public:
    testing_support::EventRecorder Points;

    void SkillUnlockedInfo(std::int32_t skillId, const std::string& skillName, std::int32_t skillLv,
                           bool skillEquipping) override
    {
        // The flag comes out as 0 or 1: an expected text ending in :1:1 means level 1 and
        // equipped.
        Points.Record("skill_unlocked_info", skillId, skillName, skillLv, skillEquipping);
    }
    void SkillSlotUnlockedInfo(std::int32_t id, bool equipped) override
    {
        Points.Record("skill_slot_unlocked_info", id, equipped);
    }
    void EquipmentUnlockedInfo(std::int32_t slotId, const std::string& name, std::int32_t lv,
                               bool equipped) override
    {
        Points.Record("equipment_unlocked_info", slotId, name, lv, equipped);
    }
    void PartnerSlotUnlockedInfo(std::int32_t slotId, bool equipped) override
    {
        Points.Record("partner_slot_unlocked_info", slotId, equipped);
    }
    void UpgradeSkills(const std::string& ids, const std::string& names, const std::string& lvs) override
    {
        Points.Record("upgrade_skills", ids, names, lvs);
    }
    void UpgradeEquipments(const std::string& ids, const std::string& names, const std::string& lvs) override
    {
        Points.Record("upgrade_equipments", ids, names, lvs);
    }
    void UpgradePets(const std::vector<std::vector<std::int32_t>>& raceTypes, const std::string& ids,
                     const std::string& names, const std::string& lvs) override
    {
        // The lists are packed into a single argument: {{1, 2}, {3}} becomes [1 2 ][3 ], with a
        // space after each number, and an empty inner list becomes [].
        std::ostringstream races;
        for (const auto& list : raceTypes)
        {
            races << "[";
            for (std::int32_t race : list)
                races << race << " ";
            races << "]";
        }
        Points.Record("upgrade_pets", races.str(), ids, names, lvs);
    }
};
