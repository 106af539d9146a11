/*
 * Owns the loaded mining record and, through cubeManager, the board, the stone and the three tools
 * built on it. InitNetData loads the record, OnLoaded and Init build everything from it, and
 * SaveNetData copies the board's cells back before writing it out. Gains and costs go by reward
 * type: stone to cubeManager, a tool type to its DiggerBasePropInfo, and RaiseChanged then tells
 * the screens and the user manager. Most lookups answer a neutral value while cubeManager is not
 * there, so they can be called before loading and after Dispose.
 */
#include "mining/DiggerMgr.h"

#include "core/events/EventManager.h"
#include "core/injection/Injector.h"
#include "core/save/RecordJson.h"
#include "core/save/SaveMgr.h"
#include "core/injection/RequiredServices.h"
#include "core/timer/Timer.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "mining/BombProp.h"
#include "mining/CubeInfo.h"
#include "mining/CubeManager.h"
#include "mining/DrillProp.h"
#include "mining/HoeProp.h"
#include "player/DayReset.h"
#include "player/UserMgr.h"
#include "tables/TableManager.h"
#include "tables/rows/MineRefreshTable.h"
#include "tables/rows/MineRewardTable.h"
#include "tables/rows/MineTable.h"
#include "tables/rows/RandomRewardTable.h"
#include "tables/rows/RewardTable.h"

#include <cmath>
#include <string>

namespace
{

// The tool types use the same numbers as the reward types, so a type read from RewardTable can be
// compared with them directly.
constexpr std::int32_t StoneType = static_cast<std::int32_t>(DiggerPropType::mine);
constexpr std::int32_t HoeType = static_cast<std::int32_t>(DiggerPropType::hoe);
constexpr std::int32_t DrillType = static_cast<std::int32_t>(DiggerPropType::drill);
constexpr std::int32_t BombType = static_cast<std::int32_t>(DiggerPropType::bomb);
constexpr std::int32_t RandomBoxType = static_cast<std::int32_t>(GameEnum::RewardType::SludgeEquipment);

// Collects pointers to the table's rows and drops null ones, so the loops over these lists need no
// check. A table that is not there gives an empty list. The rows still belong to the table and
// must outlive the list.
template <class T> std::vector<const T*> AllRows(TableManager& tables)
{
    std::vector<const T*> out;
    const TableRows<T> rows = tables.GetTables<T>();
    for (std::size_t i = 0; rows && i < rows->size(); ++i)
        if ((*rows)[i] != nullptr) out.push_back((*rows)[i]);
    return out;
}

} // namespace

DiggerMgr::DiggerMgr() = default;

DiggerMgr::~DiggerMgr()
{
    Dispose();
}

void DiggerMgr::InjectMembers(Injection::Injector& injector)
{
    injector.Member(saveMgr);
    injector.Member(tableManager);
    injector.Member(userMgr);
    injector.Member(timer);
}

void DiggerMgr::InitNetData(engine::Action<> callBack)
{
    // Without them mining stays unloaded; the loading sequence goes on.
    if (!Injection::HasRequiredServices(
            "DiggerMgr",
            {{"SaveMgr", saveMgr}, {"TableManager", tableManager}, {"UserMgr", userMgr}, {"Timer", timer}},
            callBack))
        return;
    // callBack travels with the load and runs as the last step of OnLoaded, when board, tools and
    // handlers are all in place.
    LoadNetRecord<NetCubeMapMgr>(saveMgr, GameEnum::NetType::DiggerMgr,
                                 [this, callBack](NetCubeMapMgr& record) { OnLoaded(record, callBack); });
}

