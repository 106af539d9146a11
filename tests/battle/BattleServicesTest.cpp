// The dungeon panels check the services their buttons need once where they are set up: one
// opened without them logs one error naming what is missing and its buttons do nothing. Every
// panel's Dispose takes back the handlers it put on its buttons, and a moving body's its view's.
#include "tests/battle/dungeonpanels/DungeonPanelsFixture.h"

#include "player/ServiceChecks.h"

#include "battle/dungeonpanels/ChapterInfoPanel.h"
#include "battle/dungeonpanels/ChapterInfoPanelParam.h"
#include "battle/dungeonpanels/ChapterInfoPanelView.h"
#include "battle/dungeonpanels/ChapterResultPanel.h"
#include "battle/dungeonpanels/ChapterResultPanelParam.h"
#include "battle/dungeonpanels/ChapterResultPanelView.h"
#include "battle/dungeonpanels/FailPanel.h"
#include "battle/dungeonpanels/FailPanelParam.h"
#include "battle/dungeonpanels/FailPanelView.h"
#include "battle/dungeonpanels/SpecialChapterInfoPanel.h"
#include "battle/dungeonpanels/SpecialChapterInfoPanelParam.h"
#include "battle/dungeonpanels/SpecialChapterInfoPanelView.h"
#include "battle/dungeonpanels/SpecialChapterResultPanel.h"
#include "battle/dungeonpanels/SpecialChapterResultPanelParam.h"
#include "battle/dungeonpanels/SpecialChapterResultPanelView.h"
#include "battle/dungeons/TraitsInstanceChapterInfo.h"
#include "core/events/EventManager.h"
#include "player/ChapterInfoRegistry.h"
#include "player/records/NetChapterData.h"
#include "battle/scene/RigidbodyEntity.h"
#include "battle/scene/RigidbodyView.h"
#include "engine/core/GameObject.h"
#include "support/HeadlessApp.h"
#include "support/LogCapture.h"
#include "support/SignalTestPeer.h"
#include "ui/widgets/buttons/UIButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

namespace stage_test
{
namespace
{

// The tests loop over tables of cases built here. The table functions are static, so each case
// receives the running fixture as an argument when its functions are called.
class BattleServicesTest : public DungeonPanelsFixture
{
protected:
    // One panel: its name in the log, the services its buttons need, how to open one, the
    // button a player taps, and whether that tap did what the panel is for.
    struct PanelCase
    {
        // Must equal the text before the colon in the panel's own log line, because ErrorsOf
        // searches for it.
        std::string name;
        // Each name is used twice: Service turns it into the object to uninstall, and the test
        // looks for it in the error text.
        std::vector<std::string> services;
        std::function<UIBasePanel*(BattleServicesTest&)> open;
        std::function<UIButton*(UIBasePanel&)> button;
        // Reads state the tap should have changed, so that state must still be untouched when the
        // button is tapped.
        std::function<bool(BattleServicesTest&)> acted;
    };

    // The order matters: PanelsWithButtons takes the second and third cases by index.
    static std::vector<PanelCase> EntryAndVictoryPanels()
    {
        PanelCase entry{"ChapterInfoPanel", {"UserMgr", "PlayStage"}, nullptr, nullptr, nullptr};
        entry.open = [](BattleServicesTest& test) -> UIBasePanel*
        {
            // The key count is set on every opening, so a pass does not depend on what an earlier
            // one left.
            test.SetKeys(110, 1);
            return test.OpenPanel<ChapterInfoPanel, ChapterInfoPanelView>(
                "ChapterInfoPanel", std::make_shared<ChapterInfoPanelParam>(test.Chapter(110)));
        };
        entry.button = [](UIBasePanel& panel)
        { return static_cast<ChapterInfoPanel&>(panel).TypedView()->ToBtn; };
        entry.acted = [](BattleServicesTest& test)
        { return test.Stage().BState() != PlayStage::BattleState::Main; };

        PanelCase traits{"SpecialChapterInfoPanel", {"UserMgr", "PlayStage"}, nullptr, nullptr, nullptr};
        traits.open = [](BattleServicesTest& test) -> UIBasePanel*
        {
            test.SetKeys(140, 1);
            // The fixture reaches the UserMgr directly, not through the context, so this lookup
            // also works while the manager is uninstalled. The cast gives null if chapter 140 is
            // of another type.
            auto* info = dynamic_cast<TraitsInstanceChapterInfo*>(test.User().GetChapterInfo(140));
            return test.OpenPanel<SpecialChapterInfoPanel, SpecialChapterInfoPanelView>(
                "SpecialChapterInfoPanel", std::make_shared<SpecialChapterInfoPanelParam>(info));
        };
        traits.button = [](UIBasePanel& panel)
        { return static_cast<SpecialChapterInfoPanel&>(panel)._view->ToBtn; };
        // Both entry panels start a run, so leaving the Main state is the sign for either.
        traits.acted = entry.acted;

        PanelCase victory{"ChapterResultPanel", {"TableManager", "UserMgr"}, nullptr, nullptr, nullptr};
        victory.open = [](BattleServicesTest& test) -> UIBasePanel*
        {
            return test.OpenPanel<ChapterResultPanel, ChapterResultPanelView>(
                "ChapterResultPanel", std::make_shared<ChapterResultPanelParam>(1006, 1234.0));
        };
        victory.button = [](UIBasePanel& panel)
        { return static_cast<ChapterResultPanel&>(panel).TypedView()->SubmitBtn; };
        // Nothing here empties m_GemFlights, so this tells something about a tap only if no flight
        // was recorded before it.
        victory.acted = [](BattleServicesTest& test) { return !test.m_GemFlights.empty(); };
        return {entry, traits, victory};
    }

