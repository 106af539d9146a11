/*
 * Finds a table's descriptor by container name, table name or row class, and gives the full list
 * in registration order. Its public methods go through TheIndex, which builds one shared set of
 * lookups on first use and returns that same set afterwards. The registry only points at the
 * descriptors that the container classes' Type() functions return and owns none of them, so a
 * caller must not delete what it gets. Nothing is added after the build, and a lookup that misses
 * gives nullptr.
 */
#include "tables/TableRegistry.h"

#include "tables/TableList.h"
#include "tables/TableType.h"
#include "tables/rows/RewardTable.h"
#include "tables/rows/ItemTable.h"
#include "tables/rows/ArtResourceTable.h"
#include "tables/rows/AtlasTable.h"
#include "tables/rows/GradeTable.h"
#include "tables/rows/QualityTable.h"
#include "tables/rows/GameInitTable.h"
#include "tables/rows/GameAdsTable.h"
#include "tables/rows/FunctionUnlockTable.h"
#include "tables/rows/MainTaskTypeTable.h"
#include "tables/rows/RandomRewardTable.h"
#include "tables/rows/AudioTable.h"
#include "tables/rows/LanguagesTable.h"
#include "tables/rows/LanguagesSelectTable.h"
#include "tables/rows/HeroTable.h"
#include "tables/rows/EquipmentTable.h"
#include "tables/rows/SkillTable.h"
#include "tables/rows/PartnerTable.h"
#include "tables/rows/PartnerRaceTable.h"
#include "tables/rows/FightAttributionTable.h"
#include "tables/rows/NormalAttributionTable.h"
#include "tables/rows/IllustratedBookTable.h"
#include "tables/rows/BlessingTable.h"
#include "tables/rows/AdsLvUpTable.h"
#include "tables/rows/AttributeTable.h"
#include "tables/rows/CardLvUpTable.h"
#include "tables/rows/MagicCoreTable.h"
#include "tables/rows/RelicsTable.h"
#include "tables/rows/RelicsRaceTypeTable.h"
#include "tables/rows/RelicsEquipTypeTable.h"
#include "tables/rows/TraitsAttributionTable.h"
#include "tables/rows/TraitsGearTable.h"
#include "tables/rows/TraitsGradeTable.h"
#include "tables/rows/TraitsRaceTypeTable.h"
#include "tables/rows/TraitsTable.h"
#include "tables/rows/TalentTable.h"
#include "tables/rows/TechTreeTable.h"
#include "tables/rows/MapTable.h"
#include "tables/rows/MonsterRefreshTable.h"
#include "tables/rows/MonsterTable.h"
#include "tables/rows/DifficultyTable.h"
#include "tables/rows/DiamondInstanceTable.h"
#include "tables/rows/GoldInstanceTable.h"
#include "tables/rows/RelicsInstanceTable.h"
#include "tables/rows/TraitsInstanceTable.h"
#include "tables/rows/AutoBattleTable.h"
#include "tables/rows/BodyPartTable.h"
#include "tables/rows/RoleTable.h"
#include "tables/rows/RingTable.h"
#include "tables/rows/RingGradeTable.h"
#include "tables/rows/RingLvUpTable.h"
#include "tables/rows/RingStrengthenTable.h"
#include "tables/rows/RingAttributionTable.h"
#include "tables/rows/RingBreakDownTable.h"
#include "tables/rows/RingInstanceTable.h"
#include "tables/rows/RingMonsterRefreshTable.h"
#include "tables/rows/DiamondTable.h"
#include "tables/rows/GiftTable.h"
#include "tables/rows/GiftConfigureTable.h"
#include "tables/rows/PassesTable.h"
#include "tables/rows/PassesRewardTable.h"
#include "tables/rows/PassesTaskTable.h"
#include "tables/rows/DailyTaskTable.h"
#include "tables/rows/MainTaskTable.h"
#include "tables/rows/SignTable.h"
#include "tables/rows/LuckyDrawTable.h"
#include "tables/rows/LuckyLvTable.h"
#include "tables/rows/PlacementTable.h"
#include "tables/rows/WelfareTable.h"
#include "tables/rows/DiaryTable.h"
#include "tables/rows/DiaryLvRewardTable.h"
#include "tables/rows/DiamondShopTable.h"
#include "tables/rows/DiamondDrawTable.h"
#include "tables/rows/GoldShopTable.h"
#include "tables/rows/TaskTable.h"
#include "tables/rows/MailTable.h"
#include "tables/rows/HeroDiaryTable.h"
#include "tables/rows/HeroDiaryLvRewardTable.h"
#include "tables/rows/MineTable.h"
#include "tables/rows/MineRefreshTable.h"
#include "tables/rows/MineRewardTable.h"
#include "tables/rows/GuideTable.h"
#include "tables/rows/GuideCommandTable.h"
#include "tables/rows/SoftGuideTable.h"

#include <map>
#include <string>
#include <unordered_map>

namespace
{

// The maps hold the same pointers as the list, so a descriptor reached by name, by class or
// through the list is one object and can be compared by address.
struct Index
{
    std::vector<const TableType*> all;
    // std::less<> lets find take a string_view without building a std::string for each lookup;
    // with the default comparator FindIn would not compile.
    std::map<std::string, const TableType*, std::less<>> byContainer;
    std::map<std::string, const TableType*, std::less<>> byTable;
    std::unordered_map<std::type_index, const TableType*> byRow;
};

const Index& TheIndex()
{
    // Filled on the first call, so a lookup made from another static's initialiser still finds it
    // complete, and the language runs the fill once even when threads race. A Type() called in
    // here must not use the registry, because re-entering this initialiser is undefined behaviour.
    static const Index index = []
    {
        Index made;
// Given Hero this becomes made.all.push_back(&HeroTables::Type()), so an entry in the list
// compiles only if its container class is declared by the headers above.
#define GAME_TABLE_REGISTER(Base) made.all.push_back(&Base##Tables::Type());
        GAME_TABLE_LIST(GAME_TABLE_REGISTER)
#undef GAME_TABLE_REGISTER
        for (const TableType* type : made.all)
        {
            // emplace keeps the first entry of a key: if two tables shared a name or row class,
            // both would be in the list but the lookup would give the earlier one.
            made.byContainer.emplace(type->ContainerName(), type);
            made.byTable.emplace(type->TableName(), type);
            made.byRow.emplace(type->RowType(), type);
        }
        return made;
    }();
    return index;
}

template <class Map> const TableType* FindIn(const Map& map, std::string_view name)
{
    const auto found = map.find(name);
    return found == map.end() ? nullptr : found->second;
}

} // namespace

const TableType* TableRegistry::FindContainer(std::string_view containerName)
{
    return FindIn(TheIndex().byContainer, containerName);
}

const TableType* TableRegistry::FindTable(std::string_view tableName)
{
    return FindIn(TheIndex().byTable, tableName);
}

const TableType* TableRegistry::FindRow(std::type_index rowType)
{
    // Searched directly because FindIn takes a string_view, while this map is keyed by type_index.
    // The match is on the exact class, so a base class such as BaseTable does not stand for its
    // rows.
    const auto& byRow = TheIndex().byRow;
    const auto found = byRow.find(rowType);
    return found == byRow.end() ? nullptr : found->second;
}

const std::vector<const TableType*>& TableRegistry::All()
{
    return TheIndex().all;
}
