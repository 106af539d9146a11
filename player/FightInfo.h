#pragma once

#include "player/EquipBaseInfo.h"

// The battle side of an owned item: the base of the skill and partner items, and the item a
// fight slot of the hero holds. It adds the slot's cooldown and the active duration.
class FightInfo : public EquipBaseInfo
{
public:
    FightInfo(UserMgr& userMgr, TableManager& tableManager, RecordAccess record);

    // Active duration shown on the HUD (skills: the row's effect duration; partners: 0).
    float AtkDuration = 0.0f;

    void Refresh() override {}
    // Cooldown, in seconds, of the slot that holds the item.
    virtual float AtkCd() const;
    virtual void SetAtkCd(float value);

protected:
    // NowValue of the strengthened attack (102), which the damage of skills and partners scales
    // with; 0 before the strengthened attributes exist.
    double HeroAtk() const;

private:
    float m_AtkCd = 0.0f;
};
