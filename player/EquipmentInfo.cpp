/*
 * Ties an equipment item to its table rows and computes its level cost and factors. The
 * constructor looks the rows up once, and Refresh then derives the numbers from the record's level
 * and flags, both at creation and after each change made through the base class.
 */
#include "player/EquipmentInfo.h"

#include "core/LocalizationExtensions.h"
#include "engine/core/Log.h"
#include "player/OwnedItemRules.h"
#include "player/records/NetBaseEquipData.h"
#include "tables/TableManager.h"
#include "tables/rows/ArtResourceTable.h"
#include "tables/rows/EquipmentTable.h"
#include "tables/rows/GradeTable.h"
#include "tables/rules/GameHelperFormulas.h"

#include <string>
#include <utility>

EquipmentInfo::EquipmentInfo(UserMgr& userMgr, TableManager& tableManager, RecordAccess record)
    : EquipBaseInfo(userMgr, tableManager, std::move(record))
{
    // The base constructor has already read Id from the record.
    Table = m_TableManager.GetTableById<EquipmentTable>(Id);
    if (Table != nullptr)
    {
        FactorAttType = Table->AttributionType;
        Name = LocalizationExtensions::GetLocalizedString(Table->Name);
        EquipmentArtResourceTable = m_TableManager.GetTableById<ArtResourceTable>(Table->ResId);
        ArtTable = EquipmentArtResourceTable;
        EquipmentGradeTable = m_TableManager.GetTableById<::GradeTable>(Table->Grade);
        GradeTable = EquipmentGradeTable;
        OwnedItemRules::CheckLevelCost("EquipmentTable", Id, Table->LvUpCostNum);
    }
    // The class is final, so this virtual call in the constructor reaches the Refresh below.
    Refresh();
}

void EquipmentInfo::Refresh()
{
    const auto fail = [this](std::string_view error) {
        engine::Log::Error(" 装备初始化失败：缺少id：" + std::to_string(Id) + " 异常 ：" +
                           std::string(error));
    };
    // Without a row NextLvCost stays 0, so CanLevelUp answers false.
    if (Table == nullptr) return fail("EquipmentTable has no row " + std::to_string(Id));
    const std::int32_t lv = Lv();
    NextLvCost = GameHelper::GetEquipmentCost(lv, Table->LvUpCostNum);
    WillOwnFactor =
        OwnedItemRules::LevelValue(Table->InitialOwnEffectPercent, Table->OwnEffectIncrementPercent, lv);
    OwnFactor = Unlock() ? WillOwnFactor : 0.0;
    // The cost and own factor are set by now; with a short list only the equipped factors keep
    // their earlier values.
    if (Table->EquipEffectPercent.size() < 3)
        return fail("EquipmentTable row " + std::to_string(Id) +
                    ": EquipEffectPercent has fewer than 3 entries");
    WillEquippedFactor = OwnedItemRules::StarValue(Table->EquipEffectPercent, lv, Id);
    // The current-level value stays in WillEquippedFactor even out of a slot, so screens can show
    // it.
    SetEquippedFactor(IsEquiped() ? WillEquippedFactor : 0.0);
}
