#pragma once

#include "liveops/ICurWaveDrops.h"

class MapMgr;

// The idle rewards' and flying chests' view of the main-line map, over the battle's map manager.
class MapWaveDrops : public ICurWaveDrops
{
public:
    explicit MapWaveDrops(MapMgr* mapMgr) : m_MapMgr(mapMgr) {}

    LumoFrameWork::INetHandler* MapHandler() override;
    std::optional<double> CurWaveFirstDropCount() const override;
    std::int32_t CurMapStageId() const override;

private:
    MapMgr* m_MapMgr;
};