    // Any name other than the first two yields the stage, so a new service needs its own branch;
    // without one, the test would uninstall the stage in its place.
    Injection::ObjectRef Service(const std::string& name)
    {
        if (name == "UserMgr") return m_User.get();
        if (name == "TableManager") return &Tables();
        return &Stage();
    }

    // A panel and the buttons it wires.
    struct ButtonsCase
    {
        std::string name;
        std::function<UIBasePanel*(BattleServicesTest&)> open;
        std::function<std::vector<UIButton*>(UIBasePanel&)> buttons;
    };

    static std::vector<ButtonsCase> PanelsWithButtons()
    {
        // Reuses the openers: index 1 is SpecialChapterInfoPanel and index 2 is
        // ChapterResultPanel.
        const std::vector<PanelCase> wired = EntryAndVictoryPanels();
        return {
            {"SpecialChapterInfoPanel", wired[1].open,
             [](UIBasePanel& panel)
             {
                 SpecialChapterInfoPanelView* view = static_cast<SpecialChapterInfoPanel&>(panel)._view;
                 return std::vector<UIButton*>{view->ToBtn, view->CloseBtn};
             }},
            {"ChapterResultPanel", wired[2].open,
             [](UIBasePanel& panel) {
                 return std::vector<UIButton*>{
                     static_cast<ChapterResultPanel&>(panel).TypedView()->SubmitBtn};
             }},
            {"FailPanel",
             [](BattleServicesTest& test) -> UIBasePanel* {
                 return test.OpenPanel<FailPanel, FailPanelView>("FailPanel",
                                                                 std::make_shared<FailPanelParam>());
             },
             [](UIBasePanel& panel)
             {
                 FailPanelView* view = static_cast<FailPanel&>(panel)._view;
                 return std::vector<UIButton*>{view->CloseBtn, view->ToBtn};
             }},
            {"SpecialChapterResultPanel",
             [](BattleServicesTest& test) -> UIBasePanel*
             {
                 return test.OpenPanel<SpecialChapterResultPanel, SpecialChapterResultPanelView>(
                     "SpecialChapterResultPanel", std::make_shared<SpecialChapterResultPanelParam>());
             },
             [](UIBasePanel& panel) {
                 return std::vector<UIButton*>{
                     static_cast<SpecialChapterResultPanel&>(panel).TypedView()->CloseBtn};
             }},
        };
    }

