/*
 * Tests the hub's side buttons and its main-task bar with actual managers for unlocks, blessings,
 * tasks, chests and tracking. SetUp hands those managers to the object under test, binds it to the
 * hub's view and then listens to the gem, coin, redirect and tracking events. A test passes
 * levels, ticks the timer or calls a handler, and then compares the buttons' visibility, the
 * player's gems and the recorded events. Those records fill up over a whole test and are not
 * cleared in between, so the expected lists are totals.
 */
#include "HubHeroTabsFixture.h"
#include "support/SignalTestPeer.h"

#include "engine/core/GameObject.h"
#include "hub/HubSideButtons.h"
#include "liveops/ICurWaveDrops.h"
#include "liveops/flywelfare/FlyWelfareInfo.h"
#include "liveops/flywelfare/FlyWelfareMgr.h"
#include "liveops/maintask/MainTaskInfo.h"
#include "liveops/maintask/MainTaskMgr.h"
#include "liveops/maintask/NetMainTaskInfo.h"
#include "platform/BuyPointMgr.h"
#include "platform/BuyPointType.h"
#include "player/BlessingInfo.h"
#include "player/BlessingMgr.h"
#include "player/records/NetBlessingInfo.h"
#include "player/IllustratedBookMgr.h"
#include "player/UserMgr.h"
#include "tables/rows/BlessingTable.h"
#include "tables/rows/MainTaskTable.h"
#include "tables/rows/WelfareTable.h"
#include "ui/panels/AdGates.h"
#include "ui/panels/IPanelAdGate.h"
#include "ui/panels/PanelParamBase.h"
#include "ui/panels/UIBasePanel.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/small/GrayComp.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

// Answers the chest manager's questions about the running battle with constants, so chests work
// here without a stage.
class ChestWaveDrops final : public ICurWaveDrops
{
public:
    LumoFrameWork::INetHandler* MapHandler() override { return nullptr; }
    // Holds a value, so the caller takes the branch where a first drop is known.
    std::optional<double> CurWaveFirstDropCount() const override { return 10.0; }
    std::int32_t CurMapStageId() const override { return 101; }
};

using panels_test::AnsweringAdGate;

// Owns the buttons under test, the panel they are bound to and the event records. The managers
// belong to the base fixture and are only pointed at.
class HubSideButtonsTest : public hub_test::HubSectionFixture
{
protected:
    // Returns a reference, so the list has to outlive the call, which is why it is static. The
    // last function of an entry runs on the finished manager and is left empty where nothing needs
    // wiring.
    const std::vector<player_test::PlayerExtraManager>& ExtraManagers() const override
    {
        // Static because the chest manager keeps a bare pointer to it. That also lets the wiring
        // lambda below name it without a capture.
        static ChestWaveDrops drops;
        static const std::vector<player_test::PlayerExtraManager> managers = {
            {10, "UnLockMgr", [](player_test::PlayerFixture&) { return std::make_shared<UnLockMgr>(); }, {}},
            {20,
             "BlessingMgr",
             [](player_test::PlayerFixture&) { return std::make_shared<BlessingMgr>(); },
             {}},
            {21,
             "IllustratedBookMgr",
             [](player_test::PlayerFixture&) { return std::make_shared<IllustratedBookMgr>(); },
             {}},
            {40,
             "MainTaskMgr",
             [](player_test::PlayerFixture&) { return std::make_shared<MainTaskMgr>(); },
             {}},
            {52, "FlyWelfareMgr",
             [](player_test::PlayerFixture&) { return std::make_shared<FlyWelfareMgr>(); },
             [](player_test::PlayerFixture&, LumoFrameWork::INetHandler& manager)
             { static_cast<FlyWelfareMgr&>(manager).mapMgr = &drops; }},
            {60,
             "BuyPointMgr",
             [](player_test::PlayerFixture&) { return std::make_shared<BuyPointMgr>(); },
             {}}};
        return managers;
    }

