/*
 * Holds the rules for the tables' contents as plain data: links from column to table, arrays that
 * run in step, least lengths, columns that must not circle, and value ranges. MakeReferences
 * builds the links through small helpers that fix the usual target, and the accessors hand out
 * lists that are built on the first call and shared afterwards. Names are plain strings the
 * compiler cannot check, so renaming a table or column means changing it here too.
 */
#include "tables/validation/TableReferenceList.h"

namespace
{

using Ref = TableReference;

// MakeReferences copies these names while it runs, and they are set up with this file's other
// globals, so References() should first be called once static initialisation is over.
const std::vector<std::string> Attributes{"FightAttributionTable", "NormalAttributionTable"};

// The link comes back by value, so a caller can still narrow it, as Text("GuideTable",
// "Description").NoneIs({0}) does; the other helpers work the same way.
Ref Text(const char* table, const char* column)
{
    return Ref(table, column).To("LanguagesTable");
}

Ref Art(const char* table, const char* column)
{
    return Ref(table, column).To("ArtResourceTable");
}

Ref Reward(const char* table, const char* column)
{
    return Ref(table, column).To("RewardTable");
}

Ref Attribute(const char* table, const char* column)
{
    return Ref(table, column).ToAny(Attributes);
}

Ref Task(const char* table, const char* column)
{
    return Ref(table, column).To("MainTaskTypeTable");
}

std::vector<TableReference> MakeReferences()
{
    std::vector<TableReference> refs;
    auto add = [&refs](TableReference ref) { refs.push_back(std::move(ref)); };

    // Shared tables.
    add(Text("RewardTable", "Name"));
    // A Description of 0 stands for no text and is not looked up, whereas a Name of 0 would need a
    // row 0 in LanguagesTable.
    add(Text("RewardTable", "Description").NoneIs({0}));
    add(Art("RewardTable", "ResId"));
    // ItemId names a row of a different table depending on Type: with Type 12 an ItemId of 40 must
    // be a row of SkillTable, with Type 15 a row of HeroTable. A row of a Type other than these
    // four has its ItemId left unchecked by the links.
    add(Ref("RewardTable", "ItemId").To("PartnerTable").When("Type", {11}));
    add(Ref("RewardTable", "ItemId").To("SkillTable").When("Type", {12}));
    add(Ref("RewardTable", "ItemId").To("EquipmentTable").When("Type", {13}));
    add(Ref("RewardTable", "ItemId").To("HeroTable").When("Type", {15}));
    add(Text("GradeTable", "Name"));
    add(Ref("GameInitTable", "InitialHero").To("HeroTable"));
    add(Ref("GameInitTable", "MapStartId").To("MonsterRefreshTable"));
    // The first element is the reward id; the others are not looked up. Lengths() asks for at
    // least two elements in this same column, since Element passes over an array too short to have
    // the index.
    add(Reward("GameInitTable", "HeroLvUpReward").Element(0));
    add(Reward("GameAdsTable", "AdsRewardId"));
    add(Text("FunctionUnlockTable", "Description"));
    add(Task("FunctionUnlockTable", "UnlockConditionType"));
    // The condition type picks the table: 1002 reads UnlockConditionId as a row of
    // MonsterRefreshTable, 1026 as one of MainTaskTable. A new type whose id names a row needs its
    // own link here.
    add(Ref("FunctionUnlockTable", "UnlockConditionId")
            .To("MonsterRefreshTable")
            .When("UnlockConditionType", {1002}));
    add(Ref("FunctionUnlockTable", "UnlockConditionId")
            .To("MainTaskTable")
            .When("UnlockConditionType", {1026}));
    // The table refers to itself, with -1 for none. Chains() lists the same column with the same
    // -1, so both places must change together.
    add(Ref("FunctionUnlockTable", "BigType").To("FunctionUnlockTable").NoneIs({-1}));
    add(Text("MainTaskTypeTable", "Description"));
    add(Reward("RandomRewardTable", "RewardId"));
    // The row's own Id is the clip address: a row with Id 305 needs a clip at "305".
    add(Ref("AudioTable", "Id").Sound());

    // Hero growth.
    add(Text("HeroTable", "Name"));
    add(Art("HeroTable", "Id"));
    add(Ref("HeroTable", "ExclusiveSkillId").To("SkillTable"));
    add(Ref("HeroTable", "NormalAudioId").Sound().NoneIs({0}));
    add(Ref("HeroTable", "NormalHitAudioId").Sound().NoneIs({0}));
    add(Ref("HeroTable", "Grade").To("TraitsGradeTable"));
    add(Attribute("HeroTable", "OwnEffectType"));
    add(Art("HeroTable", "NormalAttackResID"));
    add(Text("EquipmentTable", "Name"));
    add(Ref("EquipmentTable", "Grade").To("GradeTable"));
    add(Attribute("EquipmentTable", "AttributionType"));
    add(Art("EquipmentTable", "ResId"));
    add(Text("SkillTable", "Name"));
    add(Text("SkillTable", "Description"));
    add(Ref("SkillTable", "Grade").To("GradeTable"));
    add(Ref("SkillTable", "SkillAudioId").Sound().NoneIs({0}));
    add(Ref("SkillTable", "HitAudioId").Sound().NoneIs({0}));
    add(Attribute("SkillTable", "AttributionType"));
    add(Art("SkillTable", "ResId"));
    add(Text("PartnerTable", "Name"));
    add(Ref("PartnerTable", "Grade").To("GradeTable"));
    add(Ref("PartnerTable", "RaceType").To("PartnerRaceTable"));
    add(Attribute("PartnerTable", "AttributionType"));
    add(Art("PartnerTable", "ResId"));
    add(Art("PartnerTable", "NormalAttackResId"));
    add(Text("PartnerRaceTable", "RaceName"));
    add(Text("FightAttributionTable", "Name"));
    add(Attribute("FightAttributionTable", "AttributionType"));
    add(Art("FightAttributionTable", "ResId"));
    add(Ref("FightAttributionTable", "UnlockingCondition")
            .To("FightAttributionTable")
            .Element(0)
            .NoneIs({0}));
    add(Text("NormalAttributionTable", "Name"));
    add(Art("NormalAttributionTable", "ResId"));
    add(Text("IllustratedBookTable", "CombinationName"));
    add(Attribute("IllustratedBookTable", "AttributionType"));
    // Combination holds ids of one kind per row, chosen by Type: 0 for equipment, 1 for skills, 2
    // for partners.
    add(Ref("IllustratedBookTable", "Combination").To("EquipmentTable").When("Type", {0}));
    add(Ref("IllustratedBookTable", "Combination").To("SkillTable").When("Type", {1}));
    add(Ref("IllustratedBookTable", "Combination").To("PartnerTable").When("Type", {2}));
    add(Text("BlessingTable", "Name"));
    add(Text("BlessingTable", "Description"));
    add(Attribute("BlessingTable", "AttributionType"));
    add(Attribute("AdsLvUpTable", "AttributionType1"));
    add(Attribute("AdsLvUpTable", "AttributionType2"));

    // Relics, traits, talents, research.
    add(Ref("RelicsTable", "RaceType").To("RelicsRaceTypeTable"));
    add(Text("RelicsTable", "Name"));
    add(Text("RelicsTable", "EquipEffectDescription"));
    add(Attribute("RelicsTable", "EquipAttributionType"));
    add(Attribute("RelicsTable", "OwnEffectAttributionType"));
    add(Art("RelicsTable", "ResId"));
    add(Text("RelicsRaceTypeTable", "Decription"));
    add(Art("RelicsRaceTypeTable", "ResId"));
    add(Text("TraitsAttributionTable", "Title"));
    add(Text("TraitsAttributionTable", "Description"));
    add(Attribute("TraitsAttributionTable", "AttributionType"));
    add(Ref("TraitsAttributionTable", "Grade").To("TraitsGradeTable"));
    add(Ref("TraitsAttributionTable", "RaceType").To("TraitsRaceTypeTable"));
    add(Reward("TraitsAttributionTable", "RefreshCostId"));
    add(Ref("TraitsGearTable", "TraitsRaceType").To("TraitsRaceTypeTable"));
    add(Text("TraitsGearTable", "Description"));
    add(Attribute("TraitsGearTable", "AttributionType"));
    add(Art("TraitsGradeTable", "ResId"));
    add(Text("TraitsRaceTypeTable", "RaceTypeName"));
    add(Art("TraitsRaceTypeTable", "ResId"));
    add(Attribute("TalentTable", "AttributionId"));
    add(Reward("TalentTable", "ResetCostId"));
    // Both tables use the same three column names, so a pass adds one link for either table, six
    // in all. Each link stays within its own table and reads the first element, where 0 means no
    // condition.
    for (const char* condition : {"UnlockCondition1", "UnlockCondition2", "UnlockCondition3"})
    {
        add(Ref("TalentTable", condition).To("TalentTable").Element(0).NoneIs({0}));
        add(Ref("TechTreeTable", condition).To("TechTreeTable").Element(0).NoneIs({0}));
    }
    add(Text("TalentTable", "Description"));
    add(Art("TalentTable", "ResId"));
    add(Attribute("TechTreeTable", "AttributionId"));
    add(Reward("TechTreeTable", "PerMinCostId"));
    add(Text("TechTreeTable", "Description"));
    add(Art("TechTreeTable", "ResId"));

    // Battle.
    add(Text("MapTable", "Name"));
    for (const char* art : {"IconResId", "BgResId", "SceneResId", "SelectionBg", "SelectionMonsterBg"})
        add(Art("MapTable", art));
    add(Reward("MapTable", "EnterCostId"));
    add(Ref("MonsterRefreshTable", "DifficultyId").To("DifficultyTable"));
    add(Ref("MonsterRefreshTable", "MonsterId").To("MonsterTable"));
    add(Reward("MonsterRefreshTable", "RewardId"));
    add(Art("MonsterTable", "ResId"));
    add(Art("MonsterTable", "HitResId"));
    add(Art("MonsterTable", "DeathResId"));
    add(Text("DifficultyTable", "Description"));
    add(Reward("DiamondInstanceTable", "RewardId"));
    add(Ref("DiamondInstanceTable", "BossId").To("MonsterTable"));
    add(Reward("GoldInstanceTable", "RewardId"));
    add(Ref("GoldInstanceTable", "BossId").To("MonsterTable"));
    add(Reward("RelicsInstanceTable", "RewardId"));
    add(Ref("RelicsInstanceTable", "MonsterId").To("MonsterTable"));
    add(Reward("TraitsInstanceTable", "RewardId"));
    add(Ref("TraitsInstanceTable", "BossId").To("MonsterTable"));

    // Live operations.
    add(Text("DiamondTable", "Name"));
    add(Reward("DiamondTable", "RewardId"));
    add(Text("DiamondTable", "AddRewardDescription"));
    add(Text("GiftTable", "Name"));
    add(Art("GiftTable", "ResId").NoneIs({0}));
    add(Reward("GiftTable", "RewardId"));
    add(Ref("GiftConfigureTable", "GiftId").To("GiftTable"));
    add(Reward("PassesTable", "OtherRewardId"));
    add(Ref("PassesTable", "DailyTaskId").To("PassesTaskTable"));
    // A value of -12 names reward row 12 just as 12 does, so the sign is dropped for the lookup.
    add(Reward("PassesRewardTable", "RewardId").NegativeNamesAbs());
    add(Reward("PassesRewardTable", "VipRewardId").NegativeNamesAbs());
    add(Task("PassesTaskTable", "TaskType"));
    add(Task("DailyTaskTable", "TaskType"));
    add(Reward("DailyTaskTable", "RewardId"));
    add(Task("MainTaskTable", "TaskType"));
    add(Reward("MainTaskTable", "RewardId"));
    add(Text("SignTable", "Title"));
    add(Text("SignTable", "Description"));
    add(Reward("SignTable", "RewardId"));
    add(Reward("LuckyDrawTable", "RewardId"));
    add(Reward("PlacementTable", "RewardId"));
    add(Ref("PlacementTable", "MonsterRefreshId").To("MonsterRefreshTable"));
    add(Reward("PlacementTable", "PreEquipmentRewardId"));
    add(Reward("PlacementTable", "EquipmentRewardId"));
    add(Reward("WelfareTable", "RewardId"));
    add(Text("DiaryTable", "Description"));
    add(Task("DiaryTable", "TaskType"));
    add(Reward("DiaryTable", "RewardId"));
    add(Reward("DiaryLvRewardTable", "RewardId").NegativeNamesAbs());
    // The milestone shows the icon of this reward (a box when negative).
    add(Reward("DiaryLvRewardTable", "RewardIconId").NegativeNamesAbs());

    // Mining and guide.
    add(Reward("MineTable", "ItemId"));
    // The target column is not the Id: a value of 3 is found if some row of MineRewardTable has
    // Type 3.
    add(Ref("MineRefreshTable", "Type").To("MineRewardTable").InColumn("Type"));
    add(Reward("MineRewardTable", "RewardId"));
    // The step named must exist and belong to the same group: a row of GuideGroup 2 naming step 9
    // needs row 9 to have GuideGroup 2 as well.
    add(Ref("GuideTable", "NextGuideId").To("GuideTable").SameAs("GuideGroup").NoneIs({0}));
    add(Ref("GuideTable", "KeyStartId").To("GuideTable").SameAs("GuideGroup").NoneIs({0}));
    add(Ref("GuideTable", "CommandId").To("GuideCommandTable"));
    add(Ref("GuideTable", "Conditions").To("FunctionUnlockTable").NoneIs({0}));
    add(Text("GuideTable", "Description").NoneIs({0}));
    // BigType names a whole group, so it is matched against GuideGroup instead of Id, and one row
    // of that group is enough. None is -1 here, unlike the 0 of the links above, so a BigType of 0
    // is looked up.
    add(Ref("GuideTable", "BigType").To("GuideTable").InColumn("GuideGroup").NoneIs({-1}));
    add(Ref("SoftGuideTable", "CommandId").To("GuideCommandTable"));
    add(Ref("SoftGuideTable", "MainTaskId").To("MainTaskTable"));
    add(Task("SoftGuideTable", "TaskType"));
    return refs;
}

} // namespace

