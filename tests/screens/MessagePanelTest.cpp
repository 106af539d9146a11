/*
 * Drives one message dialog through its buttons and checks that the text and the actions belong to
 * the parameter given last, whether by a new open or by a refresh. Param builds callbacks that
 * append a tagged entry to m_Ran, so the list shows which parameter's action ran and in what
 * order. Closed reads the end of a close from the dialog's scale.
 */
#include "ScreensFixture.h"

#include "engine/core/Transform.h"
#include "ui/dialogs/MessagePanel.h"
#include "ui/dialogs/MessagePanelParam.h"
#include "ui/dialogs/MessagePanelView.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace screens_test
{
namespace
{

class MessagePanelTest : public ScreensFixture
{
protected:
    // Both callbacks capture the fixture and a copy of the tag: tag "one" records "confirm one" or
    // "cancel one".
    std::shared_ptr<MessagePanelParam> Param(const std::string& message, const std::string& tag)
    {
        auto param = std::make_shared<MessagePanelParam>();
        param->message = message;
        param->OnConfirm = [this, tag] { m_Ran.push_back("confirm " + tag); };
        param->OnCancel = [this, tag] { m_Ran.push_back("cancel " + tag); };
        return param;
    }
    bool Closed() const { return m_View->GetTransform()->Find("Panel")->LocalScale().x < 0.01f; }

    MessagePanel* m_Panel = nullptr;
    MessagePanelView* m_View = nullptr;
    std::vector<std::string> m_Ran;
};

TEST_F(MessagePanelTest, EachOpenShowsItsOwnMessageAndRunsItsOwnActions)
{
    std::tie(m_Panel, m_View) =
        OpenScreen<MessagePanel, MessagePanelView>("MessagePanel", Param("first text", "one"));
    ASSERT_NE(m_View, nullptr);
    ASSERT_NE(m_View->ConfirmBtn, nullptr);
    EXPECT_EQ(m_View->MessageTxt->Text(), "first text");
    TapOn(m_View->ConfirmBtn);
    RunFrames(20);
    EXPECT_EQ(m_Ran, std::vector<std::string>{"confirm one"});
    EXPECT_TRUE(Closed());

    // The same dialog opened again in the run: the new text, the new actions.
    m_Panel->Open(Param("second text", "two"), {});
    RunFrames(40);
    EXPECT_EQ(m_View->MessageTxt->Text(), "second text");
    TapOn(m_View->CloseBtn);
    RunFrames(20);
    // The list is not cleared between opens, so comparing it whole also proves that the first
    // parameter's actions did not run again.
    EXPECT_EQ(m_Ran, (std::vector<std::string>{"confirm one", "cancel two"}));
    EXPECT_TRUE(Closed());

    // Refreshed while it shows: the latest message and actions.
    m_Panel->Open(Param("third text", "three"), {});
    RunFrames(40);
    m_Panel->Refresh(Param("fourth text", "four"));
    EXPECT_EQ(m_View->MessageTxt->Text(), "fourth text");
    TapOn(m_View->ConfirmBtn);
    EXPECT_EQ(m_Ran.back(), "confirm four");
}

TEST_F(MessagePanelTest, WithoutActionsTheButtonsOnlyClose)
{
    auto param = std::make_shared<MessagePanelParam>();
    param->message = "plain";
    std::tie(m_Panel, m_View) = OpenScreen<MessagePanel, MessagePanelView>("MessagePanel", param);
    ASSERT_NE(m_View, nullptr);
    // Neither callback was set on this parameter, so the tap checks that closing does not depend
    // on one.
    TapOn(m_View->CloseBtn);
    RunFrames(20);
    EXPECT_TRUE(Closed());
}

} // namespace
} // namespace screens_test
