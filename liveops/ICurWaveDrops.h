#pragma once

#include <cstdint>
#include <optional>

namespace LumoFrameWork
{
class INetHandler;
}

// What the idle rewards and the flying chests read of the main-line map. The map manager lives
// in the battle library; the composition hands MapWaveDrops (over it) to PlacementMgr::mapMgr and
// FlyWelfareMgr::mapMgr before their records load. Without one the drop count stays 0.
class ICurWaveDrops
{
public:
    virtual ~ICurWaveDrops() = default;

    // The map manager itself, for its readiness (Inited, InitFinishEvent); nullptr: ready.
    virtual LumoFrameWork::INetHandler* MapHandler() = 0;
    // DropCount of the current wave's first monster; none without a current map or with an
    // empty wave.
    virtual std::optional<double> CurWaveFirstDropCount() const = 0;
    // The MonsterRefreshTable id of the current main-line map; 0 without one.
    virtual std::int32_t CurMapStageId() const = 0;
};
