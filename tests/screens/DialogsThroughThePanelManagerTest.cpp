/*
 * Runs the language, message and reward dialogs in a full world, opened by the panel manager
 * instead of by hand. Opening takes frames, so a test asks for a panel, waits until the manager
 * has it and its scale-in is over, and then calls the click handlers directly. What it checks
 * afterwards lies outside the dialog as well: the stored language number, the quit request and the
 * close actions of the reward screens.
 */
#include "ScreensWorldFixture.h"

#include "core/LocalizationExtensions.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "player/RewardInfo.h"
#include "screens/rewards/CommonRewardPanel.h"
#include "screens/rewards/CommonRewardPanelView.h"
#include "startup/language/LanguageMgr.h"
#include "ui/dialogs/LanguagePanel.h"
#include "ui/dialogs/LanguagePanelParam.h"
#include "ui/dialogs/LanguagePanelView.h"
#include "ui/dialogs/MessagePanel.h"
#include "ui/dialogs/MessagePanelView.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace screens_test
{
namespace
{

class DialogsThroughThePanelManagerTest : public ScreensWorldFixture
{
protected:
    // A fatal check cannot be used in a function that returns a value, so a timeout is reported
    // here and the result is null. The callers must test it before use.
    template <class T> T* WaitFor()
    {
        EXPECT_TRUE(RunUntil([this] { return UiMgr().GetPanel<T>() != nullptr; }));
        RunSeconds(0.6); // past the scale-in
        return UiMgr().GetPanel<T>();
    }
    // The object name is what ties a button to its language, so the search goes by name and gives
    // null when no button carries it.
    UIButton* LanguageButton(LanguagePanelView& view, const std::string& name)
    {
        for (UIButton* button : view.buttons)
            if (button != nullptr && button->GetGameObject()->Name() == name) return button;
        return nullptr;
    }
    static RewardInfo Line(std::int32_t id, double count)
    {
        RewardInfo line(id, nullptr);
        // No table manager is given, so the constructor may leave the line empty. The id is set by
        // hand to make sure the line still carries it.
        line.RewardId = id;
        line.SetCount(count);
        return line;
    }
};

TEST_F(DialogsThroughThePanelManagerTest, ConfirmingALanguageStoresItsNumberAndQuits)
{
    UiMgr().OpenPanel<LanguagePanel>(std::make_shared<LanguagePanelParam>());
    LanguagePanel* panel = WaitFor<LanguagePanel>();
    ASSERT_NE(panel, nullptr);
    LanguagePanelView* view = panel->TypedView();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->buttons.size(), 4u);
    // The current language's button cannot be pressed; the others can.
    for (UIButton* button : view->buttons)
        EXPECT_EQ(button->Interactable(),
                  LanguagePanel::LanguageOf(button->GetGameObject()->Name()) != LanguageMgr::current());

    engine::StoredSettings& settings = engine::StoredSettings::Main();
    const std::string before = settings.GetString(LanguageMgr::LanguageTypeKey, "none");
    // The button of the current language cannot be pressed, so the target has to be the other one:
    // KR when the game runs in EN, otherwise EN.
    const std::string target = LanguageMgr::current() == LanguageMgr::LanguageType::EN ? "KR" : "EN";
    // These are the numbers expected in the settings, 3 for EN and 4 for KR.
    const int number = target == "EN" ? 3 : 4;
    panel->OnLanguageBtnClick(LanguageButton(*view, target));
    MessagePanel* message = WaitFor<MessagePanel>();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->TypedView()->MessageTxt->Text(),
              LocalizationExtensions::GetLocalizedString(LanguagePanel::ConfirmTextId));

    // Cancelling keeps the game running and stores nothing.
    message->OnCloseBtnClick();
    RunSeconds(0.3);
    EXPECT_FALSE(engine::Application::IsQuitRequested());
    // The same fallback is used before and after, so the two compare equal even if no language was
    // ever stored.
    EXPECT_EQ(settings.GetString(LanguageMgr::LanguageTypeKey, "none"), before);

    panel->OnLanguageBtnClick(LanguageButton(*view, target));
    // The message panel was opened once already and its pointer is used again, so a fixed time
    // covers the second scale-in instead of a wait for the panel.
    RunSeconds(0.6);
    message->OnConfirmBtnClick();
    // The fallback of -1 is no language's number, so a setting that was not written cannot pass.
    EXPECT_EQ(settings.GetInt(LanguageMgr::LanguageTypeKey, -1), number);
    EXPECT_TRUE(engine::Application::IsQuitRequested());
    // The quit request is global, so it is withdrawn here or the next test would start with it
    // set.
    engine::Application::Reset();
}

