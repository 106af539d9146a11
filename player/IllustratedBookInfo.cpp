/*
 * Compares one book entry's level with the levels of the items in its set and turns that level
 * into a factor on one attribute. OwnedItemLv looks up an item of any of the three kinds;
 * IsCanStrength, GetCombinationLv and the book manager's starting levels rest on it. Strength
 * raises the level in the record entry, recomputes Factor and raises OnStrengthEvent, on which the
 * manager sums the factors. Factor and FactorStr are derived from the level and need RefreshFactor
 * after each change to it.
 */
#include "player/IllustratedBookInfo.h"

#include "core/GameMath.h"
#include "core/GameHelper.h"
#include "core/events/EventManager.h"
#include "engine/core/Log.h"
#include "player/EquipmentInfo.h"
#include "player/NormalAttribution.h"
#include "player/PartnerInfo.h"
#include "player/SkillInfo.h"
#include "player/UserMgr.h"
#include "player/records/NetIllustratedBookInfo.h"
#include "tables/TableManager.h"
#include "tables/rows/ArtResourceTable.h"
#include "tables/rows/IllustratedBookTable.h"

#include <limits>
#include <string>

IllustratedBookInfo::IllustratedBookInfo(UserMgr* userMgr, TableManager* tableMgr,
                                         const IllustratedBookTable& table, NetIllustratedBookInfo* entry)
    : Entry(entry), Table(&table), userMgr(userMgr), tableMgr(tableMgr)
{
    if (userMgr != nullptr)
        Attribution = userMgr->GetNormalAttribution(static_cast<GameEnum::AttType>(table.AttributionType));
    // A missing attribution is only reported; the factor is still computed below.
    if (Attribution == nullptr)
        engine::Log::Error("图鉴系统找不到光环类型：" + std::to_string(table.AttributionType));
    RefreshFactor();
}

std::int32_t IllustratedBookInfo::Id() const
{
    return Table->Id;
}

std::int32_t IllustratedBookInfo::CurLv() const
{
    return Entry != nullptr ? Entry->CurLv : Table->InitialLv;
}

std::int32_t IllustratedBookInfo::AttributionType() const
{
    return Table->AttributionType;
}

GameEnum::IllustratedBookType IllustratedBookInfo::BookType() const
{
    return static_cast<GameEnum::IllustratedBookType>(Table->Type);
}

// Small steps can vanish in the rounding: 0.004 per level gives 0 at level 1 and 0.01 at level 2.
void IllustratedBookInfo::RefreshFactor()
{
    // The product in single precision, then two decimals with halves to even (0.125 gives 0.12).
    const float product = Table->LvUpIncrementPercent * static_cast<float>(CurLv());
    Factor = GameMath::Round(static_cast<double>(product) * 100.0) / 100.0;
    FactorStr = GameHelper::ToPercentString(Factor * 100.0);
}

std::string IllustratedBookInfo::RedPointKey(std::int32_t bookType, std::int32_t id)
{
    std::string key;
    switch (static_cast<GameEnum::IllustratedBookType>(bookType))
    {
    case GameEnum::IllustratedBookType::Equip:
        key = "Game.MainBook.Equip";
        break;
    case GameEnum::IllustratedBookType::Skill:
        key = "Game.MainBook.Skill";
        break;
    case GameEnum::IllustratedBookType::Partner:
        key = "Game.MainBook.Partner";
        break;
    default:
        // IsCanStrength takes the empty key as the sign to send no red point.
        return {};
    }
    return key + "." + std::to_string(id);
}

bool IllustratedBookInfo::IsCanStrength() const
{
    // Starts as true, so an empty set or a Type outside 0 to 2 passes. Items must stand strictly
    // above the entry: at entry level 3, items at 4 and 5 pass, items at 3 and 5 do not.
    bool can = true;
    if (Table->Type >= 0 && Table->Type <= 2)
    {
        for (const std::int32_t itemId : Table->Combination)
        {
            const std::optional<std::int32_t> lv = OwnedItemLv(userMgr, Table->Type, itemId);
            if (!lv || *lv <= CurLv())
            {
                can = false;
                break;
            }
        }
    }
    const std::string key = RedPointKey(Table->Type, Table->Id);
    if (!key.empty()) LumoFrameWork::EventManager::RedPointChangeEvent.BroadCastEvent(key, can ? 1 : 0);
    return can;
}

// The items are not checked here; that is left to the caller, through IsCanStrength.
bool IllustratedBookInfo::Strength()
{
    // A level at the top of its range stays there.
    if (Entry == nullptr || Entry->CurLv == std::numeric_limits<std::int32_t>::max()) return false;
    ++Entry->CurLv;
    // Factor must be fresh before the event, because the manager's handler sums it.
    RefreshFactor();
    OnStrengthEvent.Invoke(this);
    return true;
}

// An item that is not owned reads as the row's initial level here, while in IsCanStrength it fails
// the set.
std::int32_t IllustratedBookInfo::GetCombinationLv(std::int32_t combinationId) const
{
    return OwnedItemLv(userMgr, Table->Type, combinationId).value_or(Table->InitialLv);
}

std::int32_t IllustratedBookInfo::GetCombinationIconId(std::int32_t combinationId) const
{
    const ArtResourceTable* art =
        tableMgr != nullptr ? tableMgr->GetTableById<ArtResourceTable>(combinationId) : nullptr;
    return art != nullptr ? art->IconId : -1;
}

std::optional<std::int32_t> IllustratedBookInfo::OwnedItemLv(const UserMgr* userMgr, std::int32_t bookType,
                                                             std::int32_t itemId)
{
    if (userMgr == nullptr) return std::nullopt;
    const EquipBaseInfo* item = nullptr;
    switch (static_cast<GameEnum::IllustratedBookType>(bookType))
    {
    case GameEnum::IllustratedBookType::Equip:
        item = userMgr->GetEquipmentInfo(itemId);
        break;
    case GameEnum::IllustratedBookType::Skill:
        item = userMgr->GetSkillInfo(itemId);
        break;
    case GameEnum::IllustratedBookType::Partner:
        item = userMgr->GetPartnerInfo(itemId);
        break;
    default:
        return std::nullopt;
    }
    if (item == nullptr || !item->Unlock()) return std::nullopt;
    return item->Lv();
}
