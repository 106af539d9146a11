#include "player/UserMgr.h"

#include "core/events/EventManager.h"
#include "core/injection/Injector.h"
#include "core/injection/RequiredServices.h"
#include "core/save/SaveMgr.h"
#include "core/save/UserMsg.h"
#include "core/timer/Timer.h"
#include "core/world/GameEntry.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/QuotedText.h"
#include "player/ChapterInfo.h"
#include "player/DayReset.h"
#include "player/IDiggerMgr.h"
#include "player/RewardInfo.h"
#include "player/ShopGemInfo.h"
#include "startup/audio/AudioMgr.h"
#include "tables/FixedRows.h"
#include "tables/TableManager.h"
#include "tables/rows/GameAdsTable.h"
#include "tables/rows/GameInitTable.h"
#include "tables/rows/RewardTable.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

UserMgr::UserMgr() = default;

UserMgr::~UserMgr()
{
    StopInitRoutine();
}

void UserMgr::StopInitRoutine()
{
    engine::Component* host = m_RoutineHostUsed.Get();
    if (host != nullptr && m_InitRoutine.IsRunning()) host->StopRoutine(m_InitRoutine);
    m_RoutineHostUsed = nullptr;
}

void UserMgr::InjectMembers(Injection::Injector& injector)
{
    injector.Member(_saveMgr);
    injector.Member(_tableManager);
    injector.Member(_audioMgr);
}

// ---- lifecycle ----

void UserMgr::InitNetData(engine::Action<> callBack)
{
    // Without them there is no player record; the loading sequence goes on.
    if (!Injection::HasRequiredServices("UserMgr", {{"SaveMgr", _saveMgr}, {"TableManager", _tableManager}},
                                        callBack))
        return;
    LoadNetRecord<NetUserInfo>(
        _saveMgr, GameEnum::NetType::UserMgr,
        [this, callBack](NetUserInfo& record)
        {
            _netUserInfo = std::make_unique<NetUserInfo>(std::move(record));
            const std::string url = GameHelper::GetGetUrl(GameEnum::NetType::UserMgr);
            RecordCheck check("NetUserInfo " + engine::QuotedText(url),
                              [this, url] { _saveMgr->KeepStoredAside(url, "a value out of its range"); });
            CheckStoredRecord(check);
            _netUserInfo->Guid = LumoFrameWork::UserMsg::Guid;
            Init(callBack);
        });
}

void UserMgr::Init(engine::Action<> callBack)
{
    if (_audioMgr != nullptr) _audioMgr->SetDefaultState(!_netUserInfo->IsOpenAudio, !_netUserInfo->IsOpenEF);
    // A second load replaces the first one's handlers.
    m_Connections.clear();
    m_Connections.push_back(
        LumoFrameWork::EventManager::GameUnlockEvent.Connect(m_Lifetime.Bind(this, &UserMgr::OnGameUnlock)));
    m_Connections.push_back(LumoFrameWork::EventManager::CostMoneySuccessEvent.Connect(
        m_Lifetime.Bind(this, &UserMgr::OnCostMoney)));
    m_Connections.push_back(LumoFrameWork::EventManager::PlayAdSuccessEvent.Connect(
        m_Lifetime.Bind(this, &UserMgr::OnTodayRecordAdsCount)));
    m_InitCallBack = std::move(callBack);
    InitTable();
    totalLoad = static_cast<std::int32_t>(initQueue.size());

    engine::Component* host = routineHost != nullptr ? routineHost : LumoFrameWork::GameEntry::Instance();
    if (host == nullptr)
    {
        engine::Log::Error("UserMgr.Init: no game entry to run the loading on; the record is not built");
        return;
    }
    m_RoutineHostUsed = engine::Handle<engine::Component>(host);
    m_InitRoutine = host->StartRoutine(InitAsync(m_Lifetime.Watch(this)));
}

void UserMgr::InitTable()
{
    initQueue.clear();
    const std::vector<std::string>* names = _tableManager->AllTableNames();
    if (names == nullptr)
        engine::Log::Error("UserMgr.InitTable: the table list is not loaded; only the build step is queued");
    else
        for (const std::string& name : *names)
        {
            initQueue.push_back(
                [this, name](engine::Action<bool> done)
                {
                    // A table that cannot be loaded never completes its step, so the loading stops
                    // there rather than build models from missing rows.
                    _tableManager->InitTableAsync(
                        name, [done] { done(true); },
                        [name] {
                            engine::Log::Error("UserMgr.InitTable: table \"" + name +
                                               "\" could not be loaded; the loading stops");
                        });
                });
        }
    initQueue.push_back([this](engine::Action<bool> done) { BuildUserInfo(std::move(done)); });
}

