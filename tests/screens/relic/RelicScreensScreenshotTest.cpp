#include "screens/relic/RelicScreensFixture.h"
#include "support/WindowShot.h"

#include "player/RelicInfo.h"
#include "screens/relic/RelicBookPanel.h"
#include "screens/relic/RelicBookPanelView.h"
#include "screens/relic/RelicInfoPanelParam.h"
#include "screens/relic/RelicInfoPanelView.h"
#include "screens/relic/RelicItemInfoPanel.h"
#include "screens/relic/RelicItemInfoPanelParam.h"
#include "screens/relic/RelicItemInfoPanelView.h"
#include "screens/traits/TraitsBookPanel.h"
#include "screens/traits/TraitsBookPanelView.h"
#include "screens/traits/TraitsGearItem.h"
#include "screens/traits/TraitsGearPanel.h"
#include "screens/traits/TraitsGearPanelView.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/cells/RelicItem.h"

#include <gtest/gtest.h>

#include <memory>

namespace hub_test
{
namespace
{

using window_shot::Hex;

// Each relic and trait screen drawn in a real window on the virtual X display, read by pixels
// where its parts stand; the template's colours (tools/content/gen_relic_screens.py) are read
// loosely, as its sprites are scaled.
class RelicScreensScreenshotTest : public window_shot::WindowShotFixture<RelicScreensTest>
{
protected:
    std::optional<engine::PixelImage> Shoot(const char* name)
    {
        return WindowShotFixture::Shoot(name, "RELIC_SCREENSHOTS");
    }
    static bool Near(engine::Color a, engine::Color b) { return window_shot::Near(a, b, 0.04f); }
    static float Sum(engine::Color c) { return window_shot::Brightness(c); }

    void CloseTop()
    {
        UI()->ClearPanel();
        RunFrames(30);
    }
};

TEST_F(RelicScreensScreenshotTest, EachScreenDrawsItsPartsWhereTheyStand)
{
    RelicItemInfo* found = FindRelic();
    ASSERT_NE(found, nullptr);

    // Group screen on the found relic: close, strengthen and the bottom row, the locked relic
    // darker under its mark.
    auto group = std::make_shared<RelicInfoPanelParam>();
    group->SlotId = 0;
    RelicInfoPanel* info = OpenScreen<RelicInfoPanel>(group);
    ASSERT_NE(info, nullptr);
    user->SelectRelic(found->Id());
    RunFrames(2);
    RelicInfoPanelView* infoView = info->TypedView();
    auto shot = Shoot("RelicInfoPanel.png");
    ASSERT_TRUE(shot) << "no screenshot";
    EXPECT_TRUE(Near(PixelIn(*shot, *infoView->CloseBtn->GetGameObject(), 0.1f, 0.1f), Hex("#C0392BFF")));
    EXPECT_TRUE(Near(PixelIn(*shot, *infoView->StrengthBtn->GetGameObject(), 0.05f, 0.1f), Hex("#DCA028FF")));
    // Equippable: the button drawn in full white.
    EXPECT_TRUE(
        Near(PixelIn(*shot, *infoView->EquipBtn->GetGameObject(), 0.05f, 0.1f), engine::Color::White()));
    const engine::Color open = PixelIn(*shot, *infoView->relicItems[0]->GetGameObject(), 0.05f, 0.5f);
    const engine::Color locked = PixelIn(*shot, *infoView->relicItems[1]->GetGameObject(), 0.05f, 0.5f);
    EXPECT_LT(Sum(locked), Sum(open)) << "the locked relic's mark darkens it";
    CloseTop();

    // Found-relic screen.
    auto foundParam = std::make_shared<RelicItemInfoPanelParam>();
    foundParam->Info = found;
    RelicItemInfoPanel* foundPanel = OpenScreen<RelicItemInfoPanel>(foundParam);
    ASSERT_NE(foundPanel, nullptr);
    shot = Shoot("RelicItemInfoPanel.png");
    ASSERT_TRUE(shot);
    RelicItemInfoPanelView* foundView = foundPanel->TypedView();
    EXPECT_TRUE(Near(PixelIn(*shot, *foundView->CloseBtn->GetGameObject(), 0.1f, 0.1f), Hex("#C0392BFF")));
    EXPECT_TRUE(Near(PixelIn(*shot, *foundView->relicItem->GetGameObject(), 0.03f, 0.5f), Hex("#44536EFF")));
    CloseTop();

    // Relic book: the list's background beside the rows, the close button.
    RelicBookPanel* book = OpenScreen<RelicBookPanel>(std::make_shared<PanelParamBase>());
    ASSERT_NE(book, nullptr);
    shot = Shoot("RelicBookPanel.png");
    ASSERT_TRUE(shot);
    RelicBookPanelView* bookView = book->TypedView();
    EXPECT_TRUE(Near(PixelIn(*shot, *bookView->CloseBtn->GetGameObject(), 0.1f, 0.1f), Hex("#C0392BFF")));
    EXPECT_TRUE(
        Near(PixelIn(*shot, *bookView->relicAdapter->GetGameObject(), 0.98f, 0.5f), Hex("#16202FFF")));
    CloseTop();

    // Trait book.
    TraitsBookPanel* traitsBook = OpenScreen<TraitsBookPanel>(std::make_shared<PanelParamBase>());
    ASSERT_NE(traitsBook, nullptr);
    shot = Shoot("TraitsBookPanel.png");
    ASSERT_TRUE(shot);
    TraitsBookPanelView* traitsView = traitsBook->TypedView();
    EXPECT_TRUE(Near(PixelIn(*shot, *traitsView->CloseBtn->GetGameObject(), 0.1f, 0.1f), Hex("#C0392BFF")));
    EXPECT_TRUE(
        Near(PixelIn(*shot, *traitsView->traitsAdapter->GetGameObject(), 0.98f, 0.5f), Hex("#16202FFF")));
    CloseTop();

    // Race-set screen: every row's background and its race icon's frame.
    TraitsGearPanel* gear = OpenScreen<TraitsGearPanel>(std::make_shared<PanelParamBase>());
    ASSERT_NE(gear, nullptr);
    shot = Shoot("TraitsGearPanel.png");
    ASSERT_TRUE(shot);
    for (const TraitsGearItem* row : gear->TypedView()->gearItems)
    {
        EXPECT_TRUE(Near(PixelIn(*shot, *row->GetGameObject(), 0.03f, 0.05f), Hex("#2E4A6EFF")));
        EXPECT_TRUE(Near(PixelIn(*shot, *row->iconBg->GetGameObject(), 0.03f, 0.5f), Hex("#44536EFF")));
    }
}

} // namespace
} // namespace hub_test
