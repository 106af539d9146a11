/*
 * Turns the player's saved hero records and the hero table into the hero list, keeps the battle
 * hero and the hero selection, and derives the user level and the summed hero factors from them.
 * InitHeroInfos settles the record list first and then wraps each record in a HeroInfo that points
 * into it, so the records must not grow or shrink while heroes exist. A hero reports a change
 * through OnHeroChanged, which sums all factors again and then tells listeners.
 * DisposeHeroesAndRelics empties this state, and that of the relics too.
 */
#include "player/UserMgr.h"

#include "engine/core/Log.h"
#include "player/HeroInfo.h"
#include "player/HeroTrackPoints.h"
#include "player/records/NetHero.h"
#include "player/records/NetUserInfo.h"
#include "tables/FixedRows.h"
#include "tables/TableManager.h"
#include "tables/rows/GameAdsTable.h"
#include "tables/rows/GameInitTable.h"
#include "tables/rows/HeroTable.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace
{
// Below this a summed hero factor counts as none and its slot is not written.
constexpr double HeroFactorEpsilon = 0.0001;
} // namespace

void UserMgr::InitHeroInfos()
{
    // The old state goes before the check for a record, so a repeated call starts empty and a
    // missing record leaves no heroes.
    AllHeroFactors.clear();
    AllHeros.clear();
    m_CurHeroInfo = nullptr;
    CurSelectInfo = nullptr;
    if (!_netUserInfo) return;
    std::vector<NetHero>& records = _netUserInfo->Heros;
    const auto rows = _tableManager->GetTables<HeroTable>();
    std::vector<const HeroTable*> shown;
    if (rows)
        for (const HeroTable* row : *rows)
            if (row->IsShow) shown.push_back(row);

    if (!records.empty())
    {
        // The list is settled before any hero is made, so every hero points into a list that
        // no longer moves: records without a shown row are dropped, a second record of the same
        // hero too (it would count the hero's factors twice).
        std::set<std::int32_t> seen;
        std::erase_if(records,
                      [&](const NetHero& record)
                      {
                          const auto* row = _tableManager->GetTableById<HeroTable>(record.Id);
                          if (row == nullptr || !row->IsShow) return true;
                          if (!seen.insert(record.Id).second)
                          {
                              engine::Log::Failure("NetUserInfo.Heros holds hero " +
                                                   std::to_string(record.Id) +
                                                   " twice; the later record is dropped");
                              return true;
                          }
                          return false;
                      });
        // Marks where the saved records end. NewNetHero may move the whole vector, so the missing
        // heroes are appended before AddHero takes any address.
        const std::size_t loaded = records.size();
        for (const HeroTable* row : shown)
            if (!seen.contains(row->Id)) NewNetHero(row->Id);
        // Runs backwards so that the earliest saved battle hero wins: with records 0 and 2 both in
        // battle, 2 is chosen first, then 0 replaces it. The test precedes the decrement, so
        // loaded == 0 runs no step and the unsigned index never wraps into the body.
        for (std::size_t i = loaded; i-- > 0;)
        {
            HeroInfo* hero = AddHero(&records[i]);
            if (hero->IsBattle()) ChangeCurRole(hero);
        }
        for (std::size_t i = loaded; i < records.size(); ++i)
            AddHero(&records[i]);
        // The saved heroes were added back to front, so the list is put in id order here. Only the
        // shared pointers move, so m_CurHeroInfo and the record pointers stay valid.
        std::stable_sort(AllHeros.begin(), AllHeros.end(),
                         [](const auto& a, const auto& b) { return a->Id() < b->Id(); });
        CalUserLv();
    }
    else
    {
        // A player without records gets one for each shown row. As above, the list is complete
        // before the first pointer into it is taken.
        for (const HeroTable* row : shown)
            NewNetHero(row->Id);
        for (NetHero& record : records)
            AddHero(&record);
        UnLockHero(FixedRows::StartHero);
        ChangeCurRole(FixedRows::StartHero);
    }
    if (m_CurHeroInfo == nullptr)
    {
        // A record without an owned battle hero would leave the battle without its hero: the
        // first owned hero fights, the start hero when nobody is owned.
        HeroInfo* fallback = nullptr;
        for (const auto& hero : AllHeros)
        {
            if (hero->IsUnLock())
            {
                fallback = hero.get();
                break;
            }
        }
        // UnLockHero returns null when the start hero has no shown row; then the game goes on
        // without a battle hero.
        if (fallback == nullptr) fallback = UnLockHero(FixedRows::StartHero);
        if (fallback != nullptr)
        {
            engine::Log::Failure("NetUserInfo.Heros has no owned battle hero; hero " +
                                 std::to_string(fallback->Id()) + " fights");
            ChangeCurRole(fallback);
        }
    }
    // At most one hero is in battle, and it is the battle hero.
    for (const auto& hero : AllHeros)
        if (hero->IsBattle() && hero.get() != m_CurHeroInfo) hero->ToBattle(false, false);
    // The battle hero was set while the list was still being made; sum every hero once more.
    UpdateAllHeroFactor();
    HeroSystemGameAdsTable = _tableManager->GetTableById<GameAdsTable>(FixedRows::HeroScreenAds);
    // The daily ad count restarts only when this login passed into a new day and the row asks for
    // a reset.
    if (m_CurLoginIsPassDay && HeroSystemGameAdsTable != nullptr && HeroSystemGameAdsTable->ZeroReset)
        _netUserInfo->HeroSystemTodayUseAd = 0;
}