    // The errors of the owner itself, not of another whose name ends in it.
    static std::vector<std::string> ErrorsOf(const testing_support::LogCapture& log, const std::string& owner)
    {
        std::vector<std::string> found;
        for (const std::string& line : log.Errors())
        {
            // The colon ties the match to the owner's prefix, so a mere mention of the name
            // elsewhere in a line does not count.
            const std::size_t at = line.find(owner + ":");
            // For the owner ChapterInfoPanel, a line starting with "SpecialChapterInfoPanel:"
            // matches at 7, but the character at 6 is the letter l, so it is rejected. Testing for
            // 0 first keeps the index from going below the start, and the cast keeps isalpha
            // defined for negative chars.
            if (at != std::string::npos &&
                (at == 0 || !std::isalpha(static_cast<unsigned char>(line[at - 1]))))
                found.push_back(line);
        }
        return found;
    }
};

// Opened without one of its services, a panel says so in one error naming what is missing (and
// nothing it has), and a tap on its button does nothing.
TEST_F(BattleServicesTest, MissingRequiredServicesAreLoggedOnceAndThePanelsButtonDoesNothing)
{
    for (const PanelCase& panel : EntryAndVictoryPanels())
    {
        for (const std::vector<std::string>& missing : player_test::EachMissingThenAll(panel.services))
        {
            // front() needs at least one name in each set.
            SCOPED_TRACE(panel.name + " without " + missing.front() +
                         (missing.size() > 1 ? " and the rest" : ""));
            // The services go before the panel opens, because its check runs while it is set up.
            for (const std::string& name : missing)
                m_Context.Uninstall(Service(name));
            std::vector<std::string> errors;
            UIBasePanel* opened = nullptr;
            {
                // The capture covers the opening alone; the errors are copied out because the log
                // ends with this block.
                testing_support::LogCapture log;
                opened = panel.open(*this);
                errors = ErrorsOf(log, panel.name);
            }
            // Put back before the assertions, since a failed ASSERT leaves the test at once and
            // would keep the context incomplete. It also means the tap below happens with every
            // service present, so the panel must go by what it found on opening.
            for (const std::string& name : missing)
                m_Context.Install(Service(name));
            ASSERT_NE(opened, nullptr);
            // One error is expected even when several services are missing; they share the line.
            ASSERT_EQ(errors.size(), 1u);
            for (const std::string& name : panel.services)
            {
                const bool isMissing = std::find(missing.begin(), missing.end(), name) != missing.end();
                // Compares both ways. For ChapterInfoPanel without PlayStage, "PlayStage" must be
                // found (true, true) and "UserMgr" must not (false, false).
                EXPECT_EQ(errors[0].find(name) != std::string::npos, isMissing) << errors[0] << " / " << name;
            }
            TapOn(panel.button(*opened));
            EXPECT_FALSE(panel.acted(*this));
            // Closes the panel so the next pass starts with a new one.
            opened->Dispose();
        }
    }
}

// With everything, each panel's button does what it is for, as before.
TEST_F(BattleServicesTest, WithEveryServiceThePanelsButtonActs)
{
    for (const PanelCase& panel : EntryAndVictoryPanels())
    {
        SCOPED_TRACE(panel.name);
        UIBasePanel* opened = panel.open(*this);
        ASSERT_NE(opened, nullptr);
        TapOn(panel.button(*opened));
        EXPECT_TRUE(panel.acted(*this));
        // A run the tap started is left, so the next panel opens on the main line.
        if (Stage().BState() != PlayStage::BattleState::Main) Stage().ChapterRunAway();
        // The entry panels are judged by the state differing from Main, so a state left over from
        // this run would let the next check pass without its tap having worked.
        ASSERT_TRUE(RunStageUntil([this] { return Stage().BState() == PlayStage::BattleState::Main; }));
    }
}

// Every dungeon panel's Dispose takes back the handlers on its buttons.
TEST_F(BattleServicesTest, DisposeLeavesNoButtonHandlerConnected)
{
    for (const ButtonsCase& c : PanelsWithButtons())
    {
        SCOPED_TRACE(c.name);
        UIBasePanel* opened = c.open(*this);
        ASSERT_NE(opened, nullptr);
        std::vector<player_test::HandlerCounts::Event> events;
        for (UIButton* button : c.buttons(*opened))
        {
            // Checked before the pointer is captured, because the counter below dereferences it.
            ASSERT_NE(button, nullptr);
            events.push_back({"button", [button] { return button->OnClickNotify.Count(); }});
        }
        // The starting counts are taken with the panel open, so they include its handlers, and a
        // change of -1 means each button lost exactly one.
        const player_test::HandlerCounts handlers(events);
        opened->Dispose();
        // The counts are read through the button pointers, so the buttons have to outlive the
        // panel's Dispose.
        EXPECT_TRUE(handlers.Moved(-1));
    }
}

// A dungeon made without the tables or the player says so once, naming what is missing, and stays
// empty: no row, no key handler, and the calls of a run reach nothing. With both it has its row.
TEST_F(BattleServicesTest, ADungeonMadeWithoutItsServicesLogsItOnceAndStaysEmpty)
{
    struct Kind
    {
        std::int32_t id;
        const char* table;
    };
    const std::vector<Kind> kinds = {
        {110, "DiamondInstance"}, {120, "GoldInstance"}, {130, "RelicsInstance"}, {140, "TraitsInstance"}};
    // Which of the two services the dungeon is given; the pair with both is left to the second
    // loop.
    struct Services
    {
        bool tables;
        bool user;
    };
    for (const Kind& kind : kinds)
        for (const Services with : {Services{false, true}, Services{true, false}, Services{false, false}})
        {
            SCOPED_TRACE(std::string(kind.table) + (with.tables ? "" : " without TableManager") +
                         (with.user ? "" : " without UserMgr"));
            UserMgr& user = User();
            // Counted before the dungeon is made and afresh for each combination, so handlers of
            // the player's existing dungeons belong to the starting counts and only a new one
            // would show.
            const player_test::HandlerCounts handlers({
                {"gem keys", [&user] { return user.OnGemsChapterKeyChangeEvent.Count(); }},
                {"coin keys", [&user] { return user.OnCoinChapterKeyChangeEvent.Count(); }},
                {"village keys", [&user] { return user.OnSweepVillageKeyChangeEvent.Count(); }},
                {"traits keys", [&user] { return user.OnZhuRuKingKeyChangeEvent.Count(); }},
                {"new day", [] { return LumoFrameWork::EventManager::OnLinePassDayEvent.HandlerCount(); }},
            });
            NetChapterData record(kind.id, kind.table);
            std::unique_ptr<ChapterInfo> made;
            std::vector<std::string> errors;
            {
                testing_support::LogCapture log;
                // A withheld service is passed as a null pointer; the context is not touched.
                made = ChapterInfoRegistry::Create(record, with.tables ? &Tables() : nullptr,
                                                   with.user ? &User() : nullptr);
                // The id is part of the owner, so for 110 the line must contain "BattleChapterInfo
                // 110:".
                errors = ErrorsOf(log, "BattleChapterInfo " + std::to_string(kind.id));
            }
            // The cast gives null both for no chapter and for one of another type, so one
            // assertion covers both.
            auto* chapter = dynamic_cast<BattleChapterInfo*>(made.get());
            ASSERT_NE(chapter, nullptr);
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0].find("TableManager") != std::string::npos, !with.tables) << errors[0];
            EXPECT_EQ(errors[0].find("UserMgr") != std::string::npos, !with.user) << errors[0];
            EXPECT_EQ(chapter->Table(), nullptr);
            EXPECT_TRUE(handlers.Moved(0));
            EXPECT_FALSE(chapter->CanToChapterByAd());
            // The player's own dungeon of that kind keeps its keys.
            const double keys = Keys(kind.id);
            // These calls would give back or spend a key if the empty dungeon could reach the
            // player, so the count is compared around them.
            chapter->BackKey();
            chapter->SetLevelFinish();
            LumoFrameWork::EventManager::OnLinePassDayEvent.BroadCastEvent();
            EXPECT_DOUBLE_EQ(Keys(kind.id), keys);
        }
    // The same records with both services must find their row, which shows that the empty tables
    // above came from the missing services and not from the records.
    for (const Kind& kind : kinds)
    {
        SCOPED_TRACE(kind.table);
        NetChapterData record(kind.id, kind.table);
        std::unique_ptr<ChapterInfo> made = ChapterInfoRegistry::Create(record, &Tables(), &User());
        auto* chapter = dynamic_cast<BattleChapterInfo*>(made.get());
        ASSERT_NE(chapter, nullptr);
        EXPECT_NE(chapter->Table(), nullptr);
    }
}