const std::vector<TableReference>& TableReferenceList::References()
{
    static const std::vector<TableReference> refs = MakeReferences();
    return refs;
}

const std::vector<ParallelColumns>& TableReferenceList::Parallel()
{
    // Element i of one column belongs with element i of the others in its entry.
    // TraitsAttributionTable has two entries because its grades and its race types are separate
    // lists: three grades with their weights and values can stand beside five race types with
    // theirs.
    static const std::vector<ParallelColumns> parallel{
        {"RandomRewardTable", {"RewardId", "RewardProbabilityPercent", "RewardNum"}},
        {"HeroTable", {"OwnEffectType", "EffectValuePercent", "UnlockLv"}},
        {"TraitsAttributionTable", {"Grade", "GradeProbabilityPercent", "AttributionValuePercent"}},
        {"TraitsAttributionTable", {"RaceType", "RaceTypeProbabilityPercent"}},
        {"TraitsGearTable", {"EffectNum", "NeedTypeNum", "EffectValuePercent"}},
        {"MonsterRefreshTable", {"RefreshRule", "MonsterId"}},
        {"DiamondInstanceTable", {"BossNum", "BossId"}},
        {"GiftTable", {"RewardId", "RewardNum"}},
        {"LuckyDrawTable", {"RewardId", "RewardNum", "RewardProbabilityPercent"}},
        {"DiaryLvRewardTable", {"RewardId", "RewardNum"}},
        {"MineRefreshTable", {"Type", "IconId", "DetailProbabilityPercent"}},
        {"MineRewardTable", {"RewardId", "RewardProbabilityPercent", "RewardNum"}},
    };
    return parallel;
}

const std::vector<MinimumLength>& TableReferenceList::Lengths()
{
    static const std::vector<MinimumLength> lengths{
        {"GradeTable", "RGB", 3},
        {"GameInitTable", "HeroLvUpReward", 2},
        {"EquipmentTable", "EquipEffectPercent", 3},
        {"PartnerTable", "PartnerAtkPercent", 3},
        {"TraitsInstanceTable", "OtherReward", 2},
    };
    return lengths;
}

const std::vector<ChainColumn>& TableReferenceList::Chains()
{
    // The listed values end a chain and must match NoneIs of the same column's link. Steps 4 to 5
    // to 0 come to an end, while 4 to 5 to 4 is a circle. KeyStartId also names a step of its own
    // table but is not listed, so it may point back.
    static const std::vector<ChainColumn> chains{
        {"FunctionUnlockTable", "BigType", {-1}},
        {"GuideTable", "NextGuideId", {0}},
    };
    return chains;
}

const std::vector<ValueRange>& TableReferenceList::Ranges()
{
    // Both ends are allowed, so 0 and 255 pass and 256 does not; Lengths() asks separately for the
    // three elements.
    static const std::vector<ValueRange> ranges{
        {"GradeTable", "RGB", 0, 255},
    };
    return ranges;
}
