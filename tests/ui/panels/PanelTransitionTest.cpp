/*
 * Starts a second open or close while the first is still playing and checks that the later call
 * wins, with the loser's callback dropped, or that repeated opens merge into one. PopTestPanel is
 * used wherever a sequence has to be caught halfway, because its content scales over time.
 * Counters show which callbacks ran, and the journal shows which panel events did. After the
 * second call each test runs well past both sequences, so that leftovers of a killed one would be
 * noticed.
 */
#include "PanelTestFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Opens and closes that overlap: reopened while closing, closed while opening, opened twice in
// a frame, closed below the top, and a panel destroyed while its sequences play.
namespace panels_test
{
namespace
{

// True only strictly between the resting scales 0 (hidden) and 1 (open), which proves a sequence
// is under way. A scale-in that has overshot, say to 1.1, gives false.
bool MidScale(const engine::Transform* content)
{
    return content->LocalScale().x > 0.0f && content->LocalScale().x < 1.0f;
}

struct ReopenCase
{
    const char* name;
    // True closes with ClosePanel, which pops the stack at once; false uses the panel's own Close,
    // which pops when the scale-out ends. So the reopen finds the panel off the stack in one case
    // and still on it in the other.
    bool throughManager;
    // Goes only with throughManager false, since ClosePanel ignores a panel that is not on top.
    bool otherOnTop;
    // Bottom to top, as StackedNames gives it.
    std::vector<std::string> stackAfter;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ReopenCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ReopenCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReopenWhileClosingTest : public PanelTest, public testing::WithParamInterface<ReopenCase>
{
};

TEST_P(ReopenWhileClosingTest, TheOpenKillsTheCloseAndOpens)
{
    const ReopenCase& c = GetParam();
    PopTestPanel* pop = OpenAndWait<PopTestPanel>();
    ASSERT_NE(pop, nullptr);
    if (c.otherOnTop) OpenAndWait<PlainTestPanel>();
    int closed = 0;
    int opened = 0;
    if (c.throughManager)
        UiMgr().ClosePanel<PopTestPanel>([&closed] { ++closed; });
    else
        pop->Close([&closed] { ++closed; });
    // Halfway through the 0.2 s scale-out; the check after it stops the test if there is no close
    // left to interrupt.
    RunSeconds(0.1);
    ASSERT_TRUE(MidScale(pop->ScaleTrans()));

    PanelJournal().clear();
    UiMgr().OpenPanel<PopTestPanel>(Param(), [&opened] { ++opened; });
    RunSeconds(0.8);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(UiMgr().IsOpen(pop));
    EXPECT_EQ(pop->ScaleTrans()->LocalScale(), engine::Vector3::One());
    // The killed close never hid the panel; its subscriptions are made afresh, once.
    EXPECT_EQ(PanelJournal(),
              (std::vector<std::string>{"UnRegisterEvent PopTestPanel", "RegisterEvent PopTestPanel",
                                        "OpenFinish PopTestPanel", "Opened PopTestPanel"}));
    // In the case below the top the stack was Pop, Plain. The reopen moves the entry to the end
    // instead of adding a second one, giving Plain, Pop.
    EXPECT_EQ(Stack(), c.stackAfter);
    EXPECT_EQ(UiMgr().GetTopPanel(), pop);
}

INSTANTIATE_TEST_SUITE_P(
    Panels, ReopenWhileClosingTest,
    testing::Values(ReopenCase{"ClosedThroughTheManager", true, false, {"PopTestPanel"}},
                    ReopenCase{"ClosedByItself", false, false, {"PopTestPanel"}},
                    ReopenCase{"ClosedByItselfBelowTheTop", false, true, {"PlainTestPanel", "PopTestPanel"}}),
    [](const testing::TestParamInfo<ReopenCase>& info) { return std::string(info.param.name); });

class CloseWhileOpeningTest : public PanelTest, public testing::WithParamInterface<bool>
{
};

TEST_P(CloseWhileOpeningTest, TheCloseKillsTheOpen)
{
    const bool throughManager = GetParam();
    PopTestPanel* pop = OpenAndWait<PopTestPanel>();
    ASSERT_NE(pop, nullptr);
    // Opened and closed once first, so that the view is cached and the next open begins its
    // scale-in within the call. Otherwise part of the 0.2 s below would go into loading.
    pop->Close({});
    RunSeconds(0.3);
    ASSERT_FALSE(UiMgr().IsOpen(pop));

    int opened = 0;
    int closed = 0;
    UiMgr().OpenPanel<PopTestPanel>(Param(), [&opened] { ++opened; });
    RunSeconds(0.2);
    // The scale-in overshoots, so a value above 1 also means it is still playing; MidScale alone
    // would reject it.
    ASSERT_TRUE(MidScale(pop->ScaleTrans()) || pop->ScaleTrans()->LocalScale().x > 1.0f);
    // Drops the RegisterEvent entry the open has already written. What follows must hold the close
    // only, with no OpenFinish or Opened from the killed open.
    PanelJournal().clear();
    if (throughManager)
        UiMgr().ClosePanel<PopTestPanel>([&closed] { ++closed; });
    else
        pop->Close([&closed] { ++closed; });
    RunSeconds(0.8);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(UiMgr().IsOpen(pop));
    EXPECT_EQ(pop->ScaleTrans()->LocalScale(), engine::Vector3::Zero());
    EXPECT_EQ(PanelJournal(),
              (std::vector<std::string>{"Closed PopTestPanel", "UnRegisterEvent PopTestPanel"}));
    EXPECT_TRUE(Stack().empty());
}

INSTANTIATE_TEST_SUITE_P(Panels, CloseWhileOpeningTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info)
                         { return std::string(info.param ? "ThroughTheManager" : "ByItself"); });

// What the panel was doing when it was opened twice in one frame.
enum class Before
{
    Loading,       // never opened: its view is on its way
    HiddenPlain,   // cached and hidden, opens within the call
    HiddenScaling, // cached and hidden, opens with its scale-in
    Opening,       // its scale-in from an earlier open still plays
};

class OpenTwiceInAFrameTest : public PanelTest, public testing::WithParamInterface<Before>
{
protected:
    // Expects T to be in the state under test already. Both callbacks must run, in call order, yet
    // leave one stack entry and one cached panel.
    template <class T> void OpenTwiceAndExpectBothCallBacks()
    {
        std::vector<std::string> called;
        UiMgr().OpenPanel<T>(Param(), [&called] { called.push_back("first"); });
        UiMgr().OpenPanel<T>(Param(), [&called] { called.push_back("second"); });
        // Matters for the loading case; for the others the panel is already cached.
        RunUntil([this] { return UiMgr().GetPanel<T>() != nullptr; });
        RunSeconds(0.6);
        EXPECT_EQ(called, (std::vector<std::string>{"first", "second"}));
        EXPECT_TRUE(UiMgr().IsOpen(UiMgr().GetPanel<T>()));
        EXPECT_EQ(Stack(), std::vector<std::string>{LumoFrameWork::UIManager::NameOf<T>()});
        EXPECT_EQ(UiMgr().CachedCount(), 1u);
    }
};

TEST_P(OpenTwiceInAFrameTest, BothCallBacksRunInOrder)
{
    switch (GetParam())
    {
    case Before::Loading:
        OpenTwiceAndExpectBothCallBacks<OtherTestPanel>();
        break;
    case Before::HiddenPlain:
        OpenAndWait<PlainTestPanel>()->Close({});
        // The first call opens the panel on the spot, so the second finds it open. Its callback is
        // still expected within the same frame, unlike that of an open that comes when the panel
        // has been open for a while.
        OpenTwiceAndExpectBothCallBacks<PlainTestPanel>();
        break;
    case Before::HiddenScaling:
        OpenAndWait<PopTestPanel>()->Close({});
        // Past the 0.2 s scale-out, so the panel is really hidden and not still closing.
        RunSeconds(0.3);
        OpenTwiceAndExpectBothCallBacks<PopTestPanel>();
        break;
    case Before::Opening:
        OpenAndWait<PopTestPanel>()->Close({});
        RunSeconds(0.3);
        // An earlier open without a callback. After 0.1 s its scale-in is still playing, so the
        // two opens that follow both land in the middle of it.
        UiMgr().OpenPanel<PopTestPanel>(Param());
        RunSeconds(0.1);
        OpenTwiceAndExpectBothCallBacks<PopTestPanel>();
        break;
    }
}

std::string BeforeName(const testing::TestParamInfo<Before>& info)
{
    // Indexed by the enum value, so the names must stay in the order of Before and grow with it.
    static const char* const names[] = {"Loading", "HiddenPlain", "HiddenScaling", "Opening"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Panels, OpenTwiceInAFrameTest,
                         testing::Values(Before::Loading, Before::HiddenPlain, Before::HiddenScaling,
                                         Before::Opening),
                         BeforeName);

TEST_F(PanelTest, APanelClosedBelowTheTopLeavesTheStackAndIsNotClosedAgain)
{
    PlainTestPanel* plain = OpenAndWait<PlainTestPanel>();
    OpenAndWait<OtherTestPanel>();
    ASSERT_NE(plain, nullptr);
    int closed = 0;
    // Closes itself while another panel lies above it: its entry is taken out of the middle of the
    // stack and the top stays.
    plain->Close([&closed] { ++closed; });
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Stack(), std::vector<std::string>{"OtherTestPanel"});

    UiMgr().ClosePanel<OtherTestPanel>();
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(UiMgr().GetTopPanel(), nullptr);
    PanelJournal().clear();
    // Already hidden and off the stack, so nothing may happen: the counter stays at 1 and no event
    // is written.
    UiMgr().ClosePanel<PlainTestPanel>([&closed] { ++closed; });
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(PanelJournal().empty());
}

TEST_F(PanelTest, APanelDestroyedDuringItsSequencesRunsNothingOnIt)
{
    for (const bool closing : {false, true})
    {
        SCOPED_TRACE(closing ? "destroyed while closing" : "destroyed while opening");
        engine::GameObject* object = Make("PopTestPanel");
        ASSERT_NE(object, nullptr);
        // Built by hand instead of through the manager, so that the test owns the panel and can
        // destroy it in the middle of a sequence.
        std::unique_ptr<PopTestPanel> panel = UIBasePanel::Make<PopTestPanel>(Param(), nullptr);
        panel->Mediate(object->GetComponent<TestPanelView>());
        // Shown once (and hidden again for the open), so the content scales from where it is.
        panel->Open(Param(), {});
        RunSeconds(0.6);
        if (!closing)
        {
            panel->Close({});
            RunSeconds(0.3);
        }
        int called = 0;
        PanelJournal().clear();
        if (closing)
            panel->Close([&called] { ++called; });
        else
            panel->Open(Param(), [&called] { ++called; });
        RunFrames(3);
        ASSERT_TRUE(MidScale(panel->ScaleTrans()));
        // Only the panel goes; the view object lives until the end of the pass. A sequence that
        // outlived its panel would therefore still have the time and the content to run its
        // callback.
        panel.reset();
        RunSeconds(0.6);
        EXPECT_EQ(called, 0);
        // Close writes its entries when it finishes, so a killed one leaves none. Open registers
        // its events at the start, so that one entry is there before the panel is destroyed.
        EXPECT_EQ(PanelJournal(), closing ? std::vector<std::string>{}
                                          : std::vector<std::string>{"RegisterEvent PopTestPanel"});
        engine::GameObject::Destroy(object);
    }
}

} // namespace
} // namespace panels_test