void DiggerMgr::OnLoaded(NetCubeMapMgr& record, engine::Action<> callBack)
{
    netCubeMapMgr = std::move(record);
    mineRefreshTable = AllRows<MineRefreshTable>(*tableManager);
    mineTable = AllRows<MineTable>(*tableManager);
    allRewardTables = AllRows<RewardTable>(*tableManager);
    randomRewardTables = AllRows<RandomRewardTable>(*tableManager);
    // A load replaces what an earlier one connected.
    m_Connections.clear();
    // Works on the member, since record has just been moved from. It must also come after the
    // clear above, because Init and InitProp add connections of their own that a later clear would
    // drop.
    Init(*netCubeMapMgr);
    userMgr->diggerMgr = this;
    // The handlers capture the user manager itself and not this, so they do not depend on the
    // member staying set.
    UserMgr* user = userMgr;
    m_Connections.push_back(
        OnMineStoneChangeEvent.Connect([user](double v) { user->OnMineStoneChanged(v); }));
    m_Connections.push_back(OnMineHoeChangeEvent.Connect([user](double v) { user->OnMineHoeChanged(v); }));
    m_Connections.push_back(
        OnMineDrillChangeEvent.Connect([user](double v) { user->OnMineDrillChanged(v); }));
    m_Connections.push_back(OnMineBombChangeEvent.Connect([user](double v) { user->OnMineBombChanged(v); }));
    m_Connections.push_back(userMgr->OnFactorChangeEvent.Connect([this] { OnFactorChangeEvent(); }));
    if (callBack) callBack();
}

// The steps build on each other: InitProp uses cubeManager without a check, so the board must be
// set up first, and ResetData can only reach tools that InitProp has made.
void DiggerMgr::Init(NetCubeMapMgr& record)
{
    InitMap(record);
    InitProp(record);
    CreateBombFormat();
    if (DayReset::TakeNewDay(record.lastResetDate, userMgr->CurLoginIsPassDay())) ResetData();
    m_Connections.push_back(
        LumoFrameWork::EventManager::OnLinePassDayEvent.Connect([this] { OnLinePassDay(); }));
}

// Handles a day that changes while the game is running; the day change at login is handled in
// Init. Both go through the record's lastResetDate.
void DiggerMgr::OnLinePassDay()
{
    if (netCubeMapMgr && DayReset::TakeNewDay(netCubeMapMgr->lastResetDate, true)) ResetData();
}

void DiggerMgr::SaveNetData()
{
    if (!netCubeMapMgr) return;
    // The live cells replace the saved list, flattened row after row. Without a cubeManager the
    // list from the record is kept, so saving then does not wipe the board.
    if (cubeManager)
    {
        netCubeMapMgr->netMapCube.clear();
        for (const auto& row : cubeManager->mapCube)
            for (const auto& cube : row)
                netCubeMapMgr->netMapCube.push_back(cube->netCubeInfo);
    }
    // Written on every call, whatever was written last.
    lastSaveSt.reset();
    SaveNetText(saveMgr, GameEnum::NetType::DiggerMgr, LumoFrameWork::RecordJson::ToText(*netCubeMapMgr));
}

void DiggerMgr::Dispose()
{
    // Handlers go first, so that nothing calls into the manager while the rest is taken down.
    m_Connections.clear();
    // A manager that never loaded may lack its user manager.
    if (userMgr != nullptr && userMgr->diggerMgr == this) userMgr->diggerMgr = nullptr;
    // The cells hold handlers into this manager; they go first.
    cubeManager.reset();
    emptyCubeInfo.reset();
    saveMgr = nullptr;
}

double DiggerMgr::stone() const
{
    return cubeManager ? cubeManager->mine() : 0.0;
}

double DiggerMgr::hoe() const
{
    return GetProp(HoeType) != nullptr ? GetProp(HoeType)->count() : 0.0;
}

double DiggerMgr::drill() const
{
    return GetProp(DrillType) != nullptr ? GetProp(DrillType)->count() : 0.0;
}

double DiggerMgr::bomb() const
{
    return GetProp(BombType) != nullptr ? GetProp(BombType)->count() : 0.0;
}

void DiggerMgr::AddReward(DiggerPropType type, double amount)
{
    AddReward(static_cast<std::int32_t>(type), amount);
}

// Takes a reward type, not a reward id. Stone is no tool and gives null like any unknown type,
// which is why the callers that serve stone test for it first.
DiggerBasePropInfo* DiggerMgr::GetProp(std::int32_t type) const
{
    if (!cubeManager) return nullptr;
    switch (type)
    {
    case HoeType:
        return cubeManager->hoe.get();
    case DrillType:
        return cubeManager->drill.get();
    case BombType:
        return cubeManager->bomb.get();
    default:
        return nullptr;
    }
}

// ---- rewards ----