    void SetUp() override
    {
        HubSectionFixture::SetUp();
        // A fatal failure in the base set-up only returns from that function, so it has to be
        // asked for here before its managers are used.
        if (HasFatalFailure() || IsSkipped()) return;
        m_Panel = std::make_unique<UIBasePanel>(std::make_shared<PanelParamBase>());
        // The gate is in place before anything is bound to the panel, so ad requests reach the
        // recording gate from the start.
        m_Panel->adGate = &m_Ads;
        m_Side.userMgr = &User();
        m_Side.blessingMgr = Extra<BlessingMgr>();
        m_Side.illustratedBookMgr = Extra<IllustratedBookMgr>();
        m_Side.mainTaskMgr = &Tasks();
        m_Side.flyWelfareMgr = &Chests();
        m_Side.buyPointMgr = Extra<BuyPointMgr>();
        m_Side.tableManager = &Tables();
        // Comes after the manager pointers above, as binding works with them. The listeners are
        // connected after it, so events raised while binding are not recorded.
        m_Side.Bind(*m_Panel, View());
        m_Connections.push_back(LumoFrameWork::EventManager::AddGemsEvent.Connect(
            [this](int count, engine::Vector3, bool) { gemFlights.push_back(count); }));
        m_Connections.push_back(LumoFrameWork::EventManager::AddCoinsEvent.Connect(
            [this](int count, engine::Vector3, bool) { coinFlights.push_back(count); }));
        m_Connections.push_back(LumoFrameWork::EventManager::UIRedirectEvent.Connect(
            [this](int id) { redirects.push_back(id); }));
        m_Connections.push_back(Extra<BuyPointMgr>()->OnTrackEvent.Connect(
            [this](BuyPointType type, const BuyPointRecord&) { tracked.push_back(type); }));
    }

    // Takes things down in reverse: first the listeners, which refer to this fixture, then the
    // buttons while their panel still exists, then the panel, and the managers last. gtest also
    // runs this after a set-up that stopped early, when the panel is null and nothing was bound.
    void TearDown() override
    {
        m_Connections.clear();
        m_Side.Dispose();
        m_Panel.reset();
        HubSectionFixture::TearDown();
    }

    // This accessor and the next dereference without a check, so their managers have to stay in
    // the list above.
    MainTaskMgr& Tasks() { return *Extra<MainTaskMgr>(); }
    FlyWelfareMgr& Chests() { return *Extra<FlyWelfareMgr>(); }

    void Tick(int seconds)
    {
        for (int i = 0; i < seconds; ++i)
            engine::SignalTestPeer::Raise(GameTimer().OneSecondTickIgnorePauseListener);
    }

    // Counts from the start of the test, so an expected 1 means once in total and not once since
    // the last press.
    int Tracked(BuyPointType type) const
    {
        return static_cast<int>(std::count(tracked.begin(), tracked.end(), type));
    }

    // Reads the button's own flag, not its parents', and takes a null button as not shown.
    static bool Shown(const UIButton* btn) { return btn != nullptr && btn->GetGameObject()->ActiveSelf(); }

    HubSideButtons m_Side;
    std::unique_ptr<UIBasePanel> m_Panel;
    // The panel holds a bare pointer to this gate. Members are destroyed in reverse order of
    // declaration, so TearDown resets the panel while the gate still exists.
    AnsweringAdGate m_Ads;
    std::vector<int> gemFlights;
    std::vector<int> coinFlights;
    std::vector<int> redirects;
    std::vector<BuyPointType> tracked;
    std::vector<engine::Connection> m_Connections;
};

