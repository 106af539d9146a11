/*
 * Builds panels from small hand-made views and checks what PanelGuideRedPointHook ties them to. A
 * test fills a view with dots and targets first and then calls Build, because the view is searched
 * while the panel is being built. After that, RedPointChangeEvent changes a count in the red-point
 * manager, the node of that key calls back its dots, and Lit reads the outcome. Guide targets are
 * checked by asking the guide for the item of a command.
 */
#include "GuideFixture.h"

#include "core/events/EventManager.h"
#include "ui/guide/PanelGuideRedPointHook.h"
#include "ui/panels/UIBasePanel.h"
#include "ui/panels/UIViewBase.h"
#include "ui/redpoint/RedPointItem.h"
#include "ui/redpoint/RedPointSystemMgr.h"

#include <gtest/gtest.h>

namespace
{

using guide_test::GuideFixture;
using LumoFrameWork::EventManager;

// A panel's first build with the hook installed: its view's guide targets and red dots are
// tied to the guide and the red-point tree.
class PanelGuideRedPointHookTest : public GuideFixture
{
protected:
    void SetUp() override
    {
        GuideFixture::SetUp();
        // An ASSERT that fails in the base SetUp returns only from there, so it has to be asked
        // for here before the rest builds on it.
        if (HasFatalFailure()) return;
        MakeGuide();
        m_RedPoints = std::make_unique<RedPointSystemMgr>();
        Injection::Injector injector(m_Context);
        m_RedPoints->InjectMembers(injector);
        m_RedPoints->InitNetData({});
        // A panel takes its managers from the context when it is made, so both have to be
        // installed before a test calls Build.
        m_Context.Install({m_Guide.get(), m_RedPoints.get()});
        m_Hook = std::make_shared<PanelGuideRedPointHook>();
        UIBasePanel::AddHook(m_Hook);
    }

    void TearDown() override
    {
        // Hooks are registered on UIBasePanel itself and not on one panel, so one left behind
        // would act on the panels of later tests. The panels are disposed next, while the managers
        // they are bound to still exist.
        UIBasePanel::RemoveHook(m_Hook.get());
        for (auto& panel : m_Panels)
            panel->Dispose();
        m_Panels.clear();
        if (m_RedPoints) m_RedPoints->Dispose();
        GuideFixture::TearDown();
    }

    engine::GameObject* MakeView(const std::string& name)
    {
        engine::GameObject* view = engine::GameObject::CreateUI(name, m_Canvas);
        view->AddComponent<UIViewBase>();
        return view;
    }

    RedPointItem* AddDot(engine::GameObject* view, const std::string& name, const std::string& key,
                         bool active = true)
    {
        engine::GameObject* object = engine::GameObject::CreateUI(name, view);
        auto* dot = object->AddComponent<RedPointItem>();
        // The key has to be set before the view is built, since binding looks up the node by it.
        // An empty key leaves the dot unbound.
        dot->RedKey = key;
        object->SetActive(active);
        return dot;
    }

    GuideCommandItem* AddTarget(engine::GameObject* view, std::int32_t command, bool active = true)
    {
        engine::GameObject* object = engine::GameObject::CreateUI("Target" + std::to_string(command), view);
        object->GetRectTransform()->SetSizeDelta({200.0f, 100.0f});
        object->AddComponent<engine::Image>();
        object->AddComponent<UIButton>();
        auto* marker = object->AddComponent<GuideCommandItem>();
        marker->CommandId = command;
        object->SetActive(active);
        return marker;
    }

    // What the panel manager does when it first builds a panel.
    UIBasePanel& Build(engine::GameObject* view)
    {
        auto panel = UIBasePanel::Make<UIBasePanel>(nullptr, &m_Context);
        panel->Mediate(view->GetComponent<UIViewBase>());
        panel->InitFinish();
        // The vector holds pointers, so when it grows the panels themselves stay in place and a
        // reference returned earlier remains valid.
        m_Panels.push_back(std::move(panel));
        return *m_Panels.back();
    }

    // Reads the dot's own flag and not whether it is visible, so a dot on a hidden page can be
    // lit.
    static bool Lit(const RedPointItem* dot) { return dot->GetGameObject()->ActiveSelf(); }