void UserMgr::RunStep()
{
    InitStep step = std::move(initQueue.front());
    initQueue.pop_front();
    const engine::Handle<UserMgr> self = m_Lifetime.Watch(this);
    step(
        [self](bool)
        {
            if (UserMgr* me = self.Get()) me->m_StepDone = true;
        });
}

engine::Routine UserMgr::InitAsync(engine::Handle<UserMgr> self)
{
    UserMgr* me = self.Get();
    if (me == nullptr || me->initQueue.empty()) co_return;
    // The counter is shared by every load of the process: each load counts from 1 again, so a
    // second load never reports more than all of its steps.
    loadIndex = 1;
    me->m_AllDone = false;
    me->m_StepDone = false;
    me->RunStep();
    while (true)
    {
        me = self.Get();
        if (me == nullptr) co_return;
        if (me->m_AllDone)
        {
            me->OnInitProgress(true, 1.0f);
            co_return;
        }
        me->OnInitProgress(false, static_cast<float>(loadIndex) / static_cast<float>(me->totalLoad));
        me = self.Get();
        if (me == nullptr) co_return;
        if (me->m_StepDone)
        {
            if (me->initQueue.empty())
                me->m_AllDone = true;
            else
            {
                ++loadIndex;
                me->m_StepDone = false;
                me->RunStep();
            }
        }
        co_await engine::NextFrame{};
    }
}

void UserMgr::OnInitProgress(bool done, float progress)
{
    InitProgressEvent.Invoke(done, progress);
    if (!done) return;
    engine::Action<> callBack = std::move(m_InitCallBack);
    m_InitCallBack = {};
    FinishInit(callBack);
}

void UserMgr::BuildUserInfo(engine::Action<bool> done)
{
    // Build step 1: game-init row 101 and the first-run grants
    if (_tableManager == nullptr)
    {
        engine::Log::Error("UserMgr.BuildUserInfo: no table manager; the record is built without tables");
        BuildAfterGameInit(nullptr, std::move(done));
        return;
    }
    const engine::Handle<UserMgr> self = m_Lifetime.Watch(this);
    _tableManager->GetTableByIdAsync<::GameInitTable>(
        FixedRows::GameInit,
        [self, done](const ::GameInitTable* row)
        {
            if (UserMgr* me = self.Get()) me->BuildAfterGameInit(row, done);
        },
        [self, done]
        {
            if (UserMgr* me = self.Get()) me->BuildAfterGameInit(nullptr, done);
        });
}

void UserMgr::BuildAfterGameInit(const ::GameInitTable* row, engine::Action<bool> done)
{
    m_GameInitTable = row;
    if (row == nullptr && _netUserInfo->IsFirstLogin)
    {
        // Built without it, a new player would be saved with nothing and never get the start
        // settings once the content is mended: the step stays open and nothing is written.
        engine::Log::Error("UserMgr.BuildUserInfo: GameInitTable row " + std::to_string(FixedRows::GameInit) +
                           " is missing, so a new player's start settings cannot be read; the record is "
                           "not built or saved and the loading stops");
        return;
    }
    if (row == nullptr)
        engine::Log::Error("UserMgr.BuildUserInfo: GameInitTable row " + std::to_string(FixedRows::GameInit) +
                           " is missing; the hero levels have no reward and no crystal experience");
    else if (_netUserInfo->IsFirstLogin)
    {
        SetSkillAuto(false);
        SetTalent(row->InitialTalent);
        SetAtr(row->InitialTraits);
        SetCoin(row->InitialGold);
        SetGems(row->InitialDiamond);
        SetRelicPoint(row->InitialRelics);
    }

    // Build step 2: every reward row
    allRewardTables.clear();
    if (TableRows<RewardTable> rows = _tableManager->GetTables<RewardTable>())
        allRewardTables = *std::move(rows);
    else
        engine::Log::Error("UserMgr.BuildUserInfo: RewardTable could not be read; no reward can be given");

    // Build step 3: the day check
    m_CurLoginIsPassDay = TakeDayReset();

    // Build step 4: the day change while running
    m_Connections.push_back(LumoFrameWork::EventManager::OnLinePassDayEvent.Connect(
        m_Lifetime.Bind(this, &UserMgr::OnLinePassDay)));

    // Build step 5: the displayed balances
    SetShowCoin(_netUserInfo->Coins);
    SetShowGems(_netUserInfo->Gems);

    // Build step 6: the daily counters of a new day
    if (m_CurLoginIsPassDay) ResetDailyCounters();

    // Build step 7: the factor slots of every attribute
    InitNormalAttributionInfos();

    // Build step 8: the task-event hub
    InitTaskAction();

    // Build step 9: heroes
    InitHeroInfos();

    // Build step 10: equipment and its slots
    InitEquipmentInfo();
    InitEquipSlotInfo();

    // Build step 11: partners and skills with their slots
    InitPartnerInfo();
    InitPartnerSlotInfo();
    InitSkillInfo();
    InitSkillSlotInfo();

    // Build step 12: relics
    InitRelicInfos();

    // Build step 13: talents
    InitSpInfos();

    // Build step 14: traits
    InitTraitInfo();

    // Build step 15: strengthened attributes
    InitFightAttributionInfos();

    // Build step 16: the equipped factors of every partner, then every skill
    RefreshPartnerAndSkillEquippedFactors();

    // Build step 17: the dungeon chapters
    InitChapterInfos();

    // Build step 18: the gem shop
    InitShopGemInfos();

    // Build step 19: combat power
    RefreshCombatValue();

    // Build step 20: combat power follows every factor change, after the models' own handlers
    AddCombatValueHandlers();

    // Build step 21: done
    m_Built = true;
    done(true);
}

