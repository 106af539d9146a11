/*
 * Copies the spawn numbers, then resolves the monster's row and, through its ids, three art rows.
 */
#include "battle/maps/MonsterInfo.h"

#include "tables/TableManager.h"
#include "tables/rows/ArtResourceTable.h"
#include "tables/rows/MonsterTable.h"

MonsterInfo::MonsterInfo(TableManager* tableMgr, std::int32_t id, bool isBoss, double hp, double atk,
                         std::int32_t dropId, double dropCount, float atkCd)
    : m_Hp(hp), m_Atk(atk), m_AtkCd(atkCd), m_IsBoss(isBoss), m_DropId(dropId), m_DropCount(dropCount)
{
    this->tableMgr = tableMgr;
    m_Id = id;
    // Both early returns leave the remaining row pointers at nullptr, while the HP, attack and
    // drop values are already set by the initialiser list.
    if (tableMgr == nullptr) return;
    m_Table = tableMgr->GetTableById<MonsterTable>(id);
    if (m_Table == nullptr) return;
    m_ArtMonsterTable = tableMgr->GetTableById<ArtResourceTable>(m_Table->ResId);
    m_ArtMonsterHitTable = tableMgr->GetTableById<ArtResourceTable>(m_Table->HitResId);
    m_ArtMonsterDeadTable = tableMgr->GetTableById<ArtResourceTable>(m_Table->DeathResId);
}