std::int32_t DiggerMgr::GetPropsType(std::int32_t id) const
{
    // Turns a reward id into its type, with 0 for an unknown id. Needs the injected tableManager.
    const RewardTable* row = tableManager->GetTableById<RewardTable>(id);
    return row != nullptr ? row->Type : 0;
}

// Gives the same answer from the rows collected at load, so before loading it is 0 for every id.
std::int32_t DiggerMgr::GetRewardType(std::int32_t rewardId) const
{
    for (const RewardTable* row : allRewardTables)
        if (row->Id == rewardId) return row->Type;
    return 0;
}

// Only stone has a bonus; the other rewards answer 0.
double DiggerMgr::GetBuffInfo(std::int32_t rewardId) const
{
    return GetRewardType(rewardId) == StoneType && netCubeMapMgr ? netCubeMapMgr->mineNetPower : 0.0;
}

// Draws one reward from the first row of the given type. On false, rewardId and rewardNum are left
// as they were, so the caller must test the result before using them.
bool DiggerMgr::GetRandomReward(std::int32_t rewardType, std::int32_t& rewardId,
                                std::int32_t& rewardNum) const
{
    const RandomRewardTable* row = nullptr;
    for (const RandomRewardTable* candidate : randomRewardTables)
        if (candidate->RewardType == rewardType)
        {
            row = candidate;
            break;
        }
    if (row == nullptr) return false;
    const std::size_t count = row->RewardProbabilityPercent.size();
    if (row->RewardId.size() < count || row->RewardNum.size() < count)
        engine::Log::Failure(
            "DiggerMgr.GetRandomReward: RandomRewardTable row " + std::to_string(row->Id) +
            " RewardId or RewardNum is shorter than RewardProbabilityPercent; extra chances skipped");
    // The chances are whole percents 1..100, so the draw is over 1..100 too.
    const int v = engine::Random::Range(1, 101);
    // The chances are added up until they reach the draw: 0.5, 0.25 and 0.25 give 50, 75 and 100,
    // so a draw of 60 picks the second reward. Chances that add up to less than 100 leave draws
    // that give nothing.
    std::int32_t w = 0;
    for (std::size_t i = 0; i < count && i < row->RewardId.size() && i < row->RewardNum.size(); ++i)
    {
        w += static_cast<std::int32_t>(std::trunc(row->RewardProbabilityPercent[i] * 100.0f));
        if (w >= v)
        {
            rewardId = row->RewardId[i];
            rewardNum = row->RewardNum[i];
            return true;
        }
    }
    return false;
}

// Pays out what a dug cell hides, in three passes: gather the valid entries, credit and save them,
// then tell the screen. A cell without a reward row pays nothing.
void DiggerMgr::AddReward(CubeInfo& cube)
{
    const MineRewardTable* row = cube.mineRewardTable;
    if (row == nullptr) return;
    struct Granted
    {
        std::int32_t id;
        std::int32_t num;
    };
    std::vector<Granted> granted;
    for (const std::int32_t i : cube.curRewardsIndex())
    {
        // A cell's indexes can point past the row's lists, so each one is checked against both
        // before it is used.
        if (i < 0 || static_cast<std::size_t>(i) >= row->RewardId.size() ||
            static_cast<std::size_t>(i) >= row->RewardNum.size())
        {
            engine::Log::Failure("DiggerMgr.AddReward: MineRewardTable row " + std::to_string(row->Id) +
                                 " has no reward " + std::to_string(i) + "; skipped");
            continue;
        }
        granted.push_back({row->RewardId[i], row->RewardNum[i]});
    }
    // Credited here, at the dig, so a closed screen or a kill during the fly-in loses nothing.
    bool creditedPlayer = false;
    for (Granted& reward : granted)
    {
        const std::int32_t type = GetRewardType(reward.id);
        if (isDiggerPropType(type))
        {
            // Stone gets the power bonus here and tools ignore their maximum. The event at the end
            // carries the table's number without the bonus.
            Produce(type, reward.num);
        }
        else if (type == RandomBoxType)
        {
            std::int32_t id = 0;
            std::int32_t num = 0;
            if (GetRandomReward(type, id, num))
            {
                userMgr->AddReward(id, num, true);
                creditedPlayer = true;
                // The screen shows what the box gave, not the box.
                reward = {id, num};
            }
            else
            {
                engine::Log::Error("DiggerMgr.AddReward: the random box of reward " +
                                   std::to_string(reward.id) + " gave nothing");
            }
        }
        else
        {
            userMgr->AddReward(reward.id, reward.num, true);
            creditedPlayer = true;
        }
    }
    // Player rewards live in the user manager's own record, so they need a save of their own, made
    // once for the whole list.
    if (creditedPlayer) userMgr->SaveNetData();
    // A dig saves once at its end, with its cost.
    if (!granted.empty() && !m_InDig) SaveNetData();
    // Raised after crediting and saving, so a listener finds the new amounts already in place.
    for (const Granted& reward : granted)
        OnAddRewardEvent.Invoke(cube.x(), cube.y(), reward.id, reward.num, true);
}

