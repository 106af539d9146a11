/*
 * Draws the magic book into an image and compares chosen points with the colours expected there.
 * The template is made, injected, mediated and opened step by step, then page 1 is taken whole
 * through the manager while the screen is open. The picture therefore shows whether the panel
 * follows the manager's changes: the bar, the first milestone's light and the taken marks.
 */
#include "support/WindowShot.h"

#include "DiaryFixture.h"

#include "core/injection/Injector.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/TemplateInstantiator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SkeletonContent.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIContent.h"
#include "liveops/LiveOpsComponentTypes.h"
#include "liveops/diary/MagicBookPanel.h"
#include "liveops/diary/MagicBookParam.h"
#include "liveops/diary/MagicTaskPanelView.h"
#include "ui/startup/UIComponentTypes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace liveops_test
{
namespace
{

class MagicBookPanelScreenshotTest : public window_shot::WindowShotFixture<DiaryFixture>
{
protected:
    void SetUp() override
    {
        // The component types are registered before a template is made from the content, since its
        // components are created from these registrations.
        engine::UIContent::Register();
        engine::SkeletonContent::Register();
        UIComponentTypes::Register();
        LiveOpsComponentTypes::Register();
        WindowShotFixture::SetUp();
    }
    void TearDown() override
    {
        // The panel lets go of the managers while they still exist; the base class takes them down
        // afterwards.
        if (m_Panel) m_Panel->Dispose();
        m_Panel.reset();
        WindowShotFixture::TearDown();
    }
    void Open()
    {
        const auto handle = engine::ContentSystem::LoadSync<engine::TemplateAsset>("MagicBookPanel");
        ASSERT_NE(handle.Result(), nullptr);
        engine::GameObject* made = engine::Instantiate(*handle.Result());
        handle.Release();
        ASSERT_NE(made, nullptr);
        m_View = made->GetComponent<MagicTaskPanelView>();
        ASSERT_NE(m_View, nullptr);
        // The view gets its dependencies before the panel is attached to it and opened, because
        // opening may already use them.
        Injection::Injector(Context()).Inject(m_View);
        auto param = std::make_shared<MagicBookParam>();
        m_Panel = UIBasePanel::Make<MagicBookPanel>(param, &Context());
        m_Panel->Mediate(m_View);
        m_Panel->InitFinish();
        m_Panel->Open(param, {});
        // Enough frames for the opening animation to end, so the points checked lie at their final
        // places.
        RunFrames(40);
    }
    // Coordinates are in layout units and may be negative; they are turned into a pixel of the
    // image before the colours are compared.
    static bool Is(const engine::PixelImage& image, float x, float y, const char* colour)
    {
        return window_shot::Near(window_shot::LayoutPixel(image, x, y), window_shot::Hex(colour));
    }

    std::unique_ptr<MagicBookPanel> m_Panel;
    MagicTaskPanelView* m_View = nullptr;
};

TEST_F(MagicBookPanelScreenshotTest, TenTakenTasksLightTheFirstMilestoneAndMarkTheRows)
{
    // Every task finished; page 1 taken whole.
    FinishAll();
    Open();
    // Opening the screen selected page 1, so this takes its ten tasks and leaves the other
    // finished pages alone.
    Book().AllAchieveTask();
    ASSERT_EQ(Book().curAchieveTask(), 10);
    RunFrames(5);
    const auto shot = Shoot("magic_book.png", "MAGIC_BOOK_SCREENSHOT");
    ASSERT_TRUE(shot) << "no screenshot";
    EXPECT_TRUE(Is(*shot, -380, -910, "#C0392BFF")) << "the close button";
    EXPECT_TRUE(Is(*shot, 120, -910, "#E67E22FF")) << "the take-all button";
    EXPECT_TRUE(Is(*shot, -475, 370, "#F0B432FF")) << "day 1's tab, selected";
    EXPECT_TRUE(Is(*shot, -335, 370, "#2E6DA4FF")) << "day 2's tab";
    // 10 of 70 fills about a seventh of the bar, so a point near its left end is filled and one
    // well to the right is not.
    EXPECT_TRUE(Is(*shot, -440, 570, "#46C85AFF")) << "the bar's filled start (10 of 70)";
    EXPECT_TRUE(Is(*shot, 300, 570, "#1A2233FF")) << "the bar's empty rest";
    // Milestone buttons stand 120 apart, at -360 and -240, and the light is looked for 53 to the
    // right of the button's position.
    EXPECT_TRUE(Is(*shot, -360 + 53, 650, "#FFF07AFF")) << "milestone 1's light";
    EXPECT_FALSE(Is(*shot, -240 + 53, 650, "#FFF07AFF")) << "milestone 2 is dark";
    EXPECT_FALSE(Is(*shot, -240, 650, "#23324AF0")) << "milestone 2's button shows its icon";
    // Row 0 (from the list's top at 280, 110 a row): its taken mark over the take button.
    EXPECT_TRUE(Is(*shot, -485, 230, "#2A3B57FF")) << "row 0";
    // Row 0 covers the heights from 280 down to 170, so 260 falls within it.
    EXPECT_TRUE(Is(*shot, 280, 260, "#7F8C8DFF")) << "row 0's taken mark";
}

} // namespace
} // namespace liveops_test