// A moving body hears its view's collisions and fixed steps from Show to Hide: shown again, its
// handlers replace the old ones; hidden or disposed, none is left and no step moves it.
TEST(RigidbodyEntityHandlersTest, ShowReplacesAndHideAndDisposeTakeBackTheViewsHandlers)
{
    // Declared first so that it is destroyed last, after the entity that uses the view.
    testing_support::HeadlessApp app;
    auto* view = engine::GameObject::Create("Mover")->AddComponent<RigidbodyView>();
    // Counted before the entity exists, so each Moved value below is the number of handlers the
    // entity holds on each event.
    const player_test::HandlerCounts handlers({
        {"collision enter", [view] { return view->OnCollisionEnter2DEvent.Count(); }},
        {"collision exit", [view] { return view->OnCollisionExit2DEvent.Count(); }},
        {"fixed step", [view] { return view->OnFixedUpdateEvent.Count(); }},
    });
    RigidbodyEntity entity(8);
    // Mediate already connects once; the Show that follows must leave the count at one, not two.
    entity.Mediate(view);
    EXPECT_TRUE(handlers.Moved(1));
    entity.Show();
    EXPECT_TRUE(handlers.Moved(1));
    entity.Hide();
    EXPECT_TRUE(handlers.Moved(0));
    // Connected again so that Dispose, rather than the earlier Hide, has handlers to take back.
    entity.Show();
    int arrivals = 0;
    // The move is still pending when the entity is disposed, which gives a leftover step handler
    // something to act on.
    entity.MoveToTarget(MoveData({3, 4, 0}, 5.0f, 0.2f), [&arrivals](const MoveData&) { ++arrivals; });
    entity.Dispose();
    EXPECT_TRUE(handlers.Moved(0));
    // Raises the fixed step by hand, with no physics frame; arrivals stays 0 because no handler
    // remains to advance the move.
    engine::SignalTestPeer::Raise(view->OnFixedUpdateEvent);
    EXPECT_EQ(arrivals, 0);
}

} // namespace
} // namespace stage_test