TEST_F(HubSideButtonsTest, TheButtonsAndTheBarAreFoundInTheHubTemplate)
{
    const HubSideButtonsView& view = m_Side.View();
    for (const UIButton* btn :
         {view.DailyTaskBtn, view.SignBtn, view.MagicBookBtn, view.BlessBtn, view.PlacementBtn,
          view.TurnTableBtn, view.MainBookBtn, view.PassBtn, view.MonthlyBtn, view.MainTaskBtn})
        EXPECT_NE(btn, nullptr);
    EXPECT_NE(view.blessBtnGrayComp, nullptr);
    EXPECT_NE(view.monthlyBtnGrayComp, nullptr);
    // Tied to the number of rows in the table, so a new blessing without a widget in the template
    // is caught here.
    EXPECT_EQ(view.blessChildGrayComps.size(), Tables().GetTables<BlessingTable>()->size());
    EXPECT_EQ(view.flyBtns.size(), 2u);
    EXPECT_NE(view.mainTaskNameTxt, nullptr);
    EXPECT_NE(view.mainTaskDesTxt, nullptr);
    EXPECT_NE(view.mainTaskRewardCountTxt, nullptr);
    EXPECT_NE(view.mainTaskRewardIcon, nullptr);
    EXPECT_NE(view.mainTaskFinishEF, nullptr);
}

TEST_F(HubSideButtonsTest, FeatureButtonsFollowTheirUnlocks)
{
    const HubSideButtonsView& view = m_Side.View();
    EXPECT_FALSE(Shown(view.BlessBtn));
    EXPECT_FALSE(Shown(view.MainBookBtn));
    // No diary manager: the magic book counts as over.
    EXPECT_FALSE(Shown(view.MagicBookBtn));
    // Level 113 lies past both thresholds, so one call opens both features.
    PassLevels(113); // blessings at 107, the illustrated book at 113
    EXPECT_TRUE(Shown(view.BlessBtn));
    EXPECT_TRUE(Shown(view.MainBookBtn));
}

TEST_F(HubSideButtonsTest, TheBlessingButtonGreysByWhatIsInEffect)
{
    PassLevels(107);
    const HubSideButtonsView& view = m_Side.View();
    BlessingMgr& blessings = *Extra<BlessingMgr>();
    ASSERT_TRUE(Shown(view.BlessBtn));
    EXPECT_TRUE(view.blessBtnGrayComp->CurGray()); // none in effect
    blessings.TakeByAd(blessings.BlessingInfos().at(0)->Entry()->Id);
    // The grey states below follow from this flag, so the test stops if the take didn't work.
    ASSERT_TRUE(blessings.BlessingInfos()[0]->Effctting);
    // One blessing in effect is enough to colour the main button, while each small icon follows
    // its own blessing: the first is coloured, those from index 1 on stay grey.
    EXPECT_FALSE(view.blessBtnGrayComp->CurGray());
    EXPECT_FALSE(view.blessChildGrayComps[0]->CurGray());
    for (std::size_t k = 1; k < view.blessChildGrayComps.size(); ++k)
        EXPECT_TRUE(view.blessChildGrayComps[k]->CurGray());
}

TEST_F(HubSideButtonsTest, AFinishedMainTaskIsTakenOnceThenTheBarRedirects)
{
    MainTaskInfo* first = Tasks().CurMainTaskInfo();
    ASSERT_NE(first, nullptr);
    // Copied as a number so it can be compared after the take, when another task is current.
    const std::int32_t firstId = first->Id();
    PassLevels(103); // the first task: pass level 103
    ASSERT_TRUE(first->Finish());
    EXPECT_TRUE(m_Side.View().mainTaskFinishEF->ActiveSelf());
    // A finished task shows this title; an unfinished one shows T10981 followed by the task's
    // name.
    EXPECT_EQ(m_Side.View().mainTaskNameTxt->Text(), "T10982");
    const double gems = User().Gems();
    // Calls the button's own click method, so neither layout nor hit testing plays a part.
    m_Side.View().MainTaskBtn->OnSelfClick();
    EXPECT_GT(User().Gems(), gems);
    // The number of icons that fly up, checked apart from the gems gained.
    EXPECT_EQ(gemFlights, std::vector<int>{5});
    EXPECT_EQ(Tracked(BuyPointType::task_finish), 1);
    ASSERT_NE(Tasks().CurMainTaskInfo()->Id(), firstId);
    // Read after the take, so the second press is measured against the new balance.
    const double afterTake = User().Gems();
    EXPECT_FALSE(m_Side.View().mainTaskFinishEF->ActiveSelf());
    m_Side.View().MainTaskBtn->OnSelfClick();
    EXPECT_DOUBLE_EQ(User().Gems(), afterTake);
    EXPECT_EQ(gemFlights.size(), 1u);
}

