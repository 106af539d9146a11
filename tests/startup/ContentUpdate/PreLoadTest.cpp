/*
 * Drives the start-up view through a template parsed from text, so the button wiring, the progress
 * display and the handling of an absent part are checked on real components without a window. The
 * fixture registers the component types, instantiates the template and keeps the root and its
 * PreLoad component. The tests then call the view's methods and read the result back from the
 * child objects by path. Registration has to come before instantiation, because the template names
 * its components by type string.
 */
#include "startup/ContentUpdate/PreLoad.h"

#include "engine/content/TemplateAsset.h"
#include "engine/content/TemplateInstantiator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIContent.h"
#include "engine/ui/UIText.h"
#include "support/HeadlessApp.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace
{

// Every "ref" under settings is a path from the root to one of the children below, and "component"
// picks the component to bind there. checkUpdate has no "component", as the whole object is shown
// or hidden. Renaming a child means changing its ref and the paths used in the tests.
constexpr const char* ScreenTemplate = R"({ "name": "PreLoadView", "ui": true,
  "components": [ { "type": "PreLoad", "settings": {
      "startBtn": { "ref": "StartBtn", "component": "Button" },
      "updateBtn": { "ref": "UpdateBtn", "component": "Button" },
      "progressFg": { "ref": "CheckUpdate/Bar", "component": "Image" },
      "updateDes": { "ref": "CheckUpdate/Des", "component": "Text" },
      "updatePercent": { "ref": "CheckUpdate/Percent", "component": "Text" },
      "checkUpdate": { "ref": "CheckUpdate" } } } ],
  "children": [
    { "name": "StartBtn", "components": [ { "type": "Image" }, { "type": "Button" } ] },
    { "name": "UpdateBtn", "components": [ { "type": "Image" }, { "type": "Button" } ] },
    { "name": "CheckUpdate", "children": [
      { "name": "Bar", "components": [ { "type": "Image" } ] },
      { "name": "Des", "components": [ { "type": "Text" } ] },
      { "name": "Percent", "components": [ { "type": "Text" } ] } ] } ] })";

class PreLoadTest : public ::testing::Test
{
protected:
    PreLoadTest()
    {
        engine::UIContent::Register();
        PreLoad::Register();
        const auto asset = engine::TemplateAsset::FromText(ScreenTemplate, "PreLoadView");
        EXPECT_NE(asset, nullptr);
        m_Root = engine::TemplateInstantiator::Instantiate(*asset);
        m_View = m_Root->GetComponent<PreLoad>();
    }

    // Reads the object's own active flag. The path must exist, since the result of Find is
    // dereferenced unchecked.
    bool Shown(const char* path) { return m_Root->Find(path)->ActiveSelf(); }
    std::string TextOf(const char* path)
    {
        return m_Root->Find(path)->GetComponent<engine::UIText>()->Text();
    }

    // Declared first, so the app exists before the constructor body instantiates anything.
    testing_support::HeadlessApp m_App;
    engine::GameObject* m_Root = nullptr;
    PreLoad* m_View = nullptr;
};

TEST_F(PreLoadTest, StartsWithEverythingHiddenAndTheButtonsWired)
{
    ASSERT_NE(m_View, nullptr);
    ASSERT_TRUE(m_View->startBtn.IsAlive());
    EXPECT_FALSE(Shown("CheckUpdate"));
    EXPECT_FALSE(Shown("StartBtn"));
    EXPECT_FALSE(Shown("UpdateBtn"));

    int starts = 0;
    int updates = 0;
    m_View->OnStartBtnClickEvent.Add([&starts] { ++starts; });
    m_View->OnUpdateBtnClickEvent.Add([&updates] { ++updates; });
    // Shows the update button first; otherwise the last expectation would hold even if the tap hid
    // nothing.
    m_View->ActiveUpdateBtn(true);
    m_View->startBtn->OnClick().Invoke();
    m_View->updateBtn->OnClick().Invoke();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(Shown("UpdateBtn")) << "the update button hides itself when tapped";
}

TEST_F(PreLoadTest, UpdateModeShowsTheDisplayAndTheProgress)
{
    m_View->SetUpdate(true);
    EXPECT_TRUE(Shown("CheckUpdate"));
    EXPECT_FALSE(Shown("StartBtn"));
    EXPECT_EQ(TextOf("CheckUpdate/Des"), "正在下载...0%");
    EXPECT_EQ(TextOf("CheckUpdate/Percent"), "0%");

    // The percentage goes in as 0 to 100 while the bar fills from 0 to 1, so 12.5 gives a fill of
    // 0.125. The description is the given prefix followed by the same "12.5%" text.
    m_View->UpdateProgress("第1个文件,已下载: ", 12.5f);
    EXPECT_FLOAT_EQ(m_Root->Find("CheckUpdate/Bar")->GetComponent<engine::Image>()->FillAmount(), 0.125f);
    EXPECT_EQ(TextOf("CheckUpdate/Des"), "第1个文件,已下载: 12.5%");
    EXPECT_EQ(TextOf("CheckUpdate/Percent"), "12.5%");

    m_View->SetTip("已经是最新版本");
    EXPECT_EQ(TextOf("CheckUpdate/Des"), "已经是最新版本");

    m_View->SetUpdate(false);
    EXPECT_FALSE(Shown("CheckUpdate"));
    EXPECT_TRUE(Shown("StartBtn"));
}

TEST_F(PreLoadTest, AMissingPartIsLoggedNotFatal)
{
    testing_support::LogCapture log;
    // Clears one of the texts that UpdateProgress writes. The call must still return, leaving an
    // error in the log.
    m_View->updatePercent = nullptr;
    m_View->UpdateProgress("x", 50.0f);
    EXPECT_TRUE(log.HasError("预加载组件异常："));
}

} // namespace
