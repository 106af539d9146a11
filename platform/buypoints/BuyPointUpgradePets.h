/*
 * Gathers a strengthening run of partners into one nested list and three texts, built whole or
 * filled later.
 */
#pragma once

#include "core/save/RecordFields.h"
#include "platform/buypoints/BuyPointRecord.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// upgrade_pets (28): strengthen all partners; the race ids of each levelled partner, then texts as in
// BuyPointUpgradeSkills.
class BuyPointUpgradePets : public BuyPointRecord
{
public:
    // Outer entries stand for partners and inner ones for race ids: a partner with races 1 and 3
    // followed by one with race 2 gives {{1, 3}, {2}}.
    std::vector<std::vector<std::int32_t>> pet_type;
    std::string pet_id;
    std::string pet_name;
    std::string pet_new_level;

    BuyPointUpgradePets() = default;
    BuyPointUpgradePets(std::vector<std::vector<std::int32_t>> petType, std::string petId,
                        std::string petName, std::string petNewLevel)
        : pet_type(std::move(petType)), pet_id(std::move(petId)), pet_name(std::move(petName)),
          pet_new_level(std::move(petNewLevel))
    {
    }

    RECORD_FIELDS(BuyPointUpgradePets, pet_type, pet_id, pet_name, pet_new_level)
};
