#include "MinePanelFixture.h"
#include "support/SignalTestPeer.h"

#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mining_test
{
namespace
{

struct ScreenSize
{
    int width;
    int height;
};

// The board scrolls in a still window: the rows in it are the ones a player sees and can dig,
// free of the tool buttons and bars, and the rows waiting below it answer no tap, on each screen.
class MineBoardWindowTest : public MinePanelFixture, public ::testing::WithParamInterface<ScreenSize>
{
protected:
    void SetUp() override
    {
        MinePanelFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        App().Backend().SetScreenSize(GetParam().width, GetParam().height);
        OpenPanel();
    }

    // Every object a tap at that screen point would reach, the first on top.
    static std::vector<const engine::GameObject*> HitsAt(engine::Vector2 point)
    {
        std::vector<engine::RaycastResult> hits;
        engine::EventSystem::Current()->RaycastAll(point, hits);
        std::vector<const engine::GameObject*> out;
        for (const engine::RaycastResult& hit : hits)
            out.push_back(hit.gameObject.Get());
        return out;
    }

    static bool IsUnder(const engine::GameObject* hit, const engine::GameObject* part)
    {
        for (const engine::Transform* up = hit != nullptr ? hit->GetTransform() : nullptr; up != nullptr;
             up = up->Parent())
            if (up->GetGameObject() == part) return true;
        return false;
    }

    static std::string Name(int row, int column)
    {
        return "cell " + std::to_string(row) + "," + std::to_string(column);
    }
};

TEST_P(MineBoardWindowTest, EveryRowInTheWindowIsOnTheScreenAndTakesItsOwnTaps)
{
    FillDirt(false);
    Redraw();
    for (int row = 0; row < MinePanelView::VisibleRows; ++row)
        for (int column = 0; column < MinePanelView::Columns; ++column)
        {
            const engine::Vector2 centre = CentreOf(Widget(row, column));
            EXPECT_TRUE(centre.x > 0.0f && centre.x < static_cast<float>(GetParam().width) &&
                        centre.y > 0.0f && centre.y < static_cast<float>(GetParam().height))
                << Name(row, column) << " is off the screen";
            const std::vector<const engine::GameObject*> hits = HitsAt(centre);
            ASSERT_FALSE(hits.empty()) << Name(row, column) << ": a tap reaches nothing";
            EXPECT_TRUE(IsUnder(hits.front(), Widget(row, column)->GetGameObject()))
                << Name(row, column) << ": a tap at its centre is taken by " << hits.front()->Path();
        }
}

TEST_P(MineBoardWindowTest, TheRowsBelowTheWindowAreNeitherTappedNorDug)
{
    FillDirt(false);
    Redraw();
    for (const int row :
         {MinePanelView::VisibleRows, MinePanelView::VisibleRows + 2, MinePanelView::Rows - 1})
        for (int column = 0; column < MinePanelView::Columns; ++column)
        {
            const engine::GameObject* cell = Widget(row, column)->GetGameObject();
            for (const engine::GameObject* hit : HitsAt(CentreOf(Widget(row, column))))
                EXPECT_FALSE(IsUnder(hit, cell)) << Name(row, column) << " below the window takes a tap";
        }
    // A tap where the first hidden row stands digs nothing.
    const double hoes = Digger().hoe();
    const auto cellBelow = Digger().GetMapInfo()[MinePanelView::VisibleRows][2];
    TapCell(MinePanelView::VisibleRows, 2);
    RunSeconds(0.5);
    EXPECT_DOUBLE_EQ(Digger().hoe(), hoes);
    EXPECT_TRUE(cellBelow->isLive());
}

TEST_P(MineBoardWindowTest, ARowScrollingUpOutOfTheWindowStopsTakingTaps)
{
    FillDirt(false);
    Redraw();
    // Half-way through a scroll of one row the first row is half out of the window; once the
    // tween has carried it out, its place is the header's.
    engine::SignalTestPeer::Raise(Digger().MoveAnimAction, 1);
    RunSeconds(MinePanel::ScrollSeconds * 0.98);
    const engine::GameObject* top = Widget(0, 0)->GetGameObject();
    for (const engine::GameObject* hit : HitsAt(CentreOf(Widget(0, 0))))
        EXPECT_FALSE(IsUnder(hit, top)) << "the row gone out of the window still takes a tap";
    // The row coming in from below is in the window and takes its own taps.
    const engine::GameObject* coming = Widget(MinePanelView::VisibleRows, 0)->GetGameObject();
    const std::vector<const engine::GameObject*> hits =
        HitsAt(CentreOf(Widget(MinePanelView::VisibleRows, 0)));
    ASSERT_FALSE(hits.empty());
    EXPECT_TRUE(IsUnder(hits.front(), coming)) << "taken by " << hits.front()->Path();
    RunSeconds(0.5);
}

INSTANTIATE_TEST_SUITE_P(Screens, MineBoardWindowTest,
                         ::testing::Values(ScreenSize{540, 960}, ScreenSize{1080, 1920}),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
} // namespace mining_test
