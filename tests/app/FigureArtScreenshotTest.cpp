#include "app/HubFixture.h"
#include "support/WindowShot.h"

#include "core/events/EventManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SkeletonGraphic.h"
#include "hub/HubBattleHud.h"
#include "hub/HubShopPage.h"
#include "liveops/lottery/GenerateItem.h"
#include "liveops/lottery/RewardPanel.h"
#include "screens/rewards/RewardPanelView.h"
#include "player/UserMgr.h"
#include "ui/panels/UIManager.h"
#include "ui/text/MyText.h"
#include "ui/widgets/cells/RewardItem.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace hub_test
{
namespace
{

using window_shot::Hex;

constexpr int Gems = 1006;
// The boss banner's gold stripes (tools/content/lib_figures.py, boss_banner), and the HUD's
// "Batting" overlay that lies over the banner while it stands; no monster wears that gold.
constexpr const char* BannerGold = "#F6C846FF";
constexpr const char* Batting = "#D2473C88";

// The generated art of the booted game in a real window: the boss banner leaves nothing behind
// once it has ended, and the glows of the draw results stay inside their cells.
class FigureArtScreenshotTest : public window_shot::WindowShotFixture<HubFixture>
{
protected:
    static int BannerPixels(const engine::PixelImage& shot, const engine::GameObject& banner)
    {
        return CountInPart(shot, banner, Hex(BannerGold), 0.05f) +
               CountInPart(shot, banner, window_shot::Over(Hex(BannerGold), Hex(Batting)), 0.05f);
    }
    static std::vector<RewardItem*> Cells(engine::GameObject& panel)
    {
        std::vector<RewardItem*> cells;
        engine::Transform* content = panel.GetTransform()->Find("Panel/Content");
        if (content == nullptr) return cells;
        for (std::size_t i = 0; i < content->ChildCount(); ++i)
            if (auto* cell = content->GetChild(i)->GetGameObject()->GetComponent<RewardItem>())
                if (cell->GetGameObject()->ActiveInHierarchy()) cells.push_back(cell);
        return cells;
    }
};

TEST_F(FigureArtScreenshotTest, TheBossBannerIsGoneOnceItHasEnded)
{
    HubBattleHud* hud = Hub()->Section<HubBattleHud>();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hud->bossAppearSpine, nullptr);
    bool finished = false;
    hud->BossAppear([&finished] { finished = true; });
    // Into "02stand": the banner is up.
    RunGameSeconds(0.9);
    const engine::GameObject& banner = *hud->bossAppearSpine->GetGameObject();
    const auto up = Shoot("boss_banner_up.png", "FIGURE_SCREENSHOT");
    ASSERT_TRUE(up) << "no screenshot";
    EXPECT_GT(BannerPixels(*up, banner), 600) << "the banner shows while it stands";
    ASSERT_TRUE(RunGameUntil([&finished] { return finished; }, 5.0)) << "the banner never ended";
    // "03end" has played to its end; the object stays, as the game leaves it.
    RunGameSeconds(1.0);
    ASSERT_TRUE(banner.ActiveInHierarchy());
    const auto after = Shoot("boss_banner_after.png", "FIGURE_SCREENSHOT");
    ASSERT_TRUE(after) << "no screenshot";
    EXPECT_LT(BannerPixels(*after, banner), 10) << "a part of the banner stays over the stage";
}

TEST_F(FigureArtScreenshotTest, TheDrawResultsShowTheirTitleAndEveryCellUncovered)
{
    LumoFrameWork::EventManager::UIRedirectEvent.BroadCastEvent(401);
    RunFrames(60);
    UserMgr& user = *Get<UserMgr>();
    user.AddReward(Gems, 2000 - user.GetRewardCount(Gems), true);
    GenerateItem* shown = nullptr;
    for (GenerateItem* widget : Hub()->Section<HubShopPage>()->GenerateItems())
        if (widget->GetGameObject()->ActiveInHierarchy()) shown = widget;
    ASSERT_NE(shown, nullptr);
    TapOn(shown->GetTransform()->Find("GenerateBtn11")->GetGameObject());
    // The cells' glows flash in, then loop.
    RunFrames(120);
    RewardPanel* result = UI()->GetPanel<RewardPanel>();
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(UI()->IsOpen(result));
    engine::GameObject* panel = result->TypedView()->GetGameObject();
    const std::vector<RewardItem*> cells = Cells(*panel);
    ASSERT_EQ(cells.size(), 11u);
    const auto shot = Shoot("draw_results.png", "FIGURE_SCREENSHOT");
    ASSERT_TRUE(shot) << "no screenshot";
    engine::Transform* title = panel->GetTransform()->Find("Panel/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_GT(GlyphPixels(*shot, *title->GetGameObject()), 40) << "the title";
    for (const RewardItem* cell : cells)
    {
        const std::string icon = window_shot::SpriteName(*cell->icon);
        SCOPED_TRACE(icon);
        ASSERT_FALSE(icon.empty());
        EXPECT_GT(CountNear(*shot, *cell->icon->GetGameObject(), 3,
                            window_shot::SpriteColour("Icon", icon, 0.5f, 0.5f)),
                  15)
            << "the cell's icon";
        EXPECT_GT(GlyphPixels(*shot, *cell->numTxt->GetGameObject()), 3) << "the cell's count";
    }
}

} // namespace
} // namespace hub_test
