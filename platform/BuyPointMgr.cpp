/*
 * Turns game moments into typed tracking records and raises each through OnTrackEvent. InitNetData
 * loads the saved counters and then subscribes to the player data and the stage events; handlers
 * and direct calls build a record and pass it to Build, the single way out. Methods that change
 * counters return early until the saved record is loaded, while the others need no record. Names
 * and balances are looked up when a point is built, and a missing table row costs the point its
 * texts, not the point itself. Dispose cuts the links again.
 */
#include "platform/BuyPointMgr.h"

#include "battle/dungeons/TraitsInstanceChapterInfo.h"
#include "battle/stage/PlayStage.h"

#include "core/LocalizationExtensions.h"
#include "core/helpers/NumberText.h"
#include "core/injection/Injector.h"
#include "core/timer/Timer.h"
#include "engine/core/Log.h"
#include "platform/buypoints/BuyPointAssetConst.h"
#include "platform/buypoints/BuyPointAssetGet.h"
#include "platform/buypoints/BuyPointDailySignUp.h"
#include "platform/buypoints/BuyPointDungeonCompleted.h"
#include "platform/buypoints/BuyPointDungeonFail.h"
#include "platform/buypoints/BuyPointEnterDungeon.h"
#include "platform/buypoints/BuyPointEquipmentDrawInfo.h"
#include "platform/buypoints/BuyPointEquipmentUnlockedInfo.h"
#include "platform/buypoints/BuyPointGuideStepFinish.h"
#include "platform/buypoints/BuyPointOrderFinish.h"
#include "platform/buypoints/BuyPointPartnerDrawInfo.h"
#include "platform/buypoints/BuyPointPartnerSlotUnlockedInfo.h"
#include "platform/buypoints/BuyPointPartnerUnlockedInfo.h"
#include "platform/buypoints/BuyPointRelicsUnlockedInfo.h"
#include "platform/buypoints/BuyPointRoleOwnedInfo.h"
#include "platform/buypoints/BuyPointSkillDrawInfo.h"
#include "platform/buypoints/BuyPointSkillSlotUnlcokedInfo.h"
#include "platform/buypoints/BuyPointSkillUnlockedInfo.h"
#include "platform/buypoints/BuyPointTaskFinish.h"
#include "platform/buypoints/BuyPointUpgradeEquips.h"
#include "platform/buypoints/BuyPointUpgradePets.h"
#include "platform/buypoints/BuyPointUpgradeSkills.h"
#include "player/HeroTrackPoints.h"
#include "player/RewardInfo.h"
#include "player/UserMgr.h"
#include "tables/TableManager.h"
#include "tables/rows/MapTable.h"
#include "tables/rows/RewardTable.h"
#include "tables/rules/GameHelperTables.h"
#include "ui/guide/GuideMgr.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <utility>

namespace
{

constexpr std::int32_t DiamondChapterId = 110;
constexpr std::int32_t GoldChapterId = 120;
constexpr std::int32_t RelicsChapterId = 130;
// dungeon_fail's type for the main line.
constexpr const char* MainLineFailType = "5";
// Gems of an 11-item draw, and of any other size.
constexpr std::int32_t SmallDrawGems = 500;
constexpr std::int32_t LargeDrawGems = 1500;
constexpr std::int32_t SmallDrawCount = 11;

// Counters stop at the ends of their range instead of wrapping; none goes below 0.
void AddCounter(std::int32_t& counter, std::int32_t delta)
{
    // The sum is taken in 64 bits so that it cannot overflow before the clamp: 2147483647 + 1
    // gives 2147483648 and is stored as 2147483647, while 0 - 1 is stored as 0.
    const std::int64_t next = static_cast<std::int64_t>(counter) + delta;
    counter = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(next, 0, std::numeric_limits<std::int32_t>::max()));
}

