#include "liveops/IdleScreenFixture.h"
#include "support/PanelShotFixture.h"

#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "liveops/luckdraw/LuckDrawMgr.h"
#include "liveops/luckdraw/LuckyDrawItem.h"
#include "liveops/luckdraw/LuckyDrawPanel.h"
#include "liveops/luckdraw/LuckyDrawPanelParam.h"
#include "liveops/luckdraw/LuckyDrawPanelView.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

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
        const auto opened =
            OpenScreen<LuckyDrawPanel, LuckyDrawPanelView, LuckyDrawPanelParam>("LuckyDrawPanel");
        m_Panel = opened.first;
        m_View = opened.second;
        ASSERT_NE(m_View, nullptr);
        ASSERT_NE(m_Panel->luckDrawMgr, nullptr);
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

    // A point of segment k of count in the wheel's picture, as a fraction from its top left: a
    // part `along` of the segment's span, clockwise from the top (its middle by default), between
    // the hub and its prize's count.
    static engine::Vector2 SegmentPoint(std::size_t k, std::size_t count, float along = 0.5f)
    {
        const float angle = (static_cast<float>(k) + along) * 2.0f * Pi / static_cast<float>(count);
        const float radius = SegmentRadius / 2.0f;
        return {0.5f + radius * std::sin(angle), 0.5f - radius * std::cos(angle)};
    }
    static engine::Color WheelColour(engine::Vector2 at)
    {
        return window_shot::SpriteColour("Wheel", "wheel", at.x, at.y);
    }
    static constexpr float Pi = 3.14159265f;
    // Between the hub and the counts, as a part of the wheel's radius.
    static constexpr float SegmentRadius = 0.3f;

    LuckyDrawPanel* m_Panel = nullptr;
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

    // The wheel's own picture at its hub and in the middle of every segment, and the pointer.
    const engine::Image& wheel = *m_View->Bg;
    ExpectInWindow(*shot, *wheel.GetGameObject());
    EXPECT_TRUE(ShowsSprite(*shot, wheel, "Wheel", 0.5f, 0.5f)) << "the hub";
    ASSERT_FALSE(m_View->items.empty());
    // One segment per prize cell, its span the cell's: one colour from end to end of it, another
    // past its border.
    const std::size_t count = m_View->items.size();
    for (std::size_t k = 0; k < count; ++k)
    {
        const engine::Vector2 at = SegmentPoint(k, count);
        EXPECT_TRUE(ShowsSprite(*shot, wheel, "Wheel", at.x, at.y)) << "segment " << k;
        const engine::Color colour = WheelColour(at);
        EXPECT_TRUE(window_shot::Near(WheelColour(SegmentPoint(k, count, 0.1f)), colour)) << "segment " << k;
        EXPECT_TRUE(window_shot::Near(WheelColour(SegmentPoint(k, count, 0.9f)), colour)) << "segment " << k;
        EXPECT_FALSE(window_shot::Near(WheelColour(SegmentPoint(k, count, 1.1f)), colour)) << "segment " << k;
    }
    const engine::Image& pointer = *Part("Panel/Pointer").GetComponent<engine::Image>();
    EXPECT_TRUE(ShowsSprite(*shot, pointer, "Wheel", 0.5f, 0.5f)) << "the pointer";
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
    ASSERT_TRUE(m_Panel->ShownReward.has_value());

    const auto shot = Shoot("wheel-after-spin.png");
    ASSERT_TRUE(shot);
    // Under the pointer, on the line from the hub up to its tip, the wheel shows the segment of
    // the prize paid, and that segment's cell is the one nearest the pointer.
    const engine::GameObject& wheel = *m_View->Bg->GetGameObject();
    const engine::Vector2 hub = ScreenCentre(wheel);
    const float radius =
        (ScreenPoint(Part("Panel"), 0.5f, 0.5f).x - ScreenPoint(Part("Panel"), 0.0f, 0.5f).x) *
        wheel.GetRectTransform()->Rect().width / Part("Panel").GetRectTransform()->Rect().width;
    const engine::Color under = window_shot::PixelAt(*shot, {hub.x, hub.y + SegmentRadius * radius});
    const std::size_t count = m_View->items.size();
    std::vector<std::size_t> landed;
    for (std::size_t k = 0; k < count; ++k)
    {
        const engine::Vector2 at = SegmentPoint(k, count);
        if (window_shot::Near(under, WheelColour(at), 0.04f)) landed.push_back(k);
    }
    ASSERT_EQ(landed.size(), 1u) << "one segment lies under the pointer";
    const RewardInfo& segment = m_Panel->luckDrawMgr->ShowInfos.at(landed[0]);
    EXPECT_EQ(segment.RewardId, m_Panel->ShownReward->RewardId) << "segment " << landed[0];
    EXPECT_DOUBLE_EQ(segment.Count, m_Panel->ShownReward->Count) << "segment " << landed[0];
    const engine::Vector2 tip = ScreenPoint(Part("Panel/Pointer"), 0.5f, 0.0f);
    std::size_t nearest = 0;
    for (std::size_t k = 0; k < count; ++k)
    {
        const engine::Vector2 a = ScreenCentre(*m_View->items[k]->GetGameObject());
        const engine::Vector2 b = ScreenCentre(*m_View->items[nearest]->GetGameObject());
        if (std::hypot(a.x - tip.x, a.y - tip.y) < std::hypot(b.x - tip.x, b.y - tip.y)) nearest = k;
    }
    EXPECT_EQ(nearest, landed[0]) << "the prize's cell stands on its segment";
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
