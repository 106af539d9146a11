/*
 * Drives the panel manager and its root view through opens, closes, clears, masks and input
 * blocking, using small test panels in place of real ones. A first open has to wait for the
 * template to load, so tests go through OpenAndWait, which also runs past the scale-in; a reopen
 * of a cached panel can be checked straight after the call. Order of events is read from the
 * shared journal, which is cleared just before the step under test so that whole lists can be
 * compared. Waits are picked to land inside or just past an animation.
 */
#include "PanelTestFixture.h"

#include "core/events/EventManager.h"
#include "core/timer/Timer.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "support/LogCapture.h"
#include "ui/panels/UIManager.h"
#include "ui/panels/UIMgrView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace panels_test
{
namespace
{

using LumoFrameWork::EventManager;

TEST_F(PanelTest, PlainPanelOpensAndClosesWithinTheCall)
{
    int opened = 0;
    PlainTestPanel* panel = OpenAndWait<PlainTestPanel>([&opened] { ++opened; });
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(opened, 1);
    UIViewBase* view = panel->LiveView();
    EXPECT_EQ(view->Name(), "PlainTestPanel");
    // An open panel sits on the UI2D layer with its canvas enabled and raycasts blocked. Closing
    // reverses all three and keeps the view alive, which is what lets the later reopen finish
    // within the call.
    EXPECT_EQ(view->Layer(), LayerNamed("UI2D"));
    EXPECT_TRUE(view->Canvas->Enabled());
    EXPECT_TRUE(view->CanvasGroup()->BlocksRaycasts());
    EXPECT_EQ(Stack(), std::vector<std::string>{"PlainTestPanel"});

    PanelJournal().clear();
    int closed = 0;
    panel->Close([&closed] { ++closed; });
    // Everything happened before Close returned: the change event first, then the callback.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(PanelJournal(),
              (std::vector<std::string>{"Closed PlainTestPanel", "UnRegisterEvent PlainTestPanel"}));
    EXPECT_EQ(view->Layer(), LayerNamed("DisUI"));
    EXPECT_FALSE(view->Canvas->Enabled());
    EXPECT_FALSE(view->CanvasGroup()->BlocksRaycasts());
    EXPECT_FALSE(UiMgr().IsOpen(panel));
    EXPECT_TRUE(Stack().empty());

    // Reopening a hidden cached panel: pushed again, opened within the call.
    PanelJournal().clear();
    // Called directly instead of through OpenAndWait, since no frame may pass before the checks.
    // The callback writes to the journal too, which fixes its place: after OpenFinish, before the
    // Opened event.
    UiMgr().OpenPanel<PlainTestPanel>(Param(),
                                      [&opened]
                                      {
                                          ++opened;
                                          PanelJournal().push_back("callBack");
                                      });
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(PanelJournal(),
              (std::vector<std::string>{"RegisterEvent PlainTestPanel", "OpenFinish PlainTestPanel",
                                        "callBack", "Opened PlainTestPanel"}));
    EXPECT_TRUE(UiMgr().IsOpen(panel));
    EXPECT_EQ(Stack(), std::vector<std::string>{"PlainTestPanel"});
    // The reopen used the cached panel; a second instance would make this 2.
    EXPECT_EQ(UiMgr().CachedCount(), 1u);
}

TEST_F(PanelTest, OpeningAnOpenPanelRefreshesItAndLiftsItsOrder)
{
    PlainTestPanel* plain = OpenAndWait<PlainTestPanel>();
    ASSERT_NE(plain, nullptr);
    // The first panel of an empty cache gets 5.
    EXPECT_EQ(plain->LiveView()->SortingOrder(), 5);
    // A template whose own order is higher counts: 20 + 5.
    OtherTestPanel* other = OpenAndWait<OtherTestPanel>();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->LiveView()->SortingOrder(), 25);
    EXPECT_EQ(Stack(), (std::vector<std::string>{"PlainTestPanel", "OtherTestPanel"}));

    int called = 0;
    auto param = Param();
    // The panel is already open, so the manager hands it the new parameter and refreshes it
    // instead of opening it. The callback belongs to an open that finishes, so here it does not
    // run.
    UiMgr().OpenPanel<PlainTestPanel>(param, [&called] { ++called; });
    EXPECT_EQ(plain->refreshCount, 1);
    EXPECT_EQ(plain->ViewParam(), param);
    EXPECT_EQ(called, 0);
    // The highest order so far is the other panel's 25, so the lifted panel gets 25 + 5 = 30. Its
    // place in the stack stays the same: being drawn in front does not make it the top panel.
    EXPECT_EQ(plain->LiveView()->SortingOrder(), 30);
    EXPECT_EQ(Stack(), (std::vector<std::string>{"PlainTestPanel", "OtherTestPanel"}));
}

