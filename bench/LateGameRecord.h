/*
 * Turns the JSON content tables into plain record objects, without running any game logic. Rows
 * reads a table and Id takes a row's key; the builders loop over those rows and append one entry
 * for each row they keep. Nearly all values derive from row order, the row's Id or constants, so
 * the same tables give the same record on each run. A table that can't be read yields no rows,
 * which leaves its list empty rather than stopping the build.
 */
#pragma once

// A late-game player record built from the content tables: every row of every item table owned
// and levelled, every relic found, every talent and attribute raised, a full trait bag and every
// dungeon played. Shared by the save benchmarks.
#include "battle/maps/NetMap.h"
#include "player/records/NetUnlock.h"
#include "player/records/NetUserInfo.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace bench_support
{

// The rows of a content table ("Equipment" reads Jsons/EquipmentTable.json, "EquipmentArray").
inline std::vector<nlohmann::json> Rows(const std::string& name)
{
    std::ifstream in(std::filesystem::path(GAME_CONTENT_DIR) / "Jsons" / (name + "Table.json"));
    if (!in) return {};
    // The false argument turns off parse exceptions: bad JSON comes back as a discarded value,
    // which is not an object and so takes the empty return below. The contains test must come
    // before the lookup, because operator[] on a const object requires the key to exist.
    const nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
    if (!table.is_object() || !table.contains(name + "Array")) return {};
    return table[name + "Array"].get<std::vector<nlohmann::json>>();
}

inline std::int32_t Id(const nlohmann::json& row)
{
    // A row without an Id gives 0, the same value FillItems writes into a slot that has no item.
    return row.value("Id", 0);
}

// Every row of the table the player can own (a hero's own skills are the hero's, never owned).
template <class TItem, class TSlot>
void FillItems(const std::string& table, int slots, std::vector<TItem>& items, std::vector<TSlot>& slotList)
{
    // Counts kept rows only, so a skipped hero skill uses up no slot and i stays equal to the
    // item's index. This holds only if the items list is empty on entry.
    int i = 0;
    for (const nlohmann::json& row : Rows(table))
    {
        if (row.value("IsHeroSkill", false)) continue;
        TItem item(Id(row));
        // Levels cycle through 60 to 99 and copies through 3 to 9: item 45 gets level 65 and 6
        // copies.
        item.Level = 60 + i % 40;
        item.CurCount = 3 + i % 7;
        item.IsUnlock = true;
        item.IsEquipped = i < slots;
        // Slot 0 is a real slot as well as the value for unequipped items, so IsEquipped is what
        // tells them apart.
        item.EquippedSlotId = i < slots ? i : 0;
        items.push_back(item);
        ++i;
    }
    for (int s = 0; s < slots; ++s)
    {
        TSlot slot(s);
        slot.IsUnLock = true;
        // Mirrors the loop above: item s named slot s, and slot s now names item s. With fewer
        // items than slots, the rest are open but hold 0.
        slot.EquipInfoId = s < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(s)].Id : 0;
        slotList.push_back(slot);
    }
}

