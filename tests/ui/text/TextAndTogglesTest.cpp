/*
 * Tests texts, tabs, pooled cells and template copies in a started game world. A MyText looks its
 * id up through LanguageMgr and does so again at each change of language, so most text tests load
 * the tables, then the language, and then switch. A toggle that turns on reports to its group,
 * which keeps the current index and notifies listeners, while MyToggleText colours the label of
 * the tab. Loading and switching take several frames, so the helpers run the world until a
 * callback arrives or a limit is reached.
 */
#include "ui/panels/UiTestFixture.h"

#include "core/events/EventManager.h"
#include "engine/content/TemplateAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/Image.h"
#include "startup/language/LanguageMgr.h"
#include "tables/TableManager.h"
#include "ui/text/MyText.h"
#include "ui/text/MyToggle.h"
#include "ui/text/MyToggleGroup.h"
#include "ui/text/MyToggleText.h"
#include "ui/text/ScrollViewItemCachePool.h"
#include "ui/tips/ItemTipsItem.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace panels_test
{
namespace
{

// SetUp does not load a language; a test calls StartLanguage itself, because one of them checks
// what a text shows before that.
class TextAndTogglesTest : public UiTestFixture
{
protected:
    void StartLanguage()
    {
        bool listed = false;
        // The flag takes the result and not the mere end of the load, so a load that fails runs
        // into the limit and fails the assertion.
        Start().m_TableManager->InitAsync([&listed](bool ok, std::int32_t) { listed = ok; });
        ASSERT_TRUE(RunUntil([&listed] { return listed; }, 30));
        bool ready = false;
        Start().m_LanguageMgr->Init([&ready] { ready = true; });
        ASSERT_TRUE(RunUntil([&ready] { return ready; }, 60));
    }

    // Returns after the change has been reported as done, so callers can compare texts right away.
    // The wait also keeps the local flag alive for the callback that refers to it.
    void ChangeTo(LanguageMgr::LanguageType language)
    {
        bool done = false;
        LanguageMgr::ChangeLanguage(language, [&done] { done = true; });
        ASSERT_TRUE(RunUntil([&done] { return done; }, 60));
    }
};

TEST_F(TextAndTogglesTest, TextFollowsTheLanguageActiveOrNot)
{
    StartLanguage();
    engine::GameObject* object = engine::GameObject::CreateUI("Label");
    // Inactive while its fields are set, so that the component finds them in place when the object
    // is activated, like values authored in a template.
    object->SetActive(false);
    auto* text = object->AddComponent<MyText>();
    text->m_MaterialType = LanguageMgr::MaterialType::SDFOutline;
    // As authored: kept through every language change.
    text->SetEnableVertexGradient(true);
    object->SetActive(true);
    text->SetLanguageId(10096);
    EXPECT_TRUE(text->Initialized());
    EXPECT_EQ(text->Text(), LanguageMgr::GetLocalizedString(10096));
    EXPECT_FALSE(text->Text().empty());

    engine::GameObject* hiddenObject = engine::GameObject::CreateUI("Hidden");
    auto* hidden = hiddenObject->AddComponent<MyText>();
    hidden->SetLanguageId(10097);
    // The object stays inactive from here on, so the later change to "Life" shows that a switch of
    // language reaches inactive texts too.
    hiddenObject->SetActive(false);

    // Set by code: id 0 keeps its text.
    auto* coded = engine::GameObject::CreateUI("Coded")->AddComponent<MyText>();
    coded->Init();
    coded->SetText("by code");

    ChangeTo(LanguageMgr::LanguageType::EN);
    EXPECT_EQ(text->Text(), "Attack");
    EXPECT_EQ(hidden->Text(), "Life");
    EXPECT_EQ(coded->Text(), "by code");
    EXPECT_EQ(text->GetFontAsset(), LanguageMgr::GetFontAsset());
    EXPECT_TRUE(text->EnableVertexGradient());

    // A destroyed text no longer reacts.
    engine::GameObject::Destroy(object);
    // One frame lets the destruction take effect before the language changes again.
    RunFrames(1);
    ChangeTo(LanguageMgr::LanguageType::CN);
    EXPECT_EQ(hidden->Text(), LanguageMgr::GetLocalizedString(10097));
}

TEST_F(TextAndTogglesTest, ACaptionKeepsItsTemplateTextUntilTheLanguageIsIn)
{
    auto* text = engine::GameObject::CreateUI("Retry")->AddComponent<MyText>();
    text->SetText("as authored");
    // No language is loaded yet, so the id cannot be resolved. The text has to stay as it is
    // instead of going blank, and the id is kept for when the language arrives.
    text->SetLanguageId(12031);
    EXPECT_EQ(text->Text(), "as authored");

    StartLanguage();
    ChangeTo(LanguageMgr::LanguageType::EN);
    EXPECT_EQ(text->Text(), "Retry");
}

// A shown screen's captions follow a language switch: every caption is a text id.
TEST_F(TextAndTogglesTest, ASwitchOfLanguageRecaptionsAShownScreen)
{
    StartLanguage();
    engine::GameObject* screen = Make("SettingPanel");
    ASSERT_NE(screen, nullptr);
    // A missing part or text comes back as a message with its path, so the comparison fails with a
    // readable reason and no null pointer is followed.
    const auto caption = [screen](std::string_view path)
    {
        engine::GameObject* part = screen->Find(path);
        MyText* text = part != nullptr ? part->GetComponent<MyText>() : nullptr;
        return text != nullptr ? text->Text() : std::string("(no text at ") + std::string(path) + ")";
    };
    struct Case
    {
        LanguageMgr::LanguageType language;
        const char* title;
        const char* music;
        const char* languageButton;
    };
    // All rows run on the same screen without rebuilding it, so each row after the first also
    // checks the switch away from the previous language.
    for (const Case& c : {Case{LanguageMgr::LanguageType::EN, "Settings", "Music", "Language"},
                          Case{LanguageMgr::LanguageType::KR, "설정", "음악", "언어"},
                          Case{LanguageMgr::LanguageType::CN, "设置", "音乐", "语言"},
                          Case{LanguageMgr::LanguageType::TW, "設定", "音樂", "語言"}})
    {
        ChangeTo(c.language);
        EXPECT_EQ(caption("Panel/Title"), c.title);
        EXPECT_EQ(caption("Panel/AudioLabel"), c.music);
        EXPECT_EQ(caption("Panel/LanguageBtn/Label"), c.languageButton);
    }
}

// Three tabs in one group, each with an image, a toggle, a label and a component that colours the
// label. The indices of tabs that turn on are collected in notified, in order.
class TabsTest : public UiTestFixture
{
protected:
    void SetUp() override
    {
        UiTestFixture::SetUp();
        m_Group = engine::GameObject::CreateUI("Tabs");
        // Kept inactive until tabs, labels and group are linked, so that no component starts in a
        // half-built tree.
        m_Group->SetActive(false);
        for (int i = 0; i < 3; ++i)
        {
            engine::GameObject* tab = engine::GameObject::CreateUI("Tab" + std::to_string(i), m_Group);
            tab->AddComponent<engine::Image>();
            auto* toggle = tab->AddComponent<MyToggle>();
            toggle->Index = i;
            engine::GameObject::CreateUI("Label", tab)->AddComponent<MyText>();
            m_Tabs.push_back(toggle);
        }
        group = m_Group->AddComponent<MyToggleGroup>();
        for (MyToggle* tab : m_Tabs)
            tab->SetGroup(group);
        // MyToggleText is added in a loop of its own, when each tab already has its label and its
        // group.
        for (MyToggle* tab : m_Tabs)
        {
            auto* label = tab->GetGameObject()->AddComponent<MyToggleText>();
            label->OnColor = engine::Color::Green();
            label->OffColor = engine::Color::Grey();
        }
        m_Group->SetActive(true);
        m_Notify = [this](MyToggle* toggle) { notified.push_back(toggle->Index); };
        // Added before a test turns on any tab, so notified holds the notices from the first one
        // on.
        group->OnToggleOnNotify.Add(m_Notify);
    }

    MyText* Label(int i)
    {
        return m_Tabs[static_cast<std::size_t>(i)]->GetGameObject()->GetComponentInChildren<MyText>(true);
    }

    engine::GameObject* m_Group = nullptr;
    std::vector<MyToggle*> m_Tabs;
    MyToggleGroup* group = nullptr;
    std::vector<int> notified;
    engine::Action<MyToggle*> m_Notify;
};

TEST_F(TabsTest, TurningATabOnNotifiesOnceAndColoursTheLabels)
{
    ASSERT_EQ(group->toggles.size(), 3u);
    // -1 stands for no current tab: activating the group does not choose one.
    EXPECT_EQ(group->curToggleIndex, -1);

    m_Tabs[1]->SetIsOn(true);
    EXPECT_EQ(notified, std::vector<int>{1});
    EXPECT_EQ(group->curToggleIndex, 1);
    EXPECT_EQ(Label(1)->Color(), engine::Color::Green());
    EXPECT_EQ(Label(0)->Color(), engine::Color::Grey());
    EXPECT_EQ(Label(2)->Color(), engine::Color::Grey());

    // Without a page view: turns the tab on, once; the current index again raises nothing.
    group->NotPageViewInitDefaltTogge(2);
    EXPECT_TRUE(m_Tabs[2]->IsOn());
    EXPECT_EQ(notified, (std::vector<int>{1, 2}));
    group->NotPageViewInitDefaltTogge(2);
    EXPECT_EQ(notified, (std::vector<int>{1, 2}));
    EXPECT_EQ(Label(2)->Color(), engine::Color::Green());
    // Turning on tab 2 has turned tab 1 off, so its label goes back to grey without a call on that
    // tab.
    EXPECT_EQ(Label(1)->Color(), engine::Color::Grey());
}

TEST_F(TabsTest, TapPunchesTheTabAndReportsIt)
{
    MyToggle* tapped = nullptr;
    // Separate from the group's notice: a tap has to raise both this event and the entry in
    // notified.
    m_Tabs[0]->OnClickEvent = [&tapped](MyToggle* toggle) { tapped = toggle; };
    EXPECT_EQ(m_Tabs[0]->DefaultAudio, 5402);
    engine::PointerEventData data;
    data.button = engine::InputButton::Left;
    m_Tabs[0]->OnPointerClick(data);
    EXPECT_EQ(tapped, m_Tabs[0]);
    EXPECT_TRUE(m_Tabs[0]->IsOn());
    EXPECT_EQ(notified, std::vector<int>{0});
    // The punch begins within the click itself: x and y are at 1.1 before a frame has run, and the
    // scale is back to one 0.3 seconds later.
    EXPECT_EQ(m_Tabs[0]->GetTransform()->LocalScale(), engine::Vector3(1.1f, 1.1f, 1.0f));
    RunSeconds(0.3);
    EXPECT_EQ(m_Tabs[0]->GetTransform()->LocalScale(), engine::Vector3::One());
}

TEST_F(TextAndTogglesTest, CachePoolReusesItsCells)
{
    engine::GameObject* content = engine::GameObject::CreateUI("Content");
    // Takes child index 0 beforehand, so the check below can show that a cell was placed in front
    // of it.
    engine::GameObject::CreateUI("Header", content);
    ScrollViewItemCachePool<ItemTipsItem> pool;
    ASSERT_NE(pool.CachePoolRoot(), nullptr);
    EXPECT_EQ(pool.CachePoolRoot()->Name(), "CachePool_ItemTipsItem");
    pool.Init(2, TemplateCopy("tips/ItemTips", "Item"), content->GetTransform());
    EXPECT_EQ(pool.FreeCount(), 2u);
    EXPECT_EQ(pool.MadeCount(), 2);

    // The argument is the wanted child index: 0 puts the second cell first in the content, and -1
    // asks for no particular place.
    ItemTipsItem* first = pool.GetUsefulItem(-1);
    ItemTipsItem* second = pool.GetUsefulItem(0);
    // Init made two cells and both are out, so this request has to make another, which brings
    // MadeCount to 3.
    ItemTipsItem* third = pool.GetUsefulItem(-1);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(pool.MadeCount(), 3);
    EXPECT_EQ(pool.HandedOutCount(), 3u);
    EXPECT_EQ(content->GetChild(0), second->GetGameObject());
    EXPECT_EQ(first->GetGameObject()->Parent(), content);
    EXPECT_TRUE(first->GetGameObject()->ActiveSelf());

    pool.SetUnUsefulItem(first);
    // Returned twice on purpose. The second call must not list the cell as free again, or it could
    // later be handed to two users at once; FreeCount stays 1.
    pool.SetUnUsefulItem(first);
    EXPECT_FALSE(first->GetGameObject()->ActiveSelf());
    // A returned cell is switched off but stays under the content.
    EXPECT_EQ(first->GetGameObject()->Parent(), content);
    EXPECT_EQ(pool.FreeCount(), 1u);

    // Takes back the two cells still handed out, which with the one returned earlier makes 3 free.
    // The three requests that follow are met from these, so MadeCount stays 3.
    pool.ResetPool();
    EXPECT_EQ(pool.HandedOutCount(), 0u);
    EXPECT_EQ(pool.FreeCount(), 3u);
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(pool.GetUsefulItem(-1), nullptr);
    EXPECT_EQ(pool.MadeCount(), 3);
}

// Every copy of a template's parts, made one after another, reads the template once: it is
// held while a copy of it is alive, and the subtree of one path is taken once.
TEST_F(TextAndTogglesTest, CopiesOfOneTemplateParseItOnce)
{
    // A running total that earlier tests may have raised, so the checks look at the difference
    // from this value.
    const std::size_t before = engine::TemplateAsset::ParseCount("tips/ItemTips");
    {
        // Outlives the loop, so the copies, and with them the parsed template, are held until the
        // block closes.
        std::vector<TemplateCopy> copies;
        for (const char* path : {"Item", "Item", "", "Item", ""})
        {
            copies.emplace_back("tips/ItemTips", path);
            engine::GameObject* made = copies.back().Instantiate(nullptr);
            ASSERT_NE(made, nullptr) << path;
            engine::GameObject::Destroy(made);
        }
        // The tips' starts make their cells from the same template before the tips go.
        RunFrames(1);
        EXPECT_EQ(engine::TemplateAsset::ParseCount("tips/ItemTips"), before + 1);
    }
    // Nothing holds it any more: a new copy reads it again rather than keeping it forever.
    ASSERT_NE(TemplateCopy("tips/ItemTips", "Item").Instantiate(nullptr), nullptr);
    // One parse within the block and one for the copy made after it.
    EXPECT_EQ(engine::TemplateAsset::ParseCount("tips/ItemTips"), before + 2);
}

TEST_F(TextAndTogglesTest, TemplateWithoutTheCellMakesNoCell)
{
    testing_support::LogCapture logs;
    ScrollViewItemCachePool<ItemTipsItem> pool;
    // This path leads to a part that yields no ItemTipsItem, so none of the two requested cells is
    // made. GetUsefulItem then returns null, which a caller has to expect.
    pool.Init(2, TemplateCopy("tips/ItemTips", "Item/Icon"), nullptr);
    EXPECT_EQ(pool.FreeCount(), 0u);
    EXPECT_EQ(pool.GetUsefulItem(-1), nullptr);
    EXPECT_TRUE(logs.HasError("ItemTipsItem"));
}

} // namespace
} // namespace panels_test