    std::unique_ptr<RedPointSystemMgr> m_RedPoints;
    std::shared_ptr<PanelGuideRedPointHook> m_Hook;
    std::vector<std::unique_ptr<UIBasePanel>> m_Panels;
};

TEST_F(PanelGuideRedPointHookTest, TwoDotsOfOneKeyBothFollowItsCount)
{
    engine::GameObject* view = MakeView("SignPanel");
    RedPointItem* tab = AddDot(view, "Tab", "Game.Sign");
    RedPointItem* badge = AddDot(view, "Badge", "Game.Sign");
    RedPointItem* unbound = AddDot(view, "Unbound", "");
    UIBasePanel& panel = Build(view);
    ASSERT_TRUE(panel.redPointItems.has_value());
    // The dot without a key is collected too, although it is not bound.
    EXPECT_EQ(panel.redPointItems->size(), 3u);
    EXPECT_FALSE(Lit(tab));
    EXPECT_FALSE(Lit(badge));
    EXPECT_TRUE(Lit(unbound)) << "a dot without a key is left alone";

    // The count is raised on a child key. It adds up to its parent Game.Sign, which both dots are
    // bound to.
    EventManager::RedPointChangeEvent.BroadCastEvent("Game.Sign.Item2", 3);
    EXPECT_TRUE(Lit(tab));
    EXPECT_TRUE(Lit(badge));
    EventManager::RedPointChangeEvent.BroadCastEvent("Game.Sign.Item2", 0);
    EXPECT_FALSE(Lit(tab));
    EXPECT_FALSE(Lit(badge));
}

TEST_F(PanelGuideRedPointHookTest, BindingTheDotsOnEveryRefreshKeepsOneCallbackEachAndADestroyedDotLeavesNone)
{
    RedPointNode* node = m_RedPoints->FindNode("Game.Sign");
    ASSERT_NE(node, nullptr);
    // Counts are compared with this starting value, so callbacks the node may already have do not
    // matter.
    const std::size_t before = node->RednumChangeFunc.Count();
    engine::GameObject* view = MakeView("SignPanel");
    RedPointItem* tab = AddDot(view, "Tab", "Game.Sign");
    UIBasePanel& panel = Build(view);
    EXPECT_EQ(node->RednumChangeFunc.Count(), before + 1);
    // A screen that binds its dots again on each refresh (a task list on every kill).
    for (int refresh = 0; refresh < 50; ++refresh)
        panel.InitRedPoint();
    // 51 bindings in all leave one callback, so binding again has to replace the old one.
    // Otherwise the count would be 51 above the start.
    EXPECT_EQ(node->RednumChangeFunc.Count(), before + 1);
    EventManager::RedPointChangeEvent.BroadCastEvent("Game.Sign.Item2", 1);
    EXPECT_TRUE(Lit(tab));

    // A new key moves the one binding.
    tab->RedKey = "Game.DailTask";
    panel.InitRedPoint();
    EXPECT_EQ(node->RednumChangeFunc.Count(), before);

    RedPointItem* badge = AddDot(view, "Badge", "Game.Sign");
    // This dot was added after the panel was built, so the build did not see it and it is bound by
    // hand.
    badge->BindNode(*m_RedPoints);
    EXPECT_EQ(node->RednumChangeFunc.Count(), before + 1);
    engine::GameObject::Destroy(badge->GetGameObject());
    RunFrames(1);
    EXPECT_EQ(node->RednumChangeFunc.Count(), before) << "the destroyed dot's callback went with it";
}

TEST_F(PanelGuideRedPointHookTest, AnInactiveDotIsBoundAndShowsTheRightStateWhenShown)
{
    // Raised before the panel exists, so the dot can learn of it only by reading the node's count
    // when it is bound.
    EventManager::RedPointChangeEvent.BroadCastEvent("Game.DailTask.Item10", 1);
    engine::GameObject* view = MakeView("TaskPanel");
    engine::GameObject* page = engine::GameObject::CreateUI("Page", view);
    RedPointItem* item1 = AddDot(page, "Item1", "Game.DailTask.Item1");
    RedPointItem* item10 = AddDot(page, "Item10", "Game.DailTask.Item10");
    // The page is off before the build, so the search has to include inactive objects, and binding
    // cannot wait for the dots to become active.
    page->SetActive(false);
    Build(view);
    EXPECT_FALSE(Lit(item1)) << "Item10 being lit says nothing about Item1";
    EXPECT_TRUE(Lit(item10));

    EventManager::RedPointChangeEvent.BroadCastEvent("Game.DailTask.Item1", 2);
    page->SetActive(true);
    EXPECT_TRUE(Lit(item1));
    EXPECT_TRUE(item1->GetGameObject()->ActiveInHierarchy());
}

TEST_F(PanelGuideRedPointHookTest, TheGuideTargetsOfTheViewAreRegisteredOnceInactiveOnesIncluded)
{
    engine::GameObject* first = MakeView("MainPanel");
    GuideCommandItem* shown = AddTarget(first, 1);
    GuideCommandItem* hidden = AddTarget(first, 2, false);
    UIBasePanel& panel = Build(first);
    // Both targets are collected, although the second one was never active.
    EXPECT_EQ(panel.selfGuideCommands.size(), 2u);
    EXPECT_EQ(m_Guide->GetCommandItem(1), shown);
    EXPECT_EQ(m_Guide->GetCommandItem(2), hidden);

    // Another panel with a target of the same command keeps the first one registered.
    engine::GameObject* second = MakeView("OtherPanel");
    AddTarget(second, 1);
    Build(second);
    EXPECT_EQ(m_Guide->GetCommandItem(1), shown);
}

TEST_F(PanelGuideRedPointHookTest, APanelBuiltBeforeTheManagersExistIsLeftAlone)
{
    // The hook is still installed, but this context holds no managers. It is declared before the
    // panel, so it outlives the panel that points to it.
    Injection::Context bare;
    engine::GameObject* view = MakeView("LoadingPanel");
    RedPointItem* dot = AddDot(view, "Dot", "Game.Sign");
    AddTarget(view, 3);
    auto panel = UIBasePanel::Make<UIBasePanel>(nullptr, &bare);
    EXPECT_EQ(panel->guideMgr, nullptr);
    EXPECT_EQ(panel->redPointSystemMgr, nullptr);
    panel->Mediate(view->GetComponent<UIViewBase>());
    panel->InitFinish();
    EXPECT_TRUE(Lit(dot));
    EXPECT_EQ(m_Guide->GetCommandItem(3), nullptr);
    // This panel was not made through Build, so TearDown does not know it and it is disposed here.
    panel->Dispose();
}

} // namespace
