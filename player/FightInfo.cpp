/*
 * Keeps the slot's cooldown in the object itself and reads the hero's attack from the player's
 * attributes at each call, so HeroAtk follows their current values.
 */
#include "player/FightInfo.h"

#include "player/FightAttribution.h"
#include "player/UserMgr.h"

#include <utility>

FightInfo::FightInfo(UserMgr& userMgr, TableManager& tableManager, RecordAccess record)
    : EquipBaseInfo(userMgr, tableManager, std::move(record))
{
}

float FightInfo::AtkCd() const
{
    return m_AtkCd;
}

void FightInfo::SetAtkCd(float value)
{
    m_AtkCd = value;
}

double FightInfo::HeroAtk() const
{
    const FightAttribution* atk = m_UserMgr.GetFightAttribution(GameEnum::AttType::Atk);
    return atk != nullptr ? atk->NowValue : 0.0;
}