NetHero& UserMgr::NewNetHero(std::int32_t id)
{
    // The reference holds only until the next append, which may move the records.
    return _netUserInfo->Heros.emplace_back(id);
}

HeroInfo* UserMgr::AddHero(NetHero* netHero)
{
    auto hero = std::make_shared<HeroInfo>(this, _tableManager, netHero);
    hero->OnChangedEvent.Add(engine::Action<HeroInfo*>(this, &UserMgr::OnHeroChanged));
    AllHeros.push_back(std::move(hero));
    // AllHeros owns the hero. The raw pointer survives growth of the list but not its clearing.
    return AllHeros.back().get();
}

void UserMgr::OnHeroChanged(HeroInfo* /*hero*/)
{
    // Summed before the event, so listeners read factors that already include the change.
    UpdateAllHeroFactor();
    OnHeroInfoChangeEvent.Invoke();
}

HeroInfo* UserMgr::GetHeroInfo(std::int32_t id) const
{
    for (const auto& hero : AllHeros)
        if (hero->Id() == id) return hero.get();
    return nullptr;
}

HeroInfo* UserMgr::CurHeroInfo() const
{
    return m_CurHeroInfo;
}

void UserMgr::SetCurHeroInfo(HeroInfo* hero)
{
    m_CurHeroInfo = hero;
    OnCurHeroChangeEvent.Invoke();
}

void UserMgr::ChangeCurRole(std::int32_t id)
{
    // An unknown id becomes null here, which the other overload ignores.
    ChangeCurRole(GetHeroInfo(id));
}

void UserMgr::ChangeCurRole(HeroInfo* heroInfo)
{
    if (heroInfo == nullptr || !heroInfo->IsUnLock()) return;
    HeroInfo* previous = m_CurHeroInfo;
    // The previous hero leaves before the new one enters, so the two are not in battle together.
    // If both are the same hero, it leaves and enters again, no owned point is sent, but the
    // current-hero event still is.
    if (previous != nullptr) previous->ToBattle(false, false);
    heroInfo->ToBattle(true, true);
    if (previous != nullptr && previous->Id() == heroInfo->Id())
    {
        SetCurHeroInfo(heroInfo);
        return;
    }
    if (previous != nullptr)
        OnRoleOwnedPointEvent.Invoke(RoleOwnedPoint{previous->Id(), previous->Name(), previous->Lv(), false});
    OnRoleOwnedPointEvent.Invoke(RoleOwnedPoint{heroInfo->Id(), heroInfo->Name(), heroInfo->Lv(), true});
    SetCurHeroInfo(heroInfo);
}

void UserMgr::SelectHero(std::int32_t heroId)
{
    for (std::size_t i = 0; i < AllHeros.size(); ++i)
    {
        HeroInfo* hero = AllHeros[i].get();
        const bool select = hero->Id() == heroId;
        // The second argument is true just for the last hero: three heroes get false, false, true.
        hero->Select(select, i + 1 == AllHeros.size());
        if (select) CurSelectInfo = hero;
    }
}

