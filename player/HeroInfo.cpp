/*
 * Turns a hero's saved experience into levels and derives the own factors, display lines and
 * exclusive skill from the level reached. The main path is Refresh: it works out the cost of the
 * next level, lets LvUp spend experience and pay rewards, unlocks the skill, rebuilds HeroFactors
 * and raises OnChangedEvent. The constructor, AddExp and UnLock all go through it, while the
 * selection methods touch display state only. Level, experience, ownership and the battle flag
 * live in the NetHero record, which must outlive this object.
 */
#include "player/HeroInfo.h"

#include "core/GameHelper.h"
#include "core/LocalizationExtensions.h"
#include "engine/core/Log.h"
#include "player/HeroTrackPoints.h"
#include "player/SkillInfo.h"
#include "player/UserMgr.h"
#include "player/records/NetHero.h"
#include "player/records/NetSkillData.h"
#include "tables/TableManager.h"
#include "tables/rows/ArtResourceTable.h"
#include "tables/rows/FightAttributionTable.h"
#include "tables/rows/GameInitTable.h"
#include "tables/rows/HeroTable.h"
#include "tables/rows/NormalAttributionTable.h"
#include "tables/rows/TraitsGradeTable.h"

#include <algorithm>
#include <limits>

namespace
{
// The art row of a hero without a grade row.
constexpr std::int32_t DefaultGradeArt = 101;

// The slot id an exclusive skill counts as equipped in: it is in none of the skill slots.
constexpr std::int32_t ExclusiveSkillSlot = -1;

// Clamps instead of wrapping: 2147483647 + 1, summed in 64 bits, comes back as 2147483647.
std::int32_t SaturatedInt(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// The own-factor lines the three arrays of the row agree on; a shorter array is a table error,
// reported once per hero (when its display lines are made).
std::size_t OwnFactorLineCount(const HeroTable& table, bool report)
{
    // Stopping at the shortest array keeps every index valid in all three: lengths 4, 4 and 3 give
    // 3 lines.
    const std::size_t count =
        std::min({table.OwnEffectType.size(), table.EffectValuePercent.size(), table.UnlockLv.size()});
    if (report && count != table.OwnEffectType.size())
        engine::Log::Failure(
            "HeroTable " + std::to_string(table.Id) +
            ": OwnEffectType, EffectValuePercent and UnlockLv differ in length; the lines past " +
            std::to_string(count) + " are left out");
    return count;
}
} // namespace

HeroInfo::HeroInfo(UserMgr* owner, TableManager* tableManager, NetHero* record) : m_Record(record)
{
    userMgr = owner;
    tableMgr = tableManager;
    if (m_Record == nullptr || tableMgr == nullptr || userMgr == nullptr) return;
    Table = tableMgr->GetTableById<HeroTable>(m_Record->Id);
    if (Table == nullptr) return;
    SetId(Table->Id);
    ArtHeroTable = tableMgr->GetTableById<ArtResourceTable>(Table->Id);
    ArtHeroNormalAtkTable = tableMgr->GetTableById<ArtResourceTable>(Table->NormalAttackResID);
    if (const auto* grade = tableMgr->GetTableById<TraitsGradeTable>(Table->Grade))
    {
        GradeDes = grade->Grade;
        ArtHeroGradeTable = tableMgr->GetTableById<ArtResourceTable>(grade->ResId);
    }
    else
    {
        ArtHeroGradeTable = tableMgr->GetTableById<ArtResourceTable>(DefaultGradeArt);
    }
    // Refresh comes first because saved experience may already buy levels; the display lines built
    // next then take their Unlock flags from the final level.
    Refresh();
    InitShowFactorInfos();
    SelectOwnFactorInfo(-1);
}

// Members are destroyed in reverse order of declaration, so m_SelfSkillRecord would go before
// SelfSkillInfo, whose accessor holds a raw pointer to it; the reset turns that order round.
HeroInfo::~HeroInfo()
{
    // The skill reads its record, which goes with this hero.
    SelfSkillInfo.reset();
}

void HeroInfo::AddExp(std::int32_t exp)
{
    m_Record->CurExp = SaturatedInt(static_cast<std::int64_t>(m_Record->CurExp) + exp);
    Refresh();
}

void HeroInfo::Refresh()
{
    if (Table == nullptr) return;
    // LvUp compares against NextLvNeedExp, so the cost must match the current level before it
    // runs.
    RefreshNexLvNeedExp();
    if (LvUp()) RefreshShowFactorInfos();

    // Built once and kept over later refreshes. The accessor captures the record's heap address,
    // which stays valid because m_SelfSkillRecord is not replaced afterwards.
    if (!SelfSkillInfo)
    {
        m_SelfSkillRecord = std::make_unique<NetSkillData>(Table->ExclusiveSkillId);
        SelfSkillInfo = std::make_unique<SkillInfo>(*userMgr, *tableMgr,
                                                    [record = m_SelfSkillRecord.get()]() -> NetBaseEquipData&
                                                    { return *record; });
    }
    if (m_Record->Level >= Table->SkillUnlockCondition)
    {
        SelfSkillInfo->Add(Table->ExclusiveSkillId, 1);
        SelfSkillInfo->EquipSlot(ExclusiveSkillSlot, true);
    }

    // Cleared first, since += would otherwise count the same lines again at each refresh. Lines on
    // one attribute add up: 0.25 from level 1 and 0.5 from level 10 give 0.25 at level 9 and 0.75
    // at level 10.
    HeroFactors.clear();
    const std::size_t lines = OwnFactorLineCount(*Table, false);
    for (std::size_t i = 0; i < lines; ++i)
    {
        const double value =
            m_Record->Level >= Table->UnlockLv[i] ? static_cast<double>(Table->EffectValuePercent[i]) : 0.0;
        HeroFactors[Table->OwnEffectType[i]] += value;
    }
    OnChangedEvent.Invoke(this);
}

bool HeroInfo::LvUp()
{
    if (Table == nullptr) return false;
    // At the level cap experience is no longer spent, so it goes on piling up in the record.
    if (m_Record->Level >= Table->HeroMaxLv)
    {
        IsLvMax = true;
        return false;
    }
    bool gained = false;
    // With LvUpCostExp 10, level 1 and 75 experience, the costs are 30, then 40: the hero reaches
    // level 3 with 5 left, short of the next 50. If HeroMaxLv were 3, the second cost would not be
    // taken and 45 would stay.
    while (m_Record->CurExp >= NextLvNeedExp)
    {
        const GameInitTable* init = userMgr != nullptr ? userMgr->GameInitTable() : nullptr;
        if (init != nullptr && init->HeroLvUpReward.size() >= 2)
            userMgr->AddReward(init->HeroLvUpReward[0], init->HeroLvUpReward[1], true);
        else
            engine::Log::Failure(
                "GameInitTable 101 has no HeroLvUpReward (reward id, count); the level of hero " +
                std::to_string(Id()) + " is given without its reward");
        m_Record->Level += 1;
        gained = true;
        if (userMgr != nullptr)
            userMgr->NotifyRoleOwnedPoint(RoleOwnedPoint{Id(), Name(), m_Record->Level, true});
        if (m_Record->Level >= Table->HeroMaxLv)
        {
            // The experience of the last level is kept, as the hero screen shows it.
            IsLvMax = true;
            m_Record->Level = Table->HeroMaxLv;
            break;
        }
        // The old cost is paid before the new one is worked out; swapped, the level would be
        // charged at the next level's price.
        m_Record->CurExp -= NextLvNeedExp;
        RefreshNexLvNeedExp();
    }
    return gained;
}

void HeroInfo::RefreshNexLvNeedExp()
{
    if (Table == nullptr) return;
    const std::int64_t need = static_cast<std::int64_t>(Table->LvUpCostExp) * (m_Record->Level - 1) + 30;
    // A step that needs nothing would spend no experience per level.
    if (need < 1)
        engine::Log::Failure("HeroTable " + std::to_string(Table->Id) + ": LvUpCostExp " +
                             std::to_string(Table->LvUpCostExp) + " makes level " +
                             std::to_string(m_Record->Level) + " need no experience; it needs 1");
    NextLvNeedExp = SaturatedInt(std::max<std::int64_t>(need, 1));
}

void HeroInfo::InitShowFactorInfos()
{
    ShowHeroFactorInfos.clear();
    if (Table == nullptr) return;
    const std::size_t lines = OwnFactorLineCount(*Table, true);
    for (std::size_t i = 0; i < lines; ++i)
    {
        HeroOwnFactorInfo line;
        const std::int32_t attId = Table->OwnEffectType[i];
        std::int32_t nameId = 0;
        std::int32_t resId = 0;
        bool found = false;
        // An id is looked up among the fight attributes first, then the normal ones; if it is in
        // neither, the line is still shown, without name and icon.
        if (const auto* fight = tableMgr->GetTableById<FightAttributionTable>(attId))
        {
            nameId = fight->Name;
            resId = fight->ResId;
            found = true;
        }
        else if (const auto* normal = tableMgr->GetTableById<NormalAttributionTable>(attId))
        {
            nameId = normal->Name;
            resId = normal->ResId;
            found = true;
        }
        if (found)
        {
            line.Des = LocalizationExtensions::GetLocalizedString(nameId);
            if (const auto* art = tableMgr->GetTableById<ArtResourceTable>(resId))
                line.Icon = GameHelper::ToString(art->IconId);
        }
        const float value = Table->EffectValuePercent[i];
        // A factor of 0.25 is shown as 25 with a leading "+". Locked lines show the row's value
        // too, where HeroFactors counts them as 0.
        line.FactorStr = (value > 0.0f ? "+" : "") + GameHelper::ToString(value * 100.0f) + "%";
        line.UnLockLv = Table->UnlockLv[i];
        line.Unlock = m_Record->Level >= line.UnLockLv;
        line.Id = static_cast<std::int32_t>(i);
        line.AttId = attId;
        line.Select = false;
        ShowHeroFactorInfos.push_back(std::move(line));
    }
}

void HeroInfo::RefreshShowFactorInfos()
{
    for (HeroOwnFactorInfo& line : ShowHeroFactorInfos)
        line.Unlock = m_Record->Level >= line.UnLockLv;
}

void HeroInfo::SelectOwnFactorInfo(std::int32_t index)
{
    for (HeroOwnFactorInfo& line : ShowHeroFactorInfos)
        line.Select = line.Id == index ? !line.Select : false;
    OnChangedEvent.Invoke(this);
}

void HeroInfo::UnSelectALlOwnFactorInfo()
{
    for (HeroOwnFactorInfo& line : ShowHeroFactorInfos)
        line.Select = false;
}

void HeroInfo::Select(bool select, bool disPatchEvent)
{
    IsSelect = select;
    if (disPatchEvent) OnChangedEvent.Invoke(this);
}

void HeroInfo::ToBattle(bool battle, bool disPatchEvent)
{
    m_Record->IsBattle = battle;
    if (disPatchEvent) OnChangedEvent.Invoke(this);
}

void HeroInfo::UnLock()
{
    // A repeated unlock returns here, so it neither refreshes nor raises the event again.
    if (m_Record->IsUnlock) return;
    m_Record->IsUnlock = true;
    Refresh();
}

std::int32_t HeroInfo::Lv() const
{
    return m_Record->Level;
}

std::int32_t HeroInfo::CurExp() const
{
    return m_Record->CurExp;
}

// Bypasses Refresh: no level is bought and no event raised until something refreshes the hero.
void HeroInfo::SetCurExp(std::int32_t value)
{
    m_Record->CurExp = value;
}

bool HeroInfo::IsBattle() const
{
    return m_Record->IsBattle;
}

bool HeroInfo::IsUnLock() const
{
    return m_Record->IsUnlock;
}

std::string HeroInfo::Name() const
{
    return Table != nullptr ? LocalizationExtensions::GetLocalizedString(Table->Name) : std::string();
}