// ---- tools and stone ----

void DiggerMgr::InitProp(NetCubeMapMgr& record)
{
    // Has to be read before the emplace calls below, after which the bomb data is there in any
    // case.
    const bool isNew = !record.bombNetData.has_value();
    if (!record.hoeNetData) record.hoeNetData.emplace();
    if (!record.drillNetData) record.drillNetData.emplace();
    if (!record.bombNetData) record.bombNetData.emplace();
    // Each tool keeps a pointer into the record, so the record must stay in place for as long as
    // the tools live.
    cubeManager->hoe = std::make_unique<HoeProp>(tableManager, &*record.hoeNetData, timer);
    cubeManager->drill = std::make_unique<DrillProp>(tableManager, &*record.drillNetData, timer);
    cubeManager->bomb = std::make_unique<BombProp>(tableManager, &*record.bombNetData, timer);
    for (const MineTable* row : mineTable)
    {
        // ItemId is a reward id and is turned into a type first. Rows that belong to no tool are
        // passed over.
        DiggerBasePropInfo* prop = GetProp(GetPropsType(row->ItemId));
        if (prop == nullptr) continue;
        if (isNew)
        {
            // Start values go in only for a new record; otherwise the saved counts would be lost
            // at each load.
            prop->netCubePropNetData->curCount = row->InitialNum;
            prop->netCubePropNetData->maxCount = row->InitialMaxNum;
        }
        // The recovery settings are not part of the saved data, so they are taken from the table
        // at every load.
        prop->recoveryCD = row->RecoveryCD;
        prop->recoveryNum = row->RecoveryNum;
    }
    // Only the hoe passes its recovery events on to the screen; the drill and the bomb pass on
    // just their ad event.
    HoeProp& hoeProp = *cubeManager->hoe;
    m_Connections.push_back(hoeProp.OnChangeCDFinishEvent.Connect([this] { OnChangeHoeUI.Invoke(); }));
    m_Connections.push_back(
        hoeProp.OnChangeCD.Connect([this](std::int32_t s) { OnChangeHoeCDUI.Invoke(s); }));
    m_Connections.push_back(hoeProp.OnChangeAd.Connect([this] { OnchangeAdHoeUI.Invoke(); }));
    m_Connections.push_back(cubeManager->drill->OnChangeAd.Connect([this] { OnChangeAdDrillUI.Invoke(); }));
    m_Connections.push_back(cubeManager->bomb->OnChangeAd.Connect([this] { OnchangeAdBombUI.Invoke(); }));
    // Lets listeners that are already connected show the loaded amounts without waiting for a
    // first change.
    OnChangeMineUI.Invoke();
    OnChangeHoeUI.Invoke();
    OnChangeDrillUI.Invoke();
    OnchangeBombUI.Invoke();
    OnMineStoneChangeEvent.Invoke(stone());
    OnMineHoeChangeEvent.Invoke(hoe());
    OnMineDrillChangeEvent.Invoke(drill());
    OnMineBombChangeEvent.Invoke(bomb());
}

// Each type has two signals: one without a value for the screen, and one that carries the new
// total. It must therefore run after the amount has changed.
void DiggerMgr::RaiseChanged(std::int32_t type)
{
    switch (type)
    {
    case StoneType:
        OnChangeMineUI.Invoke();
        OnMineStoneChangeEvent.Invoke(stone());
        break;
    case HoeType:
        OnChangeHoeUI.Invoke();
        OnMineHoeChangeEvent.Invoke(hoe());
        break;
    case DrillType:
        OnChangeDrillUI.Invoke();
        OnMineDrillChangeEvent.Invoke(drill());
        break;
    case BombType:
        OnchangeBombUI.Invoke();
        OnMineBombChangeEvent.Invoke(bomb());
        break;
    default:
        break;
    }
}

