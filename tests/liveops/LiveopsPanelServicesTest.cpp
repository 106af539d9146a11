// The live-operations screens check their required services once where they take their view: a
// miss is one error naming what is missing, and the screen does not start (it wires nothing,
// follows nothing and closes again when opened). With everything, Dispose leaves none of its
// handlers behind. One table covers the screens; the verdicts are PanelServicesTable's.
#include "liveops/IdleFixture.h"
#include "platform/PayFixture.h"
#include "support/PanelServicesTable.h"
#include "support/ScreenFixture.h"
#include "ui/panels/TemplateScreen.h"

#include "core/injection/Context.h"
#include "core/timer/Timer.h"
#include "liveops/LiveOpsComponentTypes.h"
#include "liveops/dailytask/DailyTaskMgr.h"
#include "liveops/dailytask/DailyTaskPanel.h"
#include "liveops/dailytask/DailyTaskPanelParam.h"
#include "liveops/dailytask/DailyTaskPanelView.h"
#include "liveops/diary/MagicBookMgr.h"
#include "liveops/diary/MagicBookPanel.h"
#include "liveops/diary/MagicBookParam.h"
#include "liveops/diary/MagicTaskPanelView.h"
#include "liveops/gift/GiftMgr.h"
#include "liveops/gift/MonthlyPanel.h"
#include "liveops/gift/MonthlyPanelParam.h"
#include "liveops/gift/MonthlyPanelView.h"
#include "liveops/lottery/LotteryMgr.h"
#include "liveops/luckdraw/LuckDrawMgr.h"
#include "liveops/luckdraw/LuckyDrawPanel.h"
#include "liveops/luckdraw/LuckyDrawPanelParam.h"
#include "liveops/luckdraw/LuckyDrawPanelView.h"
#include "liveops/pass/PassLocalExpInfo.h"
#include "liveops/pass/PassMgr.h"
#include "liveops/pass/PassPanel.h"
#include "liveops/pass/PassPanelHook.h"
#include "liveops/pass/PassPanelParam.h"
#include "liveops/pass/PassPanelView.h"
#include "liveops/passtask/PassTaskMgr.h"
#include "liveops/placement/ExtraPanel.h"
#include "liveops/placement/ExtraPanelParam.h"
#include "liveops/placement/ExtraPanelView.h"
#include "liveops/placement/PlacementMgr.h"
#include "liveops/placement/PlacementPanel.h"
#include "liveops/placement/PlacementPanelParam.h"
#include "liveops/placement/PlacementPanelView.h"
#include "liveops/sign/SignMgr.h"
#include "liveops/sign/SignPanel.h"
#include "liveops/sign/SignPanelParam.h"
#include "liveops/sign/SignPanelView.h"
#include "platform/PlatformPanelHook.h"
#include "player/UnLockMgr.h"
#include "tables/TableManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace liveops_test
{
namespace
{

// The player record with the payment gate and every manager the live-operations screens follow.
class LiveopsWorld : public platform_test::PayFixture
{
public:
    // The managers are listed in the constructor because Google Test runs it before SetUp, where
    // the base fixtures do their work.
    LiveopsWorld()
    {
        Add<UnLockMgr>("UnLockMgr");
        Add<LotteryMgr>("LotteryMgr");
        Add<PassMgr>("PassMgr");
        Add<DailyTaskMgr>("DailyTaskMgr");
        Add<MagicBookMgr>("MagicBookMgr");
        Add<GiftMgr>("GiftMgr");
        Add<SignMgr>("SignMgr");
        Add<LuckDrawMgr>("LuckDrawMgr");
        // Listed without Add because this manager needs a second step: once made, it is given the
        // map it reads, which here is the fake one owned by this fixture.
        m_Managers.push_back({0, "PlacementMgr",
                              [](player_test::PlayerFixture&) { return std::make_shared<PlacementMgr>(); },
                              [this](player_test::PlayerFixture&, LumoFrameWork::INetHandler& manager)
                              { static_cast<PlacementMgr&>(manager).mapMgr = &m_Map; }});
    }

private:
    FakeWaveDrops m_Map;

    // For managers that are made without arguments and need nothing set afterwards, hence the
    // empty last entry.
    template <class T> void Add(const char* name)
    {
        m_Managers.push_back(
            {0, name, [](player_test::PlayerFixture&) { return std::make_shared<T>(); }, {}});
    }
};

// Runs shared checks over a table of screens. Cases describes each screen, with its required
// services and the events it follows, and stores a function that opens it; Hooks supplies the
// steps of opening, waiting and disposing that the checks call. Opened screens stay in m_Made
// until they are disposed, by a check or at the latest by TearDown.
class LiveopsPanelServicesTest
    : public testing_support::ScreenFixture<LiveopsWorld, &LiveOpsComponentTypes::Register>
{
protected:
    using Screens = testing_support::ScreenFixture<LiveopsWorld, &LiveOpsComponentTypes::Register>;
    using Case = testing_support::PanelServiceCase;

    // Owns the panel through its base class, so that screens of different types fit into one list;
    // the view is just pointed at.
    struct Made
    {
        std::unique_ptr<UIBasePanel> panel;
        UIViewBase* view = nullptr;
    };

    // A case for the screen of that template, and how to make and open one.
    template <class TPanel, class TView, class TParam>
    Case Screen(const std::string& name, std::vector<std::string> services)
    {
        // The panel, view and parameter types are fixed inside this function, which leaves one
        // common signature for the whole table. The name is captured by value because the function
        // runs long after Screen has returned, and it is also the key under which openWithout
        // finds the opener.
        m_Openers[name] = [name](Injection::Context& context)
        {
            auto screen =
                panels_test::OpenTemplateScreen<TPanel, TView>(name, context, std::make_shared<TParam>());
            return Made{std::move(screen.panel), screen.view};
        };
        // The handler counts start out empty; Cases fills them in, since they differ from screen
        // to screen.
        return Case{name, std::move(services), {}, {}};
    }

    void SetUp() override
    {
        Screens::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // Hooks are registered on the panel class itself, not on one panel, so they are in place
        // before a test opens its first screen and have to be taken off again in TearDown.
        for (const auto& hook : m_Hooks)
            UIBasePanel::AddHook(hook);
    }

    void TearDown() override
    {
        // Panels that a check left open are disposed first, while the hooks, the managers and the
        // timer they may be connected to still exist. The hooks go next and the world last.
        for (Made& made : m_Made)
            made.panel->Dispose();
        m_Made.clear();
        // A hook is removed by its address, which works because m_Hooks keeps the same objects
        // that SetUp added.
        for (const auto& hook : m_Hooks)
            UIBasePanel::RemoveHook(hook.get());
        Screens::TearDown();
    }

    // Needs a finished SetUp, because it takes the managers and the timer from the running world.
    // Besides returning the table it fills m_Openers, so a screen can't be opened through Hooks
    // before this has run.
    std::vector<Case> Cases()
    {
        LumoFrameWork::Timer* timer = &GameTimer();
        // Shared by the three screens that follow the change of day. It holds the timer's pointer
        // by value, as the cases are used after this function has returned.
        const auto dayTime = [timer] { return timer->OnToDayTimeRemainChangeEvent.Count(); };

        Case pass = Screen<PassPanel, PassPanelView, PassPanelParam>("PassPanel",
                                                                     {"PassMgr", "TableManager", "Timer"});
        PassMgr* passMgr = Extra<PassMgr>();
        pass.handlers = [passMgr, dayTime]
        {
            // Pairs a label with a function that reads one event's handler count, so nothing is
            // counted while the table is being built. This screen is spread widest: two events of
            // the manager itself, one of its level info, one of its task list and one of the
            // timer. A handler left on any of them after Dispose can be told by its label.
            return player_test::HandlerCounts({
                {"level", [passMgr] { return passMgr->GetPassLocalExpInfo().OnLevelUp.Count(); }},
                {"paid track", [passMgr] { return passMgr->OnChangeUnlockVip.Count(); }},
                {"season end", [passMgr] { return passMgr->OnSeasonEndEvent.Count(); }},
                {"tasks", [passMgr] { return passMgr->Tasks().OnTaskChangeEvent.Count(); }},
                {"day time", dayTime},
            });
        };

        Case daily = Screen<DailyTaskPanel, DailyTaskPanelView, DailyTaskPanelParam>(
            "DailyTaskPanel", {"DailyTaskMgr", "TableManager", "Timer"});
        DailyTaskMgr* dailyMgr = Extra<DailyTaskMgr>();
        daily.handlers = [dailyMgr, dayTime]
        {
            return player_test::HandlerCounts({
                {"tasks", [dailyMgr] { return dailyMgr->OnChangeEvent.Count(); }},
                {"day time", dayTime},
            });
        };

        Case book = Screen<MagicBookPanel, MagicTaskPanelView, MagicBookParam>(
            "MagicBookPanel", {"MagicBookMgr", "TableManager", "Timer"});
        MagicBookMgr* bookMgr = Extra<MagicBookMgr>();
        book.handlers = [bookMgr, dayTime]
        {
            // The milestone rewards have an event of their own next to the task changes, so the
            // two are counted apart.
            return player_test::HandlerCounts({
                {"tasks", [bookMgr] { return bookMgr->OnChangeEvent.Count(); }},
                {"milestones", [bookMgr] { return bookMgr->TakeTopRewardAction.Count(); }},
                {"day time", dayTime},
            });
        };

        // The screens that follow one manager's change event only.
        const auto changes = [](auto* manager)
        {
            // The manager is captured by value at both levels, since the outer function's
            // parameter is gone by the time the counts are read. The generic parameter lets
            // managers of unrelated types share this, provided they have an OnChangeEvent.
            return [manager] {
                return player_test::HandlerCounts(
                    {{"changes", [manager] { return manager->OnChangeEvent.Count(); }}});
            };
        };
        Case wheel = Screen<LuckyDrawPanel, LuckyDrawPanelView, LuckyDrawPanelParam>("LuckyDrawPanel",
                                                                                     {"LuckDrawMgr"});
        wheel.handlers = changes(Extra<LuckDrawMgr>());
        Case sign =
            Screen<SignPanel, SignPanelView, SignPanelParam>("SignPanel", {"SignMgr", "TableManager"});
        // The tables are a required service of this screen as well, but it is counted on the sign
        // manager's event alone.
        sign.handlers = changes(Extra<SignMgr>());
        Case idle = Screen<PlacementPanel, PlacementPanelView, PlacementPanelParam>("PlacementPanel",
                                                                                    {"PlacementMgr"});
        idle.handlers = changes(Extra<PlacementMgr>());
        Case extra = Screen<ExtraPanel, ExtraPanelView, ExtraPanelParam>("ExtraPanel", {"PlacementMgr"});
        // Counts the same event of the same manager as the idle screen above, so a handler left
        // behind by one of the two would also show in the count of the other.
        extra.handlers = changes(Extra<PlacementMgr>());
        Case monthly = Screen<MonthlyPanel, MonthlyPanelView, MonthlyPanelParam>("MonthlyPanel", {"GiftMgr"});
        GiftMgr* gifts = Extra<GiftMgr>();
        // The monthly card has its own event on the gift manager, so the shared helper for
        // OnChangeEvent doesn't fit.
        monthly.handlers = [gifts] {
            return player_test::HandlerCounts(
                {{"card", [gifts] { return gifts->OnMonthlyChangeEvent.Count(); }}});
        };

        return {pass, daily, book, wheel, sign, idle, extra, monthly};
    }

    // The world's service of that name.
    Injection::ObjectRef Service(const std::string& name)
    {
        // The names are the ones used in the service lists of Cases. A service added there needs a
        // branch here too, since each manager has its own type and is fetched by it.
        if (name == "PassMgr") return Extra<PassMgr>();
        if (name == "DailyTaskMgr") return Extra<DailyTaskMgr>();
        if (name == "MagicBookMgr") return Extra<MagicBookMgr>();
        if (name == "LuckDrawMgr") return Extra<LuckDrawMgr>();
        if (name == "SignMgr") return Extra<SignMgr>();
        if (name == "PlacementMgr") return Extra<PlacementMgr>();
        if (name == "GiftMgr") return Extra<GiftMgr>();
        if (name == "Timer") return &GameTimer();
        // The last name left is the tables. An unknown name, such as a misspelled manager, fails
        // this expectation but still returns the tables, because the function has to return
        // something.
        EXPECT_EQ(name, "TableManager");
        return &Tables();
    }

    // Opens the screen from the world's context without the missing services; runs past its open.
    testing_support::PanelServiceHooks Hooks()
    {
        testing_support::PanelServiceHooks hooks;
        hooks.openWithout = [this](const Case& screen, const std::vector<std::string>& missing)
        {
            // Each opening gets a context of its own, made over the world's, and the missing
            // services are taken out of that one. It is kept in the list because the screen was
            // made from it; being held by pointer, it doesn't move when the list grows.
            m_Contexts.push_back(std::make_unique<Injection::Context>(&Context()));
            Injection::Context& context = *m_Contexts.back();
            for (const std::string& name : missing)
                context.Uninstall(Service(name));
            // A screen name without a stored opener throws here instead of opening nothing.
            m_Made.push_back(m_Openers.at(screen.name)(context));
            RunFrames(40);
            // The check gets plain pointers, while m_Made keeps the ownership until the dispose
            // step or TearDown.
            return testing_support::OpenedScreen{m_Made.back().panel.get(), m_Made.back().view};
        };
        hooks.settle = [this] { RunFrames(40); };
        hooks.dispose = [this](const testing_support::OpenedScreen& opened)
        {
            // Dispose comes first because erasing the entry destroys the panel; the pointers in
            // opened must not be used after that. With the entry gone, TearDown doesn't dispose
            // the same panel a second time.
            opened.panel->Dispose();
            std::erase_if(m_Made, [&opened](const Made& made) { return made.panel.get() == opened.panel; });
        };
        return hooks;
    }

    std::vector<std::shared_ptr<IUIPanelHook>> m_Hooks{std::make_shared<PassPanelHook>(),
                                                       std::make_shared<PlatformPanelHook>()};
    std::map<std::string, std::function<Made(Injection::Context&)>> m_Openers;
    // Declared before m_Made and therefore destroyed after it, so a context outlasts the panels
    // made from it.
    std::vector<std::unique_ptr<Injection::Context>> m_Contexts;
    std::vector<Made> m_Made;
};

TEST_F(LiveopsPanelServicesTest, MissingRequiredServicesAreLoggedOnceAndTheScreenDoesNotStart)
{
    // Hooks looks up an opener when a screen is opened, not when it is built, so it doesn't matter
    // which of the two arguments is evaluated first.
    testing_support::ExpectMissingServicesStopEveryScreen(Cases(), Hooks());
}

TEST_F(LiveopsPanelServicesTest, WithAllServicesTheScreenStartsAndDisposeLeavesNoHandler)
{
    // Uses the same table as the test above, so a screen added to Cases is covered by both.
    testing_support::ExpectEveryScreenStartsAndDisposeLeavesNoHandler(Cases(), Hooks());
}

} // namespace
} // namespace liveops_test