void UserMgr::SaveNetData()
{
    // Nothing is written before the build has run: a half-built record would replace the stored one.
    if (!_netUserInfo || !m_Built) return;
    Logout();
    _netUserInfo->IsFirstLogin = false;
    SaveNetRecord(_saveMgr, GameEnum::NetType::UserMgr, *_netUserInfo);
}

void UserMgr::Dispose()
{
    m_Connections.clear();
    StopInitRoutine();
    m_Lifetime.Expire();
    initQueue.clear();
    m_InitCallBack = {};
    curChapterInfo = nullptr;
    m_ChapterInfos.clear();
    m_ShopGemInfos.clear();
    allTaskActions.clear();
    DisposeAttributions();
    DisposeHeroesAndRelics();
    DisposeSpInfos();
    DisposeTraitInfo();
    _netUserInfo.reset();
    m_Built = false;
}

// ---- day logic ----

bool UserMgr::TakeDayReset()
{
    // Records from before the reset date was kept fall back to the date of the last save.
    const bool lastSaveBeforeToday =
        LumoFrameWork::Timer::IsOverTime(std::int64_t{_netUserInfo->LastLogoutTime}) > 0;
    return DayReset::TakeNewDay(_netUserInfo->LastResetDate, lastSaveBeforeToday);
}

void UserMgr::ResetDailyCounters()
{
    _netUserInfo->TodayGameAdsCount = 0;
    _netUserInfo->TodayCointChapterCount = 0;
    // The hero screen's ads restart only when their row says so; at load the row is read with the
    // heroes (InitHeroInfos), after this step.
    if (HeroSystemGameAdsTable != nullptr && HeroSystemGameAdsTable->ZeroReset)
        _netUserInfo->HeroSystemTodayUseAd = 0;
}

void UserMgr::OnLinePassDay()
{
    if (!_netUserInfo) return;
    Logout();
    if (TakeDayReset()) ResetDailyCounters();
}

// ---- record accessors ----

std::optional<std::string> UserMgr::Guid() const
{
    return _netUserInfo ? _netUserInfo->Guid : std::nullopt;
}

std::optional<std::string> UserMgr::WNL_Guid() const
{
    return _netUserInfo ? _netUserInfo->WNL_Guid : std::nullopt;
}

void UserMgr::SetWNL_Guid(std::optional<std::string> value)
{
    if (_netUserInfo) _netUserInfo->WNL_Guid = std::move(value);
}

bool UserMgr::IsFirstLogin() const
{
    return _netUserInfo && _netUserInfo->IsFirstLogin;
}

bool UserMgr::IsCostMoney() const
{
    return _netUserInfo && _netUserInfo->IsCostMoney;
}

bool UserMgr::FirstBossFail() const
{
    return _netUserInfo && _netUserInfo->FirstBossFail;
}

std::int32_t UserMgr::TodayGameAdsCount() const
{
    return _netUserInfo ? _netUserInfo->TodayGameAdsCount : 0;
}

void UserMgr::SetTodayGameAdsCount(std::int32_t value)
{
    if (!_netUserInfo) return;
    _netUserInfo->TodayGameAdsCount = value;
    if (value == 1) OnFirstWatchAds.Invoke();
}

std::int32_t UserMgr::TodayCointChapterCount() const
{
    return _netUserInfo ? _netUserInfo->TodayCointChapterCount : 0;
}

