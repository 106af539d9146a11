/*
 * Turns a partner's record and table row into its display data and its factors. The constructor
 * resolves the rows once and then calls Refresh, which recomputes the level cost, the own factor
 * and the attack from the current level, the unlock and equip state and the hero's attack. The
 * bonuses of attributes 203 and 204 are not part of the stored values: EquippedFactor and AtkSpeed
 * multiply them in when read.
 */
#include "player/PartnerInfo.h"

#include "core/LocalizationExtensions.h"
#include "core/helpers/GameMathFormat.h"
#include "engine/core/Log.h"
#include "player/OwnedItemRules.h"
#include "player/UserMgr.h"
#include "player/records/NetBaseEquipData.h"
#include "tables/TableManager.h"
#include "tables/rows/ArtResourceTable.h"
#include "tables/rows/GradeTable.h"
#include "tables/rows/PartnerRaceTable.h"
#include "tables/rows/PartnerTable.h"
#include "tables/rules/GameHelperFormulas.h"
#include "tables/rules/GameHelperQuality.h"

#include <cmath>
#include <string>
#include <utility>

PartnerInfo::PartnerInfo(UserMgr& userMgr, TableManager& tableManager, RecordAccess record)
    : FightInfo(userMgr, tableManager, std::move(record))
{
    Table = m_TableManager.GetTableById<PartnerTable>(Id);
    // Without a row the constructor stops before Refresh, so the members set below keep their
    // initial values.
    if (Table == nullptr) return;
    FactorAttType = Table->AttributionType;
    if (Table->NormalAtkSpeed > 0.0f)
    {
        SetAtkSpeed(Table->NormalAtkSpeed);
    }
    else
    {
        // A speed of 0 would make the cooldown infinite (or negative): one attack a second.
        engine::Log::Failure("PartnerTable row " + std::to_string(Id) + ": NormalAtkSpeed " +
                             std::to_string(Table->NormalAtkSpeed) + " is not above 0; 1 is used");
        SetAtkSpeed(1.0f);
    }
    Name = LocalizationExtensions::GetLocalizedString(Table->Name);
    GradeTable = m_TableManager.GetTableById<::GradeTable>(Table->Grade);
    ArtTable = m_TableManager.GetTableById<ArtResourceTable>(Table->ResId);
    ArtPartnerNormalAtkTable = m_TableManager.GetTableById<ArtResourceTable>(Table->NormalAttackResId);
    for (std::int32_t race : Table->RaceType)
        PartnerRaceTables.push_back(m_TableManager.GetTableById<PartnerRaceTable>(race));
    OwnedItemRules::CheckLevelCost("PartnerTable", Id, Table->LvUpCostNum);
    Refresh();
}

float PartnerInfo::AtkSpeed() const
{
    // The cooldown passed on in SetAtkSpeed comes from the base speed alone, without this factor.
    return m_AtkSpeed * static_cast<float>(m_UserMgr.GetAllFactors(GameEnum::AttType::AddPartnerAtkSpeed));
}

void PartnerInfo::SetAtkSpeed(float value)
{
    m_AtkSpeed = value;
    // The value must be above 0, which the constructor ensures for its own calls; a speed of 2
    // gives a cooldown of 0.5.
    SetAtkCd(1.0f / value);
}

void PartnerInfo::Refresh()
{
    const auto fail = [this](std::string_view error) {
        engine::Log::Error(" 伙伴初始化失败：缺少id：" + std::to_string(Id) + " 异常 ：" +
                           std::string(error));
    };
    if (Table == nullptr) return fail("PartnerTable has no row " + std::to_string(Id));
    const std::int32_t lv = Lv();
    NextLvCost = GameHelper::GetEquipmentCost(lv, Table->LvUpCostNum);
    WillOwnFactor =
        OwnedItemRules::LevelValue(Table->InitialOwnEffectPercent, Table->OwnEffectIncrementPercent, lv);
    // WillOwnFactor is filled even for a locked partner, so the value it would bring can be shown;
    // only an unlocked one has it in OwnFactor.
    OwnFactor = Unlock() ? WillOwnFactor : 0.0;
    // StarValue reads entries 0 to 2 unchecked. On this return the cost and own factors are
    // already new, while the equipped values stay as they were.
    if (Table->PartnerAtkPercent.size() < 3)
        return fail("PartnerTable row " + std::to_string(Id) +
                    ": PartnerAtkPercent has fewer than 3 entries");
    const float p = OwnedItemRules::StarValue(Table->PartnerAtkPercent, lv, Id);
    const auto quality = static_cast<float>(GameHelper::GetQuality(Id));
    // Each quality step multiplies the percent by 2.3: quality 1 leaves it as it is, quality 3
    // gives 2.3 × 2.3 = 5.29 times.
    const float m = p * std::pow(2.3f, quality - 1.0f);
    // The hero's attack is taken at this moment, so a later change of it shows only after another
    // refresh.
    WillEquippedFactor = HeroAtk() * static_cast<double>(m);
    SetEquippedFactor(IsEquiped() ? WillEquippedFactor : 0.0);
}

void PartnerInfo::RefreshEquippedFactor()
{
    Refresh();
}

std::string PartnerInfo::WillEquippedStrFactor() const
{
    return GameMath::GetDoubleString(WillEquippedFactor, true);
}

double PartnerInfo::EquippedFactor() const
{
    // The stored value excludes the bonus, so with a bonus of 1.5 a stored 100 reads back as 150;
    // passing a read value to SetEquippedFactor would count the bonus twice.
    return m_UserMgr.GetAllFactors(GameEnum::AttType::AddPartnerAtk) * m_PartnerEquippedFactor;
}

void PartnerInfo::SetEquippedFactor(double value)
{
    m_PartnerEquippedFactor = value;
}