inline NetUserInfo LateGameRecord()
{
    NetUserInfo record;
    record.WNL_Guid = "";
    record.Guid = "bench-device";
    record.IsFirstLogin = false;
    // PlayerRig starts its virtual clock at 1000 times this value.
    record.LastLogoutTime = 1767225600;
    record.LastResetDate = 20260101;
    record.Coins = 8.75e15;
    record.CombatPower = 3.2e12;
    record.Gems = 125430;
    record.Talent = 2310;
    record.Crystal = 9.1e7;
    record.RelicPoint = 4.2e6;
    record.Atr = 18000;
    record.GemsChapterKey = record.CoinChapterKey = record.SweepVillageKey = record.ZhuRuKingKey = 2;
    record.SkillAtuo = true;
    record.IsCostMoney = true;
    record.TodayGameAdsCount = 14;
    record.TodayCointChapterCount = 2;
    record.HeroSystemTodayUseAd = 3;

    for (const nlohmann::json& row : Rows("FightAttribution"))
    {
        NetFightAttributionData data(Id(row));
        // Spreads the levels over 5000 to 5096 by Id; Id 100 gives 5003.
        data.Level = 5000 + Id(row) % 97;
        record.FightAttributions.push_back(data);
    }
    for (const nlohmann::json& row : Rows("NormalAttribution"))
    {
        NetNormalAttribution slots(GameEnum::OtherSystemFactor::Hero, static_cast<GameEnum::AttType>(Id(row)),
                                   0.35);
        // Entries 1 to 6 get 0.0125 up to 0.075, replacing what the constructor put there, while
        // entry 0 keeps its value. Factors must hold at least seven entries.
        for (std::size_t s = 1; s < 7; ++s)
            slots.Factors[s] = 0.0125 * static_cast<double>(s);
        record.NormalAttributionInfos.push_back(slots);
    }
    FillItems("Equipment", 3, record.Equipments, record.EquipmentSlots);
    FillItems("Skill", 6, record.Skills, record.SkillSlots);
    FillItems("Partner", 5, record.Partners, record.PartnersSlots);
    bool battle = true;
    for (const nlohmann::json& row : Rows("Hero"))
    {
        NetHero hero(Id(row));
        hero.Level = 80;
        hero.CurExp = 12345;
        hero.IsUnlock = true;
        // True for the first hero row only, so at most one hero is in battle.
        hero.IsBattle = battle;
        battle = false;
        record.Heros.push_back(hero);
    }
    const std::vector<nlohmann::json> races = Rows("RelicsRaceType");
    for (std::size_t g = 0; g < races.size(); ++g)
    {
        // The group is keyed by the race's position in its table; the race's Id serves only to
        // match relics below.
        NetRelicData group(static_cast<std::int32_t>(g));
        for (const nlohmann::json& relic : Rows("Relics"))
            if (relic.value("RaceType", 0) == Id(races[g]))
            {
                NetRelicItemData item(Id(relic));
                item.Lv = 45;
                item.IsLock = false;
                // The group is still empty only for its first relic, so one relic per race is
                // equipped. A race with no relics still gets its empty group.
                item.IsEquipped = group.RelicItemDatas.empty();
                group.RelicItemDatas.push_back(item);
            }
        record.RelicDatas.push_back(group);
    }
    for (const nlohmann::json& row : Rows("Talent"))
    {
        NetSpInfo sp(Id(row));
        sp.CurCount = row.value("TalentMaxLv", 10);
        record.SpInfos.push_back(sp);
    }
    const std::vector<nlohmann::json> traits = Rows("TraitsAttribution");
    const std::vector<nlohmann::json> traitRaces = Rows("TraitsRaceType");
    const std::vector<nlohmann::json> traitGrades = Rows("TraitsGrade");
    record.TraitInfo.IsUnlock = true;
    // The empty checks guard the modulo operations below against division by zero; if one of the
    // three tables is empty, the bag stays empty.
    for (int i = 0; i < 96 && !traits.empty() && !traitRaces.empty() && !traitGrades.empty(); ++i)
    {
        const auto at = static_cast<std::size_t>(i);
        NetTraitItemInfo trait;
        // Each index wraps round its own table, so tables of different lengths give varied
        // combinations. UIds stay unique, from 20000 to 20095, and every ninth trait from the
        // first is locked, 11 in all.
        trait.Id = Id(traits[at % traits.size()]);
        trait.UId = 20000 + i;
        trait.RaceId = Id(traitRaces[at % traitRaces.size()]);
        trait.QualityId = Id(traitGrades[at % traitGrades.size()]);
        trait.IsLock = i % 9 == 0;
        record.TraitInfo.NetTraitItemInfos.push_back(trait);
    }
    for (const nlohmann::json& row : Rows("Map"))
    {
        // Two thirds up each dungeon's own level table, the level below it selected.
        const std::string levels = row.value("TableName", std::string());
        const std::vector<nlohmann::json> levelRows = Rows(levels);
        NetChapterData chapter(Id(row), levels);
        chapter.UnLock = true;
        if (levelRows.size() >= 2)
        {
            // Needs two rows, since reached - 1 would wrap below zero with one. With 30 rows,
            // reached is 20: row 20 is the highest level, row 19 the selected one, and MaxFloor is
            // 20, a row index rather than an Id. Shorter tables keep the constructor's values.
            const std::size_t reached = levelRows.size() * 2 / 3;
            chapter.CurMaxLevelId = Id(levelRows[reached]);
            chapter.CurSelectLevelId = Id(levelRows[reached - 1]);
            chapter.MaxFloor = static_cast<std::int32_t>(reached);
        }
        chapter.MaxAtk = 7.5e11;
        record.ChapterInfos.push_back(chapter);
    }
    return record;
}

// The late-game player's place on the main line: map 170 of the 101..180 line, reached before.
inline NetMap LateGameMap()
{
    NetMap map;
    map.Id = 170;
    map.MaxId = 170;
    return map;
}

// Every feature of the unlock table open.
inline NetUnlock LateGameUnlocks()
{
    NetUnlock unlocks;
    for (const nlohmann::json& row : Rows("FunctionUnlock"))
        unlocks.unLockIds.push_back(Id(row));
    return unlocks;
}

} // namespace bench_support
