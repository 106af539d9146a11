#include "HubFixture.h"

#include "support/WindowShot.h"

#include "battle/dungeonpanels/ChapterInfoPanel.h"
#include "battle/dungeonpanels/ChapterInfoPanelView.h"
#include "battle/stage/PlayStage.h"
#include "battle/maps/MapMgr.h"
#include "battle/maps/Map.h"
#include "core/events/EventManager.h"
#include "engine/core/RectTransform.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransformUtility.h"
#include "player/EquipBaseSlotInfo.h"
#include "player/FightAttribution.h"
#include "player/UserMgr.h"
#include "tables/rows/GuideCommandTable.h"
#include "tables/rows/GuideTable.h"
#include "ui/guide/GuideCommandItem.h"
#include "ui/guide/GuideGroupInfo.h"
#include "ui/guide/GuideMaskComp.h"
#include "ui/guide/GuideMgr.h"
#include "ui/guide/GuidePanel.h"
#include "ui/panels/UIManager.h"
#include "ui/widgets/buttons/UIButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace hub_test
{
namespace
{

constexpr std::int32_t Coin = 1001;
constexpr std::int32_t AttackAttribution = 102;
constexpr std::int32_t LifeAttribution = 101;
constexpr std::int32_t DungeonGroup = 4;
// The group of a lost boss fight starts only when the player loses one, which the guided walk
// does not (BossFailGuideTest follows it).
constexpr std::int32_t BossFailedGroup = 21;
// The dialog-only steps show the overlay's own next button, not the hand.
constexpr std::int32_t OnlyDialog = 1;
// Frames a shown step may take to settle (its screen opening, the hole closing onto the target).
constexpr int StepFrames = 900;
// Game seconds the battle may take between two groups (a few maps of the main line).
constexpr double BetweenGroups = 600.0;

struct ScreenRect
{
    float x0, y0, x1, y1;
    bool Overlaps(const ScreenRect& other) const
    {
        return x0 < other.x1 && other.x0 < x1 && y0 < other.y1 && other.y0 < y1;
    }
};

// A new player's whole tutorial through the booted game, each step tapped where its hand points.
class GuideWalkTest : public HubFixture
{
protected:
    GuideWalkTest() : HubFixture(true) {}

    void SetUp() override
    {
        m_Ignore = LumoFrameWork::EventManager::GameIgnoreAllEvent.Connect([this](bool ignore, bool)
                                                                           { m_Ignoring = ignore; });
        HubFixture::SetUp();
    }
    void TearDown() override
    {
        HubFixture::TearDown();
        m_Ignore.Disconnect();
    }

    static GuideMgr& Guide() { return *Get<GuideMgr>(); }
    static GuideGroupInfo* Running()
    {
        GuideGroupInfo* group = Guide().CurGuideGroupInfo();
        return group != nullptr && group->IsRunning() && group->Table != nullptr ? group : nullptr;
    }
    static GuidePanel* Overlay()
    {
        LumoFrameWork::UIManager* ui = UI();
        engine::Component* root = ui != nullptr ? ui->View() : nullptr;
        return root != nullptr ? root->GetGameObject()->GetComponentInChildren<GuidePanel>(true) : nullptr;
    }
    static const engine::Camera* OverlayCamera()
    {
        const GuidePanel* overlay = Overlay();
        return overlay != nullptr && overlay->canvas != nullptr ? overlay->canvas->RootCanvas()->WorldCamera()
                                                                : nullptr;
    }
    // A part's rectangle on the screen (its corners through the camera of its root canvas).
    static ScreenRect OnScreen(const engine::GameObject& part)
    {
        const engine::Vector2 a = ScreenPoint(part, 0.0f, 0.0f);
        const engine::Vector2 b = ScreenPoint(part, 1.0f, 1.0f);
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
    // Where the hand's fingertip (its pivot) is on the screen.
    static engine::Vector2 HandPoint()
    {
        const engine::GameObject* hand = Overlay()->GetGameObject()->Find("Panel/Hand");
        return engine::RectTransformUtility::WorldToScreenPoint(OverlayCamera(),
                                                                hand->GetTransform()->Position());
    }
    static const engine::GameObject* TopHit(engine::Vector2 at)
    {
        std::vector<engine::RaycastResult> hits;
        engine::EventSystem::Current()->RaycastAll(at, hits);
        return hits.empty() ? nullptr : hits.front().gameObject.Get();
    }
    // The step shown now has settled: its screen is built, the hole is on its target, taps pass.
    bool StepSettled(std::int32_t step) const
    {
        const GuideGroupInfo* group = Running();
        const GuidePanel* overlay = Overlay();
        return group != nullptr && group->Table->Id == step && !Guide().IsNextGuidePending() && !m_Ignoring &&
               overlay != nullptr && overlay->panel != nullptr && overlay->panel->ActiveInHierarchy() &&
               !overlay->guideMaskComp->WidthTween().IsActive() &&
               !overlay->guideMaskComp->HeightTween().IsActive();
    }

    // Taps the step shown where its hand points (a dialog step: its next button) and checks that
    // the tap reaches the step's own control, that the bubble leaves that control clear, and that
    // the step ends on the tap.
    void FollowStep()
    {
        GuideGroupInfo* group = Running();
        ASSERT_NE(group, nullptr);
        const std::int32_t step = group->Table->Id;
        SCOPED_TRACE("step " + std::to_string(step));
        ASSERT_TRUE(RunUntil([&] { return StepSettled(step); }, StepFrames)) << "the step never settled";
        // Let the screen the step is on finish any opening animation the delay did not cover.
        RunFrames(2);
        ASSERT_TRUE(StepSettled(step));
        OnStepShown(step);
        ASSERT_TRUE(StepSettled(step));
        const GuideCommandItem* marker = group->guideCommandItem.Get();
        ASSERT_NE(marker, nullptr) << "no marker for command " << group->CommandTable->Id;
        const UIButton* button = marker->itemBtn.Get();
        ASSERT_NE(button, nullptr) << marker->GetGameObject()->Path() << " has no button";
        const bool dialogOnly = group->Table->DecoratorType == OnlyDialog;
        const auto point = [&] { return dialogOnly ? ScreenCentre(*button->GetGameObject()) : HandPoint(); };
        const auto reaches = [&](engine::Vector2 p)
        {
            const engine::GameObject* top = TopHit(p);
            return top != nullptr ? top->GetComponentInParent<UIButton>() : nullptr;
        };
        // The loading screen lifts a moment after the first step shows.
        RunUntil([&] { return reaches(point()) == button; }, StepFrames);
        const engine::Vector2 at = point();
        const engine::GameObject* hit = TopHit(at);
        const UIButton* reached = reaches(at);
        ASSERT_EQ(reached, button) << "the tap at (" << at.x << ", " << at.y << ") reaches "
                                   << (hit != nullptr ? hit->Path() : std::string("nothing")) << ", not "
                                   << button->GetGameObject()->Path() << " (centre at ("
                                   << ScreenCentre(*button->GetGameObject()).x << ", "
                                   << ScreenCentre(*button->GetGameObject()).y << "))";
        const engine::GameObject* dialog = Overlay()->GetGameObject()->Find("Panel/Dialog");
        if (!dialogOnly && dialog != nullptr && dialog->ActiveInHierarchy())
        {
            const engine::GameObject* bg = dialog->Find("DialogBg");
            EXPECT_FALSE(OnScreen(bg != nullptr ? *bg : *dialog).Overlaps(OnScreen(*button->GetGameObject())))
                << "the bubble covers " << button->GetGameObject()->Path();
        }
        if (group->CommandTable->Id == 1 || group->CommandTable->Id == 2)
        {
            // Coins enough for the level, whatever the battle has paid so far.
            Get<UserMgr>()->AddReward(Coin, 1000000.0, true);
            RunFrames(2);
        }
        App().Backend().Tap(at.x, at.y);
        ASSERT_TRUE(RunUntil(
            [&]
            {
                const GuideGroupInfo* now = Guide().CurGuideGroupInfo();
                return now != group || !now->IsRunning() || now->Table->Id != step;
            },
            StepFrames))
            << "the tap did not end the step";
        m_Steps.push_back(step);
    }
    // Follows the running group to its end.
    void FollowGroup()
    {
        GuideGroupInfo* group = Running();
        ASSERT_NE(group, nullptr);
        while (Running() == group)
        {
            FollowStep();
            if (HasFatalFailure()) return;
        }
        EXPECT_TRUE(group->Finished) << "group " << group->GroupId;
        m_Groups.push_back(group->GroupId);
    }
    // Runs the battle until a group shows (false when none does in the given game seconds).
    bool WaitForGroup(double seconds)
    {
        return RunGameUntil([] { return Running() != nullptr; }, seconds);
    }
    static bool OnlyGroupLeft(std::int32_t id)
    {
        for (const auto& group : Guide().GuideGroupInfos())
            if (!group->Finished && group->GroupId != id) return false;
        return true;
    }
    static std::string Unfinished()
    {
        std::string text;
        for (const auto& group : Guide().GuideGroupInfos())
            if (!group->Finished) text += std::to_string(group->GroupId) + " ";
        return text;
    }
    std::string Tapped() const
    {
        std::string text;
        for (const std::int32_t s : m_Steps)
            text += std::to_string(s) + " ";
        return text;
    }
    static bool Equipped(const UserMgr::ItemSlotList& slots)
    {
        for (const auto& slot : slots)
            if (slot != nullptr && slot->IsEquipped()) return true;
        return false;
    }
    static bool PartnerEquipped() { return Equipped(Get<UserMgr>()->AllPartnerSlotInfos); }
    static bool SkillEquipped() { return Equipped(Get<UserMgr>()->AllSkillSlotInfos); }
    // The challenge of the dungeon screen the guide's last dungeon step opened, then the run to
    // its end: true when it was won.
    void PlayTheGuidedDungeonRun(bool& won)
    {
        won = false;
        ChapterInfoPanel* entry = nullptr;
        ASSERT_TRUE(RunUntil(
            [&]
            {
                entry = UI()->GetPanel<ChapterInfoPanel>();
                return entry != nullptr && entry->TypedView() != nullptr && UI()->IsOpen(entry);
            },
            StepFrames))
            << "the guide's last dungeon step opened no dungeon screen";
        engine::GameObject* go = entry->TypedView()->GetGameObject()->Find("Panel/ToBtn");
        ASSERT_NE(go, nullptr);
        RunFrames(30);
        TapOn(go);
        ASSERT_TRUE(RunUntil([] { return Stage()->BState() == PlayStage::BattleState::Chapter; }, StepFrames))
            << "the challenge did not start the run";
        ASSERT_TRUE(RunGameUntil([] { return Stage()->CState() != PlayStage::ChapterState::Start; }, 120.0))
            << "the run did not end";
        won = Stage()->CState() == PlayStage::ChapterState::Success;
    }

    // The whole tutorial of the new player, to its last group (or to the end of the first dungeon
    // run it asks for).
    void Walk(bool toTheDungeonRun = false);
    // A step has settled on the screen, before its tap.
    virtual void OnStepShown(std::int32_t) {}

    std::vector<std::int32_t> m_Steps;
    std::vector<std::int32_t> m_Groups;
    bool m_DungeonWon = false;
    engine::Connection m_Ignore;
    bool m_Ignoring = false;
};

TEST_F(GuideWalkTest, EveryStepIsTappedWhereItsHandPointsToTheEndOfTheTutorial)
{
    Walk();
}

// The same walk in the program's window, each step shot as the player sees it (into the folder
// GUIDE_SHOTS names; skipped without it).
class GuideWalkShots : public window_shot::WindowShotFixture<GuideWalkTest>
{
protected:
    void SetUp() override
    {
        if (std::getenv("GUIDE_SHOTS") == nullptr) GTEST_SKIP() << "GUIDE_SHOTS names no folder";
        WindowShotFixture::SetUp();
    }
    void OnStepShown(std::int32_t step) override
    {
        EXPECT_TRUE(Shoot("guide-" + std::to_string(step) + ".png", "GUIDE_SHOTS")) << "no screenshot";
    }
};

TEST_F(GuideWalkShots, EveryStepAsThePlayerSeesIt)
{
    Walk();
}

TEST_F(GuideWalkTest, TheFirstDungeonRunTheGuideAsksForIsWonByTheGuidedPlayer)
{
    // Nothing but what the guide has the player buy, draw and equip, then the run it points at.
    Walk(true);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(std::find(m_Groups.begin(), m_Groups.end(), DungeonGroup), m_Groups.end());
    EXPECT_TRUE(m_DungeonWon);
}

void GuideWalkTest::Walk(bool toTheDungeonRun)
{
    ASSERT_NE(Get<GuideMgr>(), nullptr);
    bool dungeonPlayed = false;
    for (int round = 0; round < 40 && !OnlyGroupLeft(BossFailedGroup); ++round)
    {
        if (Running() == nullptr)
        {
            // Past the dungeon run, the player's attack grows faster than the guide asks, so the
            // later unlocks come in a few minutes of play.
            if (dungeonPlayed)
                if (FightAttribution* att = Get<UserMgr>()->GetFightAttribution(AttackAttribution))
                    for (int n = 0; n < 20 && !att->IsMax; ++n)
                        att->LevelUp();
            ASSERT_TRUE(WaitForGroup(BetweenGroups))
                << "no group showed; unfinished: " << Unfinished() << "; steps tapped: " << Tapped();
        }
        const std::int32_t group = Running()->GroupId;
        FollowGroup();
        ASSERT_FALSE(HasFatalFailure()) << "group " << group;
        if (group == DungeonGroup)
        {
            bool won = false;
            PlayTheGuidedDungeonRun(won);
            ASSERT_FALSE(HasFatalFailure());
            EXPECT_TRUE(won) << "the guided player lost the first dungeon run";
            m_DungeonWon = won;
            dungeonPlayed = true;
            if (toTheDungeonRun) return;
        }
    }
    EXPECT_TRUE(OnlyGroupLeft(BossFailedGroup)) << "unfinished: " << Unfinished();
    EXPECT_TRUE(PartnerEquipped());
    EXPECT_TRUE(SkillEquipped());
    RecordProperty("steps", Tapped());
}

} // namespace
} // namespace hub_test
