#pragma once

#include <cstdint>
#include <string_view>

// The game's shared enumerations. Their numbers are stored in records and tables, and the names
// of several of them are names in the content (pools, atlases, skeleton animations, events and
// bones, layers), so both numbers and names are fixed.
struct GameEnum
{
    // Kind of a saved record; the number is the last part of the record's key.
    enum class NetType : std::int32_t
    {
        UserMgr = 1,
        UnLockMgr = 2,
        SignMgr = 3,
        RedPointSystemMgr = 4,
        PlacementMgr = 5,
        PassTaskMgr = 6,
        MapMgr = 7,
        MainTaskMgr = 8,
        MagicBookMgr = 9,
        LuckDrawMgr = 10,
        LotteryMgr = 11,
        IllustratedBookMgr = 12,
        GuideMgr = 13,
        GiftMgr = 14,
        FlyWelfareMgr = 15,
        DailyTaskMgr = 16,
        BuyPointMgr = 17,
        BlessingMgr = 18,
        PayMgr = 19,
        DiggerMgr = 20,
        ResearchMgr = 21,
    };

    // Kind of a reward or cost line.
    enum class RewardType : std::int32_t
    {
        None = 0,
        Coin = 1,
        Talent = 2,
        Crystal = 3,
        RelicPoint = 4,
        Atr = 5,
        Gems = 6,
        GemsChapterKey = 7,
        CoinChapterKey = 8,
        SweepVillageKey = 9,
        ZhuRuKingKey = 10,
        Partner = 11,
        Skill = 12,
        Equipment = 13,
        Relic = 14,
        Hero = 15,
        CostAd = 16,
        Ring = 17,
        MineStone = 18,
        MineShovel = 19,
        Drill = 20,
        Bomb = 21,
        SludgeEquipment = 22,
        PassActive = 23,
        GenerateBox = 25,
        SkipAllAd = 24,
    };

    // Attribute ids: 101..108 the strengthened attributes, 201 and up the factor attributes
    // (there is no 215..218).
    enum class AttType : std::int32_t
    {
        Life = 101,
        Atk = 102,
        Crit = 103,
        CritHurt = 104,
        RecoverHp = 105,
        AtkSpeed = 106,
        DoubleAtk = 107,
        TripleAtk = 108,
        AddCoin = 201,
        AddCrystal2Exp = 202,
        AddPartnerAtk = 203,
        AddPartnerAtkSpeed = 204,
        AddSkillHurt = 205,
        AddUserSpeed = 206,
        AddBossHurt = 207,
        AddHitDistance = 208,
        AddBattleTime = 209,
        AddDodge = 210,
        AddHungUpReward = 211,
        AddMonsterSpeed = 212,
        AddNormalAtk = 213,
        AddNormalCd = 214,
        AddMineHoeSpeed = 219,
        AddMineHoeMax = 220,
        AddMineStonePower = 221,
        AddResearchTime = 222,
    };

    // Task-event types of the task hub, the tasks, the unlocks and the soft guide.
    enum class TaskType : std::int32_t
    {
        None = 1000,
        KillMonster1001 = 1001,
        ChallengeLevel1002 = 1002,
        StrengthAtk1003 = 1003,
        StrengthHp1004 = 1004,
        StrengthRecoverHp1005 = 1005,
        StrengthCrit1006 = 1006,
        StrengthCritHurt1007 = 1007,
        StrengthAtkSpeed1008 = 1008,
        StrengthDoubleAtk1009 = 1009,
        StrengthTripleAtk1010 = 1010,
        GenerateEquipment1011 = 1011,
        GenerateSkill1012 = 1012,
        GeneratePartner1013 = 1013,
        FinishBossChapter1014 = 1014,
        FinishCoinChapter1015 = 1015,
        FinishSweepVillageChapter1016 = 1016,
        FinishUnknown1017 = 1017,
        FinishUnknown11018 = 1018,
        LevelUpGloop1019 = 1019,
        FinishLevel1020 = 1020,
        FinishAnyBossChapter1021 = 1021,
        FinishAnyCoinChapter1022 = 1022,
        GenerateCount1023 = 1023,
        ViewAdCount1024 = 1024,
        FinishDailyTaskCount1025 = 1025,
        FinishMainTaskCount1026 = 1026,
        FinishSign1027 = 1027,
    };

