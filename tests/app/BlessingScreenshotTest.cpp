/*
 * Boots the hub headless, starts one blessing, opens the blessing screen and then draws the same
 * scene in a real SDL window. The picture is saved, read back and sampled around the centres of
 * known parts, where flat colours tell which part is showing. The scene has to be settled before
 * the window is made, because the window draws whatever the headless run left.
 */
#include "HubFixture.h"

#include "engine/backend/sdl/PngFile.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/content/TemplateSettings.h"
#include "engine/graphics/DrawList.h"
#include "player/BlessingInfo.h"
#include "player/BlessingMgr.h"
#include "player/UnLockInfo.h"
#include "player/UnLockMgr.h"
#include "screens/blessing/BlessingItem.h"
#include "screens/blessing/BlessingPanel.h"
#include "screens/blessing/BlessingPanelView.h"
#include "support/XvfbDisplay.h"
#include "tables/rows/FunctionUnlockTable.h"
#include "ui/panels/PanelParamBase.h"
#include "ui/widgets/buttons/UIButton.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

namespace
{

engine::Color Hex(const char* text)
{
    engine::Color colour;
    engine::TemplateSettings::ParseColor(text, colour);
    return colour;
}

// Alpha is ignored. A tolerance of 0.03 lets each channel differ by up to 7 steps of 255.
bool Near(engine::Color a, engine::Color b)
{
    return std::fabs(a.r - b.r) < 0.03f && std::fabs(a.g - b.g) < 0.03f && std::fabs(a.b - b.b) < 0.03f;
}

// The blessing screen drawn in a real window on the virtual X display, one blessing running.
class BlessingScreenshotTest : public hub_test::HubFixture
{
protected:
    void SetUp() override
    {
        // A skip or a failed assertion here still leads to TearDown, so no window may exist there.
        if (!testing_support::XvfbDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_NE(testing_support::XvfbDisplay::Shared(), nullptr) << "Xvfb did not start";
        HubFixture::SetUp();
    }

    void TearDown() override
    {
        // The window goes first and the draw list is emptied next, before the hub's objects, which
        // draw items point to, are torn down.
        m_Window.reset();
        engine::DrawList::Mutable().Clear();
        HubFixture::TearDown();
    }

    // Gives nothing when the window does not open or the picture cannot be saved. The window stays
    // in the member until TearDown or the next shot.
    std::optional<engine::PixelImage> Shoot(const std::filesystem::path& file)
    {
        engine::SdlBackendOptions options;
        options.fixedFrameTime = 1.0f / 60.0f;
        options.paced = false;
        m_Window = std::make_unique<engine::SdlBackend>(options);
        if (!m_Window->IsOpen()) return std::nullopt;
        m_Window->RunFrames(3);
        if (!m_Window->SaveScreenshot(file)) return std::nullopt;
        return engine::PngFile::Read(file);
    }

    // Counts matching pixels in a square of 2 * half + 1 a side, skipping those outside the image.
    // A half of 12 samples 625 pixels, so the test's limit of 80 asks for about an eighth of them.
    static int CountNear(const engine::PixelImage& image, const engine::GameObject& part, int half, engine::Color colour)
    {
        // Screen y grows upwards while image rows count from the top, hence the flip below: in an
        // image 720 high, y 0 reads row 719.
        const engine::Vector2 centre = ScreenCentre(part);
        int count = 0;
        for (int x = static_cast<int>(centre.x) - half; x <= static_cast<int>(centre.x) + half; ++x)
            for (int y = static_cast<int>(centre.y) - half; y <= static_cast<int>(centre.y) + half; ++y)
                if (x >= 0 && y >= 0 && x < image.width && y < image.height &&
                    Near(image.At(x, image.height - 1 - y), colour))
                    ++count;
        return count;
    }

    std::unique_ptr<engine::SdlBackend> m_Window;
};

TEST_F(BlessingScreenshotTest, TheRowsShowTheirAdButtonsAndTheRunningBlessingItsTime)
{
    auto* blessings = Get<BlessingMgr>();
    UnLockInfo* unlock = Get<UnLockMgr>()->GetUnLockInfo(BlessingMgr::unLockId);
    ASSERT_NE(unlock, nullptr);
    unlock->Update(unlock->Table->UnlockConditionId);
    RunFrames(2);
    ASSERT_TRUE(blessings->IsUnLock());
    const std::int32_t running = blessings->BlessingInfos().front()->Id();
    blessings->TakeByAd(running);
    ASSERT_TRUE(UI()->OpenPanelByName("BlessingPanel", std::make_shared<PanelParamBase>()));
    BlessingPanel* panel = nullptr;
    // Being open is not enough: the wait also covers the opening itself, so the shot does not
    // catch a half-opened panel.
    ASSERT_TRUE(RunUntil([&] { panel = UI()->GetPanel<BlessingPanel>(); return panel != nullptr && UI()->IsOpen(panel) && !panel->IsOpening(); }, 300));
    RunFrames(30);
    BlessingPanelView* view = panel->view;
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->blessingItems.size(), 3u);

    const std::filesystem::path file = App().DataDir() / "blessing.png";
    const auto shot = Shoot(file);
    ASSERT_TRUE(shot) << "no screenshot";
    // The variable holds a path that receives a copy of the picture, replacing an older one.
    if (const char* keep = std::getenv("BLESSING_SCREENSHOT"))
        std::filesystem::copy_file(file, keep, std::filesystem::copy_options::overwrite_existing);

    for (BlessingItem* row : view->blessingItems)
    {
        // The running row is sampled at its running mark and the others at their ad button. Each
        // spot must show its own colour and no pixel of the other, which catches a row that draws
        // both or the wrong one.
        const bool isRunning = row->Id == running;
        const engine::GameObject& spot = isRunning ? *row->effectting : *row->adBtn->GetGameObject();
        EXPECT_GT(CountNear(*shot, spot, 12, Hex(isRunning ? "#E67E22FF" : "#2E86C1FF")), 80) << row->Id;
        EXPECT_EQ(CountNear(*shot, spot, 12, Hex(isRunning ? "#2E86C1FF" : "#E67E22FF")), 0) << row->Id;
    }
    EXPECT_GT(CountNear(*shot, *view->CloseBtn->GetGameObject(), 8, Hex("#C0392BFF")), 40) << "the close button";
}

} // namespace
