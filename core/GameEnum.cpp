/*
 * Translates enumeration values to content names and back, and checks whether numbers read from
 * data belong to their enumeration. The ToString overloads search a constant table by value
 * through NameOf; the TryParse overloads search the same table by name through ValueOf, so the two
 * directions cannot disagree. The IsDefined overloads use no table and compare the number with
 * literal bounds. A new enumerator therefore needs a row in its table or a wider bound here, as
 * well as its declaration.
 */
#include "core/GameEnum.h"

#include <array>
#include <utility>

namespace
{

// One row of a table, not the whole table: the value first, then its name.
template <class E> using NameTable = std::pair<E, std::string_view>;

// Scans the rows in order and returns the first match. The view points at a string literal, so
// callers may keep it; a value without a row gives an empty view.
template <class E, std::size_t N> std::string_view NameOf(const std::array<NameTable<E>, N>& table, E value)
{
    for (const auto& [entry, name] : table)
        if (entry == value) return name;
    return {};
}

// The reverse search. value is written just on a match, so a caller can preset a default and
// ignore a false result.
template <class E, std::size_t N>
bool ValueOf(const std::array<NameTable<E>, N>& table, std::string_view name, E& value)
{
    for (const auto& [entry, text] : table)
    {
        if (text == name)
        {
            value = entry;
            return true;
        }
    }
    return false;
}

using G = GameEnum;

// The array size is written by hand in each table. A size below the row count does not compile;
// one above it adds rows of value 0 with an empty name, which an empty input would then match.
constexpr std::array<NameTable<G::PoolType>, 9> kPoolTypes{{
    {G::PoolType::PalyerEntity, "PalyerEntity"},
    {G::PoolType::MosnterEntity, "MosnterEntity"},
    {G::PoolType::SkillEntity, "SkillEntity"},
    {G::PoolType::UIEntity, "UIEntity"},
    {G::PoolType::ParticalEntity, "ParticalEntity"},
    {G::PoolType::DropEntity, "DropEntity"},
    {G::PoolType::DecorationEntity, "DecorationEntity"},
    {G::PoolType::NumberEntity, "NumberEntity"},
    {G::PoolType::BloodEntity, "BloodEntity"},
}};

constexpr std::array<NameTable<G::AtlasType>, 3> kAtlasTypes{{
    {G::AtlasType::Icon, "Icon"},
    {G::AtlasType::Shop, "Shop"},
    {G::AtlasType::Chapter, "Chapter"},
}};

constexpr std::array<NameTable<G::SpineArtType>, 10> kSpineArtTypes{{
    {G::SpineArtType::Hero, "Hero"},
    {G::SpineArtType::Partner, "Partner"},
    {G::SpineArtType::Monster, "Monster"},
    {G::SpineArtType::NormalAtk, "NormalAtk"},
    {G::SpineArtType::Skill, "Skill"},
    {G::SpineArtType::HitEffect, "HitEffect"},
    {G::SpineArtType::Effect, "Effect"},
    {G::SpineArtType::UI_Heros, "UI_Heros"},
    {G::SpineArtType::Gifts, "Gifts"},
    {G::SpineArtType::Map, "Map"},
}};

// Spelling is mixed case and compared exactly: "stand" parses to 1, "Stand" does not parse.
constexpr std::array<NameTable<G::SpineAnimState>, 8> kSpineAnimStates{{
    {G::SpineAnimState::Idle, "Idle"},
    {G::SpineAnimState::stand, "stand"},
    {G::SpineAnimState::attack, "attack"},
    {G::SpineAnimState::move, "move"},
    {G::SpineAnimState::die, "die"},
    {G::SpineAnimState::by_attack, "by_attack"},
    {G::SpineAnimState::Effect, "Effect"},
    {G::SpineAnimState::appear, "appear"},
}};

constexpr std::array<NameTable<G::SpineEvent>, 6> kSpineEvents{{
    {G::SpineEvent::None, "None"},
    {G::SpineEvent::Logic, "Logic"},
    {G::SpineEvent::hit, "hit"},
    {G::SpineEvent::Fly, "Fly"},
    {G::SpineEvent::Show, "Show"},
    {G::SpineEvent::Audio_1010000_Event, "Audio_1010000_Event"},
}};

constexpr std::array<NameTable<G::SpineBoneName>, 2> kSpineBoneNames{{
    {G::SpineBoneName::TopAnchor, "TopAnchor"},
    {G::SpineBoneName::Fly, "Fly"},
}};

constexpr std::array<NameTable<G::Layer>, 7> kLayers{{
    {G::Layer::Default, "Default"},
    {G::Layer::UI2D, "UI2D"},
    {G::Layer::DisUI, "DisUI"},
    {G::Layer::Monster, "Monster"},
    {G::Layer::Player, "Player"},
    {G::Layer::Drop, "Drop"},
    {G::Layer::Decoration, "Decoration"},
}};

// Shares names with the object layers but not their numbers: Monster is 3 there and 4 here, so a
// cast between the two would pick the wrong layer.
constexpr std::array<NameTable<G::SortingLayer>, 10> kSortingLayers{{
    {G::SortingLayer::Default, "Default"},
    {G::SortingLayer::BackGround, "BackGround"},
    {G::SortingLayer::Decoration, "Decoration"},
    {G::SortingLayer::Drop, "Drop"},
    {G::SortingLayer::Monster, "Monster"},
    {G::SortingLayer::Player, "Player"},
    {G::SortingLayer::Mask, "Mask"},
    {G::SortingLayer::Effect, "Effect"},
    {G::SortingLayer::UI, "UI"},
    {G::SortingLayer::TopUI, "TopUI"},
}};

// Serves ToString alone; no TryParse overload takes this type. FinishUnknown11018 stands for 1018,
// despite the extra digit in its name.
constexpr std::array<NameTable<G::TaskType>, 28> kTaskTypes{{
    {G::TaskType::None, "None"},
    {G::TaskType::KillMonster1001, "KillMonster1001"},
    {G::TaskType::ChallengeLevel1002, "ChallengeLevel1002"},
    {G::TaskType::StrengthAtk1003, "StrengthAtk1003"},
    {G::TaskType::StrengthHp1004, "StrengthHp1004"},
    {G::TaskType::StrengthRecoverHp1005, "StrengthRecoverHp1005"},
    {G::TaskType::StrengthCrit1006, "StrengthCrit1006"},
    {G::TaskType::StrengthCritHurt1007, "StrengthCritHurt1007"},
    {G::TaskType::StrengthAtkSpeed1008, "StrengthAtkSpeed1008"},
    {G::TaskType::StrengthDoubleAtk1009, "StrengthDoubleAtk1009"},
    {G::TaskType::StrengthTripleAtk1010, "StrengthTripleAtk1010"},
    {G::TaskType::GenerateEquipment1011, "GenerateEquipment1011"},
    {G::TaskType::GenerateSkill1012, "GenerateSkill1012"},
    {G::TaskType::GeneratePartner1013, "GeneratePartner1013"},
    {G::TaskType::FinishBossChapter1014, "FinishBossChapter1014"},
    {G::TaskType::FinishCoinChapter1015, "FinishCoinChapter1015"},
    {G::TaskType::FinishSweepVillageChapter1016, "FinishSweepVillageChapter1016"},
    {G::TaskType::FinishUnknown1017, "FinishUnknown1017"},
    {G::TaskType::FinishUnknown11018, "FinishUnknown11018"},
    {G::TaskType::LevelUpGloop1019, "LevelUpGloop1019"},
    {G::TaskType::FinishLevel1020, "FinishLevel1020"},
    {G::TaskType::FinishAnyBossChapter1021, "FinishAnyBossChapter1021"},
    {G::TaskType::FinishAnyCoinChapter1022, "FinishAnyCoinChapter1022"},
    {G::TaskType::GenerateCount1023, "GenerateCount1023"},
    {G::TaskType::ViewAdCount1024, "ViewAdCount1024"},
    {G::TaskType::FinishDailyTaskCount1025, "FinishDailyTaskCount1025"},
    {G::TaskType::FinishMainTaskCount1026, "FinishMainTaskCount1026"},
    {G::TaskType::FinishSign1027, "FinishSign1027"},
}};

// Both bounds are inclusive. It fits enumerations, or parts of them, whose numbers have no gaps.
// Their fixed int32 type lets a caller cast any stored number to the enumeration first and test it
// afterwards.
template <class E> bool InRange(E value, int first, int last)
{
    const auto n = static_cast<std::int32_t>(value);
    return n >= first && n <= last;
}

} // namespace

