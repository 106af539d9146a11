// Combat power with a late-game inventory on the real content: every equipment, skill and
// partner of the tables owned and levelled as far as a large stock of copies goes, every slot
// open and filled, every hero owned and levelled, every relic found and levelled, every talent
// levelled as far as its conditions go, the five traits drawn, the strengthened attributes at
// high levels, factor slots written and a research answer installed. Measured: one attribute
// total as the battle asks it on every hit, the combat power formula alone, a factor change
// (every strengthened attribute refreshed, then the combat power) as the game raises it after
// a reward or a slot write, and one level-up of attack with its events.
#include "PlayerRig.h"

#include "player/EquipBaseInfo.h"
#include "player/EquipBaseSlotInfo.h"
#include "player/EquipmentInfo.h"
#include "player/EquipmentSlotInfo.h"
#include "player/FightAttribution.h"
#include "player/HeroInfo.h"
#include "player/RelicInfo.h"
#include "player/RelicItemInfo.h"
#include "player/SpInfo.h"
#include "player/TraitInfo.h"
#include "tables/rows/HeroTable.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

namespace
{

using Att = GameEnum::AttType;

// A loaded player on the real content, then the late-game inventory.
class LateGamePlayer : public bench_rig::PlayerRig
{
public:
    // The same traits are drawn for every benchmark.
    LateGamePlayer() : PlayerRig(12345, "bench-combat-power")
    {
        m_Ready = OpenPlayer();
        if (m_Ready) MakeLateGame();
    }

    UserMgr& User() { return *m_User; }

private:
    void MakeLateGame()
    {
        constexpr std::int32_t Copies = 5000;
        for (const auto& info : m_User->AllEquipmentInfos)
            m_User->AddEquipment(info->Id, Copies, false);
        for (const auto& info : m_User->AllSkillInfos)
            m_User->AddSkill(info->Id, Copies, false);
        for (const auto& info : m_User->AllPartnerInfos)
            m_User->AddPartner(info->Id, Copies, false);
        for (const Att att : {Att::Life, Att::Atk})
            m_User->StrengthAllEquipment(static_cast<std::int32_t>(att));
        m_User->StrengthAllSkill();
        m_User->StrengthAllPartner();

        for (const auto& slot : m_User->AllEquipmentSlotInfos)
            slot->UnLockByOpenRow();
        for (const auto& slot : m_User->AllSkillSlotInfos)
            slot->UnLockByOpenRow();
        for (const auto& slot : m_User->AllPartnerSlotInfos)
            slot->UnLockByOpenRow();
        // The last items of the lists are the best ones: weapon and armour, then skills and
        // partners into every slot.
        EquipBest(static_cast<std::int32_t>(Att::Atk), 1);
        EquipBest(static_cast<std::int32_t>(Att::Life), 2);
        for (auto it = m_User->AllSkillInfos.rbegin(); it != m_User->AllSkillInfos.rend(); ++it)
            m_User->EquipSkillToSlot(m_User->AllSkillSlotInfos, it->get(), true);
        for (auto it = m_User->AllPartnerInfos.rbegin(); it != m_User->AllPartnerInfos.rend(); ++it)
            m_User->EquipPartnerToSlot(m_User->AllPartnerSlotInfos, it->get(), true);

        // Every hero owned and levelled, every relic found, levelled and the first of each group
        // equipped.
        if (auto heroes = m_Tables.GetTables<HeroTable>())
            for (const HeroTable* row : *heroes)
                if (HeroInfo* hero = m_User->UnLockHero(row->Id)) hero->AddExp(1000000);
        for (const auto& relic : m_User->AllRelicInfos)
        {
            for (const auto& item : relic->RelicItemInfos)
            {
                item->UnLock();
                for (int level = 0; level < 50; ++level)
                    item->LvUp();
            }
            if (!relic->RelicItemInfos.empty()) relic->Equip(relic->RelicItemInfos.front()->Id());
        }
        m_User->UpdateAllHeroFactor();
        // Every talent as far as its conditions let it go, and the five traits drawn.
        for (int round = 0; round < 200; ++round)
            for (const auto& talent : m_User->AllSpInfos())
                m_User->LvUpSpInfo(talent->Id(), false);
        if (TraitInfo* traits = m_User->TraitInfo())
        {
            m_User->GetNetUserInfo()->TraitInfo.IsUnlock = true;
            traits->Exchange();
        }

        for (const auto& model : m_User->AllFightAttributions())
            model->_netFightAttributionData->Level = std::min(model->MaxLv, 400);
        using Slot = GameEnum::OtherSystemFactor;
        for (const Att att :
             {Att::Life, Att::Atk, Att::AtkSpeed, Att::AddCoin, Att::AddPartnerAtk, Att::AddSkillHurt})
        {
            m_User->SetOtherSystemNormalFactors(Slot::IllustratedBook_Equip, att, 0.2, false);
            m_User->SetOtherSystemNormalFactors(Slot::Blessing, att, 0.1, false);
            m_User->SetOtherSystemNormalFactors(Slot::Hero, att, 0.3, false);
        }
        m_User->OnGetResearchInfosFactors = [](Att att)
        { return att == Att::Atk || att == Att::Life ? 0.5 : 0.0; };
        m_User->RefreshPartnerAndSkillEquippedFactors();
        m_User->EmitOnFactorsChangedEvent();
    }

