#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

// The rows the game reads by a fixed id rather than by an id some other row names. Code that
// reads one names its constant here; the content validator requires every row of All(), so
// content that drops one fails the check instead of leaving a feature without its row.
class FixedRows
{
public:
    struct Row
    {
        std::string_view table; // "GameInitTable"
        std::int32_t id = 0;
        std::string_view reader; // who reads it, for the validator's message
    };

    // GameInitTable: a new player's start settings.
    static constexpr std::int32_t GameInit = 101;
    // GameAdsTable: the hero screen's daily ad (its AdsRewardId is the strengthen item).
    static constexpr std::int32_t HeroScreenAds = 101;
    // PassesTable: the season pass.
    static constexpr std::int32_t Passes = 101;
    // LuckyDrawTable: the lucky wheel.
    static constexpr std::int32_t LuckyDraw = 101;
    // LuckyLvTable: the luck level every draw pool starts at (level L is row L + 100).
    static constexpr std::int32_t FirstLuckyLv = 101;
    // PlacementTable: the idle rewards, normal and extra (after an ad).
    static constexpr std::int32_t PlacementNormal = 101;
    static constexpr std::int32_t PlacementExtra = 102;
    // BlessingTable: the three rows of the blessing screen (coins, attack, attack speed).
    static constexpr std::array<std::int32_t, 3> Blessings{1001, 1002, 1003};
    // GiftTable: the packs with a role of their own.
    static constexpr std::int32_t MonthlyCardGift = 101;
    static constexpr std::int32_t FirstPurchaseGift = 102;
    static constexpr std::int32_t MainTaskPopGift = 105;
    static constexpr std::array<std::int32_t, 2> HalfDayCoinGifts{106, 108};
    static constexpr std::int32_t FreeGift = 107;
    // MainTaskTable: becoming the current task opens the pop-up offer MainTaskPopGift.
    static constexpr std::int32_t PopGiftMainTask = 10037;
    // RewardTable: the draw cost (gems) and the half-day coins of a gift pack.
    static constexpr std::int32_t GemsReward = 1006;
    static constexpr std::int32_t HalfDayCoinReward = 1211;
    // MapTable: the four dungeons.
    static constexpr std::int32_t DiamondDungeon = 110;
    static constexpr std::int32_t GoldDungeon = 120;
    static constexpr std::int32_t RelicsDungeon = 130;
    static constexpr std::int32_t TraitsDungeon = 140;
    // MineRewardTable: the cell of each kind (1001 + kind; 1001 is the blank cell).
    static constexpr std::int32_t BlankCube = 1001;
    static constexpr std::int32_t CubeKinds = 6;
    // FunctionUnlockTable: the features whose unlock the code consults.
    static constexpr std::int32_t FlyingChestUnlock = 1004;
    static constexpr std::int32_t GiftUnlock = 1006;
    static constexpr std::array<std::int32_t, 3> EquipmentSlotUnlocks{1009, 1008, 1047};
    static constexpr std::array<std::int32_t, 6> SkillSlotUnlocks{1012, 1020, 1025, 1035, 1039, 1043};
    static constexpr std::array<std::int32_t, 5> PartnerSlotUnlocks{1016, 1023, 1033, 1036, 1042};
    static constexpr std::int32_t BlessingUnlock = 1017;
    static constexpr std::int32_t SignUnlock = 1018;
    static constexpr std::int32_t DailyTaskUnlock = 1021;
    static constexpr std::int32_t PlacementUnlock = 1022;
    static constexpr std::int32_t LuckyDrawUnlock = 1024;
    static constexpr std::int32_t TalentUnlock = 1032;
    static constexpr std::int32_t IllustratedBookUnlock = 1034;
    static constexpr std::int32_t RelicUnlock = 1038;
    static constexpr std::int32_t TraitUnlock = 1041;
    // FightAttributionTable: the eight strengthened attributes the combat power is made of.
    static constexpr std::array<std::int32_t, 8> StrengthenedAttributes{101, 102, 103, 104,
                                                                        105, 106, 107, 108};
    // LanguagesTable: a locked strengthened attribute's "Lv {0} needed".
    static constexpr std::int32_t FightAttributionUnLockText = 11192;
    // HeroTable: the hero a new player owns and fights with.
    static constexpr std::int32_t StartHero = 11001;
    // AdsLvUpTable: the first total-ad tier of the blessings.
    static constexpr std::int32_t FirstAdsLvUp = 101;

    // Every fixed row, and the language rows the code names (Tools' time units).
    static const std::vector<Row>& All();
};