std::string_view GameEnum::ToString(PoolType value)
{
    return NameOf(kPoolTypes, value);
}
std::string_view GameEnum::ToString(AtlasType value)
{
    return NameOf(kAtlasTypes, value);
}
std::string_view GameEnum::ToString(SpineArtType value)
{
    return NameOf(kSpineArtTypes, value);
}
std::string_view GameEnum::ToString(SpineAnimState value)
{
    return NameOf(kSpineAnimStates, value);
}
std::string_view GameEnum::ToString(SpineEvent value)
{
    return NameOf(kSpineEvents, value);
}
std::string_view GameEnum::ToString(SpineBoneName value)
{
    return NameOf(kSpineBoneNames, value);
}
std::string_view GameEnum::ToString(Layer value)
{
    return NameOf(kLayers, value);
}
std::string_view GameEnum::ToString(SortingLayer value)
{
    return NameOf(kSortingLayers, value);
}
std::string_view GameEnum::ToString(TaskType value)
{
    return NameOf(kTaskTypes, value);
}

// The type of the second argument picks the table: "Effect" gives 6 for a SpineArtType and 7 for a
// SortingLayer.
bool GameEnum::TryParse(std::string_view name, PoolType& value)
{
    return ValueOf(kPoolTypes, name, value);
}
bool GameEnum::TryParse(std::string_view name, AtlasType& value)
{
    return ValueOf(kAtlasTypes, name, value);
}
bool GameEnum::TryParse(std::string_view name, SpineArtType& value)
{
    return ValueOf(kSpineArtTypes, name, value);
}
bool GameEnum::TryParse(std::string_view name, SpineAnimState& value)
{
    return ValueOf(kSpineAnimStates, name, value);
}
bool GameEnum::TryParse(std::string_view name, SpineEvent& value)
{
    return ValueOf(kSpineEvents, name, value);
}
bool GameEnum::TryParse(std::string_view name, SpineBoneName& value)
{
    return ValueOf(kSpineBoneNames, name, value);
}
bool GameEnum::TryParse(std::string_view name, Layer& value)
{
    return ValueOf(kLayers, name, value);
}
bool GameEnum::TryParse(std::string_view name, SortingLayer& value)
{
    return ValueOf(kSortingLayers, name, value);
}

// Numbering starts at 1, so a record kind of 0 is rejected.
bool GameEnum::IsDefined(NetType value)
{
    return InRange(value, 1, 21);
}
// The enumeration lists 25 before 24, yet the numbers run from 0 to 25 without a hole, so one
// range is enough.
bool GameEnum::IsDefined(RewardType value)
{
    return InRange(value, 0, 25);
}
// None is 1000 and counts as defined; a 0 does not.
bool GameEnum::IsDefined(TaskType value)
{
    return InRange(value, 1000, 1027);
}
bool GameEnum::IsDefined(QualityType value)
{
    return InRange(value, 0, 7);
}

// Three ranges keep the gaps out: 216 lies past 214 and before 219, so all three tests fail and it
// is rejected.
bool GameEnum::IsDefined(AttType value)
{
    // Strengthened attributes 101..108, factor attributes 201..214 and 219..222.
    return InRange(value, 101, 108) || InRange(value, 201, 214) || InRange(value, 219, 222);
}
