#include "app/HubFixture.h"

#include "core/events/EventManager.h"
#include "core/timer/Timer.h"
#include "engine/core/Connection.h"
#include "engine/core/Log.h"
#include "hub/HubSideButtons.h"
#include "liveops/dailytask/DailyTaskPanel.h"
#include "liveops/flywelfare/FlyWelfareInfo.h"
#include "liveops/flywelfare/FlyWelfareMgr.h"
#include "liveops/gift/PopGiftPanel.h"
#include "liveops/luckdraw/LuckyDrawPanel.h"
#include "liveops/maintask/MainTaskInfo.h"
#include "liveops/maintask/MainTaskMgr.h"
#include "liveops/pass/PassPanel.h"
#include "liveops/placement/PlacementMgr.h"
#include "liveops/placement/PlacementPanel.h"
#include "liveops/sign/SignMgr.h"
#include "liveops/sign/SignPanel.h"
#include "mining/MinePanel.h"
#include "platform/AdsConfirmPanel.h"
#include "player/UserMgr.h"
#include "screens/blessing/BlessingPanel.h"
#include "screens/illustratedbook/IllustratedBookPanel.h"
#include "screens/research/ResearchPanel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace hub_test
{
namespace
{

constexpr const char* RightColumn = "Panel/RightTop/VerticalContent/";
constexpr const char* LeftColumn = "Panel/Top/LeftTop/VerticalContent/";
constexpr const char* MainTask = "Panel/RightTop/MainTask";

// The hub's side buttons and main-task bar on the booted game, tapped as a player taps them.
class HubSideButtonsTapTest : public HubFixture
{
protected:
    void SetUp() override
    {
        HubFixture::SetUp();
        if (HasFatalFailure()) return;
        m_PreviousSink = engine::Log::SetSink(
            [this](engine::LogLevel level, std::string_view line)
            {
                if (level == engine::LogLevel::Error) errors.emplace_back(line);
            });
        m_Connections.push_back(LumoFrameWork::EventManager::AddGemsEvent.Connect(
            [this](int count, engine::Vector3, bool) { gemFlights.push_back(count); }));
        m_Connections.push_back(LumoFrameWork::EventManager::UIRedirectEvent.Connect(
            [this](int id) { redirects.push_back(id); }));
        user = Get<UserMgr>();
        ASSERT_NE(user, nullptr);
    }

    void TearDown() override
    {
        m_Connections.clear();
        engine::Log::SetSink(m_PreviousSink);
        HubFixture::TearDown();
    }

    void PassLevels(int last)
    {
        user->DispatchTaskEvent(GameEnum::TaskType::None, 0);
        for (int level = 101; level <= last; ++level)
            user->DispatchTaskEvent(GameEnum::TaskType::ChallengeLevel1002, level);
        RunFrames(2);
    }

    void TickSeconds(int seconds)
    {
        auto* timer = Get<LumoFrameWork::Timer>();
        for (int i = 0; i < seconds; ++i)
            timer->OneSecondTickIgnorePauseListener.Invoke();
    }

    template <class TPanel> bool Opened()
    {
        return RunUntil(
            [] { return UI()->GetPanel<TPanel>() != nullptr && UI()->IsOpen(UI()->GetPanel<TPanel>()); },
            120);
    }

    bool Refused(const std::string& panel) const
    {
        for (const std::string& line : errors)
            if (line.find("OpenPanelByName") != std::string::npos && line.find(panel) != std::string::npos)
                return true;
        return false;
    }

    static bool Shown(const std::string& path)
    {
        const engine::GameObject* part = HubPart(path);
        return part != nullptr && part->ActiveInHierarchy();
    }

    UserMgr* user = nullptr;
    std::vector<std::string> errors;
    std::vector<int> gemFlights;
    std::vector<int> redirects;

private:
    engine::Log::Sink m_PreviousSink;
    std::vector<engine::Connection> m_Connections;
};

TEST_F(HubSideButtonsTapTest, EachFeatureButtonOpensItsScreen)
{
    PassLevels(113);
    TapOn(std::string(RightColumn) + "DailyTaskBtn");
    EXPECT_TRUE(Opened<DailyTaskPanel>());
    UI()->ClearPanel();
    RunFrames(30);

    ASSERT_TRUE(Get<SignMgr>()->IsUnLock());
    ASSERT_TRUE(Shown(std::string(RightColumn) + "SignBtn"));
    TapOn(std::string(RightColumn) + "SignBtn");
    EXPECT_TRUE(Opened<SignPanel>());
    UI()->ClearPanel();
    RunFrames(30);

    ASSERT_TRUE(Shown(std::string(LeftColumn) + "TurnTableBtn"));
    TapOn(std::string(LeftColumn) + "TurnTableBtn");
    EXPECT_TRUE(Opened<LuckyDrawPanel>());
    UI()->ClearPanel();
    RunFrames(30);

    PlacementMgr* idle = Get<PlacementMgr>();
    for (int i = 0; i < 600 && !idle->ShowIcon(); ++i)
        idle->OneMinuteTick();
    RunFrames(2);
    ASSERT_TRUE(Shown(std::string(LeftColumn) + "PlacementBtn"));
    TapOn(std::string(LeftColumn) + "PlacementBtn");
    EXPECT_TRUE(Opened<PlacementPanel>());
    UI()->ClearPanel();
    RunFrames(30);

    ASSERT_TRUE(Shown(std::string(LeftColumn) + "PassBtn"));
    TapOn(std::string(LeftColumn) + "PassBtn");
    EXPECT_TRUE(Opened<PassPanel>());
    UI()->ClearPanel();
    RunFrames(30);

    ASSERT_TRUE(Shown(std::string(LeftColumn) + "MainBookBtn"));
    TapOn(std::string(LeftColumn) + "MainBookBtn");
    EXPECT_TRUE(Opened<IllustratedBookPanel>());
    UI()->ClearPanel();
    RunFrames(30);

    ASSERT_TRUE(Shown("Panel/Top/LeftTop/BlessBtn"));
    TapOn("Panel/Top/LeftTop/BlessBtn");
    EXPECT_TRUE(Opened<BlessingPanel>());
}

TEST_F(HubSideButtonsTapTest, TheLearnPagesEntriesOpenTheMiningAndResearchScreens)
{
    OpenEveryOverlay();
    TapOn("Panel/Bottom/ScrollViewMemuBtnGroup/LearnBtn");
    RunFrames(30);
    ASSERT_EQ(HubView()->CurBottomBtnIndexIsPressing(), MainPanelView::LearnPage);
    TapOn("Panel/Bottom/MenuContent/LearnMenu/Page/Panel/Mining/Mining");
    EXPECT_TRUE(Opened<MinePanel>());
    UI()->ClearPanel();
    RunFrames(30);
    TapOn("Panel/Bottom/MenuContent/LearnMenu/Page/Panel/TechTree/Tech");
    EXPECT_TRUE(Opened<ResearchPanel>());
}

TEST_F(HubSideButtonsTapTest, TheMainTaskBarTakesAFinishedTaskOnce)
{
    MainTaskMgr* tasks = Get<MainTaskMgr>();
    MainTaskInfo* first = tasks->CurMainTaskInfo();
    ASSERT_NE(first, nullptr);
    PassLevels(103); // the first task: pass level 103
    ASSERT_TRUE(first->Finish());
    EXPECT_TRUE(Shown(std::string(MainTask) + "/renwuwancheng"));
    const double gems = user->Gems();
    TapOn(MainTask);
    const double afterTake = user->Gems();
    EXPECT_GT(afterTake, gems);
    EXPECT_EQ(gemFlights, std::vector<int>{5});
    ASSERT_NE(tasks->CurMainTaskInfo(), first);
    EXPECT_FALSE(tasks->CurMainTaskInfo()->Finish());
    TapOn(MainTask);
    EXPECT_DOUBLE_EQ(user->Gems(), afterTake);
    EXPECT_EQ(gemFlights.size(), 1u);
}

TEST_F(HubSideButtonsTapTest, TheDaysFirstAdOffersItsPopUpPack)
{
    user->OnFirstWatchAds.Invoke();
    // The pop-up offer screen opens by name.
    EXPECT_TRUE(Opened<PopGiftPanel>());
    EXPECT_FALSE(Refused("PopGiftPanel"));
}

TEST_F(HubSideButtonsTapTest, AConfirmedChestIsPaidOnceAfterItsAd)
{
    PassLevels(103);
    FlyWelfareMgr* chests = Get<FlyWelfareMgr>();
    ASSERT_TRUE(chests->IsUnLock());
    const int gemChest = 102;
    FlyWelfareInfo* chest = chests->GetItemInfo(gemChest);
    ASSERT_NE(chest, nullptr);
    for (int i = 0; i < 2000 && !chest->IsShow; ++i)
        TickSeconds(1);
    ASSERT_TRUE(chest->IsShow);
    // The chest buttons stay hidden on this content (three chests, two buttons): the press is
    // made as the button makes it.
    Hub()->Section<HubSideButtons>()->OnFlyBoxClick(gemChest);
    ASSERT_TRUE(Opened<AdsConfirmPanel>());
    RunFrames(40);
    const double gems = user->Gems();
    engine::GameObject* confirm =
        UI()->GetPanel<AdsConfirmPanel>()->LiveView()->GetGameObject()->Find("Panel/ConfirmBtn");
    TapOn(confirm);
    ASSERT_TRUE(RunUntil([this, gems] { return user->Gems() > gems; }, 60 * 20))
        << "the ad did not pay the chest";
    EXPECT_EQ(gemFlights, std::vector<int>{8});
    EXPECT_FALSE(chest->IsShow);
}

} // namespace
} // namespace hub_test
