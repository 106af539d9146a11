#include "MinePanelFixture.h"

#include "engine/input/IInputSink.h"
#include "engine/ui/Image.h"
#include "support/PanelShotFixture.h"
#include "support/WindowShot.h"
#include "ui/widgets/buttons/UIButton.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace mining_test
{
namespace
{

using Place = std::pair<int, int>;

using window_shot::Near;

// The mining screen in a real window on the virtual X display: the game runs headless, the
// window draws the board as it stands, before and after a bomb dropped through a drag.
class MinePanelScreenshotTest
    : public window_shot::WindowShotFixture<testing_support::WithScreenPoints<MinePanelFixture>>
{
protected:
    // Draws a few frames in a window and reads the pixel at the centre of each cell asked for; the
    // window closes again, so the board plays on headless.
    std::optional<std::map<Place, engine::Color>> Shoot(const char* name, const std::vector<Place>& places)
    {
        const auto image = WindowShotFixture::Shoot(std::string(name) + ".png", "MINE_SCREENSHOT_DIR");
        m_Window.reset();
        if (!image) return std::nullopt;
        std::map<Place, engine::Color> pixels;
        for (const Place& place : places)
        {
            // The overlay canvas: world positions are window pixels, y up.
            pixels[place] = window_shot::PixelAt(*image, CentreOf(Widget(place.first, place.second)));
        }
        return pixels;
    }
};

TEST_F(MinePanelScreenshotTest, ABombOpensItsPatternOnTheDrawnBoard)
{
    OpenPanel();
    const std::vector<Place> pattern = {{3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4}, {2, 1}, {4, 1},
                                        {2, 2}, {4, 2}, {2, 3}, {4, 3}, {1, 2}, {5, 2}};
    FillDirt(true);
    for (const auto& [x, y] : pattern)
        Put(x, y, 1002, false).curRewardsIndex().clear();
    Record().bombNetData->curCount = 3;
    Redraw();
    // Far from the blast: locked before and after.
    const std::vector<Place> away = {{0, 5}, {6, 5}};
    std::vector<Place> places = pattern;
    places.insert(places.end(), away.begin(), away.end());

    const auto before = Shoot("mine_before", places);
    ASSERT_TRUE(before) << "no screenshot before the bomb";
    DragToCell(m_View->bombBtn, 3, 2);
    RunSeconds(1.5);
    ASSERT_DOUBLE_EQ(Digger().bomb(), 2.0) << "the bomb was not dropped";
    const auto after = Shoot("mine_after", places);
    ASSERT_TRUE(after) << "no screenshot after the bomb";

    engine::Color ground;
    engine::TemplateSettings::ParseColor("#5A4632FF", ground);
    for (const Place& place : pattern)
    {
        EXPECT_FALSE(Near(before->at(place), ground))
            << "cell " << place.first << "," << place.second << " was drawn open before the bomb";
        EXPECT_TRUE(Near(after->at(place), ground))
            << "cell " << place.first << "," << place.second << " still drawn standing after the bomb";
    }
    for (const Place& place : away)
        EXPECT_TRUE(Near(before->at(place), after->at(place)))
            << "cell " << place.first << "," << place.second;
    // The locked cells are drawn dark under their cover, the open ones are not.
    EXPECT_FALSE(Near(before->at({0, 5}), before->at({3, 2})));
}

// The marks a player reads on the board are pictures: the hovered cell is framed with its block
// seen through the frame, a locked cell under the pointer shows the no-entry sign, a hit cell its
// cracks, and the chosen tool its frame.
TEST_F(MinePanelScreenshotTest, TheBoardsMarksAreDrawnAsFramesSignsAndCracks)
{
    OpenPanel();
    FillDirt(true);
    Put(2, 2, 1002, false).curRewardsIndex().clear();
    Put(4, 4, 1003, false).curRewardsIndex().clear();
    Redraw();
    Widget(4, 4)->SetLife(1, 3);
    App().Backend().QueueTouch({0, engine::PointerPhase::Move, CentreOf(Widget(2, 2))});
    RunFrames(1);
    Widget(0, 0)->OnPointerEnter();
    const auto image = WindowShotFixture::Shoot("mine_marks.png", "MINE_SCREENSHOT_DIR");
    m_Window.reset();
    ASSERT_TRUE(image) << "no screenshot";

    const CubeItem& hovered = *Widget(2, 2);
    const engine::Color frame = hovered.selected->Color();
    EXPECT_GT(CountInPart(*image, *hovered.GetGameObject(), frame), 200) << "the hovered cell has no frame";
    EXPECT_TRUE(ShowsSprite(*image, *hovered.icon, "Icon", 0.5f, 0.12f)) << "the frame hides the block";
    EXPECT_EQ(CountNear(*image, *hovered.GetGameObject(), 20, frame), 0) << "the frame is filled in";

    const CubeItem& refused = *Widget(0, 0);
    EXPECT_GT(CountInPart(*image, *refused.GetGameObject(), refused.forbidden->Color(), 0.06f), 200)
        << "the locked cell shows no sign";

    const CubeItem& hit = *Widget(4, 4);
    EXPECT_GT(CountInPart(*image, *hit.GetGameObject(), window_shot::Hex("#18120EFF"), 0.08f), 60)
        << "the hit cell shows no cracks";
    EXPECT_GT(CountInPart(*image, *m_View->hoeSelected->GetGameObject(), m_View->hoeSelected->Color(), 0.06f),
              200)
        << "the chosen tool has no frame";
}

} // namespace
} // namespace mining_test
