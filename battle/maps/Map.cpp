#include "battle/maps/Map.h"

#include "tables/rows/MonsterRefreshTable.h"

Map::Map(TableManager* tableMgr, const MonsterRefreshTable* table, std::int32_t) : monsterRefreshTable(table), m_TableMgr(tableMgr) {}
std::int32_t Map::Id() const { return monsterRefreshTable != nullptr ? monsterRefreshTable->Id : 0; }
void Map::SetCurWaveIndex(std::int32_t value) { curWaveIndex = value; }
void Map::HaveBossWave(bool have) { HaveBoss = have; }
void Map::ResetWave() {}
void Map::ResetMap() {}
void Map::NextWave(bool) {}
void Map::UpdateMap(std::int32_t) {}
void Map::RefreshCurWaveMonsters() {}
void Map::AfterWaveChange() {}
