#include "tests/battle/skills/SkillFixture.h"

#include "battle/skills/FightSkill31002.h"
#include "tables/rows/SkillTable.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace skill_test
{
namespace
{

// Whom each hurt report of a cast names, with monster A (the cast's target) at x 1 and B at x 3:
// a strike's reach of 1.5 takes one of them, a reach of 2 both.
enum class Who
{
    CastTarget, // exactly A
    Both,       // A and B
    One,        // one of them
    OneOrTwo,   // one or both
    Any,        // any of them, or nobody
};

struct TimelineCase
{
    std::int32_t id;
    // Hurt reports within 6 s of the cast.
    int hits;
    // Seconds from the cast to the first report, and between reports (< 0: not fixed by the
    // skill's timing alone, flights or random heights come in).
    double firstHit;
    double spacing;
    int finishes;
    Who who;
    // Views the skill still holds 6 s after the cast.
    std::size_t viewsLeft;
};

void PrintTo(const TimelineCase& c, std::ostream* os)
{
    *os << "FightSkill" << c.id;
}

// The effects' "hit" event comes 0.25 s into their 0.5 s "Effect" animation (content).
const TimelineCase Cases[] = {
    {31001, 6, -1, -1, 1, Who::CastTarget, 0}, {31002, 9, -1, -1, 0, Who::CastTarget, 0},
    {31003, 1, 0.25, -1, 0, Who::Both, 0},     {32001, 0, -1, -1, 0, Who::Any, 1},
    {32002, 1, 0.25, -1, 0, Who::OneOrTwo, 0}, {32003, 4, 1.25, 1.0, 1, Who::One, 0},
    {33001, 1, 0.25, -1, 1, Who::One, 0},      {33002, 9, -1, -1, 0, Who::One, 0},
    {33003, 8, -1, -1, 0, Who::One, 0},        {34001, 4, -1, -1, 0, Who::Any, 0},
    {34002, 4, -1, -1, 0, Who::Any, 0},        {34003, 1, 0.75, -1, 0, Who::Both, 0},
    {35001, 1, 0.25, -1, 0, Who::OneOrTwo, 0}, {35002, 1, 0.0, -1, 0, Who::CastTarget, 0},
    {35003, 1, 0.25, -1, 0, Who::Both, 0},     {36001, 7, 0.75, 0.5, 1, Who::OneOrTwo, 0},
    {36002, 1, 0.25, -1, 0, Who::Both, 0},     {36003, 1, 0.25, -1, 0, Who::Both, 0},
};

// A frame either way: a view asked in a timer tick of one frame plays from the next.
constexpr double Slack = 2.0 / 60.0;

class SkillTimelineTest : public SkillFixture, public testing::WithParamInterface<TimelineCase>
{
};

TEST_P(SkillTimelineTest, ACastHurtsWhomAndWhenItsSkillSays)
{
    const TimelineCase& c = GetParam();
    ASSERT_TRUE(PlaceMonsters({1.0f, 3.0f}));
    Preload(c.id);
    FightSkillBase* fighter = MakeFighter(c.id);
    ASSERT_NE(fighter, nullptr);
    const double factor = m_Info->EquippedFactor();
    ASSERT_GT(factor, 0.0);
    const std::int32_t a = GuidAt(0);
    const std::int32_t b = GuidAt(1);

    Cast(Monsters()[0]);
    RunSkillSeconds(6.0);

    ASSERT_EQ(static_cast<int>(m_Hits.size()), c.hits);
    if (c.firstHit >= 0.0 && !m_Hits.empty())
    {
        EXPECT_NEAR(Seconds(m_Hits.front().frame), c.firstHit, Slack);
    }
    for (std::size_t i = 1; c.spacing > 0.0 && i < m_Hits.size(); ++i)
        EXPECT_NEAR(Seconds(m_Hits[i].frame - m_Hits[i - 1].frame), c.spacing, Slack) << "report " << i;
    for (const HitRecord& hit : m_Hits)
    {
        std::vector<std::int32_t> guids = hit.guids;
        std::sort(guids.begin(), guids.end());
        for (std::int32_t guid : guids)
            EXPECT_TRUE(guid == a || guid == b) << guid << " at frame " << hit.frame;
        switch (c.who)
        {
        case Who::CastTarget:
            EXPECT_EQ(guids, std::vector<std::int32_t>{a}) << "frame " << hit.frame;
            break;
        case Who::Both:
            EXPECT_EQ(guids, (std::vector<std::int32_t>{a, b})) << "frame " << hit.frame;
            break;
        case Who::One:
            EXPECT_EQ(guids.size(), 1u) << "frame " << hit.frame;
            break;
        case Who::OneOrTwo:
            EXPECT_TRUE(guids.size() == 1u || guids.size() == 2u) << "frame " << hit.frame;
            break;
        case Who::Any:
            break;
        }
        // The item's damage once per listed monster, nothing more.
        EXPECT_NEAR(hit.damage, factor * static_cast<double>(guids.size()), 1e-6 * factor)
            << "frame " << hit.frame;
    }
    ASSERT_EQ(static_cast<int>(m_Finishes.size()), c.finishes);
    // A volley or a strike series reports its end with its last hit.
    if (c.finishes == 1 && c.spacing > 0.0)
    {
        EXPECT_GE(m_Finishes.front(), m_Hits.back().frame);
    }
    if (c.id == 31001)
    {
        EXPECT_EQ(m_Finishes.front(), m_Hits.back().frame);
    }
    EXPECT_EQ(fighter->AtkViewCount(), c.viewsLeft);
}

INSTANTIATE_TEST_SUITE_P(EverySkill, SkillTimelineTest, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<TimelineCase>& info)
                         { return "FightSkill" + std::to_string(info.param.id); });

// ---- resetting a slot while its skill casts ----

class SkillSlotResetTest : public SkillFixture, public testing::WithParamInterface<std::int32_t>
{
};

TEST_P(SkillSlotResetTest, ASlotResetMidCastLeavesNoViewAndNoTimerTaskBehind)
{
    const std::int32_t id = GetParam();
    ASSERT_TRUE(PlaceMonsters({1.0f, 3.0f}));
    const std::size_t tasksBefore = GameTimer().TaskCount();
    SkillInfo* skill = Skill(id);
    RoleEntity* hero = Stage().CurRoleEntity();
    ASSERT_NE(hero, nullptr);
    RoleEntity::InfoContainer* slot = nullptr;
    for (RoleEntity::InfoContainer* each : hero->SkillSlotList())
        if (each->Info() == skill) slot = each;
    ASSERT_NE(slot, nullptr);
    ASSERT_NE(slot->GetFightBase(), nullptr);
    slot->FullCd();
    RunStageFrames(1);
    ASSERT_TRUE(slot->IsReady());
    slot->ExecuteByHand();
    // Mid-cast: views lent out (its templates load first), then a little further.
    ASSERT_TRUE(RunStageUntil([this] { return SkillViewsOut() > 0; }, 120)) << "the cast showed nothing";
    RunStageSeconds(0.1);

    slot->Reset();
    EXPECT_EQ(slot->GetFightBase(), nullptr);
    // Spawns still under way arrive and go straight back; nothing the skill started runs on.
    RunStageSeconds(2.0);
    EXPECT_EQ(SkillViewsOut(), 0);
    // Other users' one-shot tasks may have ended meanwhile; none of the skill's may be left.
    EXPECT_LE(GameTimer().TaskCount(), tasksBefore);
}

INSTANTIATE_TEST_SUITE_P(EverySkill, SkillSlotResetTest,
                         testing::Values(31001, 31002, 31003, 32001, 32002, 32003, 33001, 33002, 33003, 34001,
                                         34002, 34003, 35001, 35002, 35003, 36001, 36002, 36003),
                         [](const testing::TestParamInfo<std::int32_t>& info)
                         { return "FightSkill" + std::to_string(info.param); });

// ---- taking the spawned effect view ----

class SkillTakeViewTest : public SkillFixture, public testing::WithParamInterface<std::int32_t>
{
protected:
    engine::PrefabPool* EffectPool(const FightSkillBase& fighter)
    {
        engine::SpawnPool* pool = Pools().GetPool(GameEnum::PoolType::SkillEntity);
        return pool != nullptr ? pool->GetPrefabPool(fighter.viewName) : nullptr;
    }
};

// The strike, the area and the bone-following skills take their effect view alike: while the
// stage is there it plays at the item's scale; a view that arrives with no stage is still scaled,
// then goes straight back, and nothing is hurt.
TEST_P(SkillTakeViewTest, TheEffectViewTakesTheItemsScaleAndGoesBackWithoutAStage)
{
    const std::int32_t id = GetParam();
    ASSERT_TRUE(PlaceMonsters({1.0f, 3.0f}));
    Preload(id);
    FightSkillBase* fighter = MakeFighter(id);
    ASSERT_NE(fighter, nullptr);
    ASSERT_NE(m_Info->Table, nullptr);
    ASSERT_GT(m_Info->Table->HitScaleUnit, 0.0f);
    const float scale = m_Info->Table->HitRealRange / m_Info->Table->HitScaleUnit;
    ASSERT_NE(scale, 7.0f);

    Cast(Monsters()[0]);
    for (int frame = 0; frame < 10 && fighter->AtkViewCount() == 0; ++frame)
        SkillFrame();
    ASSERT_EQ(fighter->AtkViewCount(), 1u);
    engine::PrefabPool* effects = EffectPool(*fighter);
    ASSERT_NE(effects, nullptr);
    ASSERT_EQ(effects->Spawned().size(), 1u);
    EXPECT_FLOAT_EQ(effects->Spawned().front()->GetTransform()->LocalScale().x, scale);
    RunSkillSeconds(6.0);
    ASSERT_EQ(fighter->AtkViewCount(), 0u);
    const std::size_t hits = m_Hits.size();
    EXPECT_GT(hits, 0u);

    // The same skill without a stage: the idle views are marked to see the spawn reach the skill.
    m_Fighter->Dispose();
    m_Fighter = IFightSkill::Create("FightSkill" + std::to_string(id));
    ASSERT_NE(m_Fighter, nullptr);
    m_Fighter->Init(&Pools(), &GameTimer(), nullptr);
    ASSERT_FALSE(effects->Despawned().empty());
    for (engine::GameObject* idle : effects->Despawned())
        idle->GetTransform()->SetLocalScale({7.0f, 7.0f, 7.0f});
    Cast(Monsters()[0]);
    RunSkillSeconds(1.0);
    EXPECT_EQ(dynamic_cast<FightSkillBase*>(m_Fighter.get())->AtkViewCount(), 0u);
    EXPECT_EQ(SkillViewsOut(), 0);
    EXPECT_EQ(m_Hits.size(), hits);
    int taken = 0;
    for (const engine::GameObject* idle : effects->Despawned())
        if (idle->GetTransform()->LocalScale().x == scale) ++taken;
    EXPECT_EQ(taken, 1) << "the spawn did not reach the skill";
}

INSTANTIATE_TEST_SUITE_P(StrikeAreaAndBone, SkillTakeViewTest, testing::Values(32002, 36002, 35002),
                         [](const testing::TestParamInfo<std::int32_t>& info)
                         { return "FightSkill" + std::to_string(info.param); });

} // namespace
} // namespace skill_test
