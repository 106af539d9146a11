/*
 * Derives a skill's cooldown, factors, damage and description from its table row and current
 * level. The constructor looks up the rows, follows the cooldown attribution and then calls
 * Refresh, which ends in RefreshEquippedFactor. The stored damage leaves out the skill-damage
 * factor, which is multiplied in on each read.
 */
#include "player/SkillInfo.h"

#include "core/LocalizationExtensions.h"
#include "core/helpers/GameMathFormat.h"
#include "core/helpers/NumberText.h"
#include "engine/core/Log.h"
#include "player/NormalAttribution.h"
#include "player/OwnedItemRules.h"
#include "player/UserMgr.h"
#include "player/records/NetBaseEquipData.h"
#include "tables/TableManager.h"
#include "tables/rows/ArtResourceTable.h"
#include "tables/rows/GradeTable.h"
#include "tables/rows/SkillTable.h"
#include "tables/rules/GameHelperFormulas.h"

#include <string>
#include <utility>

SkillInfo::SkillInfo(UserMgr& userMgr, TableManager& tableManager, RecordAccess record)
    : FightInfo(userMgr, tableManager, std::move(record))
{
    Table = m_TableManager.GetTableById<SkillTable>(Id);
    // Without a row the constructor stops before it subscribes or calls Refresh, so the derived
    // values keep their defaults.
    if (Table == nullptr) return;
    FactorAttType = Table->AttributionType;
    SetAtkCd(Table->CD);
    AtkDuration = Table->EffectLastTime;
    Name = LocalizationExtensions::GetLocalizedString(Table->Name);
    ArtTable = m_TableManager.GetTableById<ArtResourceTable>(Table->ResId);
    GradeTable = m_TableManager.GetTableById<::GradeTable>(Table->Grade);
    OwnedItemRules::CheckLevelCost("SkillTable", Id, Table->LvUpCostNum);
    m_CdAttribution = m_UserMgr.GetNormalAttribution(GameEnum::AttType::AddNormalCd);
    if (m_CdAttribution != nullptr)
    {
        m_CdChange = m_CdAttribution->OnChangedEvent.Connect(
            engine::Action<NormalAttribution*>(this, &SkillInfo::RefreshCd));
        // Called once by hand so that the cooldown has the current factor from the start, not only
        // after the next change.
        RefreshCd(m_CdAttribution);
    }
    Refresh();
}

void SkillInfo::RefreshCd(NormalAttribution* normalAttribution)
{
    if (normalAttribution == nullptr || Table == nullptr) return;
    // Starts from the row's CD, not from the current cooldown, so changes do not pile up: a CD of
    // 10 goes to 9 at factor 0.9, then to 8 at factor 0.8, not to 7.2.
    SetAtkCd(static_cast<float>(normalAttribution->Factor() * static_cast<double>(Table->CD)));
    OnCdChangeEvent.Invoke(static_cast<double>(AtkCd()));
}

void SkillInfo::Refresh()
{
    if (Table == nullptr)
    {
        engine::Log::Error(" 技能初始化失败：缺少id：" + std::to_string(Id) +
                           " 异常 ：SkillTable has no row " + std::to_string(Id));
        return;
    }
    const std::int32_t lv = Lv();
    NextLvCost = GameHelper::GetEquipmentCost(lv, Table->LvUpCostNum);
    WillOwnFactor =
        OwnedItemRules::LevelValue(Table->InitialOwnEffectPercent, Table->OwnEffectIncrementPercent, lv);
    // A locked skill adds nothing, while WillOwnFactor still holds what it would add.
    OwnFactor = Unlock() ? WillOwnFactor : 0.0;
    AtkPercent = static_cast<float>(
        OwnedItemRules::LevelValue(Table->InitialSkillDamagePercent, Table->SkillDamageIncrementPercent, lv));
    std::string percent;
    // AtkPercent is a fraction, so 1.5 goes into the text as 150.
    NumberText::AppendFixed(percent, static_cast<double>(AtkPercent * 100.0f), 2, 7);
    Des = LocalizationExtensions::FillPlaceholders(
        LocalizationExtensions::GetLocalizedString(Table->Description), {percent});
    // Has to follow the AtkPercent update above, because the damage is computed from it.
    RefreshEquippedFactor();
}

void SkillInfo::RefreshEquippedFactor()
{
    WillEquippedFactor = HeroAtk() * static_cast<double>(AtkPercent);
    SetEquippedFactor(IsEquiped() ? WillEquippedFactor : 0.0);
}

std::string SkillInfo::WillEquippedStrFactor() const
{
    return GameMath::GetDoubleString(WillEquippedFactor, true);
}

double SkillInfo::EquippedFactor() const
{
    return m_SkillEquippedFactor * m_UserMgr.GetAllFactors(GameEnum::AttType::AddSkillHurt);
}

void SkillInfo::SetEquippedFactor(double value)
{
    m_SkillEquippedFactor = value;
}
