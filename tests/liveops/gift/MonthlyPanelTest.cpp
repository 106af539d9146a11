/*
 * Plays the monthly card through its screen: buying it, taking its daily gems, redrawing its
 * reward cells, opening without a card and letting go of its event. Taps go in through the view,
 * while the fake store answers only when a test tells it to, so the state between order and
 * purchase can be checked. Results are read from the gems held, the saved record, the tips and the
 * visible parts.
 */
#include "GiftPanelFixture.h"

#include "core/GameEnum.h"
#include "core/helpers/ToolsTime.h"
#include "engine/core/GameObject.h"
#include "liveops/gift/GiftItemInfo.h"
#include "liveops/gift/MonthlyPanel.h"
#include "liveops/gift/MonthlyPanelParam.h"
#include "liveops/gift/MonthlyPanelView.h"
#include "tables/rows/GiftTable.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/cells/RewardItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace liveops_test
{
namespace
{

constexpr std::int32_t Monthly = 101;

class MonthlyPanelTest : public GiftPanelFixture<MonthlyPanel, MonthlyPanelView>
{
protected:
    void Open() { OpenScreen("MonthlyPanel", std::make_shared<MonthlyPanelParam>()); }

    // The reward cells in sight under the cells' parent.
    int CellsShown() const
    {
        // Counts by what is active in the hierarchy, so a cell that still exists but is hidden
        // after a redraw does not count.
        int shown = 0;
        for (const RewardItem* cell :
             m_View->itemParent->GetGameObject()->GetComponentsInChildren<RewardItem>(true))
            if (cell->GetGameObject()->ActiveInHierarchy()) ++shown;
        return shown;
    }
    // Taps today's take and checks what the tap paid.
    double TakeByTap()
    {
        // The difference around the tap is the pay, so a tap that has no effect gives 0.
        const double before = GemsHeld();
        Tap("Panel/TodayTakeBtn");
        return GemsHeld() - before;
    }
};

TEST_F(MonthlyPanelTest, BoughtByTapAndTakenOnceOnEachOfThreeLocalDays)
{
    Unlock();
    // The purchase and the first take happen at 15:00 on Friday. The next take comes at 9:00 on
    // Saturday, only 18 hours later, so the test fails if a new take needs 24 full hours instead
    // of a new local day.
    At(FridayMidnight + 15 * Hour);
    Open();
    const GiftTable& row = *Pack(Monthly).Table;
    EXPECT_EQ(m_View->TitleTxt->Text(), "T" + std::to_string(row.Name));
    EXPECT_EQ(m_View->BuyTxt->Text(), "$4.99");
    EXPECT_TRUE(Visible("Panel/BuyBtn"));
    EXPECT_FALSE(Visible("Panel/TodayTakeBtn"));
    EXPECT_FALSE(Visible("Panel/TodayTaked"));
    EXPECT_FALSE(Visible("Panel/RemainTimeTxt"));
    EXPECT_EQ(CellsShown(), static_cast<int>(Pack(Monthly).RewardInfos.size()));

    // Bought through the store: recorded and saved with the purchase; the card pays by day.
    const double start = GemsHeld();
    Tap("Panel/BuyBtn");
    // The tap only places the order. Nothing is bought until the channel answers on the next line.
    ASSERT_EQ(Channel().Bought, std::vector<std::string>{row.OrderId});
    Channel().AnswerPurchase(true, "tx-month");
    EXPECT_DOUBLE_EQ(GemsHeld(), start);
    EXPECT_NE(StoredRecord(GameEnum::NetType::GiftMgr).find("\"MonthlyIsEffecting\":true"),
              std::string::npos);
    // Kept to show that a repeated delivery does not extend the card.
    const std::int32_t end = Record().MonthEndTimeUnix;
    // The store delivering the same transaction again changes nothing.
    Channel().Deliver(row.OrderId, "tx-month");
    EXPECT_EQ(Record().MonthEndTimeUnix, end);
    EXPECT_FALSE(Visible("Panel/BuyBtn"));
    EXPECT_TRUE(Visible("Panel/TodayTakeBtn"));
    EXPECT_TRUE(Visible("Panel/RemainTimeTxt"));
    EXPECT_EQ(m_View->RemainTimeTxt->Text(), "T11083" + Tools::GetTimeDay(Gifts().MonthlyRemainTime()));

    const double payout = Pack(Monthly).RewardInfos.at(0).Count;
    for (int day = 0; day < 3; ++day)
    {
        if (day > 0)
        {
            PassDayAt(FridayMidnight + day * Day + 9 * Hour);
            RunFrames(30); // the button's press pop, cut short when it was hidden, plays out
        }
        ASSERT_TRUE(Visible("Panel/TodayTakeBtn")) << "day " << day;
        // Emptied before each take, so the size of 1 checked below belongs to this day's take
        // alone.
        Shown.clear();
        EXPECT_DOUBLE_EQ(TakeByTap(), payout) << "day " << day;
        // Credited and saved at the take; the reward screen only shows it.
        ASSERT_EQ(Shown.size(), 1u);
        EXPECT_NE(StoredRecord(GameEnum::NetType::GiftMgr).find("\"MonthTodayTaked\":true"),
                  std::string::npos);
        EXPECT_FALSE(Visible("Panel/TodayTakeBtn"));
        EXPECT_TRUE(Visible("Panel/TodayTaked"));
        // Not twice on one day: the refused take tips and pays nothing.
        Tips.clear();
        const double held = GemsHeld();
        // Called directly because the button is hidden by now and a tap could not stand for a
        // second take. The panel itself has to refuse.
        m_Panel->OnTakeBtnClick();
        EXPECT_DOUBLE_EQ(GemsHeld(), held);
        EXPECT_EQ(Tips, std::vector<std::string>{"T11067"});
    }
    // Sums up the whole run: the purchase added nothing, and three takes added one payout each.
    EXPECT_DOUBLE_EQ(GemsHeld(), start + 3 * payout);
    EXPECT_EQ(Grants(), 0);
}

TEST_F(MonthlyPanelTest, OneRewardCellPerRewardLineHoweverOftenItIsDrawn)
{
    Unlock();
    Open();
    // A reference to the live pack, so the panel sees every change made here. The kept copy
    // restores the pack at the end.
    std::vector<RewardInfo>& lines = Pack(Monthly).RewardInfos;
    const std::vector<RewardInfo> kept = lines;
    // The order grows from 1 to 6 and then shrinks to 2 and 1, so cells left over from a longer
    // list must disappear as well.
    for (const std::size_t count : {std::size_t{1}, std::size_t{6}, std::size_t{2}, std::size_t{1}})
    {
        lines = kept;
        // Fills up with copies of the first line, then cuts to the exact count. With one kept
        // line, a count of 6 adds five copies, and the resize matters only when more lines were
        // kept than wanted.
        while (lines.size() < count)
            lines.push_back(kept.front());
        lines.resize(count, kept.front());
        for (int i = 0; i < 10; ++i)
            m_Panel->Refresh();
        EXPECT_EQ(CellsShown(), static_cast<int>(count)) << count << " lines";
    }
    lines = kept;
    m_Panel->Refresh();
}

TEST_F(MonthlyPanelTest, WithoutTheMonthlyPackNoCardIsShownAndTheScreenCloses)
{
    Unlock();
    GiftItemInfo* card = Gifts().MonthGiftItemInfo;
    // Cleared before opening, because the panel looks for the card when it initialises. The
    // pointer is put back at the end of the test.
    Gifts().MonthGiftItemInfo = nullptr;
    Open();
    EXPECT_TRUE(Logged("MonthlyPanel.Init: GiftTable has no monthly card 101"));
    EXPECT_FALSE(Visible("Panel/BuyBtn"));
    EXPECT_FALSE(Visible("Panel/TodayTakeBtn"));
    EXPECT_EQ(CellsShown(), 0);
    Tips.clear();
    // Without a card the take ends in the same tip as a second take on one day.
    m_Panel->OnTakeBtnClick();
    EXPECT_EQ(Tips, std::vector<std::string>{"T11067"});
    Tap("Panel/CloseBtn");
    RunFrames(20);
    EXPECT_TRUE(Closed());
    Gifts().MonthGiftItemInfo = card;
}

TEST_F(MonthlyPanelTest, DisposingLetsGoOfTheCardsEvent)
{
    Unlock();
    // Taken before opening, so listeners that were there already do not disturb the comparison.
    const std::size_t before = Gifts().OnMonthlyChangeEvent.Count();
    Open();
    EXPECT_EQ(Gifts().OnMonthlyChangeEvent.Count(), before + 1);
    m_Panel->Dispose();
    // Leaves null behind, so TearDown does not dispose the panel again.
    m_Panel.reset();
    EXPECT_EQ(Gifts().OnMonthlyChangeEvent.Count(), before);
}

} // namespace
} // namespace liveops_test