// Adds the plain amount: stone without the power bonus, tools even beyond their maximum. An
// unknown type changes nothing and raises nothing. Saving is left to the caller.
void DiggerMgr::AddReward(std::int32_t type, double amount)
{
    if (!cubeManager) return;
    if (type == StoneType)
        cubeManager->Add(type, amount);
    else if (DiggerBasePropInfo* prop = GetProp(type))
        prop->Add(amount, true);
    else
        return;
    RaiseChanged(type);
}

// Differs from AddReward for stone, which gets the power bonus here: 10 at a power of 0.5 adds 15.
void DiggerMgr::Produce(std::int32_t type, double amount)
{
    if (!cubeManager) return;
    if (type == StoneType)
        cubeManager->Produce(type, amount);
    else if (DiggerBasePropInfo* prop = GetProp(type))
        prop->Produce(amount);
    else
        return;
    RaiseChanged(type);
}

// The signals are raised even when the balance was too low and nothing was taken. For tools the
// amount loses its fraction, so 1.5 costs 1.
void DiggerMgr::CostReward(std::int32_t type, double amount)
{
    if (!cubeManager) return;
    if (type == StoneType)
        cubeManager->Use(type, amount);
    else if (DiggerBasePropInfo* prop = GetProp(type))
        prop->Use(static_cast<std::int32_t>(amount));
    else
        return;
    RaiseChanged(type);
}

// The bonus alone and not the whole yield: 5 for an amount of 10 at a power of 0.5.
double DiggerMgr::GetProduceCount(std::int32_t type, double amount) const
{
    return type == StoneType && cubeManager ? cubeManager->minePower() * amount : 0.0;
}

// Judges by the size of the amount, so −3 asks for the same as 3. A type that is neither stone nor
// a tool cannot be paid with.
bool DiggerMgr::CanCostReward(std::int32_t type, double amount) const
{
    if (!cubeManager) return false;
    if (type == StoneType) return cubeManager->CanUse(type, amount);
    const DiggerBasePropInfo* prop = GetProp(type);
    return prop != nullptr && prop->CanUse(static_cast<std::int32_t>(amount));
}

// Takes a reward id, where CanCostReward takes a type.
bool DiggerMgr::CanCost(std::int32_t rewardId, std::int32_t cost) const
{
    return CanCostReward(GetPropsType(rewardId), cost);
}

// Takes a reward id and reports whether the cost was paid in full; on false nothing was taken.
// Unlike CostReward it raises no mining change signals for the screen.
bool DiggerMgr::Cost(std::int32_t rewardId, double cost)
{
    const std::int32_t type = GetPropsType(rewardId);
    if (!cubeManager) return false;
    if (type == StoneType) return cubeManager->Use(type, cost);
    DiggerBasePropInfo* prop = GetProp(type);
    if (prop == nullptr || !prop->CanUse(static_cast<std::int32_t>(cost))) return false;
    prop->Use(static_cast<std::int32_t>(cost));
    return true;
}

// Answers −1 for a type that is no tool or before loading, so that it differs from an empty tool's
// 0. Stone reads 0 before loading.
double DiggerMgr::GetPropCount(std::int32_t type) const
{
    if (type == StoneType) return stone();
    const DiggerBasePropInfo* prop = GetProp(type);
    return prop != nullptr ? prop->count() : -1.0;
}

// Covers tools only; stone gives false here whatever its balance.
bool DiggerMgr::GetPropsStatus(std::int32_t type) const
{
    const DiggerBasePropInfo* prop = GetProp(type);
    return prop != nullptr && prop->count() > 0.0;
}

// Includes the bonus that OnFactorChangeEvent puts on the maximum.
double DiggerMgr::GetHoeMaxCount() const
{
    const DiggerBasePropInfo* prop = GetProp(HoeType);
    return prop != nullptr ? prop->maxCount() : 0.0;
}

