/*
 * Loads the flying-chest record, waits for the unlock manager and, if there is one, the map's
 * handler, then builds the runtime chests on top of the saved lines. The chests point into the
 * record's Infos vector, so after StartAction nothing may add, remove or reorder its lines while
 * the chests live. Changes travel upward, from a chest's signal to the manager's own
 * OnChangeEvent. A take goes downward to the chest first, and a successful one then saves both the
 * user and this record.
 */
#include "liveops/flywelfare/FlyWelfareMgr.h"

#include "core/GameEnum.h"
#include "core/events/EventManager.h"
#include "core/injection/Injector.h"
#include "core/injection/RequiredServices.h"
#include "core/save/SavePass.h"
#include "core/timer/Timer.h"
#include "engine/core/Log.h"
#include "liveops/ICurWaveDrops.h"
#include "player/DayReset.h"
#include "player/UnLockMgr.h"
#include "player/UserMgr.h"
#include "tables/TableManager.h"
#include "tables/rows/WelfareTable.h"

#include <algorithm>
#include <string>

FlyWelfareMgr::FlyWelfareMgr() = default;

FlyWelfareMgr::~FlyWelfareMgr() = default;

void FlyWelfareMgr::InjectMembers(Injection::Injector& injector)
{
    // These are the five pointers InitNetData insists on. mapMgr is not asked for here, so a null
    // map is a normal case further down.
    injector.Member(saveMgr);
    injector.Member(timer);
    injector.Member(tableMgr);
    injector.Member(userMgr);
    injector.Member(unLockMgr);
}

void FlyWelfareMgr::InitNetData(engine::Action<> callBack)
{
    // Without them no chest is built; the loading sequence goes on.
    if (!Injection::HasRequiredServices("FlyWelfareMgr",
                                        {{"SaveMgr", saveMgr},
                                         {"Timer", timer},
                                         {"TableManager", tableMgr},
                                         {"UserMgr", userMgr},
                                         {"UnLockMgr", unLockMgr}},
                                        callBack))
        return;
    LoadNetRecord<NetFlyWelfare>(saveMgr, GameEnum::NetType::FlyWelfareMgr,
                                 [this, callBack](NetFlyWelfare& record)
                                 {
                                     netFlyWelfare = std::move(record);
                                     // The two waits are chained, unlock manager first and map
                                     // second, so Init reads a ready unlock state and hands the
                                     // chests a ready map. Without a map handler Init runs
                                     // straight away and callBack is not held up.
                                     const engine::Action<> afterMap = [this, callBack]
                                     {
                                         LumoFrameWork::INetHandler* map =
                                             mapMgr != nullptr ? mapMgr->MapHandler() : nullptr;
                                         if (mapMgr == nullptr)
                                             engine::Log::Failure("no map; a scaled chest pays 0");
                                         if (map == nullptr)
                                             Init(callBack);
                                         else
                                             WhenInited(map, [this, callBack] { Init(callBack); });
                                     };
                                     WhenInited(unLockMgr, afterMap);
                                 });
}

void FlyWelfareMgr::Init(const engine::Action<>& callBack)
{
    // A second run would watch the gate and finish the init twice. A wait that ends after Dispose
    // finds no record and stops here too.
    if (m_InitRun || !netFlyWelfare) return;
    m_InitRun = true;
    InitUnlock();
    FinishInit(callBack);
}

void FlyWelfareMgr::InitUnlock()
{
    // Watch answers for the present and keeps the handler for an unlock that comes later; both
    // ways lead to StartAction.
    netFlyWelfare->UnLock = m_UnLockGate.Watch(unLockMgr, unLockId, "the flying chests",
                                               m_Lifetime.Bind(this, &FlyWelfareMgr::OnUnLockInfoChange));
    if (netFlyWelfare->UnLock) StartAction();
}

void FlyWelfareMgr::OnUnLockInfoChange()
{
    if (!netFlyWelfare) return;
    netFlyWelfare->UnLock = true;
    // The chests are built before the signal goes out, so listeners already find them in the list.
    StartAction();
    OnChangeEvent.Invoke();
}