TEST_F(PanelTest, CenterScalePanelScalesItsFirstChildInAndOut)
{
    PopTestPanel* panel = OpenAndWait<PopTestPanel>();
    ASSERT_NE(panel, nullptr);
    // For this kind of panel the scaled content is the view's first child. The transform is kept,
    // because the same view is reused by the reopen further down.
    engine::Transform* content = panel->LiveView()->GetGameObject()->GetChild(0)->GetTransform();
    ASSERT_EQ(panel->ScaleTrans(), content);
    EXPECT_EQ(content->GetGameObject()->Name(), "Content");
    EXPECT_EQ(content->LocalScale(), engine::Vector3::One());

    std::vector<std::string> order;
    panel->SetCloseCallBack([&order] { order.push_back("closeAction"); });
    panel->Close([&order] { order.push_back("callBack"); });
    // The close action runs at once; the callback waits for the 0.2 s scale-out.
    EXPECT_EQ(order, std::vector<std::string>{"closeAction"});
    EXPECT_TRUE(UiMgr().IsOpen(panel));
    // Half of the 0.2 s scale-out, so the scale must lie strictly between 1 and 0 and the panel
    // still counts as open.
    RunSeconds(0.1);
    EXPECT_EQ(order.size(), 1u);
    EXPECT_GT(content->LocalScale().x, 0.0f);
    EXPECT_LT(content->LocalScale().x, 1.0f);
    // 0.1 + 0.15 = 0.25 s in total, just past the end of the scale-out. Only now is the panel
    // hidden and off the stack.
    RunSeconds(0.15);
    EXPECT_EQ(order, (std::vector<std::string>{"closeAction", "callBack"}));
    EXPECT_EQ(content->LocalScale(), engine::Vector3::Zero());
    EXPECT_FALSE(UiMgr().IsOpen(panel));
    EXPECT_TRUE(Stack().empty());

    // The next open scales in again with an overshoot, and calls back only when it ends.
    int opened = 0;
    UiMgr().OpenPanel<PopTestPanel>(Param(), [&opened] { ++opened; });
    EXPECT_EQ(opened, 0);
    // The scale-in is longer than the scale-out: at 0.2 s it is still playing. Only a lower bound
    // is checked, because the overshoot may already have taken the scale past 1. At 0.2 + 0.3 =
    // 0.5 s it has settled at exactly 1.
    RunSeconds(0.2);
    EXPECT_EQ(opened, 0);
    EXPECT_GT(content->LocalScale().x, 0.5f);
    RunSeconds(0.3);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(content->LocalScale(), engine::Vector3::One());
}

TEST_F(PanelTest, ModalPanelScalesItsSecondChildBehindTheMask)
{
    ModalTestPanel* panel = OpenAndWait<ModalTestPanel>();
    ASSERT_NE(panel, nullptr);
    engine::GameObject* view = panel->LiveView()->GetGameObject();
    ASSERT_NE(RootView()->Mask(), nullptr);
    // The mask is put in as child 0, which moves the content to index 1. Code that took the first
    // child for scaling would scale the mask instead of the content.
    EXPECT_EQ(view->GetChild(0), RootView()->Mask()->GetGameObject());
    ASSERT_NE(panel->ScaleTrans(), nullptr);
    EXPECT_EQ(panel->ScaleTrans()->GetGameObject()->Name(), "Content");
    EXPECT_EQ(panel->ScaleTrans()->LocalScale(), engine::Vector3::One());
}