// Now in whole Unix seconds, as the record's int holds it (at most its top).
std::int32_t NowStamp()
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(LumoFrameWork::Timer::GetNowUnix(), 0,
                                                              std::numeric_limits<std::int32_t>::max()));
}

// Decides which rewards of a list get an asset_get point; a new key type has to be added here or
// the list version of AssetGet skips it.
bool IsGemOrKey(GameEnum::RewardType type)
{
    switch (type)
    {
    case GameEnum::RewardType::Gems:
    case GameEnum::RewardType::GemsChapterKey:
    case GameEnum::RewardType::CoinChapterKey:
    case GameEnum::RewardType::SweepVillageKey:
    case GameEnum::RewardType::ZhuRuKingKey:
        return true;
    default:
        return false;
    }
}

} // namespace

BuyPointMgr::BuyPointMgr()
{
    // A map that already exists is kept, so the names are built once for as long as it is held.
    if (buyPointType2StrDic) return;
    auto dic = std::make_unique<std::unordered_map<BuyPointType, std::string>>();
    try
    {
        // The loop casts every number from 0 to capacity - 1 to an event type, so capacity has to
        // cover the highest type that should have a name.
        dic->reserve(capacity);
        for (std::int32_t key = 0; key < capacity; ++key)
            dic->emplace(static_cast<BuyPointType>(key), ToString(static_cast<BuyPointType>(key)));
    }
    catch (const std::exception& error)
    {
        // What was added stays; nothing reads the map.
        engine::Log::Failure(std::string("the event-name map stopped early: ") + error.what());
    }
    // Moved in after the catch block, so a map that stopped early is kept as well and is not built
    // again.
    buyPointType2StrDic = std::move(dic);
}

BuyPointMgr::~BuyPointMgr() = default;

void BuyPointMgr::InjectMembers(Injection::Injector& injector)
{
    injector.Member(_saveMgr);
    injector.Member(_userMgr);
    injector.Member(m_TableManager);
    // The guide is often made after this manager (AttachGuide then); its absence is no error.
    if (injector.GetContext().Contains(typeid(GuideMgr))) injector.Member(m_GuideMgr);
}

void BuyPointMgr::InitNetData(engine::Action<> callBack)
{
    // The rest of the start-up waits in this callback. Until it runs, _netBuyPointData is empty,
    // and GemDraw, AdDraw, EnterDungeon, RunAwayDungeon and SaveNetData do nothing.
    LoadNetRecord<NetBuyPointData>(_saveMgr, GameEnum::NetType::BuyPointMgr,
                                   [this, callBack](NetBuyPointData& record)
                                   {
                                       _netBuyPointData = std::move(record);
                                       if (_netBuyPointData->traits_instance_ads == 0)
                                           _netBuyPointData->traits_instance_ads = NowStamp();
                                       // Follows the record and precedes FinishInit: a handler
                                       // that fires at once finds its counters, and the moments
                                       // are connected by the time the start-up is reported as
                                       // finished.
                                       Subscribe();
                                       FinishInit(callBack);
                                   });
}

