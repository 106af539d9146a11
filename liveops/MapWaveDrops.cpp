/*
 * Answers drop count and stage id queries by asking the map manager anew each time, so a change of
 * map shows at once.
 */
#include "liveops/MapWaveDrops.h"

#include "battle/maps/Map.h"
#include "battle/maps/MapMgr.h"
#include "battle/maps/MonsterInfo.h"

LumoFrameWork::INetHandler* MapWaveDrops::MapHandler()
{
    return m_MapMgr;
}

std::optional<double> MapWaveDrops::CurWaveFirstDropCount() const
{
    const Map* map = m_MapMgr != nullptr ? m_MapMgr->CurMap() : nullptr;
    // The first monster entry can itself be null, which also counts as none.
    if (map == nullptr || map->CurWaveMonsters().empty() || !map->CurWaveMonsters().front())
        return std::nullopt;
    return map->CurWaveMonsters().front()->DropCount();
}

std::int32_t MapWaveDrops::CurMapStageId() const
{
    const Map* map = m_MapMgr != nullptr ? m_MapMgr->CurMap() : nullptr;
    return map != nullptr ? map->Id() : 0;
}