void FlyWelfareMgr::StartAction()
{
    // Chests that exist are kept: a second build would add each one again and connect its handler
    // twice.
    if (!m_AllFlyWelfareInfos.empty()) return;
    NetFlyWelfare& record = *netFlyWelfare;
    const TableRows<WelfareTable> rows = tableMgr->GetTables<WelfareTable>();
    std::vector<const WelfareTable*> tables;
    if (rows)
        for (const WelfareTable* row : *rows)
            if (row != nullptr) tables.push_back(row);
    if (tables.empty()) engine::Log::Failure("WelfareTable has no row; no chest flies");
    // Lines of chests that left the table are dropped, and every line is in place, before the
    // chests point at them.
    std::erase_if(record.Infos,
                  [&tables](const NetFlyWelfareInfo& line)
                  {
                      return std::none_of(tables.begin(), tables.end(),
                                          [&line](const WelfareTable* row) { return row->Id == line.Id; });
                  });
    // With saved ids 1, 2, 3 and table ids 4, 2, 3, the erase leaves 2, 3 and this loop appends 4,
    // giving 2, 3, 4. Line order can therefore differ from table order, which is why each chest
    // finds its line by id below.
    for (const WelfareTable* row : tables)
        if (std::none_of(record.Infos.begin(), record.Infos.end(),
                         [row](const NetFlyWelfareInfo& line) { return line.Id == row->Id; }))
            record.Infos.emplace_back(row->Id);
    const bool fallback = userMgr->CurLoginIsPassDay();
    // Asked once and shared by all chests, because a new date counts only once per record.
    const bool newDay = DayReset::TakeNewDay(record.LastResetDate, fallback);
    for (const WelfareTable* row : tables)
    {
        // The search cannot fail, since the loop above gave every row a line; that makes the
        // unchecked dereference below valid.
        const auto line = std::find_if(record.Infos.begin(), record.Infos.end(),
                                       [row](const NetFlyWelfareInfo& entry) { return entry.Id == row->Id; });
        auto info = std::make_unique<FlyWelfareInfo>(row, &*line, newDay, timer, mapMgr, userMgr, tableMgr);
        m_Connections.push_back(
            info->OnChangeEvent.Connect(m_Lifetime.Bind(this, &FlyWelfareMgr::OnInfoChange)));
        m_AllFlyWelfareInfos.push_back(std::move(info));
    }
    // Connected only here, so a manager that is still locked does not listen for the new day.
    m_Connections.push_back(LumoFrameWork::EventManager::OnLinePassDayEvent.Connect(
        m_Lifetime.Bind(this, &FlyWelfareMgr::OnLinePassDay)));
}

void FlyWelfareMgr::OnInfoChange()
{
    // The signal does not say which chest changed; listeners have to read the list again.
    OnChangeEvent.Invoke();
}

void FlyWelfareMgr::OnLinePassDay()
{
    if (!netFlyWelfare || !netFlyWelfare->UnLock) return;
    // This uses up the date, so a second event on the same day leaves the takes alone.
    if (!DayReset::TakeNewDay(netFlyWelfare->LastResetDate, false)) return;
    for (const auto& info : m_AllFlyWelfareInfos)
        info->OnReset();
    // One save after the loop keeps the new date and the reset chests together.
    SaveNetData();
}

FlyWelfareInfo* FlyWelfareMgr::GetItemInfo(std::int32_t id) const
{
    for (const auto& info : m_AllFlyWelfareInfos)
        if (info->Table != nullptr && info->Table->Id == id) return info.get();
    return nullptr;
}

bool FlyWelfareMgr::Take(FlyWelfareInfo* info)
{
    if (info == nullptr || !info->Take()) return false;
    // Credited and kept now, in one pass.
    const LumoFrameWork::SavePass pass(saveMgr);
    // The reward belongs to the user's record and the take to this one. Both saves must stay
    // within the life of pass.
    userMgr->SaveNetData();
    SaveNetData();
    return true;
}

bool FlyWelfareMgr::Take(std::int32_t id)
{
    // An unknown id becomes nullptr, which the other overload answers with false.
    return Take(GetItemInfo(id));
}

void FlyWelfareMgr::SaveNetData()
{
    // Requests made before the init has finished, or after Dispose, write nothing.
    if (!netFlyWelfare || !Inited()) return;
    SaveNetRecord(saveMgr, GameEnum::NetType::FlyWelfareMgr, *netFlyWelfare);
}

void FlyWelfareMgr::Dispose()
{
    // Every chest's tick stops with the manager, and the day handler goes.
    for (const auto& info : m_AllFlyWelfareInfos)
        info->Dispose();
    m_Connections.clear();
    m_Lifetime.Expire();
    m_UnLockGate.Dispose();
    OnChangeEvent.Clear();
    m_AllFlyWelfareInfos.clear();
    // The record goes last because the chests hold pointers into its lines.
    netFlyWelfare.reset();
}