void BuyPointMgr::Subscribe()
{
    // Handled before the player check, so guide steps are tracked even when there is no player
    // data; everything below that check, the stage events included, is then left unconnected.
    if (m_GuideMgr != nullptr) AttachGuide(*m_GuideMgr);
    if (_userMgr == nullptr)
    {
        engine::Log::Failure("no player record; its tracking points are not built");
        return;
    }
    // Each handler is bound through m_Lifetime and its connection kept in a member; Dispose ends
    // both, so a handler added here needs its own Disconnect there.
    m_ResetAllKeys =
        _userMgr->OnResetAllKeys.Connect(m_Lifetime.Bind(this, &BuyPointMgr::GameKeyResetBuyPoint));
    m_RoleOwnedPoint =
        _userMgr->OnRoleOwnedPointEvent.Connect(m_Lifetime.Bind(this, &BuyPointMgr::RoleOwnedInfo));
    m_RelicsUnlockedPoint =
        _userMgr->OnRelicsUnlockedPointEvent.Connect(m_Lifetime.Bind(this, &BuyPointMgr::RelicsUnlockedInfo));
    // A plain pointer and not a connection: the player data calls this object directly through it,
    // so it has to be cleared before this manager goes away.
    _userMgr->ItemBuyPoints = this;
    m_MainLineFailPoint =
        PlayStage::MainLineFailPointEvent.Connect(m_Lifetime.Bind(this, &BuyPointMgr::MainLineFail));
    // Covers a guide that is made after this point, which the check at the top could not attach.
    m_StageGuideCreated =
        PlayStage::GuideCreatedEvent.Connect(m_Lifetime.Bind(this, &BuyPointMgr::AttachGuide));
    m_EnterDungeonPoint =
        PlayStage::EnterDungeonPointEvent.Connect(m_Lifetime.Bind(this, &BuyPointMgr::EnterDungeon));
    m_RunAwayDungeonPoint =
        PlayStage::RunAwayDungeonPointEvent.Connect(m_Lifetime.Bind(this, &BuyPointMgr::RunAwayDungeon));
    m_DungeonCompletedPoint =
        PlayStage::DungeonCompletedPointEvent.Connect(m_Lifetime.Bind(this, &BuyPointMgr::DungeonCompleted));
    m_DungeonFailPoint =
        PlayStage::DungeonFailPointEvent.Connect(m_Lifetime.Bind(this, &BuyPointMgr::DungeonFail));
}

void BuyPointMgr::AttachGuide(GuideMgr& guideMgr)
{
    // Assigning replaces the guide's previous tracker, so attaching the same guide twice does not
    // report a step twice. No member keeps this link; it ends when m_Lifetime expires.
    guideMgr.GuideStepTracker = m_Lifetime.Bind(this, &BuyPointMgr::GuideStepFinish);
}

void BuyPointMgr::SaveNetData()
{
    // Without a loaded record there is nothing to write, and saving a blank one could replace the
    // stored counters.
    if (!_netBuyPointData) return;
    SaveNetRecord(_saveMgr, GameEnum::NetType::BuyPointMgr, *_netBuyPointData);
}

void BuyPointMgr::Dispose()
{
    // The player data and the guide outlive this manager; they must not report to it later.
    m_Lifetime.Expire();
    // The lifetime has expired by now, which also covers the guide's tracker, for which there is
    // no connection to drop here.
    m_ResetAllKeys.Disconnect();
    m_RoleOwnedPoint.Disconnect();
    m_RelicsUnlockedPoint.Disconnect();
    m_MainLineFailPoint.Disconnect();
    m_StageGuideCreated.Disconnect();
    m_EnterDungeonPoint.Disconnect();
    m_RunAwayDungeonPoint.Disconnect();
    m_DungeonCompletedPoint.Disconnect();
    m_DungeonFailPoint.Disconnect();
    // Clears the pointer only if it is still this object; if another manager has registered itself
    // since, its registration stays.
    if (_userMgr != nullptr && _userMgr->ItemBuyPoints == this) _userMgr->ItemBuyPoints = nullptr;
}

void BuyPointMgr::Track(BuyPointType, const BuyPointRecord*)
{
    // Where the points should go is not settled: they go nowhere.
}

void BuyPointMgr::Track(const std::string&, const std::map<std::string, std::any>&) {}

void BuyPointMgr::TrackFirst(const std::string&, const std::map<std::string, std::any>&) {}

void BuyPointMgr::TrackAssetGet(const std::string&, std::int32_t, std::int32_t) {}

void BuyPointMgr::InitBuyPointEvent() {}

void BuyPointMgr::GameKeyResetBuyPoint(const MapTable*) {}