TEST_F(PanelTest, MaskFollowsTheTopModalPanel)
{
    ModalTestPanel* below = OpenAndWait<ModalTestPanel>();
    ModalTopTestPanel* top = OpenAndWait<ModalTopTestPanel>();
    ASSERT_NE(below, nullptr);
    ASSERT_NE(top, nullptr);
    // There is one mask object, moved from view to view by changing its parent, so this pointer
    // stays good for the whole test. Index 0 keeps it behind the content of the panel that holds
    // it.
    engine::GameObject* mask = RootView()->Mask()->GetGameObject();
    EXPECT_EQ(mask->Parent(), top->LiveView()->GetGameObject());
    EXPECT_EQ(mask->GetTransform()->SiblingIndex(), 0u);

    // A plain panel above does not take the mask.
    OpenAndWait<PlainTestPanel>();
    EXPECT_EQ(mask->Parent(), top->LiveView()->GetGameObject());
    // The plain panel has to go first: ClosePanel acts on the top panel only, so the modal panel
    // could not be closed through the manager while this one lay above it.
    UiMgr().ClosePanel<PlainTestPanel>();

    UiMgr().ClosePanel<ModalTopTestPanel>();
    // Closed through the manager: popped first, so the panel below takes the mask at once.
    EXPECT_EQ(mask->Parent(), below->LiveView()->GetGameObject());
    // Runs past the scale-out, to show that the end of the close does not move the mask or pop the
    // stack a second time.
    RunSeconds(0.3);
    EXPECT_EQ(mask->Parent(), below->LiveView()->GetGameObject());
    EXPECT_EQ(Stack(), std::vector<std::string>{"ModalTestPanel"});

    // Closed by itself: popped when the close finishes; the mask then goes to the new top.
    top = OpenAndWait<ModalTopTestPanel>();
    EXPECT_EQ(mask->Parent(), top->LiveView()->GetGameObject());
    top->Close({});
    RunSeconds(0.3);
    EXPECT_EQ(Stack(), std::vector<std::string>{"ModalTestPanel"});
    EXPECT_EQ(mask->Parent(), below->LiveView()->GetGameObject());
}

TEST_F(PanelTest, ClosePanelOnlyClosesTheTopPanel)
{
    PlainTestPanel* plain = OpenAndWait<PlainTestPanel>();
    OtherTestPanel* other = OpenAndWait<OtherTestPanel>();
    int called = 0;
    // Two requests that must be ignored: the first names an open panel that is not on top, the
    // second a panel that was never opened. An ignored request drops its callback, so a caller
    // cannot count on being told.
    UiMgr().ClosePanel<PlainTestPanel>([&called] { ++called; });
    UiMgr().ClosePanel<PopTestPanel>([&called] { ++called; });
    EXPECT_EQ(called, 0);
    EXPECT_TRUE(UiMgr().IsOpen(plain));
    EXPECT_EQ(Stack(), (std::vector<std::string>{"PlainTestPanel", "OtherTestPanel"}));

    UiMgr().ClosePanel<OtherTestPanel>([&called] { ++called; });
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(UiMgr().IsOpen(other));
    EXPECT_EQ(UiMgr().GetTopPanel(), plain);
}

TEST_F(PanelTest, AlwaysShownPanelIgnoresCloseButRunsItsCloseAction)
{
    AlwaysTestPanel* panel = OpenAndWait<AlwaysTestPanel>();
    ASSERT_NE(panel, nullptr);
    int action = 0;
    int called = 0;
    panel->SetCloseCallBack([&action] { ++action; });
    panel->Close([&called] { ++called; });
    // Longer than a scale-out, so a callback that merely came late would be seen. The close action
    // runs even though the panel stays open, while the close callback does not.
    RunSeconds(0.5);
    EXPECT_EQ(action, 1);
    EXPECT_EQ(called, 0);
    EXPECT_TRUE(UiMgr().IsOpen(panel));
    UiMgr().ClosePanel<AlwaysTestPanel>([&called] { ++called; });
    EXPECT_EQ(called, 0);
    EXPECT_EQ(Stack(), std::vector<std::string>{"AlwaysTestPanel"});
}

