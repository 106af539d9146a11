#pragma once

#include "core/GameEnum.h"
#include "core/injection/IInjectable.h"
#include "core/save/INetHandler.h"
#include "core/world/IDispose.h"
#include "engine/core/Signal.h"
#include "engine/core/Connection.h"
#include "engine/core/Handle.h"
#include "engine/core/LifetimeGuard.h"
#include "engine/core/Routine.h"
#include "player/HeroTrackPoints.h"
#include "player/RecordCheck.h"
#include "player/SpInfo.h"
#include "player/TraitInfo.h"
#include "player/records/NetUserInfo.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace LumoFrameWork
{
class SaveMgr;
}
namespace engine
{
class Component;
}

class AudioMgr;
class BattleChapterInfo;
class ChapterInfo;
class EquipBaseInfo;
class EquipBaseSlotInfo;
class EquipmentInfo;
class EquipmentSlotInfo;
class FightAttribution;
class FightAttributionTable;
class GameAdsTable;
class GameInitTable;
class HeroInfo;
class IDiggerMgr;
class IItemBuyPoints;
class MapTable;
class NormalAttribution;
class NormalAttributionTable;
class PartnerInfo;
class RelicInfo;
class RelicItemInfo;
class RewardInfo;
class RewardTable;
class ShopGemInfo;
class SkillInfo;
class TableManager;
class UnLockInfo;

