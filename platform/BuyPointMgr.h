#pragma once

#include "core/GameEnum.h"
#include "core/injection/IInjectable.h"
#include "core/save/INetHandler.h"
#include "core/world/IDispose.h"
#include "engine/core/Signal.h"
#include "engine/core/Connection.h"
#include "engine/core/LifetimeGuard.h"
#include "platform/BuyPointType.h"
#include "platform/buypoints/BuyPointRecord.h"
#include "platform/buypoints/BuyPointUserData.h"
#include "platform/buypoints/BuyponitAssets.h"
#include "platform/records/NetBuyPointData.h"
#include "player/IItemBuyPoints.h"

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace LumoFrameWork
{
class SaveMgr;
}

class GuideMgr;
class MapTable;
class RewardInfo;
class TableManager;
class UserMgr;
struct RelicsUnlockedPoint;
struct RoleOwnedPoint;

// The tracking points (record kind 17). Features build a small record of a fixed class for each
// notable player action and hand it to Track with its event type; Track is empty, so nothing is
// sent, logged or stored. The manager also keeps the running draw, dungeon-key and ad counters
// the records carry, saved like any other record.
//
// It listens to the player data's own tracking moments (heroes, relics, owned items and slots,
// the guide's steps) and builds their records from the player's state. The moments of features
// above the player data (draws, dungeon runs, assets gained or spent, purchases, tasks) are its
// operations below, for those features to call.
class BuyPointMgr : public LumoFrameWork::INetHandler,
                    public LumoFrameWork::IDispose,
                    public Injection::IInjectable,
                    public IItemBuyPoints
{
public:
    // Initial capacity of the event-name map.
    static constexpr int capacity = 50;
    // Settings of an event-analytics receiver; nothing reads them.
    static constexpr std::string_view APIID = "3f9d2c7a5b8e4d10a6c1f0e2b7d94a58";
    static constexpr std::string_view SERVERURL = "https://track.idlebattle.invalid";
    static constexpr std::string_view channel = BuyPointUserData::Channel;
    // The gems' reward id, as the draw and speed-up records name it.
    static constexpr std::int32_t GemsRewardId = 1006;

    // Builds the event-name map the first time a manager is made.
    BuyPointMgr();
    ~BuyPointMgr() override;
    BuyPointMgr(const BuyPointMgr&) = delete;
    BuyPointMgr& operator=(const BuyPointMgr&) = delete;

    void InjectMembers(Injection::Injector& injector) override;

    // Loads the record (a new one when none is stored), stamps traits_instance_ads with now
    // when it is 0, subscribes to the key-reset notice and the player data's tracking moments,
    // then calls callBack.
    void InitNetData(engine::Action<> callBack) override;
    // Writes the record when its text changed; nothing before it has loaded.
    void SaveNetData() override;
    // Empty in the game; here it also lets go of the player data's tracking moments.
    void Dispose() override;

    // Drops the record: sends nothing, logs nothing, keeps nothing. Any type, any record, or none.
    static void Track(BuyPointType buyPointType, const BuyPointRecord* data);
    static void Track(BuyPointType buyPointType, const BuyPointRecord& data) { Track(buyPointType, &data); }
    // Empty; nothing calls them.
    void Track(const std::string& event_name, const std::map<std::string, std::any>& propertiesDic);
    void TrackFirst(const std::string& event_name, const std::map<std::string, std::any>& propertiesDic);
    void TrackAssetGet(const std::string& name, std::int32_t rewardId, std::int32_t rewardNum);
    void InitBuyPointEvent();
    // A new, empty BuyPointRoleOwnedInfo for role_owned_info; nothing for every other type.
    static std::unique_ptr<BuyPointRecord> CreateObjectFromType(BuyPointType buyPointType);
    // The dungeon keys were reset (the map row); empty.
    void GameKeyResetBuyPoint(const MapTable* table);

    // From 0 to 49: the event names, and the numbers of the values that name no event.
    static const std::unordered_map<BuyPointType, std::string>* BuyPointType2StrDic()
    {
        return buyPointType2StrDic.get();
    }

    // The loaded record; features change its counters in place. None before the load.
    std::optional<NetBuyPointData> _netBuyPointData;

    // Every record the manager builds, with its type, just before it goes to Track. Nothing in
    // the game listens; it lets a test see what the player's actions build.
    engine::Signal<BuyPointMgr, BuyPointType, const BuyPointRecord&> OnTrackEvent;

    // ---- the player data's tracking moments (IItemBuyPoints, UserMgr's point events, guide) ----
    void SkillUnlockedInfo(std::int32_t skillId, const std::string& skillName, std::int32_t skillLv,
                           bool skillEquipping) override;
    void SkillSlotUnlockedInfo(std::int32_t id, bool equipped) override;
    void EquipmentUnlockedInfo(std::int32_t slotId, const std::string& name, std::int32_t lv,
                               bool equipped) override;
    void PartnerSlotUnlockedInfo(std::int32_t slotId, bool equipped) override;
    void UpgradeSkills(const std::string& ids, const std::string& names, const std::string& lvs) override;
    void UpgradeEquipments(const std::string& ids, const std::string& names, const std::string& lvs) override;
    void UpgradePets(const std::vector<std::vector<std::int32_t>>& raceTypes, const std::string& ids,
                     const std::string& names, const std::string& lvs) override;
    void RoleOwnedInfo(const RoleOwnedPoint& point);
    void RelicsUnlockedInfo(const RelicsUnlockedPoint& point);
    // guide_step_finish: a guide step shown (the guide's step tracker).
    void GuideStepFinish(const std::string& guideName, std::int32_t guideSteps, std::int32_t totalGuideSteps);
    // Makes the guide report its steps here, for as long as this manager is not disposed. Done
    // by InitNetData when the guide is made first; whoever makes it later calls this.
    void AttachGuide(GuideMgr& guideMgr);

    // ---- the moments of features above the player data ----
    // A gem draw of skills, equipment or partners (kind: RewardType Skill, Equipment or
    // Partner) of drawCount items, already paid: the kind's 500 counter for 11 items, else its
    // 1500 counter; then the kind's draw record and the asset_cost of the gems.
    void GemDraw(GameEnum::RewardType kind, std::int32_t drawCount, std::int32_t luckyLv);
    // A draw of that kind paid by an ad: the kind's ads counter.
    void AdDraw(GameEnum::RewardType kind);
    // A dungeon entered (its key already paid, or won by an ad and spent at once): the key
    // counter of the dungeon's kind (and its ads counter after an ad), asset_cost of the key and
    // enter_dungeon. levelName: the dungeon's selected level.
    void EnterDungeon(std::int32_t chapterId, const std::string& levelName, bool byAd);
    // Run away from a dungeon, before the key comes back: its key counter less 1, and the
    // asset_get of the key with the balance before the return.
    void RunAwayDungeon(std::int32_t chapterId);
    // dungeon_completed: the selected level, the run's duration and its reward.
    void DungeonCompleted(std::int32_t chapterId, const std::string& levelName, std::int32_t duration,
                          std::int32_t rewardId, double rewardCount);
    // dungeon_fail: a dungeon lost or left.
    void DungeonFail(std::int32_t chapterId);
    // dungeon_fail of type "5": a main-line fight lost on that map (its HFName).
    void MainLineFail(std::int32_t mapId, const std::string& hfName);
    // asset_get for each gem or dungeon-key line among rewards already given; reason: the
    // sender's text ("礼包", "财宝", "漂浮宝箱", "主线任务", "签到", "通行证", "每日任务").
    void AssetGet(const std::string& reason, const std::vector<RewardInfo>& rewards);
    void AssetGet(const std::string& reason, std::int32_t rewardId, double amount);
    // The same under a name of the caller's (the features that name the asset themselves).
    void AssetGet(const std::string& reason, const std::string& name, std::int32_t rewardId, double amount);
    // asset_cost of ore paid for a research step ("研究院-研究"), of gems paid to speed one up
    // ("研究院-加速").
    void ResearchCost(std::int32_t rewardId, double amount);
    void ResearchSpeedUp(double gems);
    // order_finish of a store purchase, after the purchase has marked the player as paying.
    void OrderFinish(const std::string& productId);
    // partner_unlocked_info: a partner equipped from its info panel.
    void PartnerUnlockedInfo(std::int32_t partnerId, const std::string& partnerName, std::int32_t partnerLv,
                             bool partnerEquipping);
    // task_finish: a main or daily task reward taken.
    void TaskFinish(const std::string& taskId, const std::string& taskType,
                    const std::vector<RewardInfo>& rewards);
    // daily_sign_up: a sign-in day signed.
    void DailySignUp(std::int32_t dayNum, const std::string& dayGift);
    // The items of the task and diary records: reward id, localised name, amount.
    std::vector<BuyponitAssets> ToAssets(const std::vector<RewardInfo>& rewards) const;

    LumoFrameWork::SaveMgr* _saveMgr = nullptr;
    UserMgr* _userMgr = nullptr;

private:
    // The kind a dungeon id stands for: 110 diamond, 120 gold, 130 relics, any other traits.
    enum class DungeonKind
    {
        Diamond,
        Gold,
        Relics,
        Traits,
    };
    static DungeonKind KindOf(std::int32_t chapterId);
    std::int32_t& KeyCounter(DungeonKind kind);
    std::int32_t* AdsCounter(DungeonKind kind);

    void Build(BuyPointType type, const BuyPointRecord& record);
    void Subscribe();
    const MapTable* FindMap(std::int32_t chapterId,
                            const std::source_location& where = std::source_location::current()) const;
    // The localised name of the reward row, or "" (logged) when there is none.
    std::string RewardName(std::int32_t rewardId,
                           const std::source_location& where = std::source_location::current()) const;
    // The player's balance of the reward as an int.
    std::int32_t Balance(std::int32_t rewardId) const;
    void AssetCost(const std::string& id, const std::string& name, const std::string& reason, double amount,
                   std::int32_t rewardId);

    static inline std::unique_ptr<std::unordered_map<BuyPointType, std::string>> buyPointType2StrDic;

    TableManager* m_TableManager = nullptr;
    GuideMgr* m_GuideMgr = nullptr;
    engine::Connection m_ResetAllKeys;
    engine::Connection m_RoleOwnedPoint;
    engine::Connection m_RelicsUnlockedPoint;
    // The battle's main-line loss (PlayStage::MainLineFailPointEvent).
    engine::Connection m_MainLineFailPoint;
    // The guide the battle stage makes after this manager (PlayStage::GuideCreatedEvent).
    engine::Connection m_StageGuideCreated;
    // The dungeon runs' moments (PlayStage's dungeon point events).
    engine::Connection m_EnterDungeonPoint;
    engine::Connection m_RunAwayDungeonPoint;
    engine::Connection m_DungeonCompletedPoint;
    engine::Connection m_DungeonFailPoint;
    engine::LifetimeGuard m_Lifetime;
};