bool DiggerMgr::GetAdsStatus(std::int32_t type) const
{
    const DiggerBasePropInfo* prop = GetProp(type);
    return prop != nullptr && prop->canAdToday();
}

// Here −1 means no such tool, while 0 means a tool whose ads are still unused today.
std::int32_t DiggerMgr::GetAdCount(std::int32_t type) const
{
    const DiggerBasePropInfo* prop = GetProp(type);
    return prop != nullptr ? prop->curTodayUserAd() : -1;
}

std::int32_t DiggerMgr::GetAdTotalCount(std::int32_t type) const
{
    const DiggerBasePropInfo* prop = GetProp(type);
    return prop != nullptr ? prop->tadayTotalADNum : -1;
}

std::int32_t DiggerMgr::GetRewardAdNum(std::int32_t type) const
{
    const DiggerBasePropInfo* prop = GetProp(type);
    return prop != nullptr ? prop->rewardAdNum : 0;
}

// Grants one ad reward to the tool. Once the daily limit is reached the tool stays as it is, but
// the signal and the save still follow.
void DiggerMgr::DiggerUseTodayAd(std::int32_t type)
{
    DiggerBasePropInfo* prop = GetProp(type);
    if (prop == nullptr) return;
    prop->AddAdsReward();
    if (type == HoeType) OnChangeHoeUI.Invoke();
    if (type == DrillType) OnChangeDrillUI.Invoke();
    if (type == BombType) OnchangeBombUI.Invoke();
    // The grant counts at once, like every other credit.
    SaveNetData();
}

void DiggerMgr::ResetData()
{
    const std::pair<std::int32_t, engine::Signal<DiggerMgr>*> tools[] = {
        {HoeType, &OnchangeAdHoeUI}, {DrillType, &OnChangeAdDrillUI}, {BombType, &OnchangeAdBombUI}};
    for (const auto& [type, event] : tools)
    {
        DiggerBasePropInfo* prop = GetProp(type);
        // Only tools whose ad row asks for a daily reset start again at 0; the others keep their
        // count across days.
        if (prop == nullptr || !prop->zeroReset) continue;
        prop->setCurTodayUserAd(0);
        event->Invoke();
    }
}

// Credits the hoes recovered since the last period began and restarts the countdown. Only the hoe
// is caught up here.
void DiggerMgr::OnBalance()
{
    if (cubeManager && cubeManager->hoe) cubeManager->hoe->InitChechCd();
}

void DiggerMgr::OnFactorChangeEvent()
{
    if (!cubeManager || !cubeManager->hoe) return;
    // The factors replace the earlier values instead of adding to them, so repeated calls do not
    // pile up. Hoe maximum and speed go into the hoe's data, stone power into the mining record.
    cubeManager->hoe->setMaxCountAdd(userMgr->GetAllFactors(GameEnum::AttType::AddMineHoeMax));
    cubeManager->hoe->setRecoveryAccCD(userMgr->GetAllFactors(GameEnum::AttType::AddMineHoeSpeed));
    cubeManager->UpdateMinePower(userMgr->GetAllFactors(GameEnum::AttType::AddMineStonePower));
    OnChangeHoeUI.Invoke();
}

// Logs one line per board row with the kinds as numbers, so a row of dirt, stone and blank reads 1
// 2 0.
void DiggerMgr::DebugeMapInfos() const
{
    for (const auto& row : GetMapInfo())
    {
        std::string line;
        for (const auto& cube : row)
        {
            if (!line.empty()) line += ' ';
            line += std::to_string(static_cast<std::int32_t>(cube->type()));
        }
        engine::Log::Info(line);
    }
}

void DiggerMgr::DebugePropInfos() const
{
    for (const std::int32_t type : {HoeType, DrillType, BombType})
    {
        const DiggerBasePropInfo* prop = GetProp(type);
        if (prop == nullptr) continue;
        // The order is id, count, whether an ad is left today, the daily ad limit and the maximum
        // with its bonus.
        engine::Log::Info(std::to_string(prop->id()) + " " + std::to_string(prop->count()) + " " +
                          (prop->canAdToday() ? "True" : "False") + " " +
                          std::to_string(prop->tadayTotalADNum) + " " + std::to_string(prop->maxCount()));
    }
}
