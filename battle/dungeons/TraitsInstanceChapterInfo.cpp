/*
 * Runs a single-boss level whose HP is a stack of floors, scored by the total damage of the run.
 * Selecting a level stores its table row; ChangeSelectLevelMonsters derives the boss's HP, time
 * limit and attack cooldown from it, and SetCurWaveMonsters builds the boss record from those.
 * When the model is made, OnModelInit fills the floor table, puts the boss on the first floor and
 * listens to it. Hits add up in CurMaxAtk; once the HP falls below 0, HandleModelChange finds the
 * floor that total reaches and refills the boss. ChangeCurMaxLevelId finally turns the floor into
 * the selected level.
 */
#include "battle/dungeons/TraitsInstanceChapterInfo.h"

#include "battle/dungeons/DungeonLevels.h"
#include "battle/maps/MonsterInfo.h"
#include "battle/models/GameModel.h"
#include "battle/models/MonsterModel.h"
#include "engine/core/Log.h"
#include "player/UserMgr.h"
#include "player/records/NetChapterData.h"
#include "tables/rows/TraitsInstanceTable.h"

#include <algorithm>
#include <cmath>
#include <string>

TraitsInstanceChapterInfo::TraitsInstanceChapterInfo(NetChapterData& netChapterData,
                                                     TableManager* tableManager, UserMgr* userMgr)
    : BattleChapterInfo(netChapterData, tableManager, userMgr)
{
    MaxHpFloor = Record().MaxFloor;
    if (!Started()) return;
    m_KeyChange = m_UserMgr->OnZhuRuKingKeyChangeEvent.Connect(engine::Action<double>(
        static_cast<BattleChapterInfo*>(this), &BattleChapterInfo::ChangeCurHaveCostCount));
    // The connection reports later changes, so the key count held now is passed in once by hand.
    ChangeCurHaveCostCount(m_UserMgr->ZhuRuKingKey());
}

TraitsInstanceChapterInfo::~TraitsInstanceChapterInfo() = default;

void TraitsInstanceChapterInfo::ChangeCurSelectLevelId(std::int32_t selectId)
{
    const TraitsInstanceTable* row = GetTable<TraitsInstanceTable>(selectId);
    if (row == nullptr)
        engine::Log::Error(
            "TraitsInstanceChapterInfo.ChangeCurSelectLevelId: TraitsInstanceTable has no row " +
            std::to_string(selectId) + "; the level data stays as it was");
    // Set before the base's part runs, so curSelectTable and RewardInfo already belong to the new
    // level there. A null row is ignored.
    SetCurSelectTable(row);
    BattleChapterInfo::ChangeCurSelectLevelId(selectId);
}

void TraitsInstanceChapterInfo::SetCurSelectTable(const TraitsInstanceTable* row)
{
    if (row == nullptr) return;
    DungeonLevels::SetRewardRows(*this, *m_TableManager, row->RewardId, "TraitsInstanceTable", row->Id);
    curSelectTable = row;
    // The leading :: names the type, because inside this class plain RewardInfo is the member.
    // Assigning frees the reward of the level selected before.
    RewardInfo = std::make_unique<::RewardInfo>(row->RewardId, m_TableManager);
    // The smallest whole count not below RewardNum × (Lv − 1) + 10, in single precision.
    const float lvSteps = static_cast<float>(static_cast<std::int64_t>(row->Lv) - 1);
    // At Lv 1 the product is 0 and the count is 10, whatever RewardNum is; a product of 4.5 gives
    // 14.5, which becomes 15.
    RewardInfo->SetCount(static_cast<double>(std::ceil(row->RewardNum * lvSteps + 10.0f)));
}

double TraitsInstanceChapterInfo::GetHp(const TraitsInstanceTable& row)
{
    // BossHp is the base of a power here, not an amount of HP: at Lv 1 the power is 1 and the
    // result is HpScale itself, while BossHp 2 at Lv 3 gives 4 × HpScale.
    return DungeonLevels::LevelPower(row.BossHp, row.Lv, HpScale);
}

// Has to run before SetCurWaveMonsters, which reads firstMonsterHp and BossAtkCD. Without a
// selected row the previous values stay.
void TraitsInstanceChapterInfo::ChangeSelectLevelMonsters()
{
    if (curSelectTable == nullptr) return;
    maxWaveIndex = 1;
    firstMonsterHp = GetHp(*curSelectTable);
    SetCurWaveIndex(0);
    SetCurTimeLimit(static_cast<float>(curSelectTable->TimeLimit));
    SetBossAtkCD(curSelectTable->MonsterAttackCD);
}