// The player record (record kind 1) and everything hung off it: balances and dungeon keys,
// rewards and costs, the task-event hub, the dungeon chapters, the attribute sums and the owned
// items, heroes, relics, talents and traits. One per world. It loads the record, loads every
// configured table one step per frame, builds the models in a fixed order, and saves the record
// whenever its text changed, once it has been built.
//
// Each area declares its members inside its own block below.
class UserMgr : public LumoFrameWork::INetHandler,
                public LumoFrameWork::IDispose,
                public Injection::IInjectable
{
public:
    static constexpr bool MarkedSingle = true;

    // ==== core: record, settings, loading (p-core) ====
public:
    static constexpr std::int32_t RelicUnlockId = 1038;
    static constexpr std::int32_t SpUnlcokId = 1032;
    static constexpr std::int32_t TraitUnlockId = 1041;
    // the hero-system row of GameAdsTable
    static constexpr std::int32_t HeroSystemId = 101;

    UserMgr();
    ~UserMgr() override;
    UserMgr(const UserMgr&) = delete;
    UserMgr& operator=(const UserMgr&) = delete;

    void InjectMembers(Injection::Injector& injector) override;
    // Loads the record, then every configured table one step per frame, then builds the models;
    // callBack runs once the last step has finished.
    void InitNetData(engine::Action<> callBack) override;
    // Writes the record when its text changed; nothing before the build has run.
    void SaveNetData() override;
    // Releases the subscriptions, stops the loading and drops the record and services.
    void Dispose() override;

    // The record; nullptr before the load and after Dispose.
    NetUserInfo* GetNetUserInfo() const { return _netUserInfo.get(); }

    // Record accessors.
    std::optional<std::string> Guid() const;
    std::optional<std::string> WNL_Guid() const;
    void SetWNL_Guid(std::optional<std::string> value);
    // The last load was the first one of a new local date.
    bool CurLoginIsPassDay() const { return m_CurLoginIsPassDay; }
    void SetCurLoginIsPassDay(bool value) { m_CurLoginIsPassDay = value; }
    bool IsFirstLogin() const;
    bool IsCostMoney() const;
    bool FirstBossFail() const;
    std::int32_t TodayGameAdsCount() const;
    // Raises OnFirstWatchAds when the new value is 1.
    void SetTodayGameAdsCount(std::int32_t value);
    std::int32_t TodayCointChapterCount() const;
    void SetTodayCointChapterCount(std::int32_t value);
    bool IsOpenAudio() const;
    bool IsOpenEF() const;
    const ::GameInitTable* GameInitTable() const { return m_GameInitTable; }
    void SetGameInitTable(const ::GameInitTable* value) { m_GameInitTable = value; }
    bool CanRefreshCombatValue() const { return canRefreshCombatValue; }
    double CombatPower() const;
    bool SkillAuto() const;
    std::string CurVersion() const;
    void SetCurVersion(std::string value);
    bool SkipAllAd() const;
    // The mining manager's counts; 0 while it is absent.
    double MineStone() const;
    double MineHoe() const;
    double MineDrill() const;
    double MineBomb() const;

    // Settings.
    // Sets SkillAtuo and raises OnSkillAutoChangeEvent.
    void SetSkillAuto(bool value);
    // Music on or off: the record, the audio manager's pause flag and its music channel.
    void SetAudio(bool open);
    // Sound effects on or off, the same way.
    void SetAudioEf(bool open);
    // The first loss to a boss: its guide is due. Stored with the record on the next save pass.
    void MarkFirstBossFail();
    void ChangeFirstBossFailState();
    // Stamps LastLogoutTime with now.
    void Logout();
    void OnMineStoneChanged(double value);
    void OnMineHoeChanged(double value);
    void OnMineDrillChanged(double value);
    void OnMineBombChanged(double value);

    // Heard events.
    // A rewarded ad was watched: task event 1024, then one more ad today.
    void OnTodayRecordAdsCount();
    // A purchase succeeded: the first one is recorded.
    void OnCostMoney(std::string productId);
    // The local day changed while running: stamps the time and resets the daily counters.
    void OnLinePassDay();

    // Loading progress after each frame of loading: (done, progress 0..1).
    engine::Signal<UserMgr, bool, float> InitProgressEvent;
    // The number of the step being run.
    static inline std::int32_t loadIndex = 1;
    // The number of steps queued.
    std::int32_t totalLoad = 0;
    // The component whose frame loop runs the loading; the game entry when not set.
    engine::Component* routineHost = nullptr;

    // Set by the mining manager once its record has loaded; absent before.
    IDiggerMgr* diggerMgr = nullptr;
    // Installed by the research manager; absent means 0.
    std::function<double(GameEnum::AttType)> OnGetResearchInfosFactors;
    // While false, combat power is not recomputed.
    bool canRefreshCombatValue = true;

    engine::Signal<UserMgr> OnFactorChangeEvent;
    engine::Signal<UserMgr, double> OnCoinChangeEvent;
    engine::Signal<UserMgr, double> OnGemsChangeEvent;
    engine::Signal<UserMgr, double> OnTalentsChangeEvent;
    engine::Signal<UserMgr, double> OnCrystalChangeEvent;
    engine::Signal<UserMgr, double> OnRelicPointChangeEvent;
    engine::Signal<UserMgr, double> OnAtrChangeEvent;
    engine::Signal<UserMgr, double> OnShowCoinChangeEvent;
    engine::Signal<UserMgr, double> OnShowGemsChangeEvent;
    engine::Signal<UserMgr, double> OnGemsChapterKeyChangeEvent;
    engine::Signal<UserMgr, double> OnCoinChapterKeyChangeEvent;
    engine::Signal<UserMgr, double> OnSweepVillageKeyChangeEvent;
    engine::Signal<UserMgr, double> OnZhuRuKingKeyChangeEvent;
    engine::Signal<UserMgr> OnSkillAutoChangeEvent;
    engine::Signal<UserMgr> OnCostMoneyEvent;
    engine::Signal<UserMgr, double> OnMineStoneChangeEvent;
    engine::Signal<UserMgr, double> OnMineHoeChangeEvent;
    engine::Signal<UserMgr, double> OnMineDrillChangeEvent;
    engine::Signal<UserMgr, double> OnMineBombChangeEvent;
    engine::Signal<UserMgr> OnFirstWatchAds;
    engine::Signal<UserMgr> OnSettingChangeEvent;
    engine::Signal<UserMgr> OnSkipAllAdEvent;

private:
    // Every handler the player record keeps on the game's events; Dispose clears them in one
    // call.
    std::vector<engine::Connection> m_Connections;
    using InitStep = std::function<void(engine::Action<bool>)>;

    // The defaults of the audio manager, the global subscriptions, the queued steps, then the
    // stepped routine.
    void Init(engine::Action<> callBack);
    // One step per configured table, then the build step.
    void InitTable();
    static engine::Routine InitAsync(engine::Handle<UserMgr> self);
    void RunStep();
    void StopInitRoutine();
    void OnInitProgress(bool done, float progress);
    // The player-record build (steps 1 to 21), once every table is loaded.
    void BuildUserInfo(engine::Action<bool> done);
    void BuildAfterGameInit(const ::GameInitTable* row, engine::Action<bool> done);
    // Resets the daily counters when the local date moved on since the last reset.
    bool TakeDayReset();
    void ResetDailyCounters();
    // The stored record's values checked before any model is made (UserMgrRecordCheck.cpp):
    // another player's id, balances and counters out of range, factor lists past their slots,
    // hero levels below 1, and the owned items' counts, levels, slots and equipped flags.
    void CheckStoredRecord(RecordCheck& check);
    void CheckOwnedItemRecords(RecordCheck& check);

    // Required: InitNetData checks them once and builds no record without them.
    LumoFrameWork::SaveMgr* _saveMgr = nullptr;
    TableManager* _tableManager = nullptr;
    // Optional: without it the sound settings are only stored.
    AudioMgr* _audioMgr = nullptr;
    std::unique_ptr<NetUserInfo> _netUserInfo;
    bool m_CurLoginIsPassDay = false;
    const ::GameInitTable* m_GameInitTable = nullptr;
    std::deque<InitStep> initQueue;
    engine::Action<> m_InitCallBack;
    bool m_AllDone = false;
    bool m_StepDone = false;
    // The build step has run: from then on the record may be written.
    bool m_Built = false;
    engine::RoutineHandle m_InitRoutine;
    // Held weakly: the host may go before the manager.
    engine::Handle<engine::Component> m_RoutineHostUsed;
    engine::LifetimeGuard m_Lifetime;
    // ==== end core ====

    // ==== rewards and costs (p-core) ====
public:
    // The reward type of the id; 0 when no row has it.
    std::int32_t GetRewardType(std::int32_t rewardId) const;
    // The balance the id names: types 1 to 10 the record, 18 to 21 the mining manager; else 0.
    double GetRewardCount(std::int32_t rewardId) const;
    // Whether |cost| of that balance can be paid.
    bool CanCost(std::int32_t rewardId, double cost) const;
    // Gives count of a reward; dispatchEvent only matters for item rewards.
    void AddReward(std::int32_t rewardId, double count, bool dispatchEvent);
    // Gives each line (absent or empty: nothing), then one items-changed event per kind given
    // and one factor event.
    void AddReward(const std::vector<RewardInfo>* infos);
    // Pays |count|; nothing when it cannot be paid.
    void Cost(std::int32_t rewardId, double count);

    double Coin() const;
    void SetCoin(double value);
    double Gems() const;
    void SetGems(double value);
    double Talent() const;
    void SetTalent(double value);
    double Crystal() const;
    void SetCrystal(double value);
    double RelicPoint() const;
    void SetRelicPoint(double value);
    double Atr() const;
    void SetAtr(double value);
    double GemsChapterKey() const;
    void SetGemsChapterKey(double value);
    double CoinChapterKey() const;
    void SetCoinChapterKey(double value);
    double SweepVillageKey() const;
    void SetSweepVillageKey(double value);
    double ZhuRuKingKey() const;
    void SetZhuRuKingKey(double value);
    double ShowCoin() const { return showCoin; }
    void SetShowCoin(double value);
    double ShowGems() const { return showGems; }
    void SetShowGems(double value);

    // Set the key through its setter, then raise OnChapterInfoChangeEvent.
    void OnGemsChapterKeyChange(double value);
    void OnCoinChapterKeyChange(double value);
    void OnSweepVillageKeyChange(double value);
    void OnZhuRuKingKeyChange(double value);

    // The gem shop: one entry per DiamondTable row.
    void InitShopGemInfos();
    ShopGemInfo* GetShopGemInfo(std::int32_t id) const;
    // Gives the entry's RewardNum + AddRewardNum of its RewardId; false for an absent entry.
    bool BuyShopGem(ShopGemInfo* entry);
    bool BuyShopGem(std::int32_t id);
    const std::vector<std::unique_ptr<ShopGemInfo>>& ShopGemInfos() const { return m_ShopGemInfos; }

    // The item lists changed (raised by AddReward of a list, and by the item models).
    engine::Signal<UserMgr> OnPartnerInfosChangeEvent;
    engine::Signal<UserMgr> OnSkillInfosChangeEvent;
    engine::Signal<UserMgr> OnEquipmentInfosChangeEvent;

    // Every reward row in table order, from the build step on.
    std::vector<const RewardTable*> allRewardTables;

private:
    const RewardTable* FindRewardTable(std::int32_t rewardId) const;
    // The record field of a balance type (1 to 10), or nullptr.
    double* BalanceField(GameEnum::RewardType type) const;
    // Raises the balance type's event (and the chapter event for keys) with the value.
    void RaiseBalanceEvent(GameEnum::RewardType type, double value);
    // Adds amount to field: refuses (false, nothing changed) a result below 0 and an amount of
    // 0; a limit other than 0 caps a gain.
    bool Change(double& field, double amount, const std::function<void(double)>& callback, double limit);

    double showCoin = 0.0;
    double showGems = 0.0;
    std::vector<std::unique_ptr<ShopGemInfo>> m_ShopGemInfos;
    // ==== end rewards ====

    // ==== task-event hub (p-core) ====
public:
    using TaskHandler = engine::Action<int>;

    // One channel per MainTaskTypeTable row.
    void InitTaskAction();
    // Adds the handler to the type's channel; nothing when the type has no channel.
    void RegisterTaskEvent(GameEnum::TaskType type, TaskHandler changeCbk);
    // Removes one registration equal to the handler; nothing when the type has no channel.
    void UnRegisterTaskEvent(GameEnum::TaskType type, const TaskHandler& changeCbk);
    // Calls every handler of the type's channel with the value, in the order added.
    void DispatchTaskEvent(GameEnum::TaskType type, int value);
    bool HasTaskChannel(GameEnum::TaskType type) const { return allTaskActions.count(type) != 0; }
    // Called by the unlock manager with its still-locked unlock infos once it has loaded: the
    // skill slots, then the partner slots, bind to their unlock info. Absent: nothing.
    void InitInnerAllSlotUnlockInfos(const std::vector<UnLockInfo*>* infos);

private:
    std::map<GameEnum::TaskType, engine::HandlerList<int>> allTaskActions;
    // ==== end task hub ====

    // ==== chapters (p-core) ====
public:
    const std::vector<std::unique_ptr<ChapterInfo>>& ChapterInfos() const { return m_ChapterInfos; }
    ChapterInfo* CurChapterInfo() const { return curChapterInfo; }
    // Stores the chapter and starts it again at wave 0, without an event.
    void SetCurChapterInfo(ChapterInfo* info);
    // The models of the saved chapters; on a first run one saved chapter per MapTable row.
    void InitChapterInfos();
    // The model of the record's class; nullptr when no registered class has that name.
    std::unique_ptr<ChapterInfo> NewChapterInfo(NetChapterData& record);
    // Makes the model, selects its saved level and appends it; a record without a class stays
    // in the record without a model.
    void AddChapterInfo(NetChapterData& record);
    ChapterInfo* GetChapterInfo(std::int32_t id) const;
    // The player enters a dungeon.
    void SelectChapterInfo(ChapterInfo* info);
    void SetCurChapterInfoFinishLevel();
    void SetCurChapterInfoFinishLevelCurWave();
    void BackChapterKey();
    void CurChapterInfoNextWave();
    void PreChapterLevel(std::int32_t chapterId);
    void NextChapterLevel(std::int32_t chapterId);
    void UpdateUnLock(std::int32_t conditionId);

    // Raised when any chapter or dungeon key changed.
    engine::Signal<UserMgr> OnChapterInfoChangeEvent;
    // Raised by the chapters when their keys are refilled (the map row).
    engine::Signal<BattleChapterInfo, const MapTable*> OnResetAllKeys;

private:
    std::vector<std::unique_ptr<ChapterInfo>> m_ChapterInfos;
    ChapterInfo* curChapterInfo = nullptr;
    // ==== end chapters ====

    // ==== attributes and combat power (p-attr) ====
public:
    // Every factor source of the attribute combined by `calculateType` (0 product of 1 + each,
    // 1 sum, 2 sum plus one); −1 looks the type up. 0 for an attribute in neither table.
    // Called on every hit: walks the lists, allocates nothing, caches nothing.
    double GetAllFactors(GameEnum::AttType attType, std::int32_t calculateType = -1);
    // The CalculationType of the attribute's strengthened row, else of its factor row; −1 for none.
    std::int32_t GetCalculateType(GameEnum::AttType attType) const;

    // The factor sources, each the sum over its own list (defined by the area that owns it).
    double GetEquipmentAllFactors(GameEnum::AttType attType);
    double GetPartnerAllFactors(GameEnum::AttType attType);
    double GetSkillAllFactors(GameEnum::AttType attType);
    double GetRelicAllFactors(GameEnum::AttType attType);
    double GetSkillSpInfosFactors(GameEnum::AttType attType);
    // What research answers through OnGetResearchInfosFactors; 0 while nothing is installed.
    double GetResearchInfosFactors(GameEnum::AttType attType);
    double GetTraitsItemInfosFactors(GameEnum::AttType attType);
    double GetGearTraitsItemInfosFactors(GameEnum::AttType attType);
    // One slot of the attribute's factor slots (None: all slots combined); 0 without a record.
    double GetOtherSystemNormalFactors(GameEnum::AttType attType, GameEnum::OtherSystemFactor sysEnum);
    // Writes one slot of the attribute (nothing without its model); with `dispatchEvent`
    // OnFactorChangeEvent follows whether or not the value moved.
    void SetOtherSystemNormalFactors(GameEnum::OtherSystemFactor systemEnum, GameEnum::AttType attType,
                                     double factor, bool dispatchEvent);
    void EmitOnFactorsChangedEvent();

    NormalAttribution* GetNormalAttribution(GameEnum::AttType attType) const;
    // By the model's row id (its factor row, else its strengthened row).
    NormalAttribution* GetNormalAttribution(std::int32_t attId) const;
    NetNormalAttribution* GetNetNormalAttribution(std::int32_t id);
    FightAttribution* GetFightAttribution(GameEnum::AttType attType) const;
    // By row id (the strengthened rows use the attribute ids 101 to 108).
    FightAttribution* GetFightAttribution(std::int32_t id) const;
    const std::vector<std::shared_ptr<FightAttribution>>& AllFightAttributions() const;
    const std::vector<std::shared_ptr<NormalAttribution>>& AllNormalAttributions() const;

    // Build steps 7 and 15 of the player record.
    void InitNormalAttributionInfos();
    void AddNormalAttribution(NetNormalAttribution& record);
    void InitFightAttributionInfos();
    void AddFightAttribution(NetFightAttributionData& record);

    // Recomputes the combat power from the eight strengthened values and the partners in slots;
    // nothing while the gate is closed.
    void RefreshCombatValue();
    void SetCanRefreshCombat(bool value);
    // Stores; OnBattleChangeEvent when it moved by at least 1.
    void SetCombatPower(double value);

    // Build step 20: combat power follows every factor change, after the handlers the
    // models added while they were built.
    void AddCombatValueHandlers();
    // Drops the models before the record goes.
    void DisposeAttributions();

    // Relays of the models' own events.
    void OnNormalAttributionChange(NormalAttribution* model);
    void OnFightAttributionChange(FightAttribution* model);
    void OnCanCostChange();

    // Combat power moved by at least 1 (the new value).
    engine::Signal<UserMgr, double> OnBattleChangeEvent;
    // A strengthened attribute changed (its id).
    engine::Signal<UserMgr, std::int32_t> OnFightAttributionChangeEvent;
    // The affordability of a strengthened attribute flipped.
    engine::Signal<UserMgr> OnFightAttributionCanCostEvent;
    // A factor slot of an attribute changed (the attribute).
    engine::Signal<UserMgr, GameEnum::AttType> OnNormalAttributionChangeEvent;

private:
    // The partners in slots: EquippedFactor × AtkSpeed of each slot holding a partner.
    double GetPartnerSlotsCombatValue();

    // Made once by the build and kept for the run; they point into the player record's lists,
    // which do not grow after the build.
    std::vector<std::shared_ptr<FightAttribution>> allFightAttributions;
    std::vector<std::shared_ptr<NormalAttribution>> allNormalAttributions;
    std::vector<const NormalAttributionTable*> normalAttributionTables;
    std::vector<const FightAttributionTable*> fightAttributionTables;
    // ==== end attributes ====

    // ==== owned items: equipment, skills, partners (p-items) ====
public:
    using ItemSlotList = std::vector<std::shared_ptr<EquipBaseSlotInfo>>;

    // The slots of a kind changed (opened, filled, emptied).
    engine::Signal<UserMgr> OnEquipmentSlotInfoChangeEvent;
    engine::Signal<UserMgr> OnSkillSlotInfoChangeEvent;
    engine::Signal<UserMgr> OnPartnerSlotInfoChangeEvent;

    // Where the item operations report their tracking points; none until the platform services
    // install themselves.
    IItemBuyPoints* ItemBuyPoints = nullptr;

    // One item per counted table row for the whole run, sorted by Id; one slot per slot id.
    std::vector<std::shared_ptr<EquipmentInfo>> AllEquipmentInfos;
    std::vector<std::shared_ptr<EquipmentSlotInfo>> AllEquipmentSlotInfos;
    std::vector<std::shared_ptr<EquipBaseInfo>> AllSkillInfos;
    ItemSlotList AllSkillSlotInfos;
    std::vector<std::shared_ptr<EquipBaseInfo>> AllPartnerInfos;
    ItemSlotList AllPartnerSlotInfos;

    // Copies of an item: the first copy makes it owned. An id with an item
    // row but no item yet gets its record and item (the first-run build); an id without a row is
    // refused.
    void AddPartner(std::int32_t id, std::int32_t count, bool dispatchEvent);
    void AddSkill(std::int32_t id, std::int32_t count, bool dispatchEvent);
    void AddEquipment(std::int32_t id, std::int32_t count, bool dispatchEvent);

    EquipmentInfo* GetEquipmentInfo(std::int32_t id) const;
    // The first item whose IsSelect equals select.
    EquipmentInfo* GetEquipmentInfo(bool select) const;
    SkillInfo* GetSkillInfo(std::int32_t id) const;
    PartnerInfo* GetPartnerInfo(std::int32_t id) const;
    EquipmentSlotInfo* GetEquipmentSlotInfo(std::int32_t id) const;
    // Appends the item unless that very object is listed.
    void AddEquipmentInfo(std::shared_ptr<EquipmentInfo> info);
    std::vector<EquipmentInfo*> GetEquipmentInfosByAttributionType(std::int32_t attributionType) const;
    std::vector<EquipmentInfo*> GetQualityEquipmentInfos(std::int32_t qualityType) const;
    std::vector<SkillInfo*> GetQualitySkillInfos(std::int32_t qualityType) const;
    std::vector<PartnerInfo*> GetQualityPartnerInfos(std::int32_t qualityType) const;

    bool HaveUnLockSkillSlot() const;
    bool HaveUnlockPartnerSlot() const;
    bool HaveEmptySkillSlot() const;
    bool HaveEmptyPartnerSlot() const;

    // Puts the item into the first open empty slot (toSlot) or takes it out of its slot.
    void BaseInfoToSlot(ItemSlotList& slotInfos, EquipBaseInfo* info, bool toSlot);
    // Puts toInfo (in no slot) into the slot of fromInfo.
    void ReplaceInfoToSlot(ItemSlotList& slotInfos, EquipBaseInfo* fromInfo, EquipBaseInfo* toInfo);
    void EquipSkillToSlot(ItemSlotList& slotInfos, EquipBaseInfo* info, bool toSlot);
    void EquipPartnerToSlot(ItemSlotList& slotInfos, EquipBaseInfo* info, bool toSlot);
    // Equips the selected equipment into the slot, taking out the equipped one of its attribute.
    void EquipEquipmentToSlot(std::int32_t slotId);

    // As many levels as the copies pay for.
    void StrengthEquipment(std::int32_t id);
    void StrengthSkill(std::int32_t id);
    void StrengthPartner(std::int32_t id);
    // Every item (equipment: of attType) as far as its copies go; whether any levelled.
    bool StrengthAllEquipment(std::int32_t attType);
    void StrengthAllSkill();
    void StrengthAllPartner();

    // The better-equipment red points, weapons then armour.
    void UpdateEquipmentRedSys();
    // The kind's items-changed event, then OnFactorChangeEvent.
    void DispatchEquipmentInfosChangeEvent();
    void DispatchSkillInfosChangeEvent();
    void DispatchPartnerInfosChangeEvent();

    // Build steps of the player record.
    void InitEquipmentInfo();
    void InitEquipSlotInfo();
    void InitPartnerInfo();
    void InitPartnerSlotInfo();
    void InitSkillInfo();
    void InitSkillSlotInfo();
    // Every partner's, then every skill's, equipped factor from the current attack.
    void RefreshPartnerAndSkillEquippedFactors();
    // Binds a skill or partner slot to its still-locked unlock info.
    void InitSkillSlotUnlockInfos(EquipBaseSlotInfo& slot, const std::vector<UnLockInfo*>& infos);
    void InitPartnerSlotUnlockInfos(EquipBaseSlotInfo& slot, const std::vector<UnLockInfo*>& infos);

private:
    // AddReward of an item reward (types 11 to 13): the reward row's item, count truncated.
    void AddItemReward(GameEnum::RewardType type, std::int32_t rewardId, double count, bool dispatchEvent);
    void InitEquipmentSlotUnlockInfos(EquipmentSlotInfo& slot);
    void OnEquipmentSlotInfoUnlock(EquipBaseSlotInfo* slot);
    void OnSkillSlotInfoUnlock(EquipBaseSlotInfo* slot);
    void OnPartnerSlotInfoUnlock(EquipBaseSlotInfo* slot);
    // ==== end owned items ====

    // ==== heroes (p-hero) ====
public:
    // Every shown hero, owned or not: table order for a new player, by id after a load.
    // (shared_ptr: the manager is destroyed where only the declaration is seen)
    std::vector<std::shared_ptr<HeroInfo>> AllHeros;
    // the hero selected in the hero screen
    HeroInfo* CurSelectInfo = nullptr;
    // the sum of the levels of the owned heroes
    std::int32_t UserLv = 0;
    // every hero's own factors summed, by attribute id
    std::map<std::int32_t, double> AllHeroFactors;
    // GameAdsTable row 101, the hero screen's daily ad; none without the row
    const GameAdsTable* HeroSystemGameAdsTable = nullptr;

    engine::Signal<UserMgr> OnHeroSystemAdChangeEvent;
    engine::Signal<UserMgr> OnHeroInfoChangeEvent;
    engine::Signal<UserMgr> OnCurHeroChangeEvent;
    engine::Signal<UserMgr> OnUserLvChangeEvent;
    // role_owned_info: a hero changed or levelled. For the tracking points (BuyPointMgr), which
    // sit above the player data.
    engine::Signal<UserMgr, const RoleOwnedPoint&> OnRoleOwnedPointEvent;
    // A hero's own level-up reports its point here.
    void NotifyRoleOwnedPoint(const RoleOwnedPoint& point) { OnRoleOwnedPointEvent.Invoke(point); }

    // The heroes of the record: every shown HeroTable row has one; records without a shown row
    // are dropped. A new player owns and fights with the start hero.
    void InitHeroInfos();
    // A new record of that hero appended to the record's list. Only while the heroes are built:
    // the heroes point into that list.
    NetHero& NewNetHero(std::int32_t id);
    // Makes the hero of the record and follows its changes.
    HeroInfo* AddHero(NetHero* netHero);
    HeroInfo* GetHeroInfo(std::int32_t id) const;
    // The battle hero.
    HeroInfo* CurHeroInfo() const;
    // Raises OnCurHeroChangeEvent.
    void SetCurHeroInfo(HeroInfo* hero);
    // Makes an owned hero the battle hero; ids of no hero and heroes not owned are ignored.
    void ChangeCurRole(std::int32_t id);
    void ChangeCurRole(HeroInfo* heroInfo);
    // Selects that hero and deselects the others (one change event, from the last hero).
    void SelectHero(std::int32_t heroId);
    HeroInfo* GetSelectHero() const;
    // Owns the hero (a hero reward) and counts the player level again; none for an unknown id.
    HeroInfo* UnLockHero(std::int32_t heroId);
    // UserLv from the owned heroes; raises OnUserLvChangeEvent.
    void CalUserLv();
    // Sums every hero's factors into AllHeroFactors and writes them into the hero factor slot.
    void UpdateAllHeroFactor();
    // The hero screen's daily ad is still available today.
    bool HeroSystemTodayCanAd() const;
    // One more ad today and its reward (the caller has shown the ad).
    void HeroSystemUseTodayAd();
    // The experience one strengthen click adds: PerCrystalExp with the crystal bonus (202).
    std::int32_t GetExpPerCrystal();

    // Drops the heroes and the relic groups, which point into the record (Dispose).
    void DisposeHeroesAndRelics();

private:
    void OnHeroChanged(HeroInfo* hero);

    HeroInfo* m_CurHeroInfo = nullptr;
    // ==== end heroes ====

    // ==== relics (p-hero) ====
public:
    // One group per relic race, in record order.
    std::vector<std::shared_ptr<RelicInfo>> AllRelicInfos;
    // the price of the next find (reward 1004, paid by the screen)
    double CurFindRelicCost = 0.0;

    engine::Signal<UserMgr> OnRelicInfosChangeEvent;
    // relics_unlocked_info: a relic equipped or levelled. For the tracking points (BuyPointMgr),
    // which sit above the player data.
    engine::Signal<RelicInfo, const RelicsUnlockedPoint&> OnRelicsUnlockedPointEvent;

    // The groups of the record (one per race row for a new player) and the find order resumed
    // at the lowest order not found yet.
    void InitRelicInfos();
    // Makes the group of the record. Only while the relics are built: the groups point into the
    // record's list.
    RelicInfo* AddRelicInfo(NetRelicData* record);
    // The group holding that relic, or none.
    RelicInfo* GetRelicInfo(std::int32_t id) const;
    // The selected relic of the group at that list index, or none.
    RelicItemInfo* GetSelectRelicItemInfo(std::int32_t slotId) const;
    // One level up (already paid); the factor event only with dispatch (a held button passes
    // false).
    void LvUpRelic(std::int32_t id, bool dispatch);
    void EquipRelic(std::int32_t id);
    void SelectRelic(std::int32_t id);
    // Shows the next or previous relic of the group at that list index (wrapping).
    void NextSelect(std::int32_t slotId);
    void PreSelect(std::int32_t slotId);
    // Finds the relic of the current order (already paid); none once every relic is found.
    RelicItemInfo* LotteryRelic();
    std::int32_t CurFindRelicOrder() const;
    // Past the relic count nothing changes; else stores the order and takes its price.
    void SetCurFindRelicOrder(std::int32_t value);
    // The relics of every group.
    std::int32_t TotalRelicCount() const;

private:
    void CycleRelicSelect(std::int32_t slotId, bool next);

    std::int32_t m_CurFindRelicOrder = 1;
    std::int32_t m_TotalRelicCount = 0;
    // ==== end relics ====

    // ==== talents (p-trait) ====
public:
    // The talent nodes, in record order.
    const std::vector<std::unique_ptr<SpInfo>>& AllSpInfos() const { return m_AllSpInfos; }
    SpInfo* CurSelectedSpInfo() const { return m_CurSelectedSpInfo; }
    // One node per saved entry (a new player: one per TalentTable row), then their
    // prerequisites; the first node is selected. An entry without a row keeps its record and
    // gets no node.
    void InitSpInfos();
    // Makes the node of the record and appends it; nullptr (logged) when its id has no row.
    SpInfo* AddSpInfo(NetSpInfo* record);
    SpInfo* GetSpInfo(std::int32_t id) const;
    void SelectSpInfo(std::int32_t id);
    // One level up of the node; the caller has paid. OnFactorChangeEvent only when dispatch.
    void LvUpSpInfo(std::int32_t id, bool dispatch);
    // The open, levelled nodes that are no reset root, from the last node back to the first
    // maxed reset root.
    std::vector<SpInfo*> GetCanResetSpInfos() const;
    // Refunds and resets every node of GetCanResetSpInfos; the caller has paid the reset.
    void ResetSpInfos();

    engine::Signal<UserMgr> OnSpInfosChangeEvent;

private:
    // Drops the nodes with the record they point into.
    void DisposeSpInfos();

    std::vector<std::unique_ptr<SpInfo>> m_AllSpInfos;
    SpInfo* m_CurSelectedSpInfo = nullptr;
    // ==== end talents ====

    // ==== traits (p-trait) ====
public:
    // nullptr before the build step.
    ::TraitInfo* TraitInfo() const { return m_TraitInfo.get(); }
    // The traits over the record; a tester account gets a free roll at every load.
    void InitTraitInfo();
    void OnTraitInfoChange();
    // EventManager::GameUnlockEvent.
    void OnGameUnlock(UnLockInfo* unLockInfo);
    // The trait unlock opening for the first time grants the first roll, free.
    void OnTraitInfo(UnLockInfo* unLockInfo);

    engine::Signal<UserMgr> OnTraitInfoChangeEvent;

private:
    // The trait red point: 1 while the trait points pay the next reroll.
    void RefreshTraitRedPoint();
    // Drops the traits with the record they point into.
    void DisposeTraitInfo();

    std::unique_ptr<::TraitInfo> m_TraitInfo;
    engine::Connection m_TraitInfoChange;
    // ==== end traits ====
};
