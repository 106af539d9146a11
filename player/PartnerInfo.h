#pragma once

#include "player/FightInfo.h"

#include <string>
#include <vector>

class PartnerRaceTable;
class PartnerTable;

// A partner as an owned item: an own factor while owned and, in a slot, an attack that is the
// hero's attack times the partner's attack percent, scaled by its quality.
class PartnerInfo final : public FightInfo
{
public:
    PartnerInfo(UserMgr& userMgr, TableManager& tableManager, RecordAccess record);

    // The rows of the row's RaceType, in order.
    std::vector<const PartnerRaceTable*> PartnerRaceTables;
    const PartnerTable* Table = nullptr;
    // Art of the partner's normal attack.
    const ArtResourceTable* ArtPartnerNormalAtkTable = nullptr;

    // Attacks per second, with the partner attack-speed factor (204) at the moment of reading.
    float AtkSpeed() const;
    // Stores the base speed; the cooldown becomes its inverse.
    void SetAtkSpeed(float value);

    void Refresh() override;
    void RefreshEquippedFactor();

    std::string WillEquippedStrFactor() const override;
    // Includes the partner attack factor (203) at the moment of reading.
    double EquippedFactor() const override;
    void SetEquippedFactor(double value) override;

private:
    float m_AtkSpeed = 0.0f;
    double m_PartnerEquippedFactor = 0.0;
};
