#include "liveops/IdleScreenFixture.h"
#include "support/PanelShotFixture.h"

#include "engine/ui/Image.h"
#include "liveops/luckdraw/LuckyDrawItem.h"
#include "liveops/luckdraw/LuckyDrawPanel.h"
#include "liveops/luckdraw/LuckyDrawPanelParam.h"
#include "liveops/luckdraw/LuckyDrawPanelView.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"

#include <gtest/gtest.h>

namespace liveops_test
{
namespace
{

// The lucky wheel in a real window: every part where it stands, at the window's scale.
class LuckyDrawPanelScreenshotTest : public testing_support::PanelShotFixture<IdleScreenFixture>
{
protected:
    void Open()
    {
        OpenFeatures();
        m_View = OpenScreen<LuckyDrawPanel, LuckyDrawPanelView, LuckyDrawPanelParam>("LuckyDrawPanel").second;
        ASSERT_NE(m_View, nullptr);
    }
    const engine::GameObject& Part(const char* path) const { return *m_View->GetGameObject()->Find(path); }
    static const engine::GameObject* Caption(const UIButton& button, const char* name)
    {
        return button.GetGameObject()->Find(name);
    }
    // The close button and its sign.
    void ExpectClose(const engine::PixelImage& shot)
    {
        ExpectButton(shot, *m_View->CloseBtn->GetImage(), Caption(*m_View->CloseBtn, "Label"),
                     engine::Color::White(), 10);
    }

    LuckyDrawPanelView* m_View = nullptr;
};

TEST_F(LuckyDrawPanelScreenshotTest, TheWheelItsSegmentsAndTheFreeSpinStandInTheWindow)
{
    Open();
    const auto shot = Shoot("wheel.png");
    ASSERT_TRUE(shot);
    ExpectInWindow(*shot, Part("Panel"));
    ExpectClose(*shot);
    EXPECT_GT(GlyphPixels(*shot, Part("Panel/Title")), 40) << "the title";

    // The wheel's own colour at its hub and between two segments at its rim.
    const engine::Image& wheel = *m_View->Bg;
    ExpectInWindow(*shot, *wheel.GetGameObject());
    EXPECT_TRUE(ShowsColour(*shot, wheel));
    EXPECT_TRUE(ShowsColour(*shot, wheel, 0.05f, 0.5f));
    EXPECT_TRUE(ShowsColour(*shot, *Part("Panel/Pointer").GetComponent<engine::Image>())) << "the pointer";
    ASSERT_FALSE(m_View->items.empty());
    for (const LuckyDrawItem* item : m_View->items)
    {
        const std::string name = item->GetGameObject()->Name();
        ASSERT_NE(item->RewardIcon->ActiveSprite(), nullptr) << name;
        EXPECT_TRUE(ShowsSprite(*shot, *item->RewardIcon, "Icon", 0.5f, 0.5f)) << name << " its reward";
        EXPECT_GT(GlyphsNear(*shot, *item->NumTxt->GetGameObject(), 12), 8) << name << " its count";
    }

    EXPECT_GT(GlyphPixels(*shot, *m_View->TodayRemainTurnCountTxt->GetGameObject()), 30) << "spins left";
    // The free spin: the button with its caption, no ad sign, no wait plate.
    ExpectButton(*shot, *m_View->AdBtn->GetImage(), m_View->CanTurnLabel->GetGameObject(),
                 m_View->CanTurnLabel->Color());
    EXPECT_FALSE(Shown(m_View->AdLabel));
    EXPECT_FALSE(Shown(m_View->NoTurnBtn));
}

TEST_F(LuckyDrawPanelScreenshotTest, AfterASpinTheWaitPlateAndTheCloseButtonStayInTheWindow)
{
    Open();
    TapOn(m_View->AdBtn);
    RunFrames(static_cast<int>(LuckyDrawPanelView::TurnSeconds * 60) + 10);
    ASSERT_FALSE(m_View->Turning());
    ASSERT_EQ(m_Rewards.shown.size(), 1u) << "the spin's reward was shown";

    const auto shot = Shoot("wheel-after-spin.png");
    ASSERT_TRUE(shot);
    ExpectClose(*shot);
    // The wheel stopped at a slant: it sweeps nothing of the title or the count.
    EXPECT_GT(GlyphPixels(*shot, Part("Panel/Title")), 40) << "the title";
    EXPECT_GT(GlyphPixels(*shot, *m_View->TodayRemainTurnCountTxt->GetGameObject()), 30) << "spins left";
    ASSERT_TRUE(Shown(m_View->NoTurnBtn));
    const engine::Image& plate = *m_View->NoTurnBtn->GetImage();
    ExpectInWindow(*shot, *plate.GetGameObject());
    EXPECT_TRUE(ShowsColour(*shot, plate, 0.04f, 0.5f)) << "the wait plate";
    EXPECT_FALSE(window_shot::Near(plate.Color(), m_View->AdBtn->GetImage()->Color()))
        << "the wait is no spin button";
    EXPECT_GT(GlyphPixels(*shot, *m_View->NextTurnTimeTxt->GetGameObject()), 20) << "the wait";
}

} // namespace
} // namespace liveops_test
