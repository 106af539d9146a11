/*
 * Draws two game screens in a real window and checks the colours found where their buttons, cards
 * and labels stand. Each test drives the headless game to its screen and waits until the opening
 * has ended; Shoot then lets a window backend draw the same scene and reads the screenshot back as
 * pixels. The counting helpers turn a part's place into a box of pixels and count those close to
 * an expected colour. Button colours come from the icon atlas's own images, so those checks follow
 * the content directory.
 */
#include "HubFixture.h"

#include "engine/backend/sdl/PngFile.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/content/TemplateSettings.h"
#include "engine/graphics/DrawList.h"
#include "player/ResearchMgr.h"
#include "player/UserMgr.h"
#include "screens/illustratedbook/BookItem.h"
#include "screens/illustratedbook/IllustratedBookPanel.h"
#include "screens/illustratedbook/IllustratedBookPanelParam.h"
#include "screens/illustratedbook/IllustratedBookPanelView.h"
#include "screens/research/ResearchPanel.h"
#include "screens/research/ResearchPanelView.h"
#include "screens/research/ResearchSelectedItem.h"
#include "support/XvfbDisplay.h"
#include "ui/text/MyText.h"
#include "ui/text/MyToggle.h"
#include "ui/widgets/buttons/UIButton.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace
{

constexpr const char* LearnBtn = "Panel/Bottom/ScrollViewMemuBtnGroup/LearnBtn";

// The texts are written as #RRGGBBAA, and Near leaves the alpha pair out.
engine::Color Hex(const char* text)
{
    engine::Color colour;
    engine::TemplateSettings::ParseColor(text, colour);
    return colour;
}

// With channels from 0 to 1, a gap of 0.03 is a little under 8 steps of 255: a red of 192 still
// matches 185 to 199.
bool Near(engine::Color a, engine::Color b)
{
    return std::fabs(a.r - b.r) < 0.03f && std::fabs(a.g - b.g) < 0.03f && std::fabs(a.b - b.b) < 0.03f;
}

// The frame colour of a sprite of the icon atlas (its placeholder image carries its name across
// the middle).
engine::Color IconFrame(const char* name)
{
    const auto image = engine::PngFile::Read(std::filesystem::path(GAME_CONTENT_DIR) / "atlases/Icon" /
                                             (std::string(name) + ".png"));
    // A missing image gives the clear colour, so two missing icons would look alike; the research
    // test asserts that its two differ before it uses them.
    if (!image) return engine::Color::Clear();
    // A quarter in on both axes keeps off the name in the middle: a 64 by 64 image is sampled at
    // (16, 16).
    return image->At(image->width / 4, image->height / 4);
}

// The two screens drawn in a real window on the virtual X display: the game runs headless into
// play, the screen is opened as the hub opens it, then the window draws the same scene.
class ResearchAndIllustratedBookScreenshotTest : public hub_test::HubFixture
{
protected:
    void SetUp() override
    {
        // Skipping, like a failed assert, returns from here before the base fixture boots the
        // game, and the test body is then not run.
        if (!testing_support::XvfbDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_NE(testing_support::XvfbDisplay::Shared(), nullptr) << "Xvfb did not start";
        HubFixture::SetUp();
    }

    void TearDown() override
    {
        // The window goes first, while the game it draws still exists; the reset does nothing when
        // no window was made.
        m_Window.reset();
        engine::DrawList::Mutable().Clear();
        HubFixture::TearDown();
    }

    // Gives nothing when the window does not open, or the file cannot be saved or read back. The
    // window stays in m_Window until TearDown or the next shot.
    std::optional<engine::PixelImage> Shoot(const std::string& name)
    {
        const std::filesystem::path file = App().DataDir() / (name + ".png");
        engine::SdlBackendOptions options;
        // A fixed frame time keeps the three frames below independent of the machine's speed:
        // together they span 3/60 = 0.05 s.
        options.fixedFrameTime = 1.0f / 60.0f;
        options.paced = false;
        m_Window = std::make_unique<engine::SdlBackend>(options);
        if (!m_Window->IsOpen()) return std::nullopt;
        m_Window->RunFrames(3);
        if (!m_Window->SaveScreenshot(file)) return std::nullopt;
        // Leaves a copy for a person to look at, replacing one of the same name. The directory
        // must exist already, or copy_file throws.
        if (const char* keep = std::getenv("RESEARCH_SCREENSHOT_DIR"))
            std::filesystem::copy_file(file, std::filesystem::path(keep) / file.filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        return engine::PngFile::Read(file);
    }

    // Pixels of the colour within a box around a part's centre on the screen.
    static int CountNear(const engine::PixelImage& image, const engine::GameObject& part, int half, engine::Color colour)
    {
        const engine::Vector2 centre = ScreenCentre(part);
        int count = 0;
        // Both ends are included, so a half of 15 covers 31 by 31 = 961 pixels. Points outside the
        // image are skipped. Screen points count y from the bottom and image rows from the top: y
        // = 10 in an image 960 high reads row 949.
        for (int x = static_cast<int>(centre.x) - half; x <= static_cast<int>(centre.x) + half; ++x)
            for (int y = static_cast<int>(centre.y) - half; y <= static_cast<int>(centre.y) + half; ++y)
                if (x >= 0 && y >= 0 && x < image.width && y < image.height &&
                    Near(image.At(x, image.height - 1 - y), colour))
                    ++count;
        return count;
    }

    // Pixels of the colour within a box around the point at (fx, fy) of a part's rectangle on
    // the screen, from its top left (where a scaled icon sprite shows its frame colour).
    static int CountNearPoint(const engine::PixelImage& image, const engine::GameObject& part, float fx, float fy,
                              int half, engine::Color colour)
    {
        const auto corners = part.GetRectTransform()->GetWorldCorners();
        const engine::Canvas* canvas = part.GetComponentInParent<engine::Canvas>();
        const engine::Camera* camera = canvas != nullptr && canvas->RootCanvas() != nullptr
                                           ? canvas->RootCanvas()->WorldCamera()
                                           : nullptr;
        // Without a camera the count is 0, which also satisfies a check for no pixels; the tests
        // therefore pair such a check with one that wants more than a few.
        if (camera == nullptr) return 0;
        const engine::Vector2 low = engine::RectTransformUtility::WorldToScreenPoint(camera, corners[0]);
        const engine::Vector2 high = engine::RectTransformUtility::WorldToScreenPoint(camera, corners[2]);
        // On a button from (100, 200) to (300, 280), the fractions (0.12, 0.1) land at (124, 272),
        // just inside its top left corner.
        const int cx = static_cast<int>(low.x + (high.x - low.x) * fx);
        const int cy = static_cast<int>(high.y - (high.y - low.y) * fy);
        int count = 0;
        for (int x = cx - half; x <= cx + half; ++x)
            for (int y = cy - half; y <= cy + half; ++y)
                if (x >= 0 && y >= 0 && x < image.width && y < image.height &&
                    Near(image.At(x, image.height - 1 - y), colour))
                    ++count;
        return count;
    }

    std::unique_ptr<engine::SdlBackend> m_Window;
};

TEST_F(ResearchAndIllustratedBookScreenshotTest, TheResearchScreenShowsItsButtonsCardAndCountdownWhereTheyStand)
{
    auto* user = Get<UserMgr>();
    user->AddReward(1195, 100.0, true);
    TapOn(LearnBtn);
    OpenEveryOverlay();
    TapOn(HubView()->researchBtn->GetGameObject());
    // Looked up again on each poll, as it may not exist yet; waiting out IsOpening keeps the next
    // tap off a moving button.
    ResearchPanel* panel = nullptr;
    ASSERT_TRUE(RunUntil(
        [&panel]
        {
            panel = UI()->GetPanel<ResearchPanel>();
            return panel != nullptr && UI()->IsOpen(panel) && !panel->IsOpening();
        },
        120));
    ResearchPanelView* view = panel->TypedView();
    TapOn(view->StrengthBtn->GetGameObject());
    ASSERT_TRUE(Get<ResearchMgr>()->Researching());
    RunFrames(70);

    const auto shot = Shoot("research");
    ASSERT_TRUE(shot) << "no screenshot";
    EXPECT_GT(CountNear(*shot, *view->CloseBtn->GetGameObject(), 15, Hex("#C0392BFF")), 200) << "the close button";
    EXPECT_GT(CountNear(*shot, *view->selected->NameTxt->GetGameObject(), 15, Hex("#2B3A55FF")), 200) << "the card";
    EXPECT_GT(CountNear(*shot, *view->TimerText->GetGameObject(), 15, Hex("#24344EFF")), 100) << "the countdown";
    // The day's ads are left, and the stones pay another start: both buttons green.
    const engine::Color green = IconFrame("green");
    const engine::Color grey = IconFrame("none");
    // Were the two alike, the green and grey counts below would contradict each other whatever was
    // drawn.
    ASSERT_FALSE(Near(green, grey));
    for (const UIButton* button : {view->AdsBtn, view->StrengthBtn})
    {
        // A half of 2 gives 5 by 5 = 25 pixels: more than 5 must be green, and none grey.
        EXPECT_GT(CountNearPoint(*shot, *button->GetGameObject(), 0.12f, 0.1f, 2, green), 5) << button->GetGameObject()->Name();
        EXPECT_EQ(CountNearPoint(*shot, *button->GetGameObject(), 0.12f, 0.1f, 2, grey), 0) << button->GetGameObject()->Name();
    }
}

TEST_F(ResearchAndIllustratedBookScreenshotTest, TheIllustratedBookShowsItsTogglesAndRowsWhereTheyStand)
{
    UI()->OpenPanel<IllustratedBookPanel>(std::make_shared<IllustratedBookPanelParam>());
    IllustratedBookPanel* panel = nullptr;
    ASSERT_TRUE(RunUntil(
        [&panel]
        {
            panel = UI()->GetPanel<IllustratedBookPanel>();
            return panel != nullptr && UI()->IsOpen(panel) && !panel->IsOpening();
        },
        120));
    IllustratedBookPanelView* view = panel->TypedView();
    // The first row is read below, so the list must have one.
    ASSERT_GT(view->ShownRows(), 0u);
    RunFrames(10);

    const auto shot = Shoot("illustrated-book");
    ASSERT_TRUE(shot) << "no screenshot";
    EXPECT_GT(CountNear(*shot, *view->CloseBtn->GetGameObject(), 15, Hex("#C0392BFF")), 200) << "the close button";
    EXPECT_GT(CountNear(*shot, *view->ToggleEquip->GetGameObject(), 20, Hex("#F0B432FF")), 200) << "the chosen kind";
    // Finding none of the colour on another toggle shows that it marks the chosen kind and is not
    // common to both.
    EXPECT_EQ(CountNear(*shot, *view->TogggleSkill->GetGameObject(), 20, Hex("#F0B432FF")), 0) << "another kind";
    const BookItem* row = view->m_ItemList[0];
    EXPECT_GT(CountNear(*shot, *row->ImgNo, 10, Hex("#7A7A7AFF")), 50) << "the first entry is not owned";
    // The first entry cannot level: a grey button.
    EXPECT_GT(CountNearPoint(*shot, *row->LvUpBtn->GetGameObject(), 0.12f, 0.1f, 2, IconFrame("none")), 5);
    EXPECT_EQ(CountNearPoint(*shot, *row->LvUpBtn->GetGameObject(), 0.12f, 0.1f, 2, IconFrame("green")), 0);
}

} // namespace
