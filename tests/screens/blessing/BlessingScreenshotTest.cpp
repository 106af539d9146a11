/*
 * Takes a picture of the blessing screen with one blessing running and checks the pixels of each
 * row. The blessing feature is unlocked and one blessing started before the screen opens, so the
 * first drawing already has both kinds of row. The picture is taken only after the opening has
 * finished, as a half-open screen would be drawn at another size or place.
 */
#include "app/HubFixture.h"
#include "support/WindowShot.h"

#include "player/BlessingInfo.h"
#include "player/BlessingMgr.h"
#include "player/UnLockInfo.h"
#include "player/UnLockMgr.h"
#include "screens/blessing/BlessingItem.h"
#include "screens/blessing/BlessingPanel.h"
#include "screens/blessing/BlessingPanelView.h"
#include "tables/rows/FunctionUnlockTable.h"
#include "ui/panels/PanelParamBase.h"
#include "ui/widgets/buttons/UIButton.h"

#include <memory>

namespace
{

using window_shot::Hex;

// The blessing screen drawn in a real window on the virtual X display, one blessing running.
class BlessingScreenshotTest : public window_shot::WindowShotFixture<hub_test::HubFixture>
{
};

TEST_F(BlessingScreenshotTest, TheRowsShowTheirAdButtonsAndTheRunningBlessingItsTime)
{
    auto* blessings = Get<BlessingMgr>();
    UnLockInfo* unlock = Get<UnLockMgr>()->GetUnLockInfo(BlessingMgr::unLockId);
    ASSERT_NE(unlock, nullptr);
    // Passes the unlock's own condition id, so the feature opens without playing up to that
    // condition; the check below confirms it.
    unlock->Update(unlock->Table->UnlockConditionId);
    RunFrames(2);
    ASSERT_TRUE(blessings->IsUnLock());
    const std::int32_t running = blessings->BlessingInfos().front()->Id();
    blessings->TakeByAd(running);
    ASSERT_TRUE(UI()->OpenPanelByName("BlessingPanel", std::make_shared<PanelParamBase>()));
    BlessingPanel* panel = nullptr;
    ASSERT_TRUE(RunUntil(
        [&]
        {
            panel = UI()->GetPanel<BlessingPanel>();
            return panel != nullptr && UI()->IsOpen(panel) && !panel->IsOpening();
        },
        300));
    RunFrames(30);
    BlessingPanelView* view = panel->view;
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->blessingItems.size(), 3u);

    const auto shot = Shoot("blessing.png", "BLESSING_SCREENSHOT");
    ASSERT_TRUE(shot) << "no screenshot";

    for (BlessingItem* row : view->blessingItems)
    {
        const bool isRunning = row->Id == running;
        // The running row is measured at its effectting object, the other rows at their ad button.
        const engine::GameObject& spot = isRunning ? *row->effectting : *row->adBtn->GetGameObject();
        EXPECT_GT(CountNear(*shot, spot, 12, Hex(isRunning ? "#E67E22FF" : "#2E86C1FF")), 80) << row->Id;
        // The other state's colour must be fully absent, so a row that draws both states at once
        // fails even though its own colour passes the count above.
        EXPECT_EQ(CountNear(*shot, spot, 12, Hex(isRunning ? "#2E86C1FF" : "#E67E22FF")), 0) << row->Id;
        if (!isRunning)
        {
            EXPECT_TRUE(ShowsSkin(*shot, spot, "btn", 0.06f)) << row->Id;
        }
    }
    EXPECT_GT(CountNear(*shot, *view->CloseBtn->GetGameObject(), 8, Hex("#C0392BFF")), 40)
        << "the close button";
    EXPECT_TRUE(ShowsSkin(*shot, *view->CloseBtn->GetGameObject(), "close"));
}

} // namespace
