/*
 * Drives the mining screen with taps, drags, hovers and direct calls, and checks the manager's
 * cells and tool counts, what the widgets draw and the saved record against one another. A test
 * opens the panel first and then writes cells straight into the manager's map, which the screen
 * shows after a redraw. Much of the checking is about timing: a hoe tap takes a lock and starts an
 * animation, the cell dies when that ends, and a scroll may shift the rows in between. Frames run
 * at 60 a second, so the waits are picked to fall before or after such a moment. The session test
 * replays the same digs with different fly-ups and compares the outcomes.
 */
#include "MinePanelFixture.h"
#include "support/SignalTestPeer.h"

#include "engine/core/Transform.h"
#include "engine/graphics/Sprite.h"
#include "engine/input/IInputSink.h"
#include "engine/ui/Image.h"
#include "ui/fly/UIFloatItemsCtl.h"
#include "ui/panels/AdGates.h"
#include "ui/panels/IPanelAdGate.h"
#include "ui/text/MyText.h"
#include "ui/tips/ItemTips.h"
#include "ui/tips/ItemTipsItem.h"
#include "ui/widgets/buttons/UIButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace mining_test
{
namespace
{

using CellPtr = std::shared_ptr<CubeInfo>;

// Coordinates here are row first: x counts rows downwards and y counts columns, for cells, widgets
// and taps alike.
class MinePanelTest : public MinePanelFixture
{
protected:
    // Locked dirt everywhere, the given places open dirt without rewards, the tools counted.
    void LayOut(const std::vector<std::pair<int, int>>& open, int hoes = 50, int drills = 3, int bombs = 3)
    {
        // Needs an open panel, since the last step calls m_Panel. Locking the rest of the board
        // first means that a dig reaching beyond the listed places would have to open a locked
        // cell.
        FillDirt(true);
        for (const auto& [x, y] : open)
            Put(x, y, 1002, false).curRewardsIndex().clear();
        // The counts go straight into the record, past the manager's own calls, so the board
        // redraw and RefreshUI below are both needed: one for the cells, the other for the tools.
        Record().hoeNetData->curCount = hoes;
        Record().drillNetData->curCount = drills;
        Record().bombNetData->curCount = bombs;
        Redraw();
        m_Panel->RefreshUI();
    }

    // Hands out shared ownership of the cell standing there now. A scroll moves the cell objects
    // to other rows, so a pointer taken earlier follows its cell, while calling At again with the
    // same place may give another one.
    CellPtr At(int x, int y)
    {
        return Digger().GetMapInfo()[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
    }
};

TEST_F(MinePanelTest, TheBoardDrawsTheManagersCellsRowByRow)
{
    OpenPanel();
    FillDirt(true);
    Put(0, 0, 1002, false).curRewardsIndex() = {0};
    // Its rewards are emptied so that this widget must hide its reward icon, in contrast to (0,
    // 0), which keeps entry 0.
    Put(1, 1, 1003, false).curRewardsIndex().clear();
    Redraw();
    EXPECT_EQ(Widget(0, 0)->cubeItemInfo, (CubeItem::CubeItemInfo{1002, 0, 0, 0}));
    EXPECT_EQ(Widget(1, 1)->cubeItemInfo, (CubeItem::CubeItemInfo{1003, 1, 1, 0}));
    EXPECT_TRUE(Shown(Widget(0, 0)->icon));
    EXPECT_TRUE(Shown(Widget(0, 0)->rewardIcon));
    EXPECT_FALSE(Shown(Widget(1, 1)->rewardIcon));
    EXPECT_FALSE(Shown(Widget(0, 0)->blackImg));
    EXPECT_TRUE(Shown(Widget(0, 1)->blackImg));
    EXPECT_FALSE(Shown(Widget(0, 0)->fgParent->GetGameObject()->GetComponent<engine::Image>()));
    EXPECT_EQ(m_View->deepTxt->Text(), std::to_string(Digger().GetDeepMap()) + "m");

    // Each row is drawn to its own length: a short first row neither hides the columns of the
    // rows below it nor leaves its own missing widgets pointing at cells.
    Digger().cubeManager->mapCube[0].resize(3);
    Digger().cubeManager->mapCube[2].resize(4);
    Redraw();
    // An id of -1 marks a widget with no cell behind it. Row 0 now ends at column 2 and row 2 at
    // column 3, so (0, 4) and (2, 5) are past the end, while the untouched row 1 still has its
    // column 5.
    EXPECT_EQ(Widget(0, 4)->cubeItemInfo.id, -1);
    EXPECT_EQ(Widget(2, 5)->cubeItemInfo.id, -1);
    EXPECT_EQ(Widget(1, 5)->cubeItemInfo.id, 1002);
    EXPECT_FALSE(Shown(Widget(0, 4)->icon));
    // A tap on a widget without a cell does nothing.
    const double hoes = Digger().hoe();
    TapCell(0, 4);
    RunSeconds(0.5);
    EXPECT_DOUBLE_EQ(Digger().hoe(), hoes);
}

TEST_F(MinePanelTest, AHoeTapDigsItsCellWhenTheAnimationEndsAndIgnoresTapsMeanwhile)
{
    OpenPanel();
    LayOut({{2, 2}, {2, 3}});
    const CellPtr first = At(2, 2);
    const CellPtr second = At(2, 3);
    TapCell(2, 2);
    // The dig waits for the animation; a tap on another cell during it does nothing, nor does
    // hovering: the dig lands where it started.
    EXPECT_TRUE(first->isLive());
    // Had this tap been queued instead of dropped, the second cell would die later and the hoe
    // count would end lower than the 49 expected below.
    TapCell(2, 3);
    RunSeconds(0.3);
    EXPECT_FALSE(first->isLive());
    EXPECT_TRUE(second->isLive());
    EXPECT_DOUBLE_EQ(Digger().hoe(), 49.0);
    EXPECT_EQ(m_View->shoveTxt->Text(), "49");
    // The same tap works now that the first dig has ended, which shows that the earlier one was
    // refused because of the lock and not because of the cell.
    TapCell(2, 3);
    RunSeconds(0.3);
    EXPECT_FALSE(second->isLive());
    EXPECT_DOUBLE_EQ(Digger().hoe(), 48.0);
}

TEST_F(MinePanelTest, ADrillDraggedOntoTheBoardOpensItsColumnAndTheChoiceGoesBackToTheHoe)
{
    OpenPanel();
    std::vector<std::pair<int, int>> column;
    for (int x = 0; x < 7; ++x)
        column.push_back({x, 2});
    // The whole column is open dirt, seven rows from 0 to 6, so each of its cells can be dug by
    // one drill.
    LayOut(column);
    std::vector<CellPtr> cells;
    for (int x = 0; x < 7; ++x)
        cells.push_back(At(x, 2));
    const CellPtr aside = At(3, 4);
    DragToCell(m_View->drillBtn, 3, 2);
    // The choice is back on the hoe while the drill's dig is still pending, so the dig cannot
    // depend on the current choice when it lands.
    EXPECT_EQ(m_Panel->choiceType, MinePanel::HoeType);
    EXPECT_TRUE(cells[0]->isLive());
    // The cells open on screen one after another: the top two at once, then 0.16 s apart.
    RunSeconds(0.55);
    // The picture runs ahead of the data: icons vanish one by one while the cells behind them stay
    // live until the drill is done. This wait comes on top of the 15 frames DragTo has already
    // run.
    EXPECT_FALSE(Shown(Widget(0, 2)->icon));
    EXPECT_FALSE(Shown(Widget(4, 2)->icon));
    EXPECT_TRUE(Shown(Widget(5, 2)->icon));
    EXPECT_TRUE(Shown(Widget(6, 2)->icon));
    EXPECT_TRUE(cells[0]->isLive()) << "the dig waits for the drill";
    RunSeconds(0.45);
    for (const CellPtr& cell : cells)
        EXPECT_FALSE(cell->isLive());
    EXPECT_TRUE(aside->isLive());
    // One drill pays for the seven cells, 3 to 2, and the hoe count stays at 50.
    EXPECT_DOUBLE_EQ(Digger().drill(), 2.0);
    EXPECT_DOUBLE_EQ(Digger().hoe(), 50.0);
    // The highlight is back on the hoe once the image is home.
    RunSeconds(1.0);
    EXPECT_TRUE(Shown(m_View->hoeSelected));
    EXPECT_FALSE(Shown(m_View->drillSelected));
}

TEST_F(MinePanelTest, ABombDraggedOntoTheBoardOpensItsPatternAfterTheBlasts)
{
    OpenPanel();
    // The 13 cells whose row and column distances from the drop at (3, 2) add up to at most 2. For
    // example (2, 1) is 1 + 1 = 2 away and inside, while (0, 0) is 3 + 2 = 5 away and outside.
    const std::vector<std::pair<int, int>> pattern = {{3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4}, {2, 1}, {4, 1},
                                                      {2, 2}, {4, 2}, {2, 3}, {4, 3}, {1, 2}, {5, 2}};
    std::vector<std::pair<int, int>> open = pattern;
    // Open dirt as well, so that distance and not a lock is what spares it.
    open.push_back({0, 0});
    LayOut(open);
    std::vector<CellPtr> hit;
    for (const auto& [x, y] : pattern)
        hit.push_back(At(x, y));
    const CellPtr away = At(0, 0);
    DragToCell(m_View->bombBtn, 3, 2);
    RunSeconds(0.3);
    EXPECT_TRUE(hit.front()->isLive()) << "applied before the blasts ended";
    RunSeconds(0.5);
    for (const CellPtr& cell : hit)
        EXPECT_FALSE(cell->isLive());
    EXPECT_TRUE(away->isLive());
    EXPECT_DOUBLE_EQ(Digger().bomb(), 2.0);
}

TEST_F(MinePanelTest, ARefusedOrCancelledDropLeavesTheHoeChosen)
{
    OpenPanel();
    LayOut({{2, 2}, {4, 4}});
    // The hoe's dig holds the lock; the game stands still (an ad) while the drill is dropped.
    TapCell(2, 2);
    // With game time at zero the hoe's animation cannot end, so the lock is still held when the
    // drill lands. The drag's frames stay well short of the three real seconds after which the
    // lock frees itself.
    engine::Time::SetTimeScale(0.0f);
    DragToCell(m_View->drillBtn, 4, 4);
    EXPECT_EQ(m_Panel->choiceType, MinePanel::HoeType);
    engine::Time::SetTimeScale(1.0f);
    RunSeconds(0.5);
    // The next tap digs with the hoe, as the highlight says, and spends no drill.
    TapCell(4, 4);
    RunSeconds(0.5);
    EXPECT_FALSE(At(4, 4)->isLive());
    EXPECT_DOUBLE_EQ(Digger().drill(), 3.0);
    // Two hoe digs, 50 to 48: the one held up by the pause and the tap after it. The refused drill
    // cost nothing.
    EXPECT_DOUBLE_EQ(Digger().hoe(), 48.0);

    // Let go outside the board: nothing is dug and the hoe is chosen again.
    Put(1, 1, 1002, false).curRewardsIndex().clear();
    Redraw();
    // The depth text serves as a point off the board.
    DragTo(m_View->bombBtn, CentreOf(m_View->deepTxt));
    EXPECT_EQ(m_Panel->choiceType, MinePanel::HoeType);
    RunSeconds(1.0);
    EXPECT_DOUBLE_EQ(Digger().bomb(), 3.0);
}

TEST_F(MinePanelTest, NoDigStartsWhileAScrollsShiftIsToCome)
{
    OpenPanel();
    LayOut({{2, 2}, {3, 2}, {1, 2}});
    const CellPtr upper = At(2, 2);
    const CellPtr lower = At(3, 2);
    // Raises the manager's signal by hand for a scroll of one row. The screen counts as scrolling
    // at once, but the rows in the map shift later, when the animation is over.
    engine::SignalTestPeer::Raise(Digger().MoveAnimAction, 1);
    ASSERT_TRUE(m_Panel->IsScrolling());
    RunSeconds(0.35);
    // Its animation would end after the shift, on whatever then stands at (2, 2).
    TapCell(2, 2);
    RunSeconds(0.5);
    EXPECT_FALSE(m_Panel->IsScrolling());
    // After the shift the lower cell stands at (2, 2), where the tap was made. A late dig by
    // position would have opened it and a dig by cell the upper one, so both must be live and the
    // hoes still 50.
    EXPECT_TRUE(upper->isLive());
    EXPECT_TRUE(lower->isLive());
    EXPECT_DOUBLE_EQ(Digger().hoe(), 50.0);
    EXPECT_EQ(upper->x(), 1);
    EXPECT_EQ(Widget(1, 2)->cubeItemInfo.id, 1002);

    // A dig already under way when a scroll starts waits for the shift and opens its own cell.
    TapCell(1, 2);
    engine::SignalTestPeer::Raise(Digger().MoveAnimAction, 1);
    RunSeconds(0.8);
    EXPECT_FALSE(upper->isLive());
    // The second shift takes the upper cell to row 0 and puts the lower one at (1, 2), the place
    // tapped. That it lives shows the dig followed its cell and not the coordinates.
    EXPECT_TRUE(lower->isLive());
    EXPECT_EQ(upper->x(), 0);
    EXPECT_DOUBLE_EQ(Digger().hoe(), 49.0);
}

TEST_F(MinePanelTest, UnderAnAdPauseTheLockFreesAfterThreeRealSecondsAndEachDigKeepsItsCell)
{
    OpenPanel();
    LayOut({{2, 2}, {3, 3}, {4, 4}});
    const CellPtr first = At(2, 2);
    const CellPtr refused = At(3, 3);
    const CellPtr second = At(4, 4);
    TapCell(2, 2);
    // Stops game time, and with it the dig's animation, while frames go on counting real time,
    // which is what the lock's own limit is measured in.
    engine::Time::SetTimeScale(0.0f);
    RunSeconds(1.0);
    // About one real second in, the lock still holds, so this tap is lost for good and does not
    // dig after the pause either.
    TapCell(3, 3);
    RunSeconds(2.2);
    // 3.2 s of real time: the lock has freed itself while the first animation stands still.
    TapCell(4, 4);
    engine::Time::SetTimeScale(1.0f);
    // Both animations finish now. The first must still open (2, 2) although (4, 4) was tapped
    // since, so two hoes are spent, 50 to 48.
    RunSeconds(0.5);
    EXPECT_FALSE(first->isLive());
    EXPECT_FALSE(second->isLive());
    EXPECT_TRUE(refused->isLive());
    EXPECT_DOUBLE_EQ(Digger().hoe(), 48.0);
    EXPECT_FALSE(m_Panel->lockState());
}

TEST_F(MinePanelTest, ARewardIsInTheSavedRecordBeforeItsFlyUpLands)
{
    OpenPanel();
    LayOut({{2, 2}, {2, 4}});
    // Dirt's entry 0 is one stone.
    At(2, 2)->curRewardsIndex() = {0};
    At(2, 4)->curRewardsIndex() = {0};
    Redraw();
    UIFloatItemsCtl* stones = m_View->floatItemCtlStone;
    ASSERT_NE(stones, nullptr);
    const std::size_t resting = stones->RestingCount();
    TapCell(2, 2);
    // Stops as soon as the cell is dead, while the stone is still in the air; a fixed wait could
    // run past the landing and miss that state.
    ASSERT_TRUE(RunUntil([&] { return !At(2, 2)->isLive(); }, 60));
    EXPECT_LT(stones->RestingCount(), resting) << "the stone is flying";
    // The stored text already holds the stone, so closing the game in mid-flight would not lose
    // it.
    EXPECT_NE(StoredMining().find("\"mineNetData\":1.0,"), std::string::npos) << StoredMining();
    EXPECT_EQ(m_View->stoneNumTxt->Text(), "1");
    RunSeconds(2.0);
    EXPECT_EQ(stones->RestingCount(), resting);
    EXPECT_DOUBLE_EQ(Digger().stone(), 1.0) << "the landing credits nothing more";

    // Without a pool the reward is credited all the same; a kill during the flight loses nothing.
    m_View->floatItemCtlStone = nullptr;
    TapCell(2, 4);
    ASSERT_TRUE(RunUntil([&] { return !At(2, 4)->isLive(); }, 60));
    // The screen goes away right after the dig and the digger is restarted, so the total of 2, one
    // stone from each cell, has to come from what was saved.
    ClosePanel();
    RestartDigger();
    EXPECT_DOUBLE_EQ(Digger().stone(), 2.0);
}

TEST_F(MinePanelTest, AStoneTipShowsWhatThePowerAddsAndTheBalanceHasItAtOnce)
{
    OpenPanel();
    LayOut({});
    // Stone's entry 0 is three stone; the power adds half again.
    CubeInfo& stone = Put(2, 2, 1003, false);
    stone.curRewardsIndex() = {0};
    // One life left, so a single tap breaks the stone.
    stone.setCurLife(1);
    Redraw();
    // A power of 0.5 turns the 3 stone into 3 + 1.5 = 4.5. The balance keeps the half, while the
    // tip below shows the extra as a whole +1 beside the base +3.
    Digger().cubeManager->UpdateMinePower(0.5);
    TapCell(2, 2);
    ASSERT_TRUE(RunUntil([&] { return !At(2, 2)->isLive(); }, 60));
    EXPECT_DOUBLE_EQ(Digger().stone(), 4.5);
    bool shown = false;
    for (const ItemTipsItem* item : m_View->itemTips->Items())
        if (item->m_Text != nullptr && item->m_Text->Text() == "<color=green>+1</color>\n+3") shown = true;
    EXPECT_TRUE(shown);
}

TEST_F(MinePanelTest, HoverMarksACellAndCannotMoveADigUnderWay)
{
    OpenPanel();
    LayOut({{2, 2}, {3, 3}});
    // Queues a pointer move without a press; the one frame after it lets the event system deliver
    // it.
    const auto hover = [this](int x, int y)
    {
        App().Backend().QueueTouch({0, engine::PointerPhase::Move, CentreOf(Widget(x, y))});
        RunFrames(1);
    };
    hover(2, 2);
    EXPECT_TRUE(Shown(Widget(2, 2)->selected));
    EXPECT_FALSE(Shown(Widget(2, 2)->forbidden));
    hover(0, 0);
    EXPECT_FALSE(Shown(Widget(2, 2)->selected));
    EXPECT_TRUE(Shown(Widget(0, 0)->forbidden)) << "a locked cell";
    // A locked cell still becomes the selected one; it differs in showing the no-entry mark
    // instead of the frame.
    EXPECT_EQ(m_Panel->curSelectedMine, (CubeItem::CubeItemInfo{1002, 0, 0, 0}));
    TapCell(2, 2);
    hover(3, 3);
    // During the dig the hover leaves the selection on the tapped cell, so the dig opens (2, 2)
    // and not (3, 3).
    EXPECT_EQ(m_Panel->curSelectedMine, (CubeItem::CubeItemInfo{1002, 2, 2, 0}));
    RunSeconds(0.3);
    EXPECT_FALSE(At(2, 2)->isLive());
    EXPECT_TRUE(At(3, 3)->isLive());
}

TEST_F(MinePanelTest, EachPieceOfASpecialBlockShowsItsOwnPartOfTheBlock)
{
    struct Block
    {
        std::int32_t id;
        int wide;
        const char* pieces;
    };
    OpenPanel();
    for (const Block& block :
         {Block{1004, 2, "specialOne"}, Block{1005, 3, "specialTwo"}, Block{1006, 6, "specialThree"}})
    {
        // Filling the board again removes the pieces of the block before.
        FillDirt(false);
        // Two rows high, numbered row by row from the upper left.
        for (int piece = 0; piece < 2 * block.wide; ++piece)
            Put(1 + piece / block.wide, piece % block.wide, block.id).setIndexOfSpecial(piece);
        Redraw();
        for (int piece = 0; piece < 2 * block.wide; ++piece)
        {
            const engine::Image* icon = Widget(1 + piece / block.wide, piece % block.wide)->icon;
            ASSERT_NE(icon->ActiveSprite(), nullptr) << block.pieces << " piece " << piece;
            EXPECT_EQ(icon->ActiveSprite()->Name(), std::string(block.pieces) + "_" + std::to_string(piece));
            EXPECT_TRUE(Shown(icon));
        }
    }
}

TEST_F(MinePanelTest, TheQuitButtonClosesTheScreen)
{
    OpenPanel();
    const engine::Vector2 at = CentreOf(m_View->quitBtn);
    App().Backend().Tap(at.x, at.y);
    RunFrames(30);
    // Closing shrinks the Panel child, and the view can still be read afterwards because the
    // fixture holds the screen until ClosePanel.
    EXPECT_LT(m_View->GetTransform()->Find("Panel")->LocalScale().x, 0.01f);
}

TEST_F(MinePanelTest, EachDebrisPoolCyclesThroughItsOwnEffects)
{
    OpenPanel();
    ASSERT_EQ(m_View->m_Sankai01s.size(), 4u);
    ASSERT_EQ(m_View->m_Sankai02s.size(), 3u);
    std::vector<engine::SkeletonGraphic*> stone;
    for (int i = 0; i < 4; ++i)
        stone.push_back(m_View->NextSankai(2));
    // With three effects in this pool the fourth call wraps round to the first.
    EXPECT_EQ(stone, (std::vector<engine::SkeletonGraphic*>{m_View->m_Sankai02s[0], m_View->m_Sankai02s[1],
                                                            m_View->m_Sankai02s[2], m_View->m_Sankai02s[0]}));
    // Starts at its own first effect although the other pool has just been called four times, so
    // the two positions are kept apart.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(m_View->NextSankai(1), m_View->m_Sankai01s[static_cast<std::size_t>(i)]);
    EXPECT_EQ(m_View->NextSankai(1), m_View->m_Sankai01s[0]);
    EXPECT_EQ(m_View->NextSankai(3), nullptr) << "special blocks leave no debris";
}

// How the screen's fly-ups draw in a session.
enum class FlyUps
{
    None,         // no pools: nothing flies
    Presentation, // the screen's own generator
    GameRandom,   // the pools left on the game's random source
};

// What two sessions are compared by. The next draw catches a stray use of the game's random source
// even where the record happens to come out the same.
struct Outcome
{
    std::string mining;
    std::uint32_t nextDraw = 0;
};

class MinePanelSessionTest : public MinePanelTest
{
protected:
    // Three hoe digs with rewards through taps, the fly-ups landed, then a refill of the board
    // (drawn from the game's random source). The record without the hoe's recovery stamp.
    Outcome Session(FlyUps flyUps)
    {
        OpenPanel();
        // Pointers to the view's own fields, so that writing nullptr through them really takes the
        // pool away from the screen.
        std::vector<UIFloatItemsCtl**> pools = {&m_View->floatItemCtlStone, &m_View->floatItemCtlHoe,
                                                &m_View->floatItemCtlDrill, &m_View->floatItemCtlBomb};
        for (UIFloatItemsCtl** pool : pools)
        {
            if (flyUps == FlyUps::None) *pool = nullptr;
            // Without its own generator a pool draws from the game's random source.
            if (flyUps == FlyUps::GameRandom && *pool != nullptr) (*pool)->cosmeticRandom.reset();
        }
        // Seeded after the screen has opened, so draws made while opening do not count and each
        // session starts from the same state.
        engine::Random::Seed(4242);
        // The record outlives the panel, and one test runs several sessions, so totals left by the
        // session before are cleared here.
        Record().mineNetData = 0.0;
        Record().allMoveCount = 0;
        Record().curMoveCount = 0;
        LayOut({{2, 2}, {2, 3}, {2, 4}});
        At(2, 2)->curRewardsIndex() = {0};
        At(2, 3)->curRewardsIndex() = {1};
        At(2, 4)->curRewardsIndex() = {0};
        Redraw();
        for (const int y : {2, 3, 4})
        {
            TapCell(2, y);
            RunSeconds(0.3);
            if (flyUps != FlyUps::None && y == 2)
            {
                EXPECT_LT(m_View->floatItemCtlStone->RestingCount(), 10u) << "a stone is flying";
            }
        }
        // Lets the fly-ups land before the refill and the final draw, so that whatever they took
        // from the random source shows in both.
        RunSeconds(2.0);
        Digger().RefreshMoveMapDataByMoveCount(DiggerMgr::BatchRows);
        // The recovery stamp is cut out because it depends on when the session ran, which would
        // make equal sessions look different.
        Outcome outcome{std::regex_replace(StoredMining(), std::regex("\"lastTakeTime\":[0-9]+"), ""),
                        engine::Random::NextUInt()};
        ClosePanel();
        return outcome;
    }
};

TEST_F(MinePanelSessionTest, TheSameSessionEndsWithTheSameRecordWithOrWithoutItsFlyUps)
{
    const Outcome shown = Session(FlyUps::Presentation);
    const Outcome hidden = Session(FlyUps::None);
    EXPECT_EQ(shown.mining, hidden.mining);
    EXPECT_EQ(shown.nextDraw, hidden.nextDraw);
    // One stone each from (2, 2) and (2, 4); entry 1 at (2, 3) adds none. This also guards against
    // two records that match merely because nothing was dug.
    EXPECT_NE(shown.mining.find("\"mineNetData\":2.0,"), std::string::npos) << shown.mining;
    // The comparison sees a presentation that draws from the game's source.
    const Outcome leaking = Session(FlyUps::GameRandom);
    // A control: if this session matched too, the equal draws above would prove nothing.
    EXPECT_NE(leaking.nextDraw, hidden.nextDraw);
}

TEST_F(MinePanelTest, AnEmptyToolShowsItsAdButtonAndAWatchedAdRefillsIt)
{
    OpenPanel();
    // No drills but two bombs, so one tool must show its ad button while the other shows its
    // count.
    LayOut({}, 50, 0, 2);
    const int allowed = Digger().GetAdTotalCount(MinePanel::DrillType);
    const int perAd = Digger().GetRewardAdNum(MinePanel::DrillType);
    // One ad is marked as used next, so at least two must be allowed for one to remain.
    ASSERT_GT(allowed, 1) << "the content gives the drill ads";
    Record().drillNetData->curAdCount = 1;
    m_Panel->RefreshUI();
    EXPECT_TRUE(m_View->drillAdBtn->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(m_View->drillTxt->GetGameObject()->ActiveSelf());
    // Ads left over ads allowed: with 3 allowed and 1 used it would read 2/3.
    EXPECT_EQ(m_View->adsDrillTxt->Text(), std::to_string(allowed - 1) + "/" + std::to_string(allowed));
    EXPECT_EQ(m_View->drillAdRewardNumTxt->Text(), "x" + std::to_string(perAd));
    EXPECT_FALSE(m_View->bombAdBtn->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(m_View->bombTxt->GetGameObject()->ActiveSelf());

    panels_test::AnsweringAdGate gate;
    m_Panel->adGate = &gate;
    gate.answer = false;
    m_Panel->OnAdDrillBtnClick();
    // An ad that was not watched to the end gives nothing, though the gate has recorded the
    // request.
    EXPECT_DOUBLE_EQ(Digger().drill(), 0.0);
    gate.answer = true;
    m_Panel->OnAdDrillBtnClick();
    EXPECT_EQ(gate.asked, (std::vector<std::string>{"挖矿/钻头", "挖矿/钻头"}));
    EXPECT_DOUBLE_EQ(Digger().drill(), perAd);
    EXPECT_EQ(m_View->drillTxt->Text(), std::to_string(perAd));
    EXPECT_TRUE(m_View->drillTxt->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(m_View->drillAdBtn->GetGameObject()->ActiveSelf());

    // With no ad left a tap shows no ad.
    Record().hoeNetData->curCount = 0;
    Record().hoeNetData->curAdCount = Digger().GetAdTotalCount(MinePanel::HoeType);
    m_Panel->RefreshUI();
    EXPECT_TRUE(m_View->hoeAdBtn->GetGameObject()->ActiveSelf());
    m_Panel->OnAdHoeBtnClick();
    // The button still shows with the ads used up, but clicking it does not reach the gate, so the
    // count stays at the two drill requests.
    EXPECT_EQ(gate.asked.size(), 2u);
    // The gate is a local of this test while the panel lives until TearDown, so the pointer must
    // be cleared before the gate goes out of scope.
    m_Panel->adGate = nullptr;
}

TEST_F(MinePanelTest, TheCountdownShowsUntilTheHoeIsFull)
{
    OpenPanel();
    // 299 seconds are 4 × 60 + 59, hence 00:04:59; the -1 further down stands for no countdown and
    // hides the text.
    m_Panel->RefreshHoeCDUI(299);
    EXPECT_TRUE(m_View->shoveTimeTxt->GetGameObject()->ActiveSelf());
    EXPECT_EQ(m_View->shoveTimeTxt->Text(), "00:04:59");
    m_Panel->RefreshHoeCDUI(-1);
    EXPECT_FALSE(m_View->shoveTimeTxt->GetGameObject()->ActiveSelf());
    EXPECT_EQ(m_View->expNum->Text(), "LV" + std::to_string(User().UserLv));
}

} // namespace
} // namespace mining_test
