#pragma once

#include "core/GameEnum.h"
#include "engine/core/Signal.h"

#include <cstdint>
#include <optional>
#include <string>

class IllustratedBookTable;
class NormalAttribution;
class TableManager;
class UserMgr;
struct NetIllustratedBookInfo;

// One entry of the illustrated book: a set of equipment pieces, skills or partners. While every
// item of the set is owned above the entry's level the entry can be raised by one, for free; its
// level gives a factor on one attribute.
class IllustratedBookInfo
{
public:
    // The row must outlive the entry; the record entry may be none (then it never strengthens).
    IllustratedBookInfo(UserMgr* userMgr, TableManager* tableMgr, const IllustratedBookTable& table,
                        NetIllustratedBookInfo* entry);
    IllustratedBookInfo(const IllustratedBookInfo&) = delete;
    IllustratedBookInfo& operator=(const IllustratedBookInfo&) = delete;

    NetIllustratedBookInfo* Entry = nullptr;
    const IllustratedBookTable* Table = nullptr;
    // The player's normal attribution the entry raises; none when the player has no such model.
    NormalAttribution* Attribution = nullptr;
    double Factor = 0.0;
    // Factor x 100 as the screen shows it.
    std::string FactorStr;
    UserMgr* userMgr = nullptr;
    TableManager* tableMgr = nullptr;

    // Raised after the entry was raised by one level.
    engine::Signal<IllustratedBookInfo, IllustratedBookInfo*> OnStrengthEvent;

    std::int32_t Id() const;
    std::int32_t CurLv() const;
    std::int32_t AttributionType() const;
    GameEnum::IllustratedBookType BookType() const;

    // Every item of the set exists, is owned and stands above the entry's level; broadcasts the
    // entry's red point with the answer.
    bool IsCanStrength() const;
    // One level up (no cost); false without a record entry.
    bool Strength();
    // The owned level of that item of the entry's kind, or the row's initial level.
    std::int32_t GetCombinationLv(std::int32_t combinationId) const;
    // The icon of the art row with that id, or -1.
    std::int32_t GetCombinationIconId(std::int32_t combinationId) const;

    // The level of an owned item of a book kind; none when the item is missing, not owned, or the
    // kind is not one of the book's.
    static std::optional<std::int32_t> OwnedItemLv(const UserMgr* userMgr, std::int32_t bookType,
                                                   std::int32_t itemId);
    // The red-point key of an entry: "Game.MainBook.<Kind>.<id>".
    static std::string RedPointKey(std::int32_t bookType, std::int32_t id);

private:
    void RefreshFactor();
};
