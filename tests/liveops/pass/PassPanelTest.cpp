/*
 * Drives the battle pass screen through taps, added experience, clock moves and hand-raised
 * signals, then compares what it shows with the pass data, the player's balances and the saved
 * record. Widgets are read back through m_View, while the fixture supplies the pass, the level
 * data, the clock and the counters for popups, tips and analytics points. That state lives for a
 * whole test, so later steps build on earlier ones and many checks compare with a value read just
 * before the tap. Reward cell i shows table row i and opens at level i + 2, so level 2 opens cell
 * 0 and level 31 opens cell 29, the last.
 */
#include "liveops/pass/PassPanelFixture.h"
#include "support/SignalTestPeer.h"

#include "core/helpers/GameHelperFormat.h"
#include "core/helpers/ToolsTime.h"
#include "engine/core/Clock.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "liveops/pass/NetRewardInfo.h"
#include "liveops/pass/PassFreeItem.h"
#include "liveops/pass/PassVipItem.h"
#include "liveops/passtask/PassLocalTaskInfo.h"
#include "player/UserMgr.h"
#include "tables/rows/PassesRewardTable.h"
#include "tables/rows/PassesTable.h"
#include "ui/fly/UIFloatItemsCtl.h"
#include "ui/panels/UIManager.h"
#include "ui/redpoint/RedPointItem.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/image/ChildImage.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace liveops_test
{
namespace
{

constexpr std::int64_t Day = 86400;
// The fixture starts on Thursday 2026-01-01 00:00 (the clock's zone is UTC); the weekly tasks
// are renewed at Sunday 2026-01-04 00:00.
constexpr std::int64_t Start = 1767225600;
// Three days after Start: 1767225600 + 3 * 86400.
constexpr std::int64_t Sunday = 1767484800;
// 28 days after Start, at midnight, so a tick to this exact second already belongs to the ended
// season.
constexpr std::int64_t SeasonEnd = 1769644800;

class PassPanelTest : public PassPanelFixture
{
protected:
    // Total experience from a fresh pass up to the start of the given level. Level 1 gives 0,
    // level 3 gives m_Needs[0] + m_Needs[1], and level 31 sums the first 30 entries. A level more
    // than one above the size of m_Needs would read past its end.
    std::int32_t ExpTo(std::int32_t level) const
    {
        std::int32_t total = 0;
        for (std::int32_t l = 1; l < level; ++l)
            total += m_Needs[static_cast<std::size_t>(l - 1)];
        return total;
    }
    void SetUp() override
    {
        PassPanelFixture::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be asked
        // for here; without the check Level() would be read from a world that was not built.
        if (HasFatalFailure() || IsSkipped()) return;
        m_Needs = Level().expList;
    }
    // The reward row at a zero-based position in the table, the same index the cells use. The
    // position is not checked, so callers stay within 0 to 29.
    const PassesRewardTable& Row(int index)
    {
        return *(*Tables().GetTables<PassesRewardTable>())[static_cast<std::size_t>(index)];
    }
    static std::string Text(const MyText* text) { return text != nullptr ? text->Text() : "<none>"; }
    // A missing part counts as inactive. An EXPECT_FALSE on this therefore also passes when the
    // part does not exist, while an EXPECT_TRUE demands that it does.
    static bool Active(const engine::GameObject* part) { return part != nullptr && part->ActiveSelf(); }
    // Compares each channel, alpha included, within 0.01, because the expected tints are fractions
    // such as 150 / 255 = 0.588 that need not match bit for bit.
    static bool Near(engine::Color a, engine::Color b)
    {
        return std::fabs(a.r - b.r) < 0.01f && std::fabs(a.g - b.g) < 0.01f && std::fabs(a.b - b.b) < 0.01f &&
               std::fabs(a.a - b.a) < 0.01f;
    }
    // The tint sits on the Image of the button's own object, so a button without one there cannot
    // be passed in.
    engine::Color Tint(const UIButton* button) const
    {
        return button->GetGameObject()->GetComponent<engine::Image>()->Color();
    }
    // What a reward line brings: the balance of a plain reward, every copy for a box.
    double Held(std::int32_t rewardId)
    {
        return rewardId < 0 ? static_cast<double>(AllCopies()) : User().GetRewardCount(rewardId);
    }
    // Tells whether taking this reward is expected to log an asset_get point, which depends on its
    // type. The sign is stripped first because boxes are stored as negative ids and the type is
    // looked up by the positive one.
    bool Tracked(std::int32_t rewardId)
    {
        const auto type = static_cast<GameEnum::RewardType>(User().GetRewardType(std::abs(rewardId)));
        return type == GameEnum::RewardType::Gems || type == GameEnum::RewardType::GemsChapterKey ||
               type == GameEnum::RewardType::CoinChapterKey ||
               type == GameEnum::RewardType::SweepVillageKey || type == GameEnum::RewardType::ZhuRuKingKey;
    }
    // Finds the row by task id. Rows change places when a task is finished or collected, so tests
    // ask again after such a step instead of keeping the old pointer.
    engine::GameObject* RowOf(std::int32_t taskId) { return m_View->TaskRow(taskId); }
    // The first unfinished daily task in list order, or null when none is left. The pointer is
    // borrowed from the task list, and a renewal can drop the task it points to.
    PassLocalTaskInfo* FirstDaily()
    {
        for (const auto& task : Pass().Tasks().GetAllTasksInfos())
            if (!task->IsWeekly() && !task->isFinish) return task.get();
        return nullptr;
    }
    // Sends the task's own event until it reports finished. A task that adds up values is done
    // after one round, since the value is its whole target; one that counts events, such as three
    // levels, needs three rounds. Other tasks of the same type advance as well, and a task that
    // ignores the event would keep this looping.
    void Finish(PassLocalTaskInfo& task)
    {
        while (!task.isFinish)
            User().DispatchTaskEvent(static_cast<GameEnum::TaskType>(task.taskType), task.TotalCount);
    }
    // Counts the icons at rest, not those in the air, so a fly-up makes the number drop by
    // PassPanel::FlyExpCount.
    std::size_t Flying() const { return m_View->expItemsCtrl->RestingCount(); }

    // Entry l - 1 is the experience needed to go from level l to level l + 1. Filled in SetUp once
    // the fixture has built the pass.
    std::vector<std::int32_t> m_Needs;
};

TEST_F(PassPanelTest, TheScreenShowsTheLevelTheLabelsAndThirtyCellsPerTrack)
{
    OpenScreen();
    // The template binds whole (the test world lacks managers only a booted game has, which the injection
    // logs).
    for (const std::string& line : m_Errors)
        if (line.find("_objectsMap") == std::string::npos) ADD_FAILURE() << line;
    // The panel manager opens the screen by its class's name, the template's address.
    EXPECT_EQ(LumoFrameWork::UIManager::NameOf<PassPanel>(), "PassPanel");
    // Fatal checks, because the loop below indexes both lists up to 29.
    ASSERT_EQ(m_View->freeItems.size(), 30u);
    ASSERT_EQ(m_View->vipItems.size(), 30u);
    EXPECT_EQ(Text(m_View->lvText), "1");
    EXPECT_EQ(Text(m_View->expText), "0");
    const engine::Transform* content = PassPanelView::PageContent(m_View->rewardPage);
    ASSERT_NE(content, nullptr);
    // Level cells start at child 1, so the label of level n is on child n and not on child n - 1.
    for (int n = 1; n <= 30; ++n)
        EXPECT_EQ(Text(content->GetChild(static_cast<std::size_t>(n))
                           ->GetGameObject()
                           ->Find("Mark/LV")
                           ->GetComponent<MyText>()),
                  std::to_string(n));
    for (int i = 0; i < 30; ++i)
    {
        const PassFreeItem& free = *m_View->freeItems[static_cast<std::size_t>(i)];
        const PassVipItem& vip = *m_View->vipItems[static_cast<std::size_t>(i)];
        EXPECT_EQ(free.index, i);
        // Box rewards have negative ids in the table, and the cell holds the positive one.
        EXPECT_EQ(free.rewardId, std::abs(Row(i).RewardId));
        EXPECT_EQ(Text(free.numText), "x" + std::to_string(Row(i).RewardNum));
        EXPECT_EQ(Text(vip.numText), "x" + std::to_string(Row(i).VipRewardNum));
        // On a fresh pass even the first cell is masked, since it needs level 2. The token image
        // stays off until a reward is taken.
        EXPECT_TRUE(Active(free.mask1)) << i;
        EXPECT_FALSE(Active(free.tokenImage)) << i;
        EXPECT_TRUE(Active(vip.mask)) << i;
        EXPECT_TRUE(Active(vip.lockImg)) << "not bought: " << i;
    }
    // The price, the season's time left, and the page tabs.
    const PassesTable& table = *Pass().Table;
    EXPECT_EQ(Text(m_View->passButtonDescTxt), "T10954" + GameHelper::GetRmbTxt(table.Price));
    EXPECT_EQ(Text(m_View->BuyText), GameHelper::GetRmbTxt(table.Price));
    EXPECT_EQ(Text(m_View->VipPassTimeText), Tools::GetTimeDayHour(Pass().remainPassDay));
    TickAt(Start + 3600);
    // The remaining time follows the clock in seconds: 2419200 for the whole season, less the 3600
    // that have passed, is 2415600.
    EXPECT_EQ(Pass().remainPassDay, SeasonEnd - Start - 3600);
    EXPECT_EQ(Text(m_View->VipPassTimeText), Tools::GetTimeDayHour(Pass().remainPassDay));
    EXPECT_TRUE(m_View->rewardPage->ActiveSelf());
    TapOn(m_View->taskBtn);
    EXPECT_TRUE(m_View->taskPage->ActiveSelf());
    EXPECT_FALSE(m_View->rewardPage->ActiveSelf());
    // The selected tab wears openSprite and the other closeSprite, so one tap has to change both
    // buttons.
    EXPECT_EQ(m_View->taskBtn->GetGameObject()->GetComponent<engine::Image>()->Sprite(), m_View->openSprite);
    EXPECT_EQ(m_View->rewardBtn->GetGameObject()->GetComponent<engine::Image>()->Sprite(),
              m_View->closeSprite);
    TapOn(m_View->rewardBtn);
    EXPECT_TRUE(m_View->rewardPage->ActiveSelf());
    EXPECT_EQ(m_View->rewardBtn->GetGameObject()->GetComponent<engine::Image>()->Sprite(),
              m_View->openSprite);

    // Shown again after a close, the pages stand at their top.
    ScrollToIndex(20);
    // The page is left scrolled down on purpose, so that a reset on the next opening can be seen.
    TapOn(m_View->closeBtn);
    // The closing animation needs frames to run. Closed here means that the panel has shrunk to
    // almost nothing, which the next line checks.
    RunFrames(20);
    EXPECT_LT(m_View->GetGameObject()->Find("Panel")->GetTransform()->LocalScale().x, 0.01f);
    // The same panel object is opened again, so a scroll position left over from the first showing
    // would still be there.
    m_Panel->Open(std::make_shared<PassPanelParam>(), {});
    RunFrames(40);
    EXPECT_FLOAT_EQ(PassPanelView::PageContent(m_View->rewardPage)
                        ->GetGameObject()
                        ->GetRectTransform()
                        ->AnchoredPosition()
                        .y,
                    0.0f);
}

TEST_F(PassPanelTest, ASeasonsLevelsBoughtAndTakenOnBothTracksCreditedAtTheTake)
{
    OpenScreen();
    // A locked cell shows only the reward's tip.
    const double before = Held(Row(0).RewardId);
    // Cell 0 needs level 2 and the pass is at level 1. The tap may show a tip but must not change
    // the balance or open a reward popup.
    TapOn(m_View->freeItems[0]->takeButton);
    EXPECT_EQ(m_RewardTips, 1);
    EXPECT_EQ(Held(Row(0).RewardId), before);
    EXPECT_TRUE(Shown.empty());

    BuyThroughTaps("tx-pass-screen");
    // The takes on the paid track below depend on this state, so the test stops if the purchase
    // did not go through.
    ASSERT_EQ(Level().vipState, 1);
    EXPECT_FALSE(m_View->BuyPage()->ActiveSelf());
    EXPECT_EQ(Text(m_View->passButtonDescTxt), "T10955");
    EXPECT_EQ(Text(m_View->BuyText), "T10955");
    // The bought tint is grey and also partly transparent (alpha 155 / 255), unlike the disabled
    // box button, which keeps full alpha.
    EXPECT_TRUE(
        Near(Tint(m_View->buyBtn), engine::Color(150 / 255.0f, 150 / 255.0f, 150 / 255.0f, 155 / 255.0f)));
    for (const PassVipItem* vip : m_View->vipItems)
        EXPECT_FALSE(Active(vip->lockImg));
    // A second purchase is not offered to the store.
    TapOn(m_View->openBuyBtn);
    TapOn(m_View->buyBtn);
    // Still the one purchase made above: neither tap may reach the store channel again.
    EXPECT_EQ(Channel().Bought.size(), 1u);

    // The purchase can already have raised the level, so what is held is subtracted: the full
    // levels through ExpTo and the part of the current one through curExp. This lands exactly on
    // level 31 with nothing over; any surplus would run into the overflow boxes and break the zero
    // checks below.
    Pass().AddExp(ExpTo(31) - ExpTo(Level().curLevel) - Level().curExp);
    ASSERT_EQ(Level().curLevel, 31);
    EXPECT_EQ(Text(m_View->lvText), "MAX");
    // At the top level the text shows 20, which is also the cost of one overflow box, as the 45
    // points in the overflow test bear out.
    EXPECT_EQ(Text(m_View->expText), "20");
    EXPECT_FLOAT_EQ(m_View->progress->fillAmount(), 0.0f);
    EXPECT_EQ(Level().circleCurLv, 0);

    // Popups from the purchase may already be listed, so the takes are counted from here.
    const std::size_t shownBefore = Shown.size();
    int tracked = 0;
    // Dropped so that the count after the loop holds the points of the takes and not those of the
    // purchase or the level-ups.
    m_Points.clear();
    for (int i = 0; i < 30; ++i)
    {
        ScrollToIndex(i);
        PassFreeItem& free = *m_View->freeItems[static_cast<std::size_t>(i)];
        PassVipItem& vip = *m_View->vipItems[static_cast<std::size_t>(i)];
        EXPECT_FALSE(Active(free.mask1)) << "open at the top level: " << i;
        EXPECT_TRUE(Active(free.hongdian ? free.hongdian->GetGameObject() : nullptr)) << i;
        // Read right before the tap, and the paid balance is read only after the free take. Both
        // tracks can pay the same reward, and an earlier reading would mix the two credits.
        const double freeBefore = Held(Row(i).RewardId);
        TapOn(free.takeButton);
        EXPECT_GT(Held(Row(i).RewardId), freeBefore) << "credited at the take: " << i;
        // Plain rewards must grow by exactly the row's number. A box has a negative id and is
        // measured over all copies held, so for it the check above asks only for growth.
        if (Row(i).RewardId > 0)
        {
            EXPECT_EQ(Held(Row(i).RewardId), freeBefore + Row(i).RewardNum) << i;
        }
        EXPECT_TRUE(Active(free.mask1)) << i;
        EXPECT_TRUE(Active(free.tokenImage)) << i;
        // The marker belongs to a reward that waits to be taken, so it has to go out with the
        // take.
        EXPECT_FALSE(Active(free.hongdian->GetGameObject())) << i;
        const double vipBefore = Held(Row(i).VipRewardId);
        TapOn(vip.takeButton);
        EXPECT_GT(Held(Row(i).VipRewardId), vipBefore) << i;
        if (Row(i).VipRewardId > 0)
        {
            EXPECT_EQ(Held(Row(i).VipRewardId), vipBefore + Row(i).VipRewardNum) << i;
        }
        EXPECT_TRUE(Active(vip.mask)) << i;
        EXPECT_TRUE(Active(vip.tokenImage)) << i;
        // Adds 0, 1 or 2 per level, depending on how many of the two rewards are of a logged type.
        tracked += (Tracked(Row(i).RewardId) ? 1 : 0) + (Tracked(Row(i).VipRewardId) ? 1 : 0);
    }
    // One popup per take: 30 levels on two tracks.
    EXPECT_EQ(Shown.size(), shownBefore + 60);
    EXPECT_EQ(Count(BuyPointType::asset_get), tracked);
    for (const NetRewardInfo& entry : Pass().GetLockInfos())
        EXPECT_TRUE(entry.isFreeTaken && entry.isVipTaken);
    // Saved at the take: the record on disk holds every reward taken.
    ASSERT_TRUE(Pass().Record());
    // Read from the saved record and not from the live pass, so a take that was credited but not
    // written would fail here.
    for (const NetRewardInfo& entry : Pass().Record()->rewardNetInfos)
        EXPECT_TRUE(entry.isFreeTaken && entry.isVipTaken);

    // Taken cells pay nothing again; the tap shows the tip.
    const double gems = GemsHeld();
    const int tips = m_RewardTips;
    ScrollToIndex(0);
    TapOn(m_View->freeItems[0]->takeButton);
    TapOn(m_View->vipItems[0]->takeButton);
    EXPECT_EQ(GemsHeld(), gems);
    // One tip for each of the two taken cells.
    EXPECT_EQ(m_RewardTips, tips + 2);
    EXPECT_EQ(Shown.size(), shownBefore + 60);
}

TEST_F(PassPanelTest, OverflowBoxesOpenOnlyWhatWasTaken)
{
    OpenScreen();
    // The pass is fresh here, at level 1 with no experience, so the full sum lands exactly on
    // level 31 with no box earned.
    Pass().AddExp(ExpTo(31));
    ASSERT_EQ(Level().curLevel, 31);
    ASSERT_EQ(Level().circleCurLv, 0);
    const std::string box = "TopProgress/Finish/Canculate";
    EXPECT_EQ(Text(m_View->boxItem->Find(box)->GetComponent<MyText>()), "(0/50)");
    EXPECT_FALSE(m_View->takeBoxButton->IsInteractable());
    EXPECT_TRUE(
        Near(Tint(m_View->takeBoxButton), engine::Color(150 / 255.0f, 150 / 255.0f, 150 / 255.0f, 1.0f)));
    // Copies held before any box is opened, the base for both the refused and the real opening.
    const std::int64_t copies = AllCopies();
    TapOn(m_View->takeBoxButton);
    m_Panel->OnTakeBoxClick(); // the handler itself, past the disabled button
    EXPECT_TRUE(Shown.empty()) << "no box held: nothing opened";
    EXPECT_EQ(AllCopies(), copies);

    // A box costs 20, so 45 points give two boxes (40) with 5 left over, and 5 / 20 is the 0.25
    // fill checked below.
    Pass().AddExp(45);
    ASSERT_EQ(Level().circleCurLv, 2);
    EXPECT_EQ(Text(m_View->boxItem->Find(box)->GetComponent<MyText>()), "(2/50)");
    EXPECT_FLOAT_EQ(m_View->boxItem->Find("TopProgress/Progress")->GetComponent<ChildImage>()->fillAmount(),
                    0.25f);
    EXPECT_TRUE(m_View->takeBoxButton->IsInteractable());
    EXPECT_TRUE(Near(Tint(m_View->takeBoxButton), engine::Color::White()));
    TapOn(m_View->takeBoxButton);
    EXPECT_EQ(Level().circleCurLv, 1) << "one box taken per tap";
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_GT(AllCopies(), copies);
    // Takes the second and last box, after which the button must be disabled again.
    TapOn(m_View->takeBoxButton);
    EXPECT_EQ(Level().circleCurLv, 0);
    EXPECT_EQ(Shown.size(), 2u);
    EXPECT_FALSE(m_View->takeBoxButton->IsInteractable());
    // Called directly once more: the handler itself has to refuse at zero boxes, or the count
    // would go to -1.
    m_Panel->OnTakeBoxClick();
    EXPECT_EQ(Shown.size(), 2u);
    EXPECT_EQ(Level().circleCurLv, 0);
}

TEST_F(PassPanelTest, LevelsWithoutACellAreSkippedAndPaidCellsShowTheirOwnState)
{
    OpenScreen();
    // Level 1 has no cell of its own (index -1), level 2 none below it, 31 and above none past the last.
    for (const std::int32_t level : {1, 2, 31, 32, 40, 1000})
    {
        // Raised by hand, so the pass itself stays at level 1 and only the panel's handlers see
        // these levels. The loop has no expectations; it passes when no call reaches outside the
        // cell lists.
        engine::SignalTestPeer::Raise(Level().OnLevelUp, level, 1);
        engine::SignalTestPeer::Raise(Pass().OnChangeUnlockVip, level, 1);
        m_View->SetLv(level);
        m_View->RefreshExp(10, level);
    }
    // The indexes just outside 0 to 29 on both ends. The calls must do nothing rather than touch a
    // neighbouring cell.
    for (const std::int32_t index : {-1, -2, 30, 31})
        m_View->SetFreeSlider(index, 20.0f);

    BuyThroughTaps("tx-pass-own");
    // Cell 1 opens at level 3, and the checks below need it open but not taken.
    ASSERT_GE(Level().curLevel, 3);
    ScrollToIndex(0);
    TapOn(m_View->vipItems[0]->takeButton);
    ASSERT_TRUE(Pass().GetLockInfos()[0].isVipTaken);
    // The purchase's unlock event again (a delivery granted later): the taken cell stays taken.
    engine::SignalTestPeer::Raise(Pass().OnChangeUnlockVip, Level().curLevel, 1);
    EXPECT_TRUE(Active(m_View->vipItems[0]->tokenImage));
    EXPECT_TRUE(Active(m_View->vipItems[0]->mask));
    EXPECT_FALSE(Active(m_View->vipItems[1]->mask)) << "an open cell stays open";
    EXPECT_FALSE(Active(m_View->vipItems[1]->tokenImage));
    // A level-up event for a taken cell's level keeps it taken too.
    engine::SignalTestPeer::Raise(Level().OnLevelUp, 2, 1);
    EXPECT_TRUE(Active(m_View->vipItems[0]->tokenImage));
}

TEST_F(PassPanelTest, TheTestButtonExistsOnlyInDevelopmentBuilds)
{
    OpenScreen();
    ASSERT_NE(m_View->testBtn, nullptr);
    EXPECT_EQ(m_View->testBtn->GetGameObject()->ActiveSelf(), PassPanel::TestButtonShown);
    // Where the button is hidden there is nothing to tap, and its absence has been checked by now.
    if (!PassPanel::TestButtonShown) return;
    TapOn(m_View->testBtn);
    // Starts from zero experience and expects the same number back, so TestExp has to stay below
    // what level 1 needs; a level-up would use part of it.
    EXPECT_EQ(Level().curExp, PassPanel::TestExp);
    EXPECT_EQ(Text(m_View->expText), std::to_string(PassPanel::TestExp));
    ASSERT_TRUE(Pass().Record());
    EXPECT_EQ(Pass().Record()->netPassExpInfo.curExp, PassPanel::TestExp) << "saved at once";
}

TEST_F(PassPanelTest, TasksAreCollectedWithAFlyUpOnlyWhenCollectedAndTheirCountdownsCrossSundayMidnight)
{
    OpenScreen();
    TapOn(m_View->taskBtn);
    // Bound once and read again after the Sunday renewal, so the later checks rely on it following
    // the manager's current list.
    const auto& tasks = Pass().Tasks().GetAllTasksInfos();
    ASSERT_EQ(m_View->taskRows.size(), static_cast<std::size_t>(Pass().Tasks().GetTaskCount()));
    ASSERT_EQ(tasks.size(), m_View->taskRows.size());
    // Row i belongs to task i, so this also checks that the rows follow the list's order.
    for (std::size_t i = 0; i < tasks.size(); ++i)
    {
        engine::GameObject* row = m_View->taskRows[i];
        EXPECT_EQ(row->Name(), std::to_string(tasks[i]->taskId));
        const bool weekly = tasks[i]->IsWeekly();
        // The name of the fourth child tells the two kinds of row apart, and timeOf below finds
        // the countdown labels by it.
        EXPECT_EQ(row->GetTransform()->GetChild(3)->GetGameObject()->Name(), weekly ? "WeekTime" : "Time");
        EXPECT_EQ(Text(row->Find("Title")->GetComponent<MyText>()), weekly ? "T10333" : "T10332");
        EXPECT_EQ(Text(row->Find("RewardBg/Reward/Num")->GetComponent<MyText>()),
                  "x" + std::to_string(tasks[i]->rewardNum));
        EXPECT_EQ(Active(row->Find("MaskImage")), weekly) << "weekly tasks are locked without the paid track";
        EXPECT_EQ(Active(row->Find("VipEffect")), weekly);
    }

    // An open task collects nothing and flies nothing, nor does a row name that is no task.
    PassLocalTaskInfo* daily = FirstDaily();
    ASSERT_NE(daily, nullptr);
    const std::int32_t id = daily->taskId;
    const std::size_t resting = Flying();
    // Row names reach the handler as text. An unfinished id, letters, a zero and an empty name all
    // have to end without experience or icons.
    for (const std::string& name :
         {std::to_string(id), std::string("abc"), std::string("0"), std::string("")})
        m_Panel->OnClickTask(name);
    EXPECT_EQ(Level().curExp, 0);
    EXPECT_EQ(Flying(), resting);

    Finish(*daily);
    engine::GameObject* row = RowOf(id);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row, m_View->taskRows.front()) << "a finished task moves to the top";
    // MaskImage has two roles: on a locked weekly row it covers the row, and on a finished one it
    // is the button that collects. Tests therefore look at whether it is interactable and not just
    // active.
    EXPECT_TRUE(Active(row->Find("MaskImage")));
    EXPECT_TRUE(row->Find("MaskImage")->GetComponent<UIButton>()->IsInteractable());
    EXPECT_TRUE(Active(row->Find("TakeingForeEffect")));
    EXPECT_TRUE(Active(row->Find("RewardBg/Reward/hongdian")));
    EXPECT_FLOAT_EQ(row->Find("Slider")->GetComponent<engine::Slider>()->Value(), 1.0f);
    const std::int32_t reward = daily->rewardNum;
    TapOn(row->Find("MaskImage")->GetComponent<UIButton>());
    EXPECT_EQ(Level().curExp, reward) << "collected";
    EXPECT_EQ(Flying(), resting - PassPanel::FlyExpCount) << "the fly-up of the collect";
    // Looked up again because collecting has moved the task, and row now stands for a different
    // one.
    row = RowOf(id);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row, m_View->taskRows[tasks.size() - 1]) << "a collected task moves to the end";
    EXPECT_TRUE(Active(row->Find("TakedEffect")));
    EXPECT_FALSE(row->Find("MaskImage")->GetComponent<UIButton>()->IsInteractable());
    EXPECT_FALSE(Active(row->Find("RewardBg/Reward/hongdian")));
    RunFrames(90); // the icons land
    // Taken after the icons have landed. While they are in flight the count can rise by itself and
    // hide a wrong second fly-up.
    const std::size_t landed = Flying();
    m_Panel->OnClickTask(std::to_string(id));
    EXPECT_EQ(Level().curExp, reward) << "collected once";
    EXPECT_EQ(Flying(), landed) << "no fly-up without a collect";

    // The countdowns: the day's seconds, and the week's to the moment the weekly tasks renew.
    const auto timeOf = [this](const char* name)
    {
        for (engine::GameObject* r : m_View->taskRows)
            if (r->ActiveSelf() && r->GetTransform()->GetChild(3)->GetGameObject()->Name() == name)
                return Text(r->GetTransform()->GetChild(3)->GetGameObject()->GetComponent<MyText>());
        return std::string("<none>");
    };
    TickAt(Sunday - 1);
    // Raised by hand with one second left in the day, to match the clock set above; the labels are
    // read right after it.
    engine::SignalTestPeer::Raise(GameTimer().OnToDayTimeRemainChangeEvent, 1);
    EXPECT_EQ(timeOf("Time"), "00:00:01");
    EXPECT_EQ(Pass().WeekRemainSeconds(), 1);
    EXPECT_EQ(timeOf("WeekTime"), Tools::GetTimeDayHour(1));
    TickAt(Start + Day);
    engine::SignalTestPeer::Raise(GameTimer().OnToDayTimeRemainChangeEvent, static_cast<int>(Day - 1));
    // Thursday 23:00: one hour is left in the day and two days and one hour, 176400 seconds, until
    // Sunday 00:00. Counting to Monday would give 262800.
    TickAt(Sunday - 2 * Day - 3600);
    engine::SignalTestPeer::Raise(GameTimer().OnToDayTimeRemainChangeEvent, 3600);
    EXPECT_EQ(timeOf("WeekTime"), Tools::GetTimeDayHour(2 * Day + 3600))
        << "to Sunday's midnight, not Monday's";

    // Sunday midnight: both sets renewed, every row open again and nothing of the old rows left.
    Finish(*FirstDaily());
    // A daily task has just been finished, so the renewal has a row with its effects on to clean
    // up.
    TickAt(Sunday);
    engine::SignalTestPeer::Raise(GameTimer().OnToDayTimeRemainChangeEvent, static_cast<int>(Day));
    ASSERT_EQ(tasks.size(), static_cast<std::size_t>(Pass().Tasks().GetTaskCount()));
    for (std::size_t i = 0; i < tasks.size(); ++i)
    {
        engine::GameObject* r = m_View->taskRows[i];
        EXPECT_EQ(r->Name(), std::to_string(tasks[i]->taskId));
        EXPECT_FALSE(tasks[i]->isFinish || tasks[i]->isCollect);
        // The paid track was not bought, so the weekly rows are masked again while the daily ones
        // are open.
        EXPECT_EQ(Active(r->Find("MaskImage")), tasks[i]->IsWeekly()) << r->Name();
        EXPECT_FALSE(Active(r->Find("TakedEffect")));
        EXPECT_FALSE(Active(r->Find("TakeingForeEffect")));
        EXPECT_FALSE(Active(r->Find("RewardBg/Reward/hongdian")));
    }
    // At the moment of renewal a full week lies ahead, 604800 seconds, not zero.
    EXPECT_EQ(timeOf("WeekTime"), Tools::GetTimeDayHour(static_cast<std::int32_t>(7 * Day)));
    EXPECT_EQ(timeOf("Time"), Tools::GetTimeHour(static_cast<std::int32_t>(Day)));
}

