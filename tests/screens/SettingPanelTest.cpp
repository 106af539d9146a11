/*
 * Opens the settings screen and checks that its audio and effect switches agree with the player's
 * stored settings in both directions: a tap changes the setting, and a setting changed elsewhere
 * moves the markers. Open has to run first in each test, because it fills m_Panel and m_View. The
 * starting values are read and not assumed, so the checks hold whichever way the switches begin.
 */
#include "ScreensFixture.h"

#include "engine/core/Transform.h"
#include "player/UserMgr.h"
#include "screens/setting/SettingPanel.h"
#include "screens/setting/SettingPanelParam.h"
#include "screens/setting/SettingPanelView.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"

#include <gtest/gtest.h>

namespace screens_test
{
namespace
{

class SettingPanelTest : public ScreensFixture
{
protected:
    void Open()
    {
        std::tie(m_Panel, m_View) =
            OpenScreen<SettingPanel, SettingPanelView>("SettingPanel", std::make_shared<SettingPanelParam>());
        ASSERT_NE(m_View, nullptr);
        ASSERT_NE(m_View->AudioBtn, nullptr);
        ASSERT_NE(m_View->EFBtn, nullptr);
    }
    // The markers of a switch show its state.
    void ExpectMarkers(engine::Transform* open, engine::Transform* close, bool on)
    {
        // Exactly one marker may show: with on true, open is visible and close hidden, and with on
        // false the reverse.
        EXPECT_EQ(Shown(open), on);
        EXPECT_EQ(Shown(close), !on);
    }

    SettingPanel* m_Panel = nullptr;
    SettingPanelView* m_View = nullptr;
};

TEST_F(SettingPanelTest, TheSwitchesFollowThePlayersSettingsAndTheLinesShowTheVersion)
{
    Open();
    const bool audio = User().IsOpenAudio();
    const bool effect = User().IsOpenEF();
    ExpectMarkers(m_View->audioOpenTrans, m_View->audioCloseTrans, audio);
    ExpectMarkers(m_View->effectOpenTrans, m_View->effectCloseTrans, effect);
    EXPECT_EQ(m_View->versionTxt->Text(), "Version: " + User().CurVersion());
    EXPECT_EQ(m_View->showIdTxt->Text(), "");
    // No id in this build: the id line is hidden, not shown empty.
    EXPECT_FALSE(m_View->showIdTxt->GetGameObject()->ActiveSelf());
    // Calls the view directly with an id, bypassing the panel, to show that the line hidden above
    // comes back once there is text for it. The later call without an id undoes this.
    m_View->Refresh(audio, effect, std::string("4242"), std::nullopt);
    EXPECT_EQ(m_View->showIdTxt->Text(), "4242");
    EXPECT_TRUE(m_View->showIdTxt->GetGameObject()->ActiveSelf());
    m_View->Refresh(audio, effect, std::nullopt, std::nullopt);
    // Not offered in this build.
    EXPECT_FALSE(Shown(m_View->customerServiceBtn));
    EXPECT_FALSE(Shown(m_View->languageBtn));

    TapOn(m_View->AudioBtn);
    EXPECT_EQ(User().IsOpenAudio(), !audio);
    ExpectMarkers(m_View->audioOpenTrans, m_View->audioCloseTrans, !audio);
    // The effect markers are checked after an audio tap to prove that the two switches are
    // independent.
    ExpectMarkers(m_View->effectOpenTrans, m_View->effectCloseTrans, effect);
    TapOn(m_View->AudioBtn);
    EXPECT_EQ(User().IsOpenAudio(), audio);
    ExpectMarkers(m_View->audioOpenTrans, m_View->audioCloseTrans, audio);

    TapOn(m_View->EFBtn);
    EXPECT_EQ(User().IsOpenEF(), !effect);
    ExpectMarkers(m_View->effectOpenTrans, m_View->effectCloseTrans, !effect);
    // The markers follow the player manager, also when something else changes the setting.
    User().SetAudioEf(effect);
    ExpectMarkers(m_View->effectOpenTrans, m_View->effectCloseTrans, effect);
}

TEST_F(SettingPanelTest, TheCloseButtonClosesTheScreen)
{
    Open();
    TapOn(m_View->CloseBtn);
    RunFrames(20);
    // The flag is also false for a screen that was never asked to close, so the scale below is
    // what proves that the close has played out.
    EXPECT_FALSE(m_Panel->IsClosing());
    EXPECT_LT(m_View->GetTransform()->Find("Panel")->LocalScale().x, 0.01f);
}

} // namespace
} // namespace screens_test
