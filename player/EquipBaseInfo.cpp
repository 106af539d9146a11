/*
 * Holds what all owned items share. Getters read the saved record directly, while changes write to
 * it and then call the kind's Refresh, which works out the cost and factors again. Refresh is pure
 * virtual here, so this constructor cannot run it and a kind has to compute its first values in
 * its own constructor.
 */
#include "player/EquipBaseInfo.h"

#include "core/helpers/GameMathFormat.h"
#include "engine/core/Action.h"
#include "engine/core/Log.h"
#include "player/UserMgr.h"
#include "player/records/NetBaseEquipData.h"
#include "tables/rules/GameHelperQuality.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

EquipBaseInfo::EquipBaseInfo(UserMgr& userMgr, TableManager& tableManager, RecordAccess record)
    : m_UserMgr(userMgr), m_TableManager(tableManager), m_Record(std::move(record))
{
    // Id and quality are taken once; Lv, CurCount and the flags are read from the record each
    // time.
    Id = Record().Id;
    QualityType = static_cast<std::int32_t>(GameHelper::GetQuality(Id));
    m_FightAttributionChange = m_UserMgr.OnFightAttributionChangeEvent.Connect(
        engine::Action<int>(this, &EquipBaseInfo::RefreshOnAttribution));
}

EquipBaseInfo::~EquipBaseInfo() = default;

NetBaseEquipData& EquipBaseInfo::Record() const
{
    return m_Record();
}

std::int32_t EquipBaseInfo::Lv() const
{
    return Record().Level;
}

std::int32_t EquipBaseInfo::CurCount() const
{
    return Record().CurCount;
}

bool EquipBaseInfo::IsEquiped() const
{
    return Record().IsEquipped;
}

bool EquipBaseInfo::Unlock() const
{
    return Record().IsUnlock;
}

std::int32_t EquipBaseInfo::EquipSlotSlotId() const
{
    return Record().EquippedSlotId;
}

bool EquipBaseInfo::CanLevelUp() const
{
    // With a cost of 10, 10 copies are enough and 9 are not.
    return NextLvCost > 0 && CurCount() >= NextLvCost;
}

std::string EquipBaseInfo::PercentText(double factor)
{
    // A factor of 0.15 is formatted as 15 and gets the percent sign.
    std::string text = GameMath::GetDoubleString(factor * 100.0, true);
    text += '%';
    return text;
}

std::string EquipBaseInfo::OwnStrFactor() const
{
    return PercentText(OwnFactor);
}

std::string EquipBaseInfo::WillOwnStrFactor() const
{
    return PercentText(WillOwnFactor);
}

std::string EquipBaseInfo::WillEquippedStrFactor() const
{
    return PercentText(WillEquippedFactor);
}

std::string EquipBaseInfo::EquippedStrFactor() const
{
    return PercentText(EquippedFactor());
}

double EquipBaseInfo::EquippedFactor() const
{
    return m_EquippedFactor;
}

void EquipBaseInfo::SetEquippedFactor(double value)
{
    m_EquippedFactor = value;
}

void EquipBaseInfo::RefreshOnAttribution(int)
{
    Refresh();
}

void EquipBaseInfo::Add(std::int32_t id, std::int32_t count)
{
    NetBaseEquipData& record = Record();
    if (id != record.Id) return;
    if (count < 0)
    {
        engine::Log::Failure("a negative count of copies (" + std::to_string(count) + ") of item " +
                             std::to_string(id) + " is refused");
        return;
    }
    // Counters in records stop at the top of their range (the room counted wide: a count below
    // 0 would overflow it).
    const std::int64_t room = std::int64_t{std::numeric_limits<std::int32_t>::max()} - record.CurCount;
    // With 2147483640 copies the room is 7, so adding 20 adds 7 and stops at 2147483647.
    record.CurCount = static_cast<std::int32_t>(record.CurCount + std::min<std::int64_t>(count, room));
    record.IsUnlock = true;
    Refresh();
}

// Callers test CanLevelUp first: only the cost is checked here, not whether the copies cover it.
void EquipBaseInfo::LevelUp()
{
    if (NextLvCost <= 0)
    {
        engine::Log::Failure("item " + std::to_string(Id) + " has no level cost and cannot level");
        return;
    }
    NetBaseEquipData& record = Record();
    if (record.Level == std::numeric_limits<std::int32_t>::max()) return;
    // The cost must be taken before Refresh, which replaces NextLvCost with the price of the level
    // after.
    record.CurCount -= NextLvCost;
    record.Level += 1;
    Refresh();
}

// LevelUp ends in Refresh, so each pass tests the new price. With 7 copies and costs of 2, 4 and
// 6, two levels are bought and 1 copy is left.
void EquipBaseInfo::LevelUpMax()
{
    // Each pass spends at least one copy (CanLevelUp needs a cost above 0), so the copies bound
    // the loop; the level stops at the top of its range.
    while (CanLevelUp() && Lv() < std::numeric_limits<std::int32_t>::max())
        LevelUp();
}

// Writes the item's side only; the slot's own record is written by EquipBaseSlotInfo::SlotEquip,
// so a caller has to keep the two in step.
void EquipBaseInfo::EquipSlot(std::int32_t slotId, bool equip)
{
    NetBaseEquipData& record = Record();
    record.EquippedSlotId = slotId;
    record.IsEquipped = equip;
    Refresh();
}

void EquipBaseInfo::UnLock()
{
    Record().IsUnlock = true;
    Refresh();
}

void EquipBaseInfo::Select(bool select)
{
    IsSelect = select;
    Refresh();
}