void TraitsInstanceChapterInfo::SetCurWaveMonsters()
{
    // Placeholders above 0 until OnModelInit puts in the HP of the first floor.
    CurHp = 1.0;
    CurMaxHp = 1.0;
    SetCurWaveMonsterHp(firstMonsterHp);
    // The record carries an attack of 0; the row's BossAtkPercent reaches the model later, through
    // SetModelData.
    SetCurWaveMonsterAtk(0.0);
    if (curSelectTable == nullptr) return;
    auto boss = std::make_shared<MonsterInfo>(m_TableManager, curSelectTable->BossId, true, firstMonsterHp,
                                              CurWaveMonsterAtk(), 0, 0.0, BossAtkCD());
    const engine::Action<LumoFrameWork::ModelBase*> onModelInit(this,
                                                                &TraitsInstanceChapterInfo::OnModelInit);
    boss->ModelInitEvent.Remove(onModelInit);
    // The record lives on in the boss's model after this chapter's wave list moves on; the
    // connection cuts it off when this chapter goes.
    m_ModelInit = boss->ModelInitEvent.Connect(onModelInit);
    CurWaveMonsters().push_back(std::move(boss));
}

void TraitsInstanceChapterInfo::NextWave()
{
    if (!IsLevelMaxWave()) SetCurWaveIndex(CurWaveIndex() + 1);
}

void TraitsInstanceChapterInfo::Start()
{
    // CurMaxAtk must return to 0 because it alone decides the floor, and a flag left set would
    // make HandleModelChange hold the boss at 0 on its first break.
    CurHpFloor = 0;
    CurMaxAtk = 0.0;
    m_AllFloorCleared = false;
    OnInfoChangeEvent.Invoke();
}

void TraitsInstanceChapterInfo::FillHpDics()
{
    // Running sums, so one damage total can be compared with them directly: rows worth 100, 200
    // and 400 HP give 0 → 100, 1 → 300, 2 → 700. A row of another type is skipped without using up
    // a floor index.
    if (!hpDics.empty()) return;
    double total = 0.0;
    std::int32_t floor = 0;
    for (const BaseTable* table : MonsterTables())
    {
        const auto* row = dynamic_cast<const TraitsInstanceTable*>(table);
        if (row == nullptr) continue;
        total += GetHp(*row);
        hpDics[floor] = total;
        ++floor;
    }
}

void TraitsInstanceChapterInfo::OnModelInit(LumoFrameWork::ModelBase* modelBase)
{
    auto* model = dynamic_cast<MonsterModel*>(modelBase);
    if (model == nullptr) return;
    m_ModelHpZero = model->OnModelHpAttachZeroChangeEvent.Connect(
        engine::Action<GameModel*, double>(this, &TraitsInstanceChapterInfo::HandleModelChange));
    FillHpDics();
    CurHpFloor = 0;
    MaxHpFloor = Record().MaxFloor;
    if (hpDics.empty())
    {
        // No level rows: the boss keeps the HP it was made with.
        engine::Log::Error(
            "TraitsInstanceChapterInfo.OnModelInit: TraitsInstanceTable has no rows; the boss has "
            "no floors");
        CurHp = CurMaxHp = model->Hp();
    }
    else
    {
        CurHp = CurMaxHp = hpDics.begin()->second;
    }
    // Done before the change and hurt handlers are connected to the new model, so this first fill
    // does not come back through them; the one signal at the end reports it.
    SetModelData(model);
    m_ModelChange = model->OnModelChangeEvent.Connect(
        engine::Action<GameModel*>(this, &TraitsInstanceChapterInfo::OnModelChange));
    m_ModelHurt = model->OnModelHurtEvent.Connect(
        engine::Action<double>(this, &TraitsInstanceChapterInfo::OnModelHurt));
    OnInfoChangeEvent.Invoke();
}

void TraitsInstanceChapterInfo::SetModelData(GameModel* model)
{
    if (model == nullptr) return;
    if (curSelectTable != nullptr) model->SetHurPercent(curSelectTable->BossAtkPercent);
    // The maximum goes in before the HP, so CurHp is set against the limit of its own floor.
    model->SetHpMAx(CurMaxHp, false);
    model->ResetCd();
    model->SetHp(CurHp, true);
}

