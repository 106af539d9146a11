// The guide of a lost boss fight in the booted game: a new player who loses to the first boss is
// shown it once, to its end; later losses, also after a restart, open the failure panel.
#include "HubRestartFixture.h"

#include "support/WindowShot.h"

#include "battle/entities/RoleEntity.h"
#include "battle/maps/Map.h"
#include "battle/maps/MapMgr.h"
#include "battle/models/RoleModel.h"
#include "battle/stage/PlayStage.h"
#include "core/events/EventManager.h"
#include "core/models/ModelMgr.h"
#include "engine/ui/EventSystem.h"
#include "player/UserMgr.h"
#include "tables/rows/GuideTable.h"
#include "ui/guide/GuideData.h"
#include "ui/guide/GuideGroupInfo.h"
#include "ui/guide/GuideMgr.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace hub_test
{
namespace
{

constexpr std::int32_t BossGroup = PlayStage::FirstBossFailGuideGroup;
constexpr std::int32_t FirstBossStep = 2101;
constexpr const char* AttackButton =
    "Panel/AttributesViewCanvas/AttributesView/BattleAttributesContent/AttributeItem1/StrengthBtn";
constexpr const char* LifeButton =
    "Panel/AttributesViewCanvas/AttributesView/BattleAttributesContent/AttributeItem0/StrengthBtn";
constexpr const char* BossButton = "Panel/Top/BossBtn";

class BossFailGuideTest : public HubRestartFixture
{
protected:
    BossFailGuideTest() : HubRestartFixture(true) {}

    void SetUp() override
    {
        m_Open = LumoFrameWork::EventManager::OpenGuideEvent.Connect(
            [this](GuideData*)
            {
                const GuideGroupInfo* group = Guide().CurGuideGroupInfo();
                if (group != nullptr && group->Table != nullptr) m_Steps.push_back(group->Table->Id);
            });
        m_Ignore = LumoFrameWork::EventManager::GameIgnoreAllEvent.Connect([this](bool ignore, bool)
                                                                           { m_Ignoring = ignore; });
        PlayStage::OpenFailPanelEvent.Add(engine::Action<>(this, &BossFailGuideTest::OnFailPanel));
        HubRestartFixture::SetUp();
    }
    void TearDown() override
    {
        HubRestartFixture::TearDown();
        PlayStage::OpenFailPanelEvent.Remove(engine::Action<>(this, &BossFailGuideTest::OnFailPanel));
        m_Open.Disconnect();
        m_Ignore.Disconnect();
    }
    void OnFailPanel() { ++m_FailPanels; }

    static GuideMgr& Guide() { return *Get<GuideMgr>(); }
    static GuideGroupInfo* BossGuide() { return Guide().GetGuideGroupInfo(BossGroup); }
    static std::int32_t RunningStep()
    {
        const GuideGroupInfo* group = Guide().CurGuideGroupInfo();
        return group != nullptr && group->IsRunning() && group->Table != nullptr ? group->Table->Id : 0;
    }
    std::string Shown() const
    {
        std::string text;
        for (const std::int32_t step : m_Steps)
            text += std::to_string(step) + " ";
        return text;
    }
    int StepsOfTheBossGroup() const
    {
        int count = 0;
        for (const std::int32_t step : m_Steps)
            count += step / 100 == BossGroup ? 1 : 0;
        return count;
    }
    // The hero falls on the main line, on a boss wave or on the wave now on the field.
    void LoseOnTheMainLine(bool onTheBoss)
    {
        ASSERT_TRUE(RunGameUntil([] { return BattleRuns(); }, 60.0)) << "no battle";
        if (onTheBoss)
        {
            Stage()->BattleBoss();
            ASSERT_TRUE(
                RunGameUntil([] { return BattleRuns() && Get<MapMgr>()->CurMap()->IsBossWave(); }, 60.0))
                << "the boss wave did not come";
        }
        else
            ASSERT_FALSE(Get<MapMgr>()->CurMap()->IsBossWave());
        RoleEntity* hero = Stage()->CurRoleEntity();
        ASSERT_NE(hero, nullptr);
        RoleModel* model = Get<LumoFrameWork::ModelMgr>()->GetModel<RoleModel>(hero->Guid());
        ASSERT_NE(model, nullptr);
        model->SetHp(0.0);
        RunFrames(5);
    }
    // Taps the shown step's target once it has settled (with coins enough for a level).
    void TapStep(std::int32_t step, const char* path)
    {
        SCOPED_TRACE(step);
        const engine::GameObject* button = HubPart(path);
        ASSERT_NE(button, nullptr) << path;
        // Settled: the overlay's hole is on the target and a tap there reaches it (the restart's
        // mask lifts a moment after the step shows).
        ASSERT_TRUE(RunUntil(
            [&]
            {
                return RunningStep() == step && !Guide().IsNextGuidePending() && !m_Ignoring &&
                       TopHit(*button) == button;
            },
            3000))
            << "step now " << RunningStep();
        RunFrames(30);
        Get<UserMgr>()->AddReward(1001, 1000000.0, true);
        RunFrames(2);
        TapOn(path);
        ASSERT_TRUE(RunUntil([&] { return RunningStep() != step; }, 900)) << "the tap did not end the step";
    }

    // A new player's first group (the battle waits for it): attack twice, then life.
    void FollowTheFirstGroup()
    {
        TapStep(101, AttackButton);
        TapStep(102, AttackButton);
        TapStep(103, LifeButton);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(RunUntil([] { return !GuideRuns(); }, 900));
    }

    static const engine::GameObject* TopHit(const engine::GameObject& part)
    {
        std::vector<engine::RaycastResult> hits;
        engine::EventSystem::Current()->RaycastAll(ScreenCentre(part), hits);
        return hits.empty() ? nullptr : hits.front().gameObject.Get();
    }

    std::vector<std::int32_t> m_Steps;
    int m_FailPanels = 0;
    engine::Connection m_Open;
    engine::Connection m_Ignore;
    // The game ignores taps while the overlay's hole closes onto its target.
    bool m_Ignoring = false;
};

TEST_F(BossFailGuideTest, TheFirstLostBossFightIsGuidedOnceAndNotAgainAfterARestart)
{
    ASSERT_NE(BossGuide(), nullptr);
    ASSERT_FALSE(BossGuide()->Finished);
    EXPECT_FALSE(Get<UserMgr>()->FirstBossFail());
    FollowTheFirstGroup();
    ASSERT_FALSE(HasFatalFailure());

    LoseOnTheMainLine(true);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(RunUntil([] { return RunningStep() == FirstBossStep; }, 900))
        << "step now " << RunningStep() << "; shown " << Shown() << "; panels " << m_FailPanels;
    EXPECT_EQ(m_FailPanels, 0) << "the guide shows instead of the failure panel";
    EXPECT_TRUE(Get<UserMgr>()->FirstBossFail());

    // The group to its end: attack, life, attack, then the boss again.
    TapStep(2101, AttackButton);
    TapStep(2102, LifeButton);
    TapStep(2103, AttackButton);
    TapStep(2104, BossButton);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(BossGuide()->Finished);
    const int shown = StepsOfTheBossGroup();
    EXPECT_EQ(shown, 4);

    // The next lost boss fight is an ordinary one.
    LoseOnTheMainLine(true);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(m_FailPanels, 1);
    EXPECT_EQ(StepsOfTheBossGroup(), shown);

    Leave();
    m_Steps.clear();
    m_FailPanels = 0;
    StartAgain();
    ASSERT_NE(BossGuide(), nullptr);
    EXPECT_TRUE(BossGuide()->Finished) << "the finished guide is stored";
    RunSeconds(3.0);
    LoseOnTheMainLine(true);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(m_FailPanels, 1);
    EXPECT_EQ(StepsOfTheBossGroup(), 0) << "the guide showed again after the restart";
}

TEST_F(BossFailGuideTest, ALossOffTheBossWaveOpensTheFailurePanelAndNoGuide)
{
    FollowTheFirstGroup();
    ASSERT_FALSE(HasFatalFailure());
    LoseOnTheMainLine(false);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(m_FailPanels, 1);
    EXPECT_EQ(StepsOfTheBossGroup(), 0) << Shown();
    EXPECT_FALSE(BossGuide()->Finished);
    EXPECT_FALSE(Get<UserMgr>()->FirstBossFail());
}

// The guide's first step in the program's window, as the player meets it (into the folder
// GUIDE_SHOTS names; skipped without it).
class BossFailGuideShots : public window_shot::WindowShotFixture<BossFailGuideTest>
{
protected:
    void SetUp() override
    {
        if (std::getenv("GUIDE_SHOTS") == nullptr) GTEST_SKIP() << "GUIDE_SHOTS names no folder";
        WindowShotFixture::SetUp();
    }
};

TEST_F(BossFailGuideShots, TheFirstStepAsThePlayerSeesIt)
{
    FollowTheFirstGroup();
    ASSERT_FALSE(HasFatalFailure());
    LoseOnTheMainLine(true);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(
        RunUntil([] { return RunningStep() == FirstBossStep && !Guide().IsNextGuidePending(); }, 900));
    RunFrames(120);
    EXPECT_TRUE(Shoot("guide-2101.png", "GUIDE_SHOTS")) << "no screenshot";
}

} // namespace
} // namespace hub_test
