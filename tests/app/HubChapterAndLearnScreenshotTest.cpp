/*
 * Boots the game in a real window, opens the chapter page and then the learn page through the
 * hub's bottom buttons, and judges each by the pixels of its screenshot. Level events go out
 * first, since a locked bottom button takes no press. Both pages follow one order: tap, settle,
 * confirm the selected page, shoot, then compare colours, sprites and text at places taken from
 * the live UI parts. The checks belong right after their shot, while those parts still stand where
 * the picture shows them.
 */
#include "HubFixture.h"
#include "WindowShot.h"

#include "battle/dungeonpanels/ChapterItem.h"
#include "hub/HubBattleHud.h"
#include "player/UserMgr.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"

#include <string>

namespace
{

using window_shot::Hex;

// The trailing slash lets a button's name be appended. TapOn knows a bottom button by this
// parent's name and then waits the 40 drawer frames as well.
constexpr const char* Buttons = "Panel/Bottom/ScrollViewMemuBtnGroup/";
// The colours of the templates (tools/content/hub/hub_frame.py, templates/widgets/ChapterItem.json).
constexpr const char* SelectedBottom = "#E0962BFF";
constexpr const char* EnterButton = "#4FB36AFF";
constexpr const char* MiningFrame = "#5A4632FF";
constexpr const char* MiningButton = "#8A6A3FFF";
constexpr const char* TechFrame = "#2F4F5AFF";
constexpr const char* TechButton = "#3F7A8AFF";

// The chapter (dungeon) page and the learn page drawn in a real window on the virtual X display,
// both open by the main-line levels passed and reached by their bottom buttons.
class HubChapterAndLearnScreenshotTest : public window_shot::WindowShotFixture<hub_test::HubFixture>
{
};

TEST_F(HubChapterAndLearnScreenshotTest, TheDungeonEntriesAndTheLearnEntriesStandInTheirColours)
{
    UserMgr* user = Get<UserMgr>();
    // Both ends count, so levels 101 to 112 send twelve events.
    for (int level = 101; level <= 112; ++level)
        user->DispatchTaskEvent(GameEnum::TaskType::ChallengeLevel1002, level);
    HubBattleHud* hud = Hub()->Section<HubBattleHud>();
    ASSERT_NE(hud, nullptr);

    TapOn(std::string(Buttons) + "ChapterBtn");
    // TapOn has already run 12 + 40 frames, so the shot comes 82 frames after the tap.
    RunFrames(30);
    ASSERT_EQ(HubView()->CurBottomBtnIndexIsPressing(), MainPanelView::ChapterPage);
    auto shot = Shoot("chapter-page.png", "HUB_PAGES_SCREENSHOTS");
    ASSERT_TRUE(shot) << "no screenshot";
    EXPECT_GT(CountNearPoint(*shot, *HubPart(std::string(Buttons) + "ChapterBtn"), 0.1f, 0.5f, 4, Hex(SelectedBottom)),
              50);
    // Glyph counts show that text is drawn, not what it says.
    EXPECT_GT(GlyphPixels(*shot, *hud->todayRemainTime->GetGameObject()), 20) << "the day's time left";
    // Without entries the loop below would check nothing and pass.
    ASSERT_FALSE(hud->chapterItems.empty());
    for (const ChapterItem* entry : hud->chapterItems)
    {
        const std::string name = entry->GetGameObject()->Name();
        // The dungeon's picture behind the entry, its icon at the left, its key and the enter button.
        EXPECT_TRUE(ShowsSprite(*shot, *entry->bg, "Chapter", 0.03f, 0.5f)) << name;
        EXPECT_TRUE(ShowsSprite(*shot, *entry->rewardBg, "Icon", 0.5f, 0.2f)) << name << " its icon";
        EXPECT_TRUE(ShowsSprite(*shot, *entry->rewardBg, "Icon", 0.3f, 0.6f)) << name << " its icon";
        EXPECT_GT(CountNear(*shot, *entry->toChapterBtn->GetGameObject(), 12, Hex(EnterButton)), 400) << name;
        EXPECT_GT(GlyphPixels(*shot, *entry->costTxt->GetGameObject()), 5) << name << " its keys";
        EXPECT_GT(GlyphPixels(*shot, *entry->titleTxt->GetGameObject()), 20) << name << " its title";
    }

    TapOn(std::string(Buttons) + "LearnBtn");
    RunFrames(30);
    ASSERT_EQ(HubView()->CurBottomBtnIndexIsPressing(), MainPanelView::LearnPage);
    // This replaces the chapter picture, so the checks on that page have to stand above.
    shot = Shoot("learn-page.png", "HUB_PAGES_SCREENSHOTS");
    ASSERT_TRUE(shot) << "no screenshot";
    // Both entries open: their frames and buttons in full colour, no lock overlay over them.
    const engine::GameObject& mine = *HubView()->mineBtn->GetGameObject();
    const engine::GameObject& research = *HubView()->researchBtn->GetGameObject();
    // The frame is the button's parent object; 0.02 of the width at half the height is a point
    // just inside its left edge.
    EXPECT_TRUE(window_shot::Near(PixelIn(*shot, *mine.GetTransform()->Parent()->GetGameObject(), 0.02f, 0.5f),
                                  Hex(MiningFrame)));
    EXPECT_TRUE(window_shot::Near(PixelIn(*shot, *research.GetTransform()->Parent()->GetGameObject(), 0.02f, 0.5f),
                                  Hex(TechFrame)));
    EXPECT_GT(CountNearPoint(*shot, mine, 0.1f, 0.5f, 6, Hex(MiningButton)), 150) << "the mining button";
    EXPECT_GT(CountNearPoint(*shot, research, 0.1f, 0.5f, 6, Hex(TechButton)), 150) << "the research button";
    EXPECT_GT(GlyphPixels(*shot, *mine.GetTransform()->Find("Label")->GetGameObject()), 40) << "Mining";
    EXPECT_GT(GlyphPixels(*shot, *research.GetTransform()->Find("Label")->GetGameObject()), 40)
        << "Research";
}

} // namespace