    void EquipBest(std::int32_t attType, std::int32_t slotId)
    {
        std::vector<EquipmentInfo*> items = m_User->GetEquipmentInfosByAttributionType(attType);
        if (items.empty()) return;
        for (EquipmentInfo* item : items)
            item->Select(false);
        items.back()->Select(true);
        m_User->EquipEquipmentToSlot(slotId);
        items.back()->Select(false);
    }
};

bool Loaded(benchmark::State& state, const LateGamePlayer& player)
{
    if (player.Ready()) return true;
    state.SkipWithError("the player did not load on " GAME_CONTENT_DIR);
    return false;
}

void Counters(benchmark::State& state, UserMgr& user)
{
    std::size_t relicItems = 0;
    for (const auto& relic : user.AllRelicInfos)
        relicItems += relic->RelicItemInfos.size();
    state.counters["items"] = static_cast<double>(user.AllEquipmentInfos.size() + user.AllSkillInfos.size() +
                                                  user.AllPartnerInfos.size());
    state.counters["relics"] = static_cast<double>(relicItems);
    state.counters["heroes"] = static_cast<double>(user.AllHeros.size());
    state.counters["talents"] = static_cast<double>(user.AllSpInfos().size());
    state.counters["traits"] =
        user.TraitInfo() != nullptr ? static_cast<double>(user.TraitInfo()->Infos.size()) : 0.0;
    state.counters["combat_power"] = user.CombatPower();
}

// The total of one attribute, as the battle asks it on every hit.
void BM_GetAllFactorsAtk(benchmark::State& state)
{
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    LateGamePlayer player;
    if (!Loaded(state, player)) return;
    for (auto _ : state)
        benchmark::DoNotOptimize(player.User().GetAllFactors(Att::Atk, -1));
    Counters(state, player.User());
    engine::Log::ResetSink();
}
BENCHMARK(BM_GetAllFactorsAtk);

// The formula over the eight values and the partners in slots.
void BM_RefreshCombatValue(benchmark::State& state)
{
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    LateGamePlayer player;
    if (!Loaded(state, player)) return;
    for (auto _ : state)
    {
        player.User().RefreshCombatValue();
        benchmark::DoNotOptimize(player.User().CombatPower());
    }
    Counters(state, player.User());
    engine::Log::ResetSink();
}
BENCHMARK(BM_RefreshCombatValue);

// A factor change: every strengthened attribute recomputes its total, then the combat power.
void BM_FactorChangeRecomputesCombatPower(benchmark::State& state)
{
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    LateGamePlayer player;
    if (!Loaded(state, player)) return;
    for (auto _ : state)
    {
        player.User().EmitOnFactorsChangedEvent();
        benchmark::DoNotOptimize(player.User().CombatPower());
    }
    Counters(state, player.User());
    engine::Log::ResetSink();
}
BENCHMARK(BM_FactorChangeRecomputesCombatPower);

// One level-up of attack as the strengthen button does it (price paid first), with its events.
void BM_LevelUpAtk(benchmark::State& state)
{
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    LateGamePlayer player;
    if (!Loaded(state, player)) return;
    FightAttribution* atk = player.User().GetFightAttribution(Att::Atk);
    for (auto _ : state)
    {
        atk->LevelUp();
        benchmark::DoNotOptimize(player.User().CombatPower());
    }
    Counters(state, player.User());
    engine::Log::ResetSink();
}
BENCHMARK(BM_LevelUpAtk);

} // namespace
