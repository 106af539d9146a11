#pragma once

#include "core/save/RecordFields.h"
#include "player/records/NetChapterData.h"
#include "player/records/NetEquipmentData.h"
#include "player/records/NetEquipmentSlotData.h"
#include "player/records/NetFightAttributionData.h"
#include "player/records/NetHero.h"
#include "player/records/NetNormalAttribution.h"
#include "player/records/NetPartnerData.h"
#include "player/records/NetPartnerSlotData.h"
#include "player/records/NetRelicData.h"
#include "player/records/NetSkillData.h"
#include "player/records/NetSkillSlotData.h"
#include "player/records/NetSpInfo.h"
#include "player/records/NetTraitInfo.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The player record (record kind 1): balances, dungeon keys, settings, daily counters and the
// saved lists of every progression model. Models keep pointers into the lists, and a push_back
// may move every element: append the records first, then make the models over them.
struct NetUserInfo
{
    std::string CurVersion = "2.0.12";
    // the publishing platform's user id
    std::optional<std::string> WNL_Guid;
    // overwritten with the logged-in id on every load
    std::optional<std::string> Guid;
    bool FirstBossFail = false;
    // Unix seconds (UTC) of the last save or day change
    std::int32_t LastLogoutTime = 0;
    bool IsFirstLogin = true;
    std::int32_t AllHeroTotalLv = 0;
    double Coins = 0.0;
    double CombatPower = 0.0;
    double Gems = 0.0;
    double Talent = 0.0;
    double Crystal = 0.0;
    double RelicPoint = 0.0;
    double Atr = 0.0;
    double GemsChapterKey = 0.0;
    double CoinChapterKey = 0.0;
    double SweepVillageKey = 0.0;
    double ZhuRuKingKey = 0.0;
    std::vector<NetFightAttributionData> FightAttributions;
    std::vector<NetEquipmentSlotData> EquipmentSlots;
    std::vector<NetEquipmentData> Equipments;
    std::vector<NetSkillSlotData> SkillSlots;
    std::vector<NetSkillData> Skills;
    std::vector<NetPartnerSlotData> PartnersSlots;
    std::vector<NetPartnerData> Partners;
    std::vector<NetHero> Heros;
    std::int32_t HeroSystemTodayUseAd = 0;
    std::vector<NetRelicData> RelicDatas;
    std::vector<NetSpInfo> SpInfos;
    NetTraitInfo TraitInfo;
    std::vector<NetChapterData> ChapterInfos;
    bool SkillAtuo = false;
    std::vector<NetNormalAttribution> NormalAttributionInfos;
    bool IsCostMoney = false;
    std::int32_t TodayGameAdsCount = 0;
    std::int32_t TodayCointChapterCount = 0;
    bool SkipAllAd = false;
    bool IsOpenAudio = true;
    bool IsOpenEF = true;
    // Local date (yyyymmdd) the daily counters were last reset for; 0 in records made before
    // it was kept.
    std::int32_t LastResetDate = 0;

    RECORD_FIELDS(NetUserInfo, CurVersion, WNL_Guid, Guid, FirstBossFail, LastLogoutTime, IsFirstLogin,
                  AllHeroTotalLv, Coins, CombatPower, Gems, Talent, Crystal, RelicPoint, Atr, GemsChapterKey,
                  CoinChapterKey, SweepVillageKey, ZhuRuKingKey, FightAttributions, EquipmentSlots,
                  Equipments, SkillSlots, Skills, PartnersSlots, Partners, Heros, HeroSystemTodayUseAd,
                  RelicDatas, SpInfos, TraitInfo, ChapterInfos, SkillAtuo, NormalAttributionInfos,
                  IsCostMoney, TodayGameAdsCount, TodayCointChapterCount, SkipAllAd, IsOpenAudio, IsOpenEF,
                  LastResetDate)
};