// Makes an empty record for role_owned_info alone and returns null for every other type, so the
// caller has to check the result.
std::unique_ptr<BuyPointRecord> BuyPointMgr::CreateObjectFromType(BuyPointType buyPointType)
{
    if (buyPointType == BuyPointType::role_owned_info) return std::make_unique<BuyPointRoleOwnedInfo>();
    return nullptr;
}

// Listeners run first, then Track. The record is passed by reference and is usually a temporary of
// the calling method, so a listener that needs it later has to copy it.
void BuyPointMgr::Build(BuyPointType type, const BuyPointRecord& record)
{
    OnTrackEvent.Invoke(type, record);
    Track(type, record);
}

// ---- the player data's tracking moments ----

void BuyPointMgr::SkillUnlockedInfo(std::int32_t skillId, const std::string& skillName, std::int32_t skillLv,
                                    bool skillEquipping)
{
    Build(BuyPointType::skill_unlocked_info,
          BuyPointSkillUnlockedInfo(skillId, skillName, skillLv, skillEquipping));
}

void BuyPointMgr::SkillSlotUnlockedInfo(std::int32_t id, bool equipped)
{
    Build(BuyPointType::skill_slot_unlocked_info, BuyPointSkillSlotUnlcokedInfo(id, equipped));
}

void BuyPointMgr::EquipmentUnlockedInfo(std::int32_t slotId, const std::string& name, std::int32_t lv,
                                        bool equipped)
{
    Build(BuyPointType::equipment_unlocked_info, BuyPointEquipmentUnlockedInfo(slotId, name, lv, equipped));
}

void BuyPointMgr::PartnerSlotUnlockedInfo(std::int32_t slotId, bool equipped)
{
    Build(BuyPointType::partner_slot_unlocked_info, BuyPointPartnerSlotUnlockedInfo(slotId, equipped));
}

void BuyPointMgr::UpgradeSkills(const std::string& ids, const std::string& names, const std::string& lvs)
{
    Build(BuyPointType::upgrade_skills, BuyPointUpgradeSkills(ids, names, lvs));
}

void BuyPointMgr::UpgradeEquipments(const std::string& ids, const std::string& names, const std::string& lvs)
{
    Build(BuyPointType::upgrade_equipments, BuyPointUpgradeEquips(ids, names, lvs));
}

void BuyPointMgr::UpgradePets(const std::vector<std::vector<std::int32_t>>& raceTypes, const std::string& ids,
                              const std::string& names, const std::string& lvs)
{
    // raceTypes is a list of lists next to the three ready-made texts and is handed to the record
    // unchanged.
    Build(BuyPointType::upgrade_pets, BuyPointUpgradePets(raceTypes, ids, names, lvs));
}

void BuyPointMgr::RoleOwnedInfo(const RoleOwnedPoint& point)
{
    Build(BuyPointType::role_owned_info,
          BuyPointRoleOwnedInfo(point.role_id, point.role_name, point.role_lv, point.role_equipping));
}

void BuyPointMgr::RelicsUnlockedInfo(const RelicsUnlockedPoint& point)
{
    Build(BuyPointType::relics_unlocked_info,
          BuyPointRelicsUnlockedInfo(point.relics_id, point.relics_name, point.relics_lv,
                                     point.relics_equipping));
}

void BuyPointMgr::GuideStepFinish(const std::string& guideName, std::int32_t guideSteps,
                                  std::int32_t totalGuideSteps)
{
    Build(BuyPointType::guide_step_finish, BuyPointGuideStepFinish(guideName, guideSteps, totalGuideSteps));
}

// ---- the moments of features above the player data ----

