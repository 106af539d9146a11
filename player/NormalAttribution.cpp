/*
 * Reads and writes one attribute's factor slots through its table row. The constructor tries
 * NormalAttributionTable first and FightAttributionTable second, so it sets at most one of the two
 * row pointers, and the getters test them in the same order. Writes go through Change into the
 * record; each read asks the record for the combined value again, so no total is stored here that
 * could go stale.
 */
#include "player/NormalAttribution.h"

#include "core/LocalizationExtensions.h"
#include "engine/core/Log.h"
#include "player/records/NetNormalAttribution.h"
#include "tables/TableManager.h"
#include "tables/rows/ArtResourceTable.h"
#include "tables/rows/FightAttributionTable.h"
#include "tables/rows/NormalAttributionTable.h"
#include "tables/rules/GameHelperFormulas.h"

#include <string>

namespace
{

// The calculation type whose combined factor contains a base of 1, which NowFactor takes off.
constexpr std::int32_t AdditivePlusOne = 2;

} // namespace

NormalAttribution::NormalAttribution(UserMgr& owner, TableManager& tableManager, NetNormalAttribution& record)
    : _netNormalAttribution(&record), userMgr(&owner)
{
    const auto id = static_cast<std::int32_t>(record.AttType);
    Table = tableManager.GetTableById<NormalAttributionTable>(id);
    if (Table != nullptr)
    {
        AttType = record.AttType;
        NormalAttrArtResourceTable = tableManager.GetTableById<ArtResourceTable>(Table->ResId);
        return;
    }
    // With no row here either, AttType stays 0, the type getters fall back to −1 and 0, and Name
    // returns an empty string.
    MainTable = tableManager.GetTableById<FightAttributionTable>(id);
    if (MainTable != nullptr)
    {
        AttType = record.AttType;
        NormalAttrArtResourceTable = tableManager.GetTableById<ArtResourceTable>(MainTable->ResId);
    }
}

std::int32_t NormalAttribution::CalculationType() const
{
    if (Table != nullptr) return Table->CalculationType;
    if (MainTable != nullptr) return MainTable->CalculationType;
    return -1;
}

std::int32_t NormalAttribution::ShowDataType() const
{
    if (Table != nullptr) return Table->ShowDataType;
    if (MainTable != nullptr) return MainTable->ShowDataType;
    return 0;
}

double NormalAttribution::Factor() const
{
    return _netNormalAttribution->Factor(GameEnum::OtherSystemFactor::None, CalculationType());
}

void NormalAttribution::Change(GameEnum::OtherSystemFactor systemEnum, double factor)
{
    // The record reports whether the slot's value moved, so writing the same value again does not
    // wake the listeners.
    if (_netNormalAttribution->Change(systemEnum, factor)) OnChangedEvent.Invoke(this);
}

std::string NormalAttribution::Name() const
{
    if (Table != nullptr)
    {
        std::string text = LocalizationExtensions::GetLocalizedString(Table->Name);
        if (!text.empty()) return text;
    }
    if (MainTable != nullptr) return LocalizationExtensions::GetLocalizedString(MainTable->Name);
    return {};
}

double NormalAttribution::NowFactor() const
{
    const double factor = Factor();
    // For type 2 a factor of 1.25 gives 0.25; for the other types the factor is returned
    // unchanged.
    return CalculationType() == AdditivePlusOne ? factor - 1.0 : factor;
}

std::string NormalAttribution::NowFactorStr() const
{
    // Formats the full factor, including the 1 of type 2; ShowNowFactorStr formats the bonus
    // without it.
    return GameHelper::GetShowStrByType(ShowDataType(), Factor());
}

std::string NormalAttribution::ShowNowFactorStr() const
{
    return GameHelper::GetShowStrByType(ShowDataType(), NowFactor());
}