TEST_F(PanelTest, ClearPanelKeepsTheAlwaysShownPanelsInOrder)
{
    AlwaysLowTestPanel* low = OpenAndWait<AlwaysLowTestPanel>();
    PlainTestPanel* plain = OpenAndWait<PlainTestPanel>();
    AlwaysTestPanel* always = OpenAndWait<AlwaysTestPanel>();
    OtherTestPanel* other = OpenAndWait<OtherTestPanel>();
    // The stack is AlwaysLow, Plain, Always, Other at this point. Clearing takes out the second
    // and the fourth, and the two that stay keep their relative order, so Always becomes the top.
    UiMgr().ClearPanel();
    RunSeconds(0.3);
    EXPECT_EQ(Stack(), (std::vector<std::string>{"AlwaysLowTestPanel", "AlwaysTestPanel"}));
    EXPECT_TRUE(UiMgr().IsOpen(low));
    EXPECT_TRUE(UiMgr().IsOpen(always));
    EXPECT_FALSE(UiMgr().IsOpen(plain));
    EXPECT_FALSE(UiMgr().IsOpen(other));
    EXPECT_EQ(UiMgr().GetTopPanel(), always);
}

TEST_F(PanelTest, ClearPanelAlsoClosesAPanelWhoseViewWasStillLoading)
{
    int called = 0;
    // OpenAndWait would run until the view is there; the plain call leaves the load pending, so
    // the clear comes while there is no panel object to close yet.
    UiMgr().OpenPanel<PlainTestPanel>(Param(), [&called] { ++called; });
    ASSERT_TRUE(UiMgr().IsLoading("PlainTestPanel"));
    UiMgr().ClearPanel();
    // GetPanel gives null until the view has loaded, so this waits for the load the clear did not
    // cancel. The panel arrives, is cached, and must end up closed.
    ASSERT_TRUE(RunUntil([this] { return UiMgr().GetPanel<PlainTestPanel>() != nullptr; }));
    RunSeconds(0.3);
    EXPECT_FALSE(UiMgr().IsOpen(UiMgr().GetPanel<PlainTestPanel>()));
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(UiMgr().GetTopPanel(), nullptr);
    // Its opener was told, as for an open the clear came after.
    EXPECT_EQ(called, 1);

    // The next open shows it as usual.
    PlainTestPanel* again = OpenAndWait<PlainTestPanel>();
    EXPECT_TRUE(UiMgr().IsOpen(again));
    EXPECT_EQ(Stack(), std::vector<std::string>{"PlainTestPanel"});
}

TEST_F(PanelTest, PanelWithoutTemplateIsNeitherStackedNorCachedAndCanBeTriedAgain)
{
    testing_support::LogCapture logs;
    int called = 0;
    UiMgr().OpenPanel<MissingTestPanel>(Param(), [&called] { ++called; });
    // A few frames let the load fail. The failure shows only in the error log: the callback is not
    // run and no panel is cached, so an opener hears nothing.
    RunFrames(5);
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(UiMgr().GetPanel<MissingTestPanel>(), nullptr);
    EXPECT_EQ(UiMgr().GetTopPanel(), nullptr);
    EXPECT_EQ(called, 0);
    EXPECT_TRUE(logs.HasError("MissingTestPanel"));

    // A failed load is not waited for: the next open asks for the template again.
    logs.Clear();
    UiMgr().OpenPanel<MissingTestPanel>(Param(), [&called] { ++called; });
    RunFrames(5);
    EXPECT_TRUE(logs.HasError("MissingTestPanel"));
    EXPECT_FALSE(UiMgr().IsLoading("MissingTestPanel"));

    // Other panels still stack normally.
    OpenAndWait<PlainTestPanel>();
    EXPECT_EQ(Stack(), std::vector<std::string>{"PlainTestPanel"});
}

TEST_F(PanelTest, OpeningTwiceWhileTheViewLoadsMakesOnePanel)
{
    int called = 0;
    // Both calls come before the view has loaded, so the second joins the pending load. Each
    // opener is still told: two callbacks, but one cached panel and one stack entry.
    UiMgr().OpenPanel<PlainTestPanel>(Param(), [&called] { ++called; });
    UiMgr().OpenPanel<PlainTestPanel>(Param(), [&called] { ++called; });
    ASSERT_TRUE(RunUntil([this] { return UiMgr().GetPanel<PlainTestPanel>() != nullptr; }));
    EXPECT_EQ(called, 2);
    EXPECT_EQ(UiMgr().CachedCount(), 1u);
    EXPECT_EQ(Stack(), std::vector<std::string>{"PlainTestPanel"});
}