void BuyPointMgr::GemDraw(GameEnum::RewardType kind, std::int32_t drawCount, std::int32_t luckyLv)
{
    // Counting needs the loaded record; without it the gem cost is not reported either, as the
    // method ends here.
    if (!_netBuyPointData) return;
    NetBuyPointData& data = *_netBuyPointData;
    // Only a count of exactly 11 is small. A draw of 11 costs 500 gems and raises the _500
    // counter; a draw of 35, or of 10, counts as 1500 gems in the _1500 counter.
    const bool small = drawCount == SmallDrawCount;
    const std::int32_t gems = small ? SmallDrawGems : LargeDrawGems;
    const char* reason = nullptr;
    switch (kind)
    {
    case GameEnum::RewardType::Skill:
        // Raised before the record is built so that the point includes this draw: with
        // skill_draw_500 at 4, a draw of 11 reports 5.
        AddCounter(small ? data.skill_draw_500 : data.skill_draw_1500, 1);
        Build(BuyPointType::skill_draw_info,
              BuyPointSkillDrawInfo(luckyLv, data.skill_draw_500, data.skill_draw_1500, data.skill_draw_ads));
        reason = "抽技能";
        break;
    case GameEnum::RewardType::Equipment:
        AddCounter(small ? data.equipment_draw_500 : data.equipment_draw_1500, 1);
        Build(BuyPointType::equipment_draw_info,
              BuyPointEquipmentDrawInfo(luckyLv, data.equipment_draw_500, data.equipment_draw_1500,
                                        data.equipment_draw_ads));
        reason = "抽装备";
        break;
    case GameEnum::RewardType::Partner:
        AddCounter(small ? data.partner_draw_500 : data.partner_draw_1500, 1);
        Build(BuyPointType::partner_draw_info,
              BuyPointPartnerDrawInfo(luckyLv, data.partner_draw_500, data.partner_draw_1500,
                                      data.partner_draw_ads));
        reason = "抽同伴";
        break;
    default:
        // Leaves before the cost point, so reason is never null when AssetCost receives it.
        engine::Log::Failure("reward type " + std::to_string(static_cast<std::int32_t>(kind)) +
                             " is no draw kind; nothing counted");
        return;
    }
    // Sent after the draw point, for all three kinds alike, with the gem balance as it stands at
    // this moment.
    AssetCost(std::to_string(GemsRewardId), "钻石", reason, gems, GemsRewardId);
}

void BuyPointMgr::AdDraw(GameEnum::RewardType kind)
{
    // An ad draw raises its counter and sends no point; the new total goes out with the next gem
    // draw of the same kind.
    if (!_netBuyPointData) return;
    NetBuyPointData& data = *_netBuyPointData;
    switch (kind)
    {
    case GameEnum::RewardType::Skill:
        AddCounter(data.skill_draw_ads, 1);
        return;
    case GameEnum::RewardType::Equipment:
        AddCounter(data.equipment_draw_ads, 1);
        return;
    case GameEnum::RewardType::Partner:
        AddCounter(data.partner_draw_ads, 1);
        return;
    default:
        engine::Log::Failure("reward type " + std::to_string(static_cast<std::int32_t>(kind)) +
                             " is no draw kind; nothing counted");
    }
}

// Every chapter id other than 110, 120 and 130 counts as Traits, unknown ones included, so a new
// kind of dungeon needs its own case or its keys land in the traits counter.
BuyPointMgr::DungeonKind BuyPointMgr::KindOf(std::int32_t chapterId)
{
    switch (chapterId)
    {
    case DiamondChapterId:
        return DungeonKind::Diamond;
    case GoldChapterId:
        return DungeonKind::Gold;
    case RelicsChapterId:
        return DungeonKind::Relics;
    default:
        return DungeonKind::Traits;
    }
}

// Returns a reference into the loaded record so that callers can change the counter in place. It
// reads the record without a check, so _netBuyPointData must be set before the call.
std::int32_t& BuyPointMgr::KeyCounter(DungeonKind kind)
{
    NetBuyPointData& data = *_netBuyPointData;
    switch (kind)
    {
    case DungeonKind::Diamond:
        return data.diamond_key_cost_num;
    case DungeonKind::Gold:
        return data.gold_key_cost_num;
    case DungeonKind::Relics:
        return data.relics_key_cost_num;
    case DungeonKind::Traits:
        // Leaves the switch for the return at the end, which gives the compiler a result on every
        // path; having no default lets it warn about a kind that was added but not handled.
        break;
    }
    return data.traits_key_cost_num;
}