TEST_F(HubSideButtonsTest, ATakenCurrentTaskIsNotTakenAgain)
{
    MainTaskInfo* task = Tasks().CurMainTaskInfo();
    ASSERT_NE(task, nullptr);
    // The chain's last task stays current once taken.
    Tasks().GetNetInfo(task->Id())->TaskState = 2;
    ASSERT_TRUE(task->Taked());
    const double gems = User().Gems();
    m_Side.View().MainTaskBtn->OnSelfClick();
    EXPECT_DOUBLE_EQ(User().Gems(), gems);
    EXPECT_TRUE(gemFlights.empty());
    EXPECT_EQ(Tracked(BuyPointType::task_finish), 0);
    // A taken task is neither paid again nor treated as unfinished, so the press must not send the
    // player anywhere either.
    EXPECT_TRUE(redirects.empty());
}

TEST_F(HubSideButtonsTest, UnfinishedTasksRedirectByTheirType)
{
    struct Case
    {
        std::int32_t type;
        int redirect;
    };
    // Without a main-line battle the chapter tasks send nothing.
    const Case cases[] = {{1003, 0},  {1010, 0},  {1011, 400}, {1013, 401}, {1012, 402}, {1014, -1},
                          {1035, -1}, {1001, -1}, {1002, -1},  {1020, -1},  {1023, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(m_Side.MainTaskRedirectId(c.type), c.redirect) << c.type;
}

TEST_F(HubSideButtonsTest, TheMainTaskTextBreaksLinesAtBackslashN)
{
    MainTaskInfo* task = Tasks().CurMainTaskInfo();
    ASSERT_NE(task, nullptr);
    // In C++ source the doubled backslash gives two characters, a backslash and an n, as they
    // stand in the text data. Both pairs have to become real line breaks. The assignment raises no
    // event, hence the refresh by hand.
    task->Des = "one\\ntwo\\nthree";
    m_Side.RefreshMainTask();
    EXPECT_EQ(m_Side.View().mainTaskDesTxt->Text(), "one\ntwo\nthree");
    EXPECT_EQ(m_Side.View().mainTaskNameTxt->Text(), "T10981" + task->Table->TaskName);
}

TEST_F(HubSideButtonsTest, AChestIsFlownUpAndTrackedOnlyWhenTheTakeGranted)
{
    PassLevels(103); // chests at 103
    ASSERT_TRUE(Chests().IsUnLock());
    const int gemChest = 102;
    FlyWelfareInfo* chest = Chests().GetItemInfo(gemChest);
    ASSERT_NE(chest, nullptr);
    ASSERT_FALSE(chest->IsShow);
    const double gems = User().Gems();
    // Confirms a chest that is not out. The ad is still asked for and succeeds, but the take
    // grants nothing, so neither a flight nor a tracking record may follow.
    m_Side.OnFlyBoxConfirm(gemChest, engine::Vector3{});
    EXPECT_EQ(m_Ads.asked, std::vector<std::string>{"飞行宝箱/钻石"});
    EXPECT_DOUBLE_EQ(User().Gems(), gems);
    EXPECT_TRUE(gemFlights.empty());
    EXPECT_EQ(Tracked(BuyPointType::asset_get), 0);

    // Stops at the first second in which the chest is out. The bound turns a chest that never
    // appears into a failed check below, not an endless loop.
    for (int i = 0; i < 2000 && !chest->IsShow; ++i)
        Tick(1);
    ASSERT_TRUE(chest->IsShow);
    // A failed ad leaves the chest out: the third confirm works without any ticks in between.
    m_Ads.answer = false;
    m_Side.OnFlyBoxConfirm(gemChest, engine::Vector3{});
    EXPECT_DOUBLE_EQ(User().Gems(), gems);
    EXPECT_TRUE(gemFlights.empty());
    m_Ads.answer = true;
    m_Side.OnFlyBoxConfirm(gemChest, engine::Vector3{});
    EXPECT_GT(User().Gems(), gems);
    EXPECT_EQ(gemFlights, std::vector<int>{8});
    EXPECT_EQ(Tracked(BuyPointType::asset_get), 1);
    // A gem chest must not set coins flying as well.
    EXPECT_TRUE(coinFlights.empty());
}

TEST_F(HubSideButtonsTest, OneChestButtonPerChestShownWhileItsChestIs)
{
    const HubSideButtonsView& view = m_Side.View();
    ASSERT_EQ(view.flyBtns.size(), 2u);
    // Locked: both hidden, whatever the chests do.
    ASSERT_FALSE(Chests().IsUnLock());
    for (const UIButton* btn : view.flyBtns)
        EXPECT_FALSE(Shown(btn));

    PassLevels(103); // chests at 103
    ASSERT_TRUE(Chests().IsUnLock());
    // The content holds one chest per button: the coin chest, then the gem chest.
    const auto& chests = Chests().AllFlyWelfareInfos();
    // Chest and button are paired by index, so the checks below mean something only while both
    // lists have the same length.
    ASSERT_EQ(chests.size(), view.flyBtns.size());
    EXPECT_EQ(chests[0]->rewardInfo.RewardType, GameEnum::RewardType::Coin);
    EXPECT_EQ(chests[1]->rewardInfo.RewardType, GameEnum::RewardType::Gems);
    EXPECT_EQ(view.coinFlyBoxBtn->ID, chests[0]->Table->Id);
    EXPECT_EQ(view.gemFlyBoxBtn->ID, chests[1]->Table->Id);
    // Unlocking alone brings out no chest; each has to sit through its cooldown first.
    EXPECT_FALSE(Shown(view.coinFlyBoxBtn));
    EXPECT_FALSE(Shown(view.gemFlyBoxBtn));

    // The coin chest's cooldown is the shorter: it shows alone first.
    ASSERT_LT(chests[0]->Table->CD, chests[1]->Table->CD);
    // The cooldown in seconds is the upper limit of ticks. Stopping as soon as the coin chest is
    // out keeps the longer gem cooldown running, so the two buttons differ below.
    for (int i = 0; i < chests[0]->Table->CD && !chests[0]->IsShow; ++i)
        Tick(1);
    ASSERT_TRUE(chests[0]->IsShow);
    EXPECT_TRUE(Shown(view.coinFlyBoxBtn));
    EXPECT_FALSE(Shown(view.gemFlyBoxBtn));

    // Chests that do not match the buttons show none.
    std::vector<std::unique_ptr<FlyWelfareInfo>> one;
    // Built on a real row but with null for its helpers, as only its visibility is read here.
    one.push_back(std::make_unique<FlyWelfareInfo>(chests[0]->Table, nullptr, false, nullptr, nullptr,
                                                   nullptr, nullptr));
    // The chest counts as out, so its button can only be hidden because one chest doesn't match
    // two buttons.
    one.back()->IsShow = true;
    m_Side.View().RefreshFlyBoxs(&one);
    for (const UIButton* btn : view.flyBtns)
        EXPECT_FALSE(Shown(btn));
    // Reads the manager's own list again, and the coin button returns: the mismatched list hid the
    // buttons without changing the chests.
    m_Side.RefreshFlyBox();
    EXPECT_TRUE(Shown(view.coinFlyBoxBtn));
    // A null list is accepted and hides both buttons.
    m_Side.View().RefreshFlyBoxs(nullptr);
    for (const UIButton* btn : view.flyBtns)
        EXPECT_FALSE(Shown(btn));
}

} // namespace
