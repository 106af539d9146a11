// The dungeon victory panel on the booted game: after the day's second gold win its confirm
// offers the monthly card over the dungeon's entry panel, once.
#include "app/HubFixture.h"

#include "battle/dungeonpanels/ChapterInfoPanel.h"
#include "battle/dungeonpanels/ChapterResultPanel.h"
#include "battle/dungeonpanels/ChapterResultPanelParam.h"
#include "liveops/gift/GiftMgr.h"
#include "liveops/gift/MonthlyPanel.h"
#include "player/UserMgr.h"

#include <gtest/gtest.h>

#include <memory>

namespace hub_test
{
namespace
{

constexpr std::int32_t GoldChapter = 120;
constexpr std::int32_t CoinReward = 1001;

class DungeonResultOfferTest : public HubFixture
{
protected:
    template <class TPanel> static bool IsOpen()
    {
        TPanel* panel = UI()->GetPanel<TPanel>();
        return panel != nullptr && UI()->IsOpen(panel);
    }

    // Opens the victory panel with a coin reward and confirms it by its button.
    void ConfirmVictory()
    {
        UI()->OpenPanel<ChapterResultPanel>(std::make_shared<ChapterResultPanelParam>(CoinReward, 500.0));
        ASSERT_TRUE(RunUntil([] { return IsOpen<ChapterResultPanel>(); }, 120));
        ChapterResultPanel* panel = UI()->GetPanel<ChapterResultPanel>();
        ASSERT_TRUE(RunUntil([panel] { return !panel->IsOpening(); }, 120));
        TapOn(panel->LiveView()->GetGameObject()->Find("Panel/SubmitBtn"));
        ASSERT_TRUE(RunUntil([] { return IsOpen<ChapterInfoPanel>(); }, 240)) << "back to the entry panel";
        RunFrames(60);
    }
};

TEST_F(DungeonResultOfferTest, TheSecondGoldWinOfTheDayOffersTheMonthlyCardOnce)
{
    UserMgr* user = Get<UserMgr>();
    GiftMgr* gifts = Get<GiftMgr>();
    ASSERT_NE(user, nullptr);
    ASSERT_NE(gifts, nullptr);
    ASSERT_FALSE(gifts->MonthlyIsEffecting());
    user->SelectChapterInfo(user->GetChapterInfo(GoldChapter));

    // The first win of the day: no offer.
    user->SetTodayCointChapterCount(1);
    ConfirmVictory();
    EXPECT_FALSE(IsOpen<MonthlyPanel>());
    EXPECT_EQ(user->TodayCointChapterCount(), 1);
    UI()->ClearPanel();
    RunFrames(30);

    // The second: the offer opens over the entry panel and is marked made.
    user->SetTodayCointChapterCount(2);
    ConfirmVictory();
    EXPECT_TRUE(RunUntil([] { return IsOpen<MonthlyPanel>(); }, 240));
    EXPECT_EQ(user->TodayCointChapterCount(), ChapterResultPanel::MonthlyOfferMade);
    EXPECT_TRUE(IsOpen<ChapterInfoPanel>());
    UI()->ClearPanel();
    RunFrames(30);

    // Later wins that day make it no more.
    ConfirmVictory();
    EXPECT_FALSE(IsOpen<MonthlyPanel>());
}

} // namespace
} // namespace hub_test