// Needs the loaded record just as KeyCounter does. Each path returns the address of a field, so
// the result is never null.
std::int32_t* BuyPointMgr::AdsCounter(DungeonKind kind)
{
    NetBuyPointData& data = *_netBuyPointData;
    switch (kind)
    {
    case DungeonKind::Diamond:
        return &data.diamond_instance_ads;
    case DungeonKind::Gold:
        return &data.gold_instance_ads;
    case DungeonKind::Relics:
        return &data.relics_instance_ads;
    case DungeonKind::Traits:
        break;
    }
    return &data.traits_instance_ads;
}

void BuyPointMgr::EnterDungeon(std::int32_t chapterId, const std::string& levelName, bool byAd)
{
    if (!_netBuyPointData) return;
    const DungeonKind kind = KindOf(chapterId);
    // An entry by ad raises two counters, the ad one here and the key one below. Chapter 110 by ad
    // adds 1 to diamond_instance_ads and 1 to diamond_key_cost_num; with a key only the second
    // changes.
    if (byAd) AddCounter(*AdsCounter(kind), 1);
    AddCounter(KeyCounter(kind), 1);

    const MapTable* map = FindMap(chapterId);
    // A missing map row gives key id 0, and the points are still sent: the name is then looked up
    // for id 0 and the map name stays empty.
    const std::int32_t keyId = map != nullptr ? map->EnterCostId : 0;
    const std::string mapName = map != nullptr ? LocalizationExtensions::GetLocalizedString(map->Name) : "";
    const std::string keyName = RewardName(keyId);
    const std::string id = std::to_string(chapterId);
    const BuyPointEnterDungeon entered(mapName, id, levelName);
    const std::string adReason = "广告获得钥匙";
    if (kind != DungeonKind::Traits)
    {
        // The cost comes before the entry here. For chapter 110 the reason is "110" when a key was
        // used and the ad text when an ad was watched; the amount is 1 either way.
        AssetCost(std::to_string(keyId), keyName, byAd ? adReason : id, 1, keyId);
        Build(BuyPointType::enter_dungeon, entered);
        return;
    }
    // The traits panel tracks the entry first and names the run's reward where the others name
    // the key; with a key the dungeon id is the name and the reward's name the reason.
    Build(BuyPointType::enter_dungeon, entered);
    // The cast gives null both for a missing chapter and for one of another type, so the single
    // check below covers these cases together with an absent player.
    const auto* traits = dynamic_cast<const TraitsInstanceChapterInfo*>(
        _userMgr != nullptr ? _userMgr->GetChapterInfo(chapterId) : nullptr);
    std::string rewardName;
    if (traits != nullptr && traits->RewardInfo)
        rewardName = RewardName(traits->RewardInfo->RewardId);
    else
        engine::Log::Failure("dungeon " + id + " has no traits run reward; the point carries no reward name");
    // The name and reason arguments trade roles: by ad the reward's name is the name, with a key
    // it moves to the reason and the dungeon id takes its place.
    if (byAd)
        AssetCost(std::to_string(keyId), rewardName, adReason, 1, keyId);
    else
        AssetCost(std::to_string(keyId), id, rewardName, 1, keyId);
}

void BuyPointMgr::RunAwayDungeon(std::int32_t chapterId)
{
    if (!_netBuyPointData) return;
    // Takes back the 1 that EnterDungeon added to the key counter; a counter already at 0 stays
    // there. The ad counter is left as it was.
    AddCounter(KeyCounter(KindOf(chapterId)), -1);
    const MapTable* map = FindMap(chapterId);
    const std::int32_t keyId = map != nullptr ? map->EnterCostId : 0;
    // Reports one key gained, with fixed texts for name and reason. The point itself returns
    // nothing to the player; the balance is only read.
    Build(BuyPointType::asset_get,
          BuyPointAssetGet(std::to_string(keyId), "钥匙", "逃跑", 1, Balance(keyId)));
}