    enum class QualityType : std::int32_t
    {
        None = 0,
        White = 1,
        Green = 2,
        Blue = 3,
        Purple = 4,
        Orange = 5,
        Gold = 6,
        Red = 7,
    };

    // Index of an extra factor source in a persisted attribute's factor array.
    enum class OtherSystemFactor : std::int32_t
    {
        None = 0,
        IllustratedBook_Equip = 1,
        Blessing = 2,
        BlessingTotalAD = 3,
        IllustratedBook_Skill = 4,
        IllustratedBook_Partner = 5,
        Hero = 6,
    };

    enum class GiftPageType : std::int32_t
    {
        DailyOrWeekGift = 1,
        Gift = 2,
        FirsCharge = 3,
        MonthLy = 4,
    };

    // Reset period of gift packs, the magic book and the pass.
    enum class GiftDurationType : std::int32_t
    {
        None = 0,
        Daily = 1,
        Weekendly = 2,
        Monthly = 3,
    };

    enum class IllustratedBookType : std::int32_t
    {
        Equip = 0,
        Skill = 1,
        Partner = 2,
    };

    // Object-pool kind; the name is the pool's name.
    enum class PoolType : std::int32_t
    {
        PalyerEntity = 0,
        MosnterEntity = 1,
        SkillEntity = 2,
        UIEntity = 3,
        ParticalEntity = 4,
        DropEntity = 5,
        DecorationEntity = 6,
        NumberEntity = 7,
        BloodEntity = 8,
    };

    // Sprite atlas; the name is the atlas name.
    enum class AtlasType : std::int32_t
    {
        Icon = 0,
        Shop = 1,
        Chapter = 2,
    };

    // Kind of skeletal art; the name is part of the content address.
    enum class SpineArtType : std::int32_t
    {
        Hero = 0,
        Partner = 1,
        Monster = 2,
        NormalAtk = 3,
        Skill = 4,
        HitEffect = 5,
        Effect = 6,
        UI_Heros = 7,
        Gifts = 8,
        Map = 9,
    };

    // Skeletal animation; the name is the animation's name in the skeleton.
    enum class SpineAnimState : std::int32_t
    {
        Idle = 0,
        stand = 1,
        attack = 2,
        move = 3,
        die = 4,
        by_attack = 5,
        Effect = 6,
        appear = 7,
    };

    // Skeletal animation event; the name is the event's name in the skeleton.
    enum class SpineEvent : std::int32_t
    {
        None = 0,
        Logic = 1,
        hit = 2,
        Fly = 3,
        Show = 4,
        Audio_1010000_Event = 5,
    };

    // Skeleton bone; the name is the bone's name.
    enum class SpineBoneName : std::int32_t
    {
        TopAnchor = 0,
        Fly = 1,
    };

    // Object layer; the name is the engine layer's name.
    enum class Layer : std::int32_t
    {
        Default = 0,
        UI2D = 1,
        DisUI = 2,
        Monster = 3,
        Player = 4,
        Drop = 5,
        Decoration = 6,
    };

    // Drawing layer; the name is the engine sorting layer's name.
    enum class SortingLayer : std::int32_t
    {
        Default = 0,
        BackGround = 1,
        Decoration = 2,
        Drop = 3,
        Monster = 4,
        Player = 5,
        Mask = 6,
        Effect = 7,
        UI = 8,
        TopUI = 9,
    };

    // Which UI root a panel hangs under.
    enum class CanvasType : std::int32_t
    {
        UI2D = 0,
        DisUI = 1,
    };

    // Direction of a skill's reflection.
    enum class SkillTriggerDir : std::int32_t
    {
        Up = 0,
        Down = 1,
        Left = 2,
        Right = 3,
    };