void UserMgr::SetTodayCointChapterCount(std::int32_t value)
{
    if (_netUserInfo) _netUserInfo->TodayCointChapterCount = value;
}

bool UserMgr::IsOpenAudio() const
{
    return _netUserInfo && _netUserInfo->IsOpenAudio;
}

bool UserMgr::IsOpenEF() const
{
    return _netUserInfo && _netUserInfo->IsOpenEF;
}

double UserMgr::CombatPower() const
{
    return _netUserInfo ? _netUserInfo->CombatPower : 0.0;
}

bool UserMgr::SkillAuto() const
{
    return _netUserInfo && _netUserInfo->SkillAtuo;
}

std::string UserMgr::CurVersion() const
{
    return _netUserInfo ? _netUserInfo->CurVersion : std::string();
}

void UserMgr::SetCurVersion(std::string value)
{
    if (_netUserInfo) _netUserInfo->CurVersion = std::move(value);
}

bool UserMgr::SkipAllAd() const
{
    return _netUserInfo && _netUserInfo->SkipAllAd;
}

double UserMgr::MineStone() const
{
    return diggerMgr != nullptr ? diggerMgr->stone() : 0.0;
}

double UserMgr::MineHoe() const
{
    return diggerMgr != nullptr ? diggerMgr->hoe() : 0.0;
}

double UserMgr::MineDrill() const
{
    return diggerMgr != nullptr ? diggerMgr->drill() : 0.0;
}

double UserMgr::MineBomb() const
{
    return diggerMgr != nullptr ? diggerMgr->bomb() : 0.0;
}

// ---- settings ----

void UserMgr::SetSkillAuto(bool value)
{
    if (!_netUserInfo) return;
    _netUserInfo->SkillAtuo = value;
    OnSkillAutoChangeEvent.Invoke();
}

void UserMgr::SetAudio(bool open)
{
    if (!_netUserInfo) return;
    _netUserInfo->IsOpenAudio = open;
    if (_audioMgr != nullptr)
    {
        _audioMgr->SetAudioState(!open);
        if (open)
            _audioMgr->ResumeAll(AudioMgr::AudioType::BGM);
        else
            _audioMgr->PauceAll(AudioMgr::AudioType::BGM);
    }
    OnSettingChangeEvent.Invoke();
}

void UserMgr::SetAudioEf(bool open)
{
    if (!_netUserInfo) return;
    _netUserInfo->IsOpenEF = open;
    if (_audioMgr != nullptr)
    {
        _audioMgr->SetEfState(!open);
        if (open)
            _audioMgr->ResumeAll(AudioMgr::AudioType::EF);
        else
            _audioMgr->PauceAll(AudioMgr::AudioType::EF);
    }
    OnSettingChangeEvent.Invoke();
}

void UserMgr::MarkFirstBossFail()
{
    if (_netUserInfo) _netUserInfo->FirstBossFail = true;
}

void UserMgr::ChangeFirstBossFailState()
{
    if (_netUserInfo) _netUserInfo->FirstBossFail = false;
}

void UserMgr::Logout()
{
    if (!_netUserInfo) return;
    // The record keeps 32-bit seconds; past 2038 the stamp stays at the top of its range.
    const std::int64_t now = LumoFrameWork::Timer::GetNowUnix();
    _netUserInfo->LastLogoutTime =
        static_cast<std::int32_t>(std::min<std::int64_t>(now, std::numeric_limits<std::int32_t>::max()));
}

void UserMgr::OnMineStoneChanged(double value)
{
    OnMineStoneChangeEvent.Invoke(value);
}

void UserMgr::OnMineHoeChanged(double value)
{
    OnMineHoeChangeEvent.Invoke(value);
}

void UserMgr::OnMineDrillChanged(double value)
{
    OnMineDrillChangeEvent.Invoke(value);
}

void UserMgr::OnMineBombChanged(double value)
{
    OnMineBombChangeEvent.Invoke(value);
}

// ---- heard events ----

void UserMgr::OnTodayRecordAdsCount()
{
    DispatchTaskEvent(GameEnum::TaskType::ViewAdCount1024, 1);
    if (!_netUserInfo) return;
    // Stops at the top of its range instead of wrapping.
    const std::int32_t count = _netUserInfo->TodayGameAdsCount;
    SetTodayGameAdsCount(count < std::numeric_limits<std::int32_t>::max() ? count + 1 : count);
}

void UserMgr::OnCostMoney(std::string)
{
    if (!_netUserInfo || _netUserInfo->IsCostMoney) return;
    _netUserInfo->IsCostMoney = true;
    OnCostMoneyEvent.Invoke();
}
