#pragma once

#include "engine/core/Signal.h"
#include "engine/core/Connection.h"
#include "player/FightInfo.h"

#include <string>

class NormalAttribution;
class SkillTable;

// A skill as an owned item: an own factor while owned and, in a slot, a damage value that is the
// hero's attack times the skill's damage percent. The hero's exclusive skill is one too.
class SkillInfo final : public FightInfo
{
public:
    SkillInfo(UserMgr& userMgr, TableManager& tableManager, RecordAccess record);

    // The new cooldown, when it changes.
    engine::Signal<SkillInfo, double> OnCdChangeEvent;
    const SkillTable* Table = nullptr;
    // Localised description with the damage percent filled in.
    std::string Des;
    // Damage percent at the current level.
    float AtkPercent = 0.0f;

    // Cooldown = the factor of attribute 214 × the row's CD.
    void RefreshCd(NormalAttribution* normalAttribution);
    void Refresh() override;
    // Only the damage values, from the current attack.
    void RefreshEquippedFactor();

    // The damage value itself (no × 100, no "%").
    std::string WillEquippedStrFactor() const override;
    // Includes the skill-damage factor (205) at the moment of reading.
    double EquippedFactor() const override;
    void SetEquippedFactor(double value) override;

private:
    NormalAttribution* m_CdAttribution = nullptr;
    engine::Connection m_CdChange;
    double m_SkillEquippedFactor = 0.0;
};