void BuyPointMgr::DungeonCompleted(std::int32_t chapterId, const std::string& levelName,
                                   std::int32_t duration, std::int32_t rewardId, double rewardCount)
{
    // No check of the saved record is needed, as this point uses none of the counters; it goes out
    // even before loading has finished.
    const MapTable* map = FindMap(chapterId);
    const std::string mapName = map != nullptr ? LocalizationExtensions::GetLocalizedString(map->Name) : "";
    // The point takes a list of rewards, but a dungeon run has one, so the list always holds
    // exactly one entry.
    std::vector<BuyponitInstanceAssets> rewards{
        BuyponitInstanceAssets(std::to_string(rewardId), NumberText::TruncToInt32(rewardCount))};
    Build(BuyPointType::dungeon_completed, BuyPointDungeonCompleted(mapName, std::to_string(chapterId),
                                                                    levelName, duration, std::move(rewards)));
}

void BuyPointMgr::DungeonFail(std::int32_t chapterId)
{
    const MapTable* map = FindMap(chapterId);
    // The type is the row's Type as text, and it stays empty when the row is missing; the chapter
    // id is still reported.
    const std::string type = map != nullptr ? std::to_string(map->Type) : "";
    const std::string mapName = map != nullptr ? LocalizationExtensions::GetLocalizedString(map->Name) : "";
    Build(BuyPointType::dungeon_fail, BuyPointDungeonFail(type, std::to_string(chapterId), mapName));
}

void BuyPointMgr::MainLineFail(std::int32_t mapId, const std::string& hfName)
{
    // Shares the dungeon_fail event with DungeonFail, but the type is fixed and the name comes
    // from the caller, so no map row is looked up.
    Build(BuyPointType::dungeon_fail, BuyPointDungeonFail(MainLineFailType, std::to_string(mapId), hfName));
}

void BuyPointMgr::AssetGet(const std::string& reason, const std::vector<RewardInfo>& rewards)
{
    // Sends one point per matching reward in list order. Two entries with the same id give two
    // points, and a list without gems or keys gives none.
    for (const RewardInfo& reward : rewards)
        if (IsGemOrKey(reward.RewardType)) AssetGet(reason, reward.RewardId, reward.Count);
}

void BuyPointMgr::AssetGet(const std::string& reason, std::int32_t rewardId, double amount)
{
    // Looks the name up in the reward table; callers that have their own text use the version
    // below, which both other versions end in.
    AssetGet(reason, RewardName(rewardId), rewardId, amount);
}

void BuyPointMgr::AssetGet(const std::string& reason, const std::string& name, std::int32_t rewardId,
                           double amount)
{
    // Balance is read now, so the point shows the amount after the gain only if the reward was
    // credited before this call.
    Build(BuyPointType::asset_get, BuyPointAssetGet(std::to_string(rewardId), name, reason,
                                                    NumberText::TruncToInt32(amount), Balance(rewardId)));
}

void BuyPointMgr::ResearchCost(std::int32_t rewardId, double amount)
{
    // The ore's id varies and comes from the caller, while its name is a fixed text, so no reward
    // row is needed.
    AssetCost(std::to_string(rewardId), "矿石", "研究院-研究", amount, rewardId);
}

void BuyPointMgr::ResearchSpeedUp(double gems)
{
    // Gems have one fixed id, so the caller only gives the amount.
    AssetCost(std::to_string(GemsRewardId), "钻石", "研究院-加速", gems, GemsRewardId);
}

