#include "support/PanelShotFixture.h"
#include "liveops/dailytask/DailyTaskScreenFixture.h"

#include "engine/ui/Image.h"
#include "ui/widgets/image/ChildImage.h"

#include <gtest/gtest.h>

namespace liveops_test
{
namespace
{

// The daily-task screen in a real window: the panel, its close button, the day's time and each
// task's cell (ground, reward, progress bar and line, take button or taken mark) where they stand.
class DailyTaskPanelScreenshotTest : public testing_support::PanelShotFixture<DailyTaskScreenFixture>
{
protected:
    static const engine::Image& ImageOf(const engine::GameObject& part)
    {
        return *part.GetComponent<engine::Image>();
    }
    // A cell's parts: its ground, reward icon and count, the progress line over the bar filled
    // as far as the task went, and its take button (captioned) or taken mark.
    void ExpectCell(const engine::PixelImage& shot, Holder& cell, float progress, bool taken)
    {
        const std::string name = "cell " + std::to_string(cell.ItemIndex());
        const engine::GameObject* ground = cell.Views()->Find("Bg");
        ASSERT_NE(ground, nullptr) << name;
        ExpectInWindow(shot, *ground);
        EXPECT_TRUE(ShowsColour(shot, ImageOf(*ground), 0.3f, 0.9f)) << name << " its ground";

        ASSERT_NE(cell.rewardIcon->ActiveSprite(), nullptr) << name;
        EXPECT_TRUE(ShowsSprite(shot, *cell.rewardIcon, "Icon", 0.5f, 0.5f)) << name << " its reward";
        EXPECT_GT(GlyphPixels(shot, *cell.RewardCountTxt->GetGameObject()), 6) << name << " its count";

        const engine::GameObject& bar = *cell.TaskProgressFg->GetGameObject();
        const engine::Image& barGround = ImageOf(*bar.GetTransform()->Parent()->GetGameObject());
        if (progress > 0.1f)
        {
            EXPECT_TRUE(window_shot::Near(PixelIn(shot, bar, 0.03f, 0.1f), cell.TaskProgressFg->Color()))
                << name << " its bar's fill";
        }
        if (progress < 0.9f)
        {
            EXPECT_TRUE(ShowsColour(shot, barGround, 0.97f, 0.1f)) << name << " its bar's empty end";
        }
        EXPECT_GT(GlyphPixels(shot, *cell.NeedCountTxt->GetGameObject()), 40) << name << " its progress line";

        if (taken)
        {
            ASSERT_TRUE(cell.TakedTrans->GetGameObject()->ActiveSelf()) << name;
            const engine::GameObject& mark = *cell.TakedTrans->GetGameObject();
            EXPECT_TRUE(ShowsColour(shot, ImageOf(mark), 0.05f, 0.5f)) << name << " its taken mark";
            EXPECT_GT(GlyphPixels(shot, *mark.Find("Label")), 20) << name << " its taken mark's caption";
            return;
        }
        UIButton* take = cell.TakeBtn->GetGameObject()->ActiveSelf() ? cell.TakeBtn : cell.TakeAdBtn;
        const engine::GameObject* caption = take->GetGameObject()->Find("Label");
        ASSERT_NE(caption, nullptr) << name;
        if (progress >= 1.0f)
        {
            ExpectButton(shot, *take->GetImage(), caption, caption->GetComponent<MyText>()->Color());
            return;
        }
        // Before the task is done the button is drawn dimmed, its caption still readable.
        ExpectInWindow(shot, *take->GetGameObject());
        const engine::Color dimmed = PixelIn(shot, *take->GetGameObject(), 0.06f, 0.5f);
        EXPECT_LT(window_shot::Brightness(dimmed), window_shot::Brightness(take->GetImage()->Color()))
            << name << " its take button, dimmed";
        EXPECT_GT(CountInPart(shot, *caption, caption->GetComponent<MyText>()->Color(), 0.35f), 20)
            << name << " its take button's caption";
    }
};

TEST_F(DailyTaskPanelScreenshotTest, TheCellsShowTheirTasksRewardsProgressAndButtons)
{
    OpenDaily();
    OpenScreen();
    ASSERT_NE(m_View->TaskViewAdapter, nullptr);
    // One task done (it moves to the top), the next still open.
    const std::int32_t done = TaskWith(false);
    ASSERT_NE(done, 0);
    Finish(done);
    RunFrames(5);
    ASSERT_GE(m_View->Models().size(), 2u);
    ASSERT_EQ(m_View->Models()[0]->Id, done);
    const std::int32_t open = m_View->Models()[1]->Id;
    ASSERT_FALSE(Daily().GetDailyTaskInfo(open)->Finish());

    const auto shot = Shoot("daily.png");
    ASSERT_TRUE(shot);
    const engine::GameObject& panel = *m_View->GetGameObject()->Find("Panel");
    ExpectInWindow(*shot, panel);
    // Opaque: the panel's own colour, nothing of what lies under it.
    EXPECT_EQ(ImageOf(panel).Color().a, 1.0f);
    EXPECT_TRUE(ShowsColour(*shot, ImageOf(panel), 0.02f, 0.98f)) << "the panel";
    ExpectButton(*shot, *m_View->CloseBtn->GetImage(), m_View->CloseBtn->GetGameObject()->Find("Label"),
                 engine::Color::White(), 10);
    EXPECT_GT(GlyphPixels(*shot, *panel.Find("Title")), 40) << "the title";
    EXPECT_GT(GlyphPixels(*shot, *m_View->TimeTxt->GetGameObject(), m_View->TimeTxt->Color()), 30)
        << "the day's time left";

    Holder* first = CellOf(done);
    Holder* second = CellOf(open);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ExpectCell(*shot, *first, 1.0f, false);
    // The call to claim (a text of the language table, empty here) stands above the bar, clear of it.
    ASSERT_TRUE(first->FinishTxt->GetGameObject()->ActiveInHierarchy());
    EXPECT_GE(ScreenPoint(*first->FinishTxt->GetGameObject(), 0.5f, 0.0f).y,
              ScreenPoint(*first->TaskProgressFg->GetGameObject(), 0.5f, 1.0f).y);
    const DailyTaskInfo& task = *Daily().GetDailyTaskInfo(open);
    ExpectCell(*shot, *second, static_cast<float>(task.CurCount()) / static_cast<float>(task.TotalCount),
               false);
    EXPECT_FALSE(second->FinishTxt->GetGameObject()->ActiveInHierarchy());
}

TEST_F(DailyTaskPanelScreenshotTest, ATakenTaskShowsItsTakenMark)
{
    OpenDaily();
    OpenScreen();
    const std::int32_t id = TaskWith(false);
    ASSERT_NE(id, 0);
    Finish(id);
    ASSERT_TRUE(Daily().TakeDailyTaskReward(id));
    RunFrames(5);
    // Scrolled to the end, where the taken task went.
    m_View->TaskViewAdapter->ScrollToCell(static_cast<int>(m_View->Models().size()) - 1);
    RunFrames(5);
    const auto shot = Shoot("daily-taken.png");
    ASSERT_TRUE(shot);
    Holder* cell = nullptr;
    for (int i = 0; i < m_View->TaskViewAdapter->GetNumVisibleCells(); ++i)
        if (auto* holder = dynamic_cast<Holder*>(m_View->TaskViewAdapter->GetCellViewsHolder(i));
            holder != nullptr && m_View->Models()[static_cast<std::size_t>(holder->ItemIndex())]->Id == id)
            cell = holder;
    ASSERT_NE(cell, nullptr) << "the taken task's cell is in view";
    ExpectCell(*shot, *cell, 1.0f, true);
}

} // namespace
} // namespace liveops_test