HeroInfo* UserMgr::GetSelectHero() const
{
    for (const auto& hero : AllHeros)
        if (hero->IsSelect) return hero.get();
    return nullptr;
}

HeroInfo* UserMgr::UnLockHero(std::int32_t heroId)
{
    HeroInfo* hero = GetHeroInfo(heroId);
    if (hero == nullptr) return nullptr;
    hero->UnLock();
    CalUserLv();
    return hero;
}

void UserMgr::CalUserLv()
{
    // Adds the levels of unlocked records only: levels 10, 5 (locked) and 7 give 17. The sum is 64
    // bits wide and capped at the int32 maximum, so many high levels cannot wrap to a negative
    // user level. It reads the records, not the heroes, and without a record gives 0.
    std::int64_t sum = 0;
    if (_netUserInfo)
        for (const NetHero& record : _netUserInfo->Heros)
            if (record.IsUnlock) sum += record.Level;
    UserLv = static_cast<std::int32_t>(std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
    OnUserLvChangeEvent.Invoke();
}

void UserMgr::UpdateAllHeroFactor()
{
    CalUserLv();
    AllHeroFactors.clear();
    for (const auto& hero : AllHeros)
        for (const auto& [att, value] : hero->HeroFactors)
            AllHeroFactors[att] += value;
    // One factor event for the whole sum: the last attribute's entry may be one that is skipped.
    bool written = false;
    for (const auto& [att, value] : AllHeroFactors)
    {
        // The absolute value keeps negative sums: -0.5 is written, 0.00005 is not.
        if (std::abs(value) < HeroFactorEpsilon) continue;
        SetOtherSystemNormalFactors(GameEnum::OtherSystemFactor::Hero, static_cast<GameEnum::AttType>(att),
                                    value, false);
        written = true;
    }
    if (written) EmitOnFactorsChangedEvent();
}

bool UserMgr::HeroSystemTodayCanAd() const
{
    // With a limit of 3, counts 0 to 2 pass and 3 fails. A true result also proves that the row
    // and the record exist, which HeroSystemUseTodayAd relies on.
    return HeroSystemGameAdsTable != nullptr && _netUserInfo &&
           _netUserInfo->HeroSystemTodayUseAd < HeroSystemGameAdsTable->DayAdsLimit;
}

void UserMgr::HeroSystemUseTodayAd()
{
    if (!HeroSystemTodayCanAd()) return;
    _netUserInfo->HeroSystemTodayUseAd += 1;
    AddReward(HeroSystemGameAdsTable->AdsRewardId, HeroSystemGameAdsTable->AdsRewardNum, true);
    OnHeroSystemAdChangeEvent.Invoke();
}

std::int32_t UserMgr::GetExpPerCrystal()
{
    const ::GameInitTable* init = GameInitTable();
    if (init == nullptr) return 0;
    const float factor = static_cast<float>(GetAllFactors(GameEnum::AttType::AddCrystal2Exp, -1));
    // Rounds up, so 10 experience with factor 1.25 gives 13.
    const float exp = std::ceil(static_cast<float>(init->PerCrystalExp) * factor);
    // A factor out of all measure must not overflow the experience.
    if (!(exp < static_cast<float>(std::numeric_limits<std::int32_t>::max())))
        return exp > 0.0f ? std::numeric_limits<std::int32_t>::max() : 0;
    // NaN has already become 0 above, since it is neither less than the maximum nor greater than
    // 0. What reaches the cast fits an int32.
    return exp > static_cast<float>(std::numeric_limits<std::int32_t>::min()) ? static_cast<std::int32_t>(exp)
                                                                              : 0;
}

void UserMgr::DisposeHeroesAndRelics()
{
    // The raw pointers are cleared before the list that owns their heroes.
    m_CurHeroInfo = nullptr;
    CurSelectInfo = nullptr;
    AllHeros.clear();
    AllHeroFactors.clear();
    HeroSystemGameAdsTable = nullptr;
    UserLv = 0;
    AllRelicInfos.clear();
    m_TotalRelicCount = 0;
    m_CurFindRelicOrder = 1;
    CurFindRelicCost = 0.0;
}