    // Declared for the tables and records; no rule reads them.
    enum class RelicEquipType : std::int32_t
    {
        None = 1001,
        UseSkill = 1002,
        IncreaseSkillHurt = 1003,
        ReduceSkillCd = 1004,
        IncreaseSkillCount = 1005,
        IncreasePartnerAtkSpeed = 1006,
        IncreasePartnerAtk = 1007,
        ReduceMonsterSpeed = 1008,
        IncreaseHeroHp = 1009,
        IncreaseHeroAtk = 1010,
        IncreaseHeroAtkSpeed = 1011,
        ReduceMonsterAtk = 1012,
        IncreaseHeroCirtHurt = 1013,
        IncreasePartner = 1014,
    };

    enum class ShowOrderType : std::int32_t
    {
        Ground = 0,
        AutoReduce1 = 1,
        AutoAdd1 = 2,
        Ceiling = 3,
    };

    enum class SkillType : std::int32_t
    {
        Initiative = 1,
        Passive = 2,
    };

    enum class RoleATkType : std::int32_t
    {
        Near = 0,
        Far = 1,
    };

    enum class RoleType : std::int32_t
    {
        None = 0,
        Melee = 1,
        Tank = 2,
        Remotely = 3,
        Auxiliary = 4,
        Complex = 5,
    };

    enum class BodyType : std::int32_t
    {
        Head = 1,
        Body = 2,
        Hand = 3,
        Leg = 4,
    };

    enum class SceneName : std::int32_t
    {
        Start = 0,
        Main = 1,
    };

    enum class CostType : std::int32_t
    {
        AD = 1,
        Coin = 2,
        Sign = 3,
        Fragment = 4,
        Diamond = 5,
        Money = 6,
    };

    enum class DropType : std::int32_t
    {
        Exp = 1,
        Coin = 2,
        Hp = 3,
        Luck = 4,
        Collect = 5,
        Freeze = 6,
        Jet = 7,
        KillAll = 8,
        TreasureBox = 9,
    };

    enum class MapType : std::int32_t
    {
        TopBottom = 0,
        LeftRight = 1,
        All = 2,
    };

    enum class SpawnDir : std::int32_t
    {
        None = 0,
        Up = 1,
        Down = 2,
        Left = 3,
        Right = 4,
    };

    enum class PlayerMoveDirect : std::int32_t
    {
        Down = 0,
        Up = 1,
        Left = 2,
        Right = 3,
    };

    enum class DataType : std::int32_t
    {
        DataInt = 1,
        DataPercent = 2,
    };

    // The content name of a value; empty for a number outside the enumeration.
    static std::string_view ToString(PoolType value);
    static std::string_view ToString(AtlasType value);
    static std::string_view ToString(SpineArtType value);
    static std::string_view ToString(SpineAnimState value);
    static std::string_view ToString(SpineEvent value);
    static std::string_view ToString(SpineBoneName value);
    static std::string_view ToString(Layer value);
    static std::string_view ToString(SortingLayer value);
    // The value's name ("KillMonster1001"); empty for a value without one.
    static std::string_view ToString(TaskType value);

    // The value a content name stands for (exact, case-sensitive); false when none has it.
    static bool TryParse(std::string_view name, PoolType& value);
    static bool TryParse(std::string_view name, AtlasType& value);
    static bool TryParse(std::string_view name, SpineArtType& value);
    static bool TryParse(std::string_view name, SpineAnimState& value);
    static bool TryParse(std::string_view name, SpineEvent& value);
    static bool TryParse(std::string_view name, SpineBoneName& value);
    static bool TryParse(std::string_view name, Layer& value);
    static bool TryParse(std::string_view name, SortingLayer& value);

    // Whether a number read from a record or a table is a member of its enumeration.
    static bool IsDefined(NetType value);
    static bool IsDefined(RewardType value);
    static bool IsDefined(AttType value);
    static bool IsDefined(TaskType value);
    static bool IsDefined(QualityType value);
};
