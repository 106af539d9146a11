#include "player/FightInfo.h"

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
#ifdef ITEMS_WITH_ATTRIBUTES
    const FightAttribution* atk = m_UserMgr.GetFightAttribution(GameEnum::AttType::Atk);
    return atk != nullptr ? atk->NowValue() : 0.0;
#else
    return 0.0;
#endif
}