void TraitsInstanceChapterInfo::OnModelHurt(double hurt)
{
    CurMaxAtk += hurt;
    // The record is raised during the run, not at its end: with a best of 500, a total going from
    // 480 to 530 stores 530 at once.
    if (CurMaxAtk > MaxAtk()) Record().MaxAtk = CurMaxAtk;
}

void TraitsInstanceChapterInfo::OnModelChange(GameModel* model)
{
    if (model == nullptr) return;
    CurHp = model->Hp();
    CurMaxHp = model->HpMax();
    OnInfoChangeEvent.Invoke();
}

void TraitsInstanceChapterInfo::HandleModelChange(GameModel* model, double hp)
{
    // Exactly 0 does not break a floor; the HP has to go below it.
    if (hp >= 0.0 || model == nullptr) return;
    CurHp = 0.0;
    if (m_AllFloorCleared)
    {
        // Nothing is left to break: the boss stays empty until the run ends.
        model->SetHp(0.0, false);
        return;
    }
    // The first sum strictly above the damage, so one big hit can pass several floors. With sums
    // of 100, 300 and 700, a total of 350 gives floor 2, and exactly 300 also counts floor 1 as
    // broken and gives floor 2.
    const auto next = std::find_if(hpDics.begin(), hpDics.end(),
                                   [this](const auto& floor) { return floor.second > CurMaxAtk; });
    if (next == hpDics.end())
    {
        // The damage of the run is beyond the HP of every floor: the last floor is cleared and
        // there is no floor to refill the boss from, so it stays at 0 and the run is over.
        m_AllFloorCleared = true;
        model->SetHp(0.0, false);
        if (!hpDics.empty())
        {
            const auto last = std::prev(hpDics.end());
            // One past the last index, so it equals the number of floors: 3 for floors 0 to 2.
            // ChangeCurMaxLevelId takes 1 off again and lands on the last row.
            CurHpFloor = last->first + 1;
            CurMaxHp = last->second;
            CurFloorMaxHp = last->first > 0 ? last->second - hpDics[last->first - 1] : 0.0;
        }
        Record().MaxFloor = CurHpFloor;
        OnInfoChangeEvent.Invoke();
        OnAllFloorClearedEvent.Invoke();
        return;
    }
    // Sent while CurHp is 0 and the floor is still the old one, so listeners see the floor emptied
    // before the refill.
    OnInfoChangeEvent.Invoke();
    const std::int32_t floor = next->first;
    CurHpFloor = floor;
    // For sums of 100, 300 and 700 and a total of 350, the boss gets 700 − 350 = 350 HP of a
    // maximum of 700, and the floor's own share is 700 − 300 = 400.
    CurHp = next->second - CurMaxAtk;
    CurMaxHp = next->second;
    CurFloorMaxHp = next->second - hpDics[std::max(floor - 1, 0)];
    // The floor of this run, not the best one.
    Record().MaxFloor = floor;
    SetModelData(model);
}

void TraitsInstanceChapterInfo::ChangeCurMaxLevelId()
{
    const auto& rows = MonsterTables();
    if (rows.empty())
    {
        engine::Log::Error("TraitsInstanceChapterInfo.ChangeCurMaxLevelId: TraitsInstanceTable has no rows");
        return;
    }
    const std::int32_t last = static_cast<std::int32_t>(rows.size()) - 1;
    // With three rows, floors 0 and 1 both give index 0 and floor 3 gives index 2. The empty check
    // above keeps last from being −1.
    const std::int32_t index = std::min(std::max(CurHpFloor - 1, 0), last);
    const BaseTable* row = rows[static_cast<std::size_t>(index)];
    if (row == nullptr) return;
    SetCurMaxLevelIndex(index);
    Record().CurMaxLevelId = row->Id;
    ChangeCurSelectLevelId(row->Id);
}

double TraitsInstanceChapterInfo::MaxAtk() const
{
    return Record().MaxAtk;
}

std::int32_t TraitsInstanceChapterInfo::OtherRewardLv() const
{
    return curSelectTable != nullptr && !curSelectTable->OtherReward.empty() ? curSelectTable->OtherReward[0]
                                                                             : 0;
}

std::int32_t TraitsInstanceChapterInfo::OtherRewardCount() const
{
    return curSelectTable != nullptr && curSelectTable->OtherReward.size() > 1
               ? curSelectTable->OtherReward[1]
               : 0;
}