TEST_F(PassPanelTest, SurplusRowsAreHiddenAndTheBoughtTintGoesWithTheSeason)
{
    OpenScreen();
    // A list shorter than the rows: the rows past it show nothing.
    Pass().Tasks().RefreshWeeklyTaskInfos();
    // The refresh before this changes the list, and the signal makes the panel lay out its rows
    // again.
    engine::SignalTestPeer::Raise(Pass().Tasks().OnTaskChangeEvent);
    const std::size_t count = Pass().Tasks().GetAllTasksInfos().size();
    // Without a shorter list there would be no surplus row and the loop below would prove nothing.
    ASSERT_LT(count, m_View->taskRows.size());
    for (std::size_t i = 0; i < m_View->taskRows.size(); ++i)
        EXPECT_EQ(m_View->taskRows[i]->ActiveSelf(), i < count) << i;

    BuyThroughTaps("tx-pass-season");
    ASSERT_EQ(Level().vipState, 1);
    EXPECT_FALSE(Near(Tint(m_View->buyBtn), engine::Color::White()));
    // Jumps straight to the end of the season. The purchase, the level and the taken marks must go
    // in that one tick.
    TickAt(SeasonEnd);
    ASSERT_EQ(Level().vipState, -1) << "the season ended";
    EXPECT_TRUE(Near(Tint(m_View->buyBtn), engine::Color::White())) << "on sale again";
    EXPECT_EQ(Text(m_View->BuyText), GameHelper::GetRmbTxt(Pass().Table->Price));
    EXPECT_EQ(Text(m_View->lvText), "1");
    for (const PassVipItem* vip : m_View->vipItems)
    {
        EXPECT_TRUE(Active(vip->lockImg));
        EXPECT_TRUE(Active(vip->mask));
        EXPECT_FALSE(Active(vip->tokenImage));
    }
    // The list is full again, so the rows hidden at the start of the test have to come back.
    ASSERT_EQ(Pass().Tasks().GetAllTasksInfos().size(), m_View->taskRows.size());
    for (engine::GameObject* r : m_View->taskRows)
        EXPECT_TRUE(r->ActiveSelf());
}

} // namespace
} // namespace liveops_test