TEST_F(DialogsThroughThePanelManagerTest, TheCurrentLanguageIsMarkedAndCannotBePressed)
{
    LanguageMgr::ChangeLanguage(LanguageMgr::LanguageType::KR, {});
    // The change of language loads a font over several frames. The current language is checked
    // after that.
    ASSERT_TRUE(RunUntil([] { return !LanguageMgr::IsFontLoading(); }));
    ASSERT_EQ(LanguageMgr::current(), LanguageMgr::LanguageType::KR);
    UiMgr().OpenPanel<LanguagePanel>(std::make_shared<LanguagePanelParam>());
    LanguagePanel* panel = WaitFor<LanguagePanel>();
    ASSERT_NE(panel, nullptr);
    LanguagePanelView* view = panel->TypedView();
    // Two pictures: the first for a language that can be chosen, the second for the current one.
    ASSERT_EQ(view->Sprites.size(), 2u);
    ASSERT_NE(view->Sprites[0], nullptr);
    ASSERT_NE(view->Sprites[1], nullptr);
    for (const char* name : {"CN", "TW", "EN", "KR"})
    {
        UIButton* button = LanguageButton(*view, name);
        ASSERT_NE(button, nullptr) << name;
        const bool current = std::string(name) == "KR";
        EXPECT_EQ(button->Interactable(), !current) << name;
        EXPECT_EQ(button->GetGameObject()->GetComponent<engine::Image>()->Sprite(),
                  view->Sprites[current ? 1 : 0])
            << name;
    }
}

TEST_F(DialogsThroughThePanelManagerTest, DefaultAndNonLanguageButtonsDoNothing)
{
    UiMgr().OpenPanel<LanguagePanel>(std::make_shared<LanguagePanelParam>());
    LanguagePanel* panel = WaitFor<LanguagePanel>();
    ASSERT_NE(panel, nullptr);
    LanguagePanelView* view = panel->TypedView();
    ASSERT_FALSE(view->buttons.empty());
    // A real button is borrowed and renamed, because the handler decides by the object's name
    // alone.
    UIButton* button = view->buttons.front();
    const std::string name = button->GetGameObject()->Name();
    for (const char* other : {"DEFAULT", "Nothing"})
    {
        button->GetGameObject()->SetName(other);
        // Called directly, so the press arrives even if the button is not interactable and the
        // name is the one thing that can stop it.
        panel->OnLanguageBtnClick(button);
        // As long as the other tests give a message panel to open and scale in, so one on its way
        // would be seen.
        RunSeconds(0.6);
        EXPECT_EQ(UiMgr().GetPanel<MessagePanel>(), nullptr) << other;
    }
    // The name goes back because the panel stays open and finds its language by it.
    button->GetGameObject()->SetName(name);
    EXPECT_FALSE(LanguagePanel::LanguageOf("Nothing").has_value());
    EXPECT_EQ(LanguagePanel::LanguageOf("KR"), LanguageMgr::LanguageType::KR);
}

TEST_F(DialogsThroughThePanelManagerTest, ASecondRewardScreenOpenedMeanwhileWaitsForTheFirstToClose)
{
    std::vector<std::string> closed;
    CommonRewardPanel::Show(&UiMgr(), {Line(1006, 5)}, [&closed] { closed.push_back("first"); });
    CommonRewardPanel* panel = WaitFor<CommonRewardPanel>();
    ASSERT_NE(panel, nullptr);
    // Asked for while the first screen is up, so its two lines must wait: one cell stays on view
    // and one batch is queued.
    CommonRewardPanel::Show(&UiMgr(), {Line(1001, 1), Line(1001, 2)},
                            [&closed] { closed.push_back("second"); });
    RunSeconds(0.1);
    ASSERT_EQ(panel->TypedView()->waitToBackItems.size(), 1u);
    EXPECT_EQ(panel->QueuedCount(), 1u);
    panel->OnCloseBtnClick();
    EXPECT_EQ(closed, std::vector<std::string>{"first"});
    // Checked without running the world in between: the close swaps in the waiting lines at once,
    // on the same panel.
    EXPECT_EQ(panel->TypedView()->waitToBackItems.size(), 2u);
    panel->OnCloseBtnClick();
    RunSeconds(0.4);
    EXPECT_EQ(closed, (std::vector<std::string>{"first", "second"}));
    // The second close finds an empty queue, so this time the panel really goes away once the
    // scale-out is over.
    EXPECT_FALSE(UiMgr().IsOpen(panel));
}

} // namespace
} // namespace screens_test
