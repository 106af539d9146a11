/*
 * Turns a relic's table row and its saved level and flags into a price, factors and display text.
 * The record is the one stored state: each setter writes a single field there and then runs
 * Refresh, which works out the public values again from scratch. The percent getters only format
 * what the last Refresh left behind. The constructor has to find the row before its first Refresh,
 * because the formulas read the row throughout.
 */
#include "player/RelicItemInfo.h"

#include "core/GameMath.h"
#include "core/LocalizationExtensions.h"
#include "player/records/NetRelicData.h"
#include "tables/TableManager.h"
#include "tables/rows/ArtResourceTable.h"
#include "tables/rows/RelicsRaceTypeTable.h"
#include "tables/rows/RelicsTable.h"

#include <cmath>
#include <limits>

namespace
{
std::string PercentText(double factor)
{
    // Factors are fractions: 0.25 goes in as 25 and comes out with the sign appended.
    return GameMath::GetDoubleString(factor * 100.0, true) + "%";
}
} // namespace

RelicItemInfo::RelicItemInfo(UserMgr* userMgr, TableManager* tableManager, NetRelicItemData* record)
    : m_UserMgr(userMgr), m_Record(record)
{
    // Either early return leaves Table null, which makes Refresh do nothing.
    if (m_Record == nullptr || tableManager == nullptr) return;
    Table = tableManager->GetTableById<RelicsTable>(m_Record->Id);
    if (Table == nullptr) return;
    RelicItemArtResourceTable = tableManager->GetTableById<ArtResourceTable>(Table->ResId);
    RaceTypeTable = tableManager->GetTableById<RelicsRaceTypeTable>(Table->RaceType);
    FactorAttTypes = Table->OwnEffectAttributionType;
    EquipFactorAttType = Table->EquipAttributionType;
    Refresh();
}

void RelicItemInfo::Refresh()
{
    if (Table == nullptr) return;
    // The row's values are floats; the formulas run in single precision as the table means them.
    const float steps = static_cast<float>(Lv() - 1);
    // The price grows geometrically from level 1: with a start price of 100 and a growth of 1.5,
    // level 1 asks 100 and level 3 asks 100 × 1.5² = 225.
    NextLvCost =
        static_cast<double>(std::pow(Table->LvUpCostNum, steps) * static_cast<float>(Table->InitialCostNum));
    // Factors grow linearly: 0.1 at the start and 0.05 a level give 0.2 at level 3.
    WillOwnFactor =
        static_cast<double>(Table->InitialOwnEffectValuePercent + Table->OwnEffectIncrementPercent * steps);
    // The Will values ignore the flags, so a locked or unequipped relic still has a figure to show
    // while its effective factor is 0.
    OwnFactor = IsLock() ? 0.0 : WillOwnFactor;
    WillEquippedFactor =
        static_cast<double>(Table->EquipInitialValuePercent + Table->EquipIncrementValuePercent * steps);
    EquippedFactor = IsEquipped() ? WillEquippedFactor : 0.0;
    Des = LocalizationExtensions::FillPlaceholders(
        LocalizationExtensions::GetLocalizedString(Table->EquipEffectDescription),
        {GameMath::GetDoubleString(WillEquippedFactor * 100.0, true)});
}

void RelicItemInfo::Equip(bool equip)
{
    // Touches this relic alone; unequipping the rest of the group is up to the caller.
    m_Record->IsEquipped = equip;
    Refresh();
}

void RelicItemInfo::LvUp()
{
    // Levels have no cap; the record's counter stops at the top of its range.
    if (m_Record->Lv < std::numeric_limits<std::int32_t>::max()) m_Record->Lv += 1;
    Refresh();
}

void RelicItemInfo::UnLock()
{
    m_Record->IsLock = false;
    Refresh();
}

void RelicItemInfo::Select(bool select)
{
    m_Record->IsSelect = select;
    Refresh();
}

std::int32_t RelicItemInfo::Id() const
{
    return m_Record->Id;
}

std::int32_t RelicItemInfo::Lv() const
{
    return m_Record->Lv;
}

bool RelicItemInfo::IsSelect() const
{
    return m_Record->IsSelect;
}

bool RelicItemInfo::IsEquipped() const
{
    return m_Record->IsEquipped;
}

bool RelicItemInfo::IsLock() const
{
    return m_Record->IsLock;
}

std::string RelicItemInfo::OwnStrFactor() const
{
    return PercentText(OwnFactor);
}

std::string RelicItemInfo::WillOwnStrFactor() const
{
    return PercentText(WillOwnFactor);
}

std::string RelicItemInfo::WillEquippedStrFactor() const
{
    return PercentText(WillEquippedFactor);
}

std::string RelicItemInfo::EquippedStrFactor() const
{
    return PercentText(EquippedFactor);
}