TEST_F(PanelTest, InputBlockClearsItselfAfterFifteenSecondsEvenWhilePaused)
{
    engine::GameObject* global = RootView()->GlobalMask();
    engine::GameObject* wait = RootView()->WaitMask();
    engine::GameObject* plain = RootView()->IgnoreMask();
    ASSERT_NE(global, nullptr);

    // The first flag switches the block on or off; the second picks which mask shows, the waiting
    // one when true and the plain one when false. The event has the same effect as calling
    // IgnoreAllEvent.
    EventManager::GameIgnoreAllEvent.BroadCastEvent(true, true);
    EXPECT_TRUE(global->ActiveSelf());
    EXPECT_TRUE(wait->ActiveSelf());
    EXPECT_FALSE(plain->ActiveSelf());

    // With the game timer paused, a countdown that ran on it would never end and input would stay
    // blocked.
    Start().m_Timer->Pause(true);
    RunSeconds(10.0);
    // A new blocking call restarts the 15 seconds.
    UiMgr().IgnoreAllEvent(true, false);
    EXPECT_FALSE(wait->ActiveSelf());
    EXPECT_TRUE(plain->ActiveSelf());
    // 20 s after the first block but 10 s after the second. Without the restart the block would
    // have ended at 15 s.
    RunSeconds(10.0);
    EXPECT_TRUE(global->ActiveSelf());
    // 10 + 5.5 = 15.5 s since the restart, just past the limit. The timeout switches off the
    // global mask only; the plain mask keeps its own active flag, which ActiveSelf reads without
    // regard to parents.
    RunSeconds(5.5);
    EXPECT_FALSE(global->ActiveSelf());
    EXPECT_FALSE(wait->ActiveSelf());
    EXPECT_TRUE(plain->ActiveSelf());
    Start().m_Timer->Pause(false);

    // Unblocking clears at once.
    UiMgr().IgnoreAllEvent(true, false);
    UiMgr().IgnoreAllEvent(false, false);
    EXPECT_FALSE(global->ActiveSelf());
}

TEST_F(PanelTest, FullScreenMaskOnceFadesOutThenFinishes)
{
    int finished = 0;
    UiMgr().ShowFullScreenMaskOnce([&finished] { ++finished; });
    engine::GameObject* screen = RootView()->LoadScreenMask();
    engine::Image* image = RootView()->LoadMaskImage();
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(screen->ActiveSelf());
    EXPECT_FLOAT_EQ(image->Color().a, 1.0f);
    EXPECT_EQ(finished, 0);
    // The fade takes more than 0.5 s and is over by 0.5 + 0.6 = 1.1 s. The callback belongs to its
    // end, so it must not have run halfway.
    RunSeconds(0.5);
    EXPECT_GT(image->Color().a, 0.0f);
    EXPECT_LT(image->Color().a, 1.0f);
    EXPECT_EQ(finished, 0);
    RunSeconds(0.6);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(screen->ActiveSelf());
    // The alpha is put back to 1 once the screen is hidden, so the next use starts opaque again.
    EXPECT_FLOAT_EQ(image->Color().a, 1.0f);
}

TEST_F(PanelTest, RootViewMakesItsTwoRoots)
{
    ASSERT_NE(RootView()->UI2DRoot(), nullptr);
    ASSERT_NE(RootView()->DisUIRoot(), nullptr);
    EXPECT_EQ(RootView()->UI2DRoot()->GetGameObject()->Name(), "UIRoot");
    EXPECT_EQ(RootView()->DisUIRoot()->GetGameObject()->Name(), "DisUIRoot");
    // The manager must hand out the very transforms the root view made, one for shown panels and
    // one for hidden ones.
    EXPECT_EQ(UiMgr().GetRootByType(GameEnum::CanvasType::DisUI), RootView()->DisUIRoot());
    EXPECT_EQ(UiMgr().GetRootByType(GameEnum::CanvasType::UI2D), RootView()->UI2DRoot());
    EXPECT_NE(UiMgr().GetCamera(), nullptr);
}

} // namespace
} // namespace panels_test
