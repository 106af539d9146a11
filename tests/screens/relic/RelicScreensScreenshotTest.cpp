/*
 * Opens each relic and trait screen, takes one picture of the window and compares sampled pixels
 * with the skin sprites, icons and text colours expected there. The tests first bring the player
 * into the needed state, then open the screen, shoot, and only then look up the widgets whose
 * places are sampled. Sample points are given as fractions of a widget's size and mostly lie near
 * an edge, where labels and icons do not cover the background. The two books share ExpectBookRows,
 * which is told whether icons should be there.
 */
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
#include "ui/widgets/lists/RelicGridAdapter.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace hub_test
{
namespace
{

using window_shot::Hex;

// Each relic and trait screen drawn in a real window on the virtual X display, read by pixels
// where its parts stand: every part in its own skin picture (tools/content/gen_ui_skin.py), tinted
// by the template's colour (tools/content/gen_relic_screens.py), its texts drawn in it.
class RelicScreensScreenshotTest : public window_shot::WindowShotFixture<RelicScreensTest>
{
protected:
    // The result is empty when no picture could be taken, so callers assert it before they read
    // pixels.
    std::optional<engine::PixelImage> Shoot(const char* name)
    {
        return WindowShotFixture::Shoot(name, "RELIC_SCREENSHOTS");
    }
    static float Sum(engine::Color c) { return window_shot::Brightness(c); }
    // The first slot's group screen with the relic chosen; nullptr (and a failure) when it does not open.
    RelicInfoPanelView* OpenGroupOn(const RelicItemInfo& relic)
    {
        auto group = std::make_shared<RelicInfoPanelParam>();
        // The group is fixed to slot 0, so the relic passed in has to come from that group, as the
        // one from FindRelic does.
        group->SlotId = 0;
        RelicInfoPanel* info = OpenScreen<RelicInfoPanel>(group);
        // A fatal assertion cannot be used in a function that returns a value, hence the soft
        // check followed by an explicit return.
        EXPECT_NE(info, nullptr);
        if (info == nullptr) return nullptr;
        user->SelectRelic(relic.Id());
        // The selection is made after the opening, and the view gets two frames to show it before
        // the picture is taken.
        RunFrames(2);
        return info->TypedView();
    }
    // The visible rows of a book's list.
    static std::vector<engine::ListViewsHolder*> Rows(const RelicGridAdapter::RelicGridAdapter& list)
    {
        std::vector<engine::ListViewsHolder*> out;
        // A holder can be null, so such entries are left out and the callers may use every pointer
        // without a check.
        for (int i = 0; i < list.VisibleItemsCount(); ++i)
            if (engine::ListViewsHolder* row = list.GetItemViewsHolder(i)) out.push_back(row);
        return out;
    }
    // Rows of a book: each title in its band with its name and arrow sign, each item row's
    // description box in its picture, and no row over the next.
    void ExpectBookRows(const engine::PixelImage& shot, const RelicGridAdapter::RelicGridAdapter& list,
                        bool titleIcons)
    {
        const std::vector<engine::ListViewsHolder*> rows = Rows(list);
        ASSERT_GE(rows.size(), 4u);
        int titles = 0;
        int items = 0;
        // Screen y grows upwards, so rows further down have smaller values. The huge start lets
        // the first row pass; after a row whose bottom is at 300, the next one's top may be at
        // most 300.5.
        float lastBottom = 1e9f;
        for (engine::ListViewsHolder* row : rows)
        {
            const engine::GameObject& root = *row->Root();
            const float top = ScreenPoint(root, 0.5f, 1.0f).y;
            const float bottom = ScreenPoint(root, 0.5f, 0.0f).y;
            // A row cut by the list's edge is not fully drawn, so its samples would fail. It is
            // skipped before lastBottom is updated. Half a pixel is allowed for rounding.
            if (top > ScreenPoint(*list.GetGameObject(), 0.5f, 1.0f).y + 0.5f ||
                bottom < ScreenPoint(*list.GetGameObject(), 0.5f, 0.0f).y - 0.5f)
                continue; // partly scrolled out of the list
            EXPECT_LE(top, lastBottom + 0.5f) << "a row over the one above it";
            lastBottom = bottom;
            const engine::Image* bg = engine::ListViewsHolder::Find<engine::Image>(&root, "Views/Bg");
            ASSERT_NE(bg, nullptr);
            // Right of the description box, inside the band's plain border.
            EXPECT_TRUE(ShowsSlicedMiddle(shot, *bg, "UISkin", 0.99f, 0.5f)) << "the row's band";
            // Titles and items come mixed in one list, so the holder's type decides which checks
            // apply.
            if (auto* title = dynamic_cast<RelicGridAdapter::RelicTitleVH*>(row))
            {
                ++titles;
                const auto* arrow = engine::ListViewsHolder::Find<engine::Image>(&root, "Views/Arrow");
                ASSERT_NE(arrow, nullptr);
                EXPECT_EQ(window_shot::SpriteName(*arrow), "arrow");
                // Pixels are counted against the colour the image has at this moment, so the check
                // follows the template's tint.
                EXPECT_GT(CountNear(shot, *arrow->GetGameObject(), 6, arrow->Color()), 12)
                    << "the arrow sign";
                EXPECT_GT(GlyphPixels(shot, *title->TitleName->GetGameObject(), Hex("#FFE9B0FF")), 10);
                // Asked through the hierarchy, so it also holds when a parent of the icon is what
                // is switched off.
                EXPECT_EQ(title->Icon->GetGameObject()->ActiveInHierarchy(), titleIcons);
                if (titleIcons)
                {
                    EXPECT_TRUE(ShowsSprite(shot, *title->Icon, "Icon", 0.5f, 0.5f));
                }
            }
            else if (auto* item = dynamic_cast<RelicGridAdapter::RelicTitleItemVH*>(row))
            {
                ++items;
                EXPECT_GT(GlyphPixels(shot, *item->DesTxt->GetGameObject(), Hex("#DDDDDDFF")), 10);
                const engine::Image* icon = item->RelicItem->icon;
                EXPECT_EQ(icon->GetGameObject()->ActiveInHierarchy(), titleIcons) << "a blank item icon";
                // The row has already been counted as an item, so the total below still holds for
                // the trait book.
                if (!titleIcons) continue; // the trait book shows a grade picture there
                EXPECT_TRUE(ShowsSprite(shot, *icon, "Icon", 0.5f, 0.5f)) << "the relic's picture";
                EXPECT_EQ(window_shot::SpriteName(*item->DesIcon), "box");
                // Sampled just inside the left edge, away from the description drawn in the
                // middle.
                EXPECT_TRUE(ShowsSlicedMiddle(shot, *item->DesIcon, "UISkin", 0.02f, 0.5f)) << "the box";
                EXPECT_GT(GlyphPixels(shot, *item->NameTxt->GetGameObject(), Hex("#FFE9B0FF")), 10);
            }
        }
        // Rows can be skipped above, so these totals make sure that at least one of each kind was
        // really examined.
        EXPECT_GT(titles, 0);
        EXPECT_GT(items, 0);
    }

    void CloseTop()
    {
        UI()->ClearPanel();
        RunFrames(30);
    }
};

TEST_F(RelicScreensScreenshotTest, TheGroupScreenDrawsEachPartInItsPicture)
{
    // A relic has to be found first, otherwise the equip button would show its locked state and
    // not its green one.
    RelicItemInfo* found = FindRelic();
    ASSERT_NE(found, nullptr);
    RelicInfoPanelView* view = OpenGroupOn(*found);
    ASSERT_NE(view, nullptr);
    const auto shot = Shoot("RelicInfoPanel.png");
    ASSERT_TRUE(shot) << "no screenshot";
    EXPECT_TRUE(ShowsSkin(*shot, *view->CloseBtn->GetGameObject(), "close"));
    EXPECT_TRUE(ShowsSkin(*shot, *view->StrengthBtn->GetGameObject(), "btn"));
    EXPECT_TRUE(ShowsSkin(*shot, *view->PreArrowBtn->GetGameObject(), "btn"));
    EXPECT_TRUE(ShowsSkin(*shot, *view->NextArrowBtn->GetGameObject(), "btn"));
    // Equippable: the code tints the button white, which shows its picture in its own green, and
    // its label reads on it.
    EXPECT_EQ(view->equipBtnImage->Color(), engine::Color::White());
    EXPECT_TRUE(ShowsSkin(*shot, *view->EquipBtn->GetGameObject(), "btn_2f7d4f"));
    // White multiplies each colour channel by one, so the picture's own 2F7D4F must come through
    // unchanged. The point at 12 percent of the width keeps clear of the middle.
    EXPECT_TRUE(
        window_shot::Near(PixelIn(*shot, *view->EquipBtn->GetGameObject(), 0.12f, 0.5f), Hex("#2F7D4FFF")));
    EXPECT_GT(GlyphPixels(*shot, *view->equipTxt->GetGameObject()), 20) << "the equip label";
    EXPECT_GT(GlyphPixels(*shot, *view->costTxt->GetGameObject()), 5) << "the cost";
    EXPECT_GT(GlyphPixels(*shot, *view->nameTxt->GetGameObject()), 20) << "the relic's name";
    EXPECT_TRUE(ShowsSprite(*shot, *view->icon, "Icon", 0.5f, 0.5f)) << "the relic's picture";
    // The bottom row: the found relic open, the others darker under their lock mark.
    const engine::Color open = PixelIn(*shot, *view->relicItems[0]->GetGameObject(), 0.08f, 0.5f);
    // Both cells are sampled at the same relative point, so the difference in brightness comes
    // from the lock mark and not from the place chosen.
    const engine::Color locked = PixelIn(*shot, *view->relicItems[1]->GetGameObject(), 0.08f, 0.5f);
    EXPECT_LT(Sum(locked), Sum(open)) << "the locked relic's mark darkens it";
    EXPECT_TRUE(ShowsSprite(*shot, *view->relicItems[0]->icon, "Icon", 0.5f, 0.5f));
}

TEST_F(RelicScreensScreenshotTest, AnEquippedRelicsButtonIsDarkened)
{
    RelicItemInfo* found = FindRelic();
    ASSERT_NE(found, nullptr);
    // Equipped before the screen opens, so the dark tint has to come from the first drawing and
    // not from a tap on the button.
    user->EquipRelic(found->Id());
    RelicInfoPanelView* view = OpenGroupOn(*found);
    ASSERT_NE(view, nullptr);
    const auto shot = Shoot("RelicInfoPanelEquipped.png");
    ASSERT_TRUE(shot);
    const engine::Color button = PixelIn(*shot, *view->EquipBtn->GetGameObject(), 0.12f, 0.5f);
    // The button must lose more than a fifth of the plain green's brightness, so a small
    // difference in rendering cannot pass for the tint.
    EXPECT_LT(Sum(button), Sum(Hex("#2F7D4FFF")) * 0.8f) << "the dark tint over the green picture";
}

TEST_F(RelicScreensScreenshotTest, TheFoundRelicScreenDrawsTheRelicInItsCell)
{
    RelicItemInfo* found = FindRelic();
    ASSERT_NE(found, nullptr);
    auto param = std::make_shared<RelicItemInfoPanelParam>();
    // The relic travels in the parameter; without it this screen would close instead of drawing.
    param->Info = found;
    RelicItemInfoPanel* panel = OpenScreen<RelicItemInfoPanel>(param);
    ASSERT_NE(panel, nullptr);
    const auto shot = Shoot("RelicItemInfoPanel.png");
    ASSERT_TRUE(shot);
    RelicItemInfoPanelView* view = panel->TypedView();
    EXPECT_TRUE(ShowsSkin(*shot, *view->CloseBtn->GetGameObject(), "close"));
    // The icon is drawn over the middle of the button, so the button's picture is looked for at 4
    // percent from the left.
    EXPECT_TRUE(ShowsSkin(*shot, *view->relicItem->itemBtn->GetGameObject(), "btn", 0.04f, 0.5f));
    EXPECT_TRUE(ShowsSprite(*shot, *view->relicItem->icon, "Icon", 0.5f, 0.5f));
    EXPECT_GT(GlyphPixels(*shot, *view->nameTxt->GetGameObject()), 20);
}

TEST_F(RelicScreensScreenshotTest, TheRelicBookDrawsEachRowInItsOwnBand)
{
    // A book lists every group, so a plain parameter with no slot is enough.
    RelicBookPanel* book = OpenScreen<RelicBookPanel>(std::make_shared<PanelParamBase>());
    ASSERT_NE(book, nullptr);
    const auto shot = Shoot("RelicBookPanel.png");
    ASSERT_TRUE(shot);
    RelicBookPanelView* view = book->TypedView();
    EXPECT_TRUE(ShowsSkin(*shot, *view->CloseBtn->GetGameObject(), "close"));
    // Only a thin strip at the right edge still shows the list's own background beside the rows,
    // so the sample sits at 99.1 percent of the width.
    EXPECT_TRUE(ShowsSkin(*shot, *view->relicAdapter->GetGameObject(), "panel", 0.991f, 0.5f));
    ExpectBookRows(*shot, *view->relicAdapter, true);
}

TEST_F(RelicScreensScreenshotTest, TheTraitBookDrawsEachRowInItsOwnBandWithoutBlankIcons)
{
    TraitsBookPanel* book = OpenScreen<TraitsBookPanel>(std::make_shared<PanelParamBase>());
    ASSERT_NE(book, nullptr);
    const auto shot = Shoot("TraitsBookPanel.png");
    ASSERT_TRUE(shot);
    TraitsBookPanelView* view = book->TypedView();
    EXPECT_TRUE(ShowsSkin(*shot, *view->CloseBtn->GetGameObject(), "close"));
    // False turns the icon checks round: title and item icons must be inactive in this book.
    ExpectBookRows(*shot, *view->traitsAdapter, false);
}

TEST_F(RelicScreensScreenshotTest, TheRaceSetScreenDrawsEveryRowAndItsIconFrame)
{
    TraitsGearPanel* gear = OpenScreen<TraitsGearPanel>(std::make_shared<PanelParamBase>());
    ASSERT_NE(gear, nullptr);
    const auto shot = Shoot("TraitsGearPanel.png");
    ASSERT_TRUE(shot);
    for (const TraitsGearItem* row : gear->TypedView()->gearItems)
    {
        // The row and its icon frame use the same skin picture, so each is sampled at its own
        // border, with the race's picture checked separately in the middle.
        EXPECT_TRUE(ShowsSkin(*shot, *row->GetGameObject(), "row", 0.03f, 0.08f));
        EXPECT_TRUE(ShowsSkin(*shot, *row->iconBg->GetGameObject(), "row", 0.04f, 0.5f));
        EXPECT_TRUE(ShowsSprite(*shot, *row->icon, "Icon", 0.5f, 0.5f)) << "the race's picture";
        EXPECT_GT(GlyphPixels(*shot, *row->desTxts[0]->GetGameObject(), Hex("#DDDDDDFF")), 10);
    }
}

} // namespace
} // namespace hub_test