// Reports a cost without taking anything from the player. The id is given twice, as text for the
// record and as a number for the balance lookup, and callers have to keep the two in agreement.
void BuyPointMgr::AssetCost(const std::string& id, const std::string& name, const std::string& reason,
                            double amount, std::int32_t rewardId)
{
    Build(BuyPointType::asset_cost,
          BuyPointAssetConst(id, name, reason, NumberText::TruncToInt32(amount), Balance(rewardId)));
}

void BuyPointMgr::OrderFinish(const std::string& productId)
{
    // Read after the purchase has marked the player as paying, so it is true for every
    // purchase; whether it should mark only the first is not settled.
    const bool isFirstPay = _userMgr != nullptr && _userMgr->IsCostMoney();
    Build(BuyPointType::order_finish, BuyPointOrderFinish(productId, 1.0, isFirstPay));
}

void BuyPointMgr::PartnerUnlockedInfo(std::int32_t partnerId, const std::string& partnerName,
                                      std::int32_t partnerLv, bool partnerEquipping)
{
    Build(BuyPointType::partner_unlocked_info,
          BuyPointPartnerUnlockedInfo(partnerId, partnerName, partnerLv, partnerEquipping));
}

void BuyPointMgr::TaskFinish(const std::string& taskId, const std::string& taskType,
                             const std::vector<RewardInfo>& rewards)
{
    // The rewards are converted to the record's own asset type first, with their names resolved at
    // this moment.
    Build(BuyPointType::task_finish, BuyPointTaskFinish(taskId, taskType, ToAssets(rewards)));
}

void BuyPointMgr::DailySignUp(std::int32_t dayNum, const std::string& dayGift)
{
    Build(BuyPointType::daily_sign_up, BuyPointDailySignUp(dayNum, dayGift));
}

std::vector<BuyponitAssets> BuyPointMgr::ToAssets(const std::vector<RewardInfo>& rewards) const
{
    std::vector<BuyponitAssets> assets;
    assets.reserve(rewards.size());
    // Unlike the list version of AssetGet this does not filter: every reward becomes one asset, in
    // the same order and with duplicates kept apart. An unknown reward stays in with an empty
    // name.
    for (const RewardInfo& reward : rewards)
        assets.emplace_back(std::to_string(reward.RewardId), RewardName(reward.RewardId),
                            NumberText::TruncToInt32(reward.Count));
    return assets;
}

// Null when the tables are absent or have no such row, so callers check before they read a field.
// The place passed in goes to the log, which lets the entry point at the asking code and not at
// this helper.
const MapTable* BuyPointMgr::FindMap(std::int32_t chapterId, const std::source_location& where) const
{
    const MapTable* map =
        m_TableManager != nullptr ? m_TableManager->GetTableById<MapTable>(chapterId) : nullptr;
    if (map == nullptr)
        engine::Log::Failure(
            "MapTable has no row " + std::to_string(chapterId) + "; the point carries no map texts", where);
    return map;
}

std::string BuyPointMgr::RewardName(std::int32_t rewardId, const std::source_location& where) const
{
    // The rows come from the player data and not from m_TableManager, so without a player every
    // name is empty even when the tables are loaded.
    const RewardTable* row =
        _userMgr != nullptr ? GameHelper::FindTable(_userMgr->allRewardTables, rewardId) : nullptr;
    if (row == nullptr)
    {
        engine::Log::Failure(
            "RewardTable has no row " + std::to_string(rewardId) + "; the point carries no name", where);
        // An empty name and no exception, so one missing row cannot stop a point from being sent.
        return {};
    }
    return LocalizationExtensions::GetLocalizedString(row->Name);
}

std::int32_t BuyPointMgr::Balance(std::int32_t rewardId) const
{
    // Without player data the balance is reported as 0, which in a point looks the same as a
    // player who has none left.
    return _userMgr != nullptr ? NumberText::TruncToInt32(_userMgr->GetRewardCount(rewardId)) : 0;
}
