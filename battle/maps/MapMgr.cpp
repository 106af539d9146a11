#include "battle/maps/MapMgr.h"

#include "core/injection/Injector.h"
#include "core/save/SaveMgr.h"
#include "core/timer/Timer.h"
#include "player/UnLockMgr.h"
#include "player/UserMgr.h"
#include "tables/TableManager.h"

MapMgr::MapMgr() = default;
MapMgr::~MapMgr() { Dispose(); }
void MapMgr::InjectMembers(Injection::Injector& injector)
{
    injector.Member(_saveMgr);
    injector.Member(_tableManager);
    injector.Member(_userMgr);
    injector.Member(_timer);
    injector.Member(_unLockMgr);
}
void MapMgr::InitNetData(engine::Action<> callBack) { FinishInit(callBack); }
void MapMgr::SaveNetData() {}
void MapMgr::Dispose() {}
void MapMgr::ResetMap() {}
void MapMgr::NextMap() {}
void MapMgr::NextWave() {}
void MapMgr::PreMap(bool) {}
void MapMgr::BossWave() {}
void MapMgr::ResetWave() {}
void MapMgr::StartBossTick() {}
void MapMgr::ClearBossTick() {}
Map* MapMgr::GetMap(std::int32_t) { return nullptr; }
Map* MapMgr::InitMap(std::int32_t) { return nullptr; }
void MapMgr::UpdateMap() {}
void MapMgr::InitAllMap() {}
void MapMgr::OnLoaded(NetMap&, engine::Action<>) {}
void MapMgr::TickBoss() {}
