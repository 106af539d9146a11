/*
 * Tests a fight in which one boss has its HP refilled floor after floor while the damage of the
 * run adds up. A hit writes a lower HP into the boss model; the chapter counts the drop as damage,
 * moves to the floor that the total reaches, refills the boss and updates the player's record. The
 * tests then compare chapter, boss and record. The chapter works on the fixture's own record, not
 * on a copy, so both sides see each other's changes. Floor limits are running totals from the real
 * level table, so expected values are computed from it.
 */
#include "battle/BattleFixture.h"

#include "battle/dungeons/TraitsInstanceChapterInfo.h"
#include "battle/maps/MonsterInfo.h"
#include "battle/models/MonsterModel.h"
#include "core/models/ModelInitPropBase.h"
#include "player/records/NetChapterData.h"
#include "tables/rows/TraitsInstanceTable.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace battle_test
{
namespace
{

// A traits run: the chapter over the real level table, its boss model made as the stage makes
// it, and hits written into the boss's HP.
class TraitsFloorsTest : public BattleFixture
{
protected:
    // The record, the selected level and both handlers are in place before Start, so a change
    // event raised by Start is already counted. The boss can only be made afterwards, from the
    // single monster that Start leaves in the current wave.
    void SetUp() override
    {
        BattleFixture::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that call, so it has to be
        // checked here before the tables and the user are used.
        if (IsSkipped() || HasFatalFailure()) return;
        m_Record = NetChapterData(140, "TraitsInstance");
        m_Record.CurSelectLevelId = 4001;
        m_Record.CurMaxLevelId = 4001;
        m_Record.MaxFloor = 4;
        m_Traits = std::make_unique<TraitsInstanceChapterInfo>(m_Record, &Tables(), &User());
        m_Traits->ChangeCurSelectLevelId(4001);
        m_Traits->OnInfoChangeEvent.Add(engine::Action<>([this] { ++m_InfoChanges; }));
        m_Traits->OnAllFloorClearedEvent.Add(engine::Action<>([this] { ++m_AllCleared; }));
        // As UserMgr.SelectChapterInfo does before a run.
        m_Traits->ResetAllWave();
        m_Traits->Start();
        ASSERT_EQ(m_Traits->CurWaveMonsters().size(), 1u);
        std::vector<std::shared_ptr<LumoFrameWork::ModelInitPropBase>> props{
            std::make_shared<LumoFrameWork::ModelInitPropBase>(m_Traits->CurWaveMonsters()[0])};
        std::vector<MonsterModel*> made = Models().CreateModels<MonsterModel>(props);
        ASSERT_EQ(made.size(), 1u);
        m_Boss = made[0];
        ASSERT_NE(m_Boss, nullptr);
        // As the traits boss entity makes it.
        m_Boss->SetIsNotDie(true);
        ASSERT_FALSE(m_Traits->hpDics.empty());
    }

    void TearDown() override
    {
        // The chapter was built with pointers to the tables and the user, so it goes before the
        // base fixture is taken down. After a skipped SetUp it is still null and the reset does
        // nothing.
        m_Traits.reset();
        BattleFixture::TearDown();
    }

    // The boss may be asked to go below zero: with 0 HP left, a hit of 10 writes -10, and those 10
    // still count towards the run's damage.
    void Hit(double damage) { m_Boss->SetHp(m_Boss->Hp() - damage); }
    double Floor(std::int32_t k) const { return m_Traits->hpDics.at(k); }
    // Undoes the running total: if the first two rows had 100 and 150 HP, the floors would be 100
    // and 250, and FloorHp(1) gives 250 - 100 = 150.
    double FloorHp(std::int32_t k) const { return k == 0 ? Floor(0) : Floor(k) - Floor(k - 1); }

    NetChapterData m_Record;
    std::unique_ptr<TraitsInstanceChapterInfo> m_Traits;
    MonsterModel* m_Boss = nullptr;
    int m_InfoChanges = 0;
    int m_AllCleared = 0;
};

TEST_F(TraitsFloorsTest, FloorsStackEveryLevelRowsHpAndTheBossStartsOnTheFirst)
{
    const auto rows = Tables().GetTables<TraitsInstanceTable>();
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(m_Traits->hpDics.size(), rows->size());
    double total = 0.0;
    for (std::size_t k = 0; k < rows->size(); ++k)
    {
        total += TraitsInstanceChapterInfo::GetHp(*(*rows)[k]);
        EXPECT_DOUBLE_EQ(Floor(static_cast<std::int32_t>(k)), total);
    }
    EXPECT_EQ(m_Traits->CurHpFloor, 0);
    EXPECT_EQ(m_Traits->MaxHpFloor, 4);
    EXPECT_DOUBLE_EQ(m_Traits->CurHp, Floor(0));
    EXPECT_DOUBLE_EQ(m_Boss->Hp(), Floor(0));
    EXPECT_DOUBLE_EQ(m_Boss->HpMax(), Floor(0));
    EXPECT_EQ(m_Boss->CdHurtPercent, m_Traits->curSelectTable->BossAtkPercent);
    EXPECT_FLOAT_EQ(static_cast<float>(m_Boss->AtkCd()), m_Traits->BossAtkCD());
    EXPECT_GE(m_InfoChanges, 1);
}

// The record's best only moves when the run passes it: 300 leaves the stored 500 alone, 300 + 400
// = 700 replaces it. The last two checks need a first floor of at least 700 HP in the table.
TEST_F(TraitsFloorsTest, HitsAddUpAndTheBestDamageIsSaved)
{
    m_Record.MaxAtk = 500.0;
    Hit(300.0);
    EXPECT_DOUBLE_EQ(m_Traits->CurMaxAtk, 300.0);
    EXPECT_DOUBLE_EQ(m_Traits->MaxAtk(), 500.0);
    Hit(400.0);
    EXPECT_DOUBLE_EQ(m_Traits->CurMaxAtk, 700.0);
    EXPECT_DOUBLE_EQ(m_Record.MaxAtk, 700.0);
    EXPECT_DOUBLE_EQ(m_Traits->CurHp, Floor(0) - 700.0);
    EXPECT_EQ(m_Traits->CurHpFloor, 0);
}

// A floor breaks only when the damage exceeds its total, not when it equals it. The next 10 points
// then count against the second floor, leaving the boss FloorHp(1) - 10.
TEST_F(TraitsFloorsTest, DamageEndingOnAFloorBoundaryLeavesTheBossEmptyUntilTheNextHit)
{
    Hit(Floor(0));
    EXPECT_DOUBLE_EQ(m_Boss->Hp(), 0.0);
    EXPECT_FALSE(m_Boss->IsDie());
    EXPECT_EQ(m_Traits->CurHpFloor, 0);

    Hit(10.0);
    EXPECT_EQ(m_Traits->CurHpFloor, 1);
    // The record follows the floor of this run, even downwards: it was set up with 4.
    EXPECT_EQ(m_Record.MaxFloor, 1);
    // CurMaxHp and the boss's HpMax are the running total up to this floor, while CurFloorMaxHp is
    // the share of this floor alone.
    EXPECT_DOUBLE_EQ(m_Traits->CurMaxHp, Floor(1));
    EXPECT_DOUBLE_EQ(m_Traits->CurHp, Floor(1) - m_Traits->CurMaxAtk);
    EXPECT_DOUBLE_EQ(m_Traits->CurFloorMaxHp, FloorHp(1));
    EXPECT_DOUBLE_EQ(m_Boss->Hp(), Floor(1) - m_Traits->CurMaxAtk);
    EXPECT_DOUBLE_EQ(m_Boss->HpMax(), Floor(1));
    EXPECT_FALSE(m_Boss->IsDie());
}

TEST_F(TraitsFloorsTest, OneHeavyHitBreaksSeveralFloors)
{
    // Uses up floors 0 and 1 and half of floor 2, so the boss must be refilled once, for floor 2,
    // with the other half left.
    Hit(Floor(1) + FloorHp(2) / 2.0);
    EXPECT_EQ(m_Traits->CurHpFloor, 2);
    EXPECT_EQ(m_Record.MaxFloor, 2);
    EXPECT_DOUBLE_EQ(m_Boss->Hp(), Floor(2) - m_Traits->CurMaxAtk);
    EXPECT_NEAR(m_Boss->Hp(), FloorHp(2) / 2.0, 1.0);
    EXPECT_EQ(m_AllCleared, 0);
}

TEST_F(TraitsFloorsTest, DamageBeyondEveryFloorEndsTheRunAsTheLastFloorClearedWithoutRefill)
{
    const std::int32_t floors = static_cast<std::int32_t>(m_Traits->hpDics.size());
    const double total = Floor(floors - 1);
    Hit(total + 1.0e6);
    EXPECT_TRUE(m_Traits->AllFloorCleared());
    EXPECT_EQ(m_AllCleared, 1);
    // Never refilled with what is left (nothing): the boss stays at 0, alive.
    EXPECT_DOUBLE_EQ(m_Boss->Hp(), 0.0);
    EXPECT_FALSE(m_Boss->IsDie());
    EXPECT_DOUBLE_EQ(m_Traits->CurHp, 0.0);
    // The floor is now one past the last key of hpDics, so the two maximum values below must come
    // from the last floor, floors - 1.
    EXPECT_EQ(m_Traits->CurHpFloor, floors);
    EXPECT_EQ(m_Record.MaxFloor, floors);
    EXPECT_DOUBLE_EQ(m_Traits->CurMaxHp, total);
    EXPECT_DOUBLE_EQ(m_Traits->CurFloorMaxHp, FloorHp(floors - 1));

    // Later hits still count for the score and change nothing else.
    const double damage = m_Traits->CurMaxAtk;
    Hit(5.0);
    EXPECT_DOUBLE_EQ(m_Traits->CurMaxAtk, damage + 5.0);
    EXPECT_DOUBLE_EQ(m_Boss->Hp(), 0.0);
    EXPECT_EQ(m_AllCleared, 1);

    // The next run is the last level.
    m_Traits->ChangeCurMaxLevelId();
    const auto& rows = m_Traits->MonsterTables();
    EXPECT_EQ(m_Record.CurMaxLevelId, rows.back()->Id);
    EXPECT_EQ(m_Record.CurSelectLevelId, rows.back()->Id);
    EXPECT_EQ(m_Traits->CurMaxLevelIndex(), floors - 1);

    // A new run breaks floors again.
    m_Traits->Start();
    EXPECT_FALSE(m_Traits->AllFloorCleared());
    EXPECT_DOUBLE_EQ(m_Traits->CurMaxAtk, 0.0);
}

// The next level's row is the floor minus one, but never below the first row: floors 0 and 1 both
// give row 0, floor 5 gives row 4. The floor is set directly, without hits, and the table needs at
// least five rows.
TEST_F(TraitsFloorsTest, TheFloorReachedPicksTheNextLevel)
{
    const auto& rows = m_Traits->MonsterTables();
    struct Case
    {
        std::int32_t floor;
        std::size_t row;
    };
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{5, 4}})
    {
        SCOPED_TRACE(c.floor);
        m_Traits->CurHpFloor = c.floor;
        m_Traits->ChangeCurMaxLevelId();
        EXPECT_EQ(m_Traits->CurMaxLevelIndex(), static_cast<std::int32_t>(c.row));
        EXPECT_EQ(m_Record.CurMaxLevelId, rows[c.row]->Id);
        EXPECT_EQ(m_Record.CurSelectLevelId, rows[c.row]->Id);
        ASSERT_NE(m_Traits->curSelectTable, nullptr);
        EXPECT_EQ(m_Traits->curSelectTable->Id, rows[c.row]->Id);
    }
}

TEST_F(TraitsFloorsTest, StartingARunResetsTheFloorAndTheDamage)
{
    Hit(Floor(0) + 1.0);
    ASSERT_EQ(m_Traits->CurHpFloor, 1);
    // Taken after the hit, so that changes raised by the hit do not count and Start must raise
    // exactly one.
    const int before = m_InfoChanges;
    m_Traits->Start();
    EXPECT_EQ(m_Traits->CurHpFloor, 0);
    EXPECT_DOUBLE_EQ(m_Traits->CurMaxAtk, 0.0);
    EXPECT_EQ(m_InfoChanges, before + 1);
}

} // namespace
} // namespace battle_test
