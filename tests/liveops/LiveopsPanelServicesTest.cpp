// The live-operations screens check their required services once where they take their view: a
// miss is one error naming what is missing, and the screen does not start (it wires nothing,
// follows nothing and closes again when opened). With everything, Dispose leaves none of its
// handlers behind. One table covers the screens.
#include "liveops/IdleFixture.h"
#include "platform/PayFixture.h"
#include "player/ServiceChecks.h"
#include "support/LogCapture.h"
#include "support/ScreenFixture.h"
#include "support/SignalTestPeer.h"
#include "ui/panels/TemplateScreen.h"

#include "core/injection/Context.h"
#include "core/timer/Timer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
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
#include "ui/widgets/buttons/UIButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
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
        m_Managers.push_back({0, "PlacementMgr",
                              [](player_test::PlayerFixture&) { return std::make_shared<PlacementMgr>(); },
                              [this](player_test::PlayerFixture&, LumoFrameWork::INetHandler& manager)
                              { static_cast<PlacementMgr&>(manager).mapMgr = &m_Map; }});
    }

private:
    FakeWaveDrops m_Map;

    template <class T> void Add(const char* name)
    {
        m_Managers.push_back(
            {0, name, [](player_test::PlayerFixture&) { return std::make_shared<T>(); }, {}});
    }
};

class LiveopsPanelServicesTest
    : public testing_support::ScreenFixture<LiveopsWorld, &LiveOpsComponentTypes::Register>
{
protected:
    using Screens = testing_support::ScreenFixture<LiveopsWorld, &LiveOpsComponentTypes::Register>;

    struct Made
    {
        std::unique_ptr<UIBasePanel> panel;
        UIViewBase* view = nullptr;
    };

    // One screen: its name in the log, the services it requires (by the name it logs), how to
    // make and open one, and the handlers it puts on those services while shown.
    struct ScreenCase
    {
        std::string name;
        std::vector<std::string> services;
        std::function<Made(Injection::Context&)> open;
        std::function<player_test::HandlerCounts()> handlers;
    };

    template <class TPanel, class TView, class TParam>
    static ScreenCase Case(std::string name, std::vector<std::string> services)
    {
        ScreenCase c;
        c.services = std::move(services);
        c.open = [name](Injection::Context& context)
        {
            auto screen =
                panels_test::OpenTemplateScreen<TPanel, TView>(name, context, std::make_shared<TParam>());
            return Made{std::move(screen.panel), screen.view};
        };
        c.name = std::move(name);
        return c;
    }

    void SetUp() override
    {
        Screens::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        for (const auto& hook : m_Hooks)
            UIBasePanel::AddHook(hook);
    }

    void TearDown() override
    {
        for (Made& made : m_Made)
            made.panel->Dispose();
        m_Made.clear();
        for (const auto& hook : m_Hooks)
            UIBasePanel::RemoveHook(hook.get());
        Screens::TearDown();
    }

    std::vector<ScreenCase> Cases()
    {
        LumoFrameWork::Timer* timer = &GameTimer();
        const auto dayTime = [timer] { return timer->OnToDayTimeRemainChangeEvent.Count(); };

        ScreenCase pass =
            Case<PassPanel, PassPanelView, PassPanelParam>("PassPanel", {"PassMgr", "TableManager", "Timer"});
        PassMgr* passMgr = Extra<PassMgr>();
        pass.handlers = [passMgr, dayTime]
        {
            return player_test::HandlerCounts({
                {"level", [passMgr] { return passMgr->GetPassLocalExpInfo().OnLevelUp.Count(); }},
                {"paid track", [passMgr] { return passMgr->OnChangeUnlockVip.Count(); }},
                {"season end", [passMgr] { return passMgr->OnSeasonEndEvent.Count(); }},
                {"tasks", [passMgr] { return passMgr->Tasks().OnTaskChangeEvent.Count(); }},
                {"day time", dayTime},
            });
        };

        ScreenCase daily = Case<DailyTaskPanel, DailyTaskPanelView, DailyTaskPanelParam>(
            "DailyTaskPanel", {"DailyTaskMgr", "TableManager", "Timer"});
        DailyTaskMgr* dailyMgr = Extra<DailyTaskMgr>();
        daily.handlers = [dailyMgr, dayTime]
        {
            return player_test::HandlerCounts({
                {"tasks", [dailyMgr] { return dailyMgr->OnChangeEvent.Count(); }},
                {"day time", dayTime},
            });
        };

        ScreenCase book = Case<MagicBookPanel, MagicTaskPanelView, MagicBookParam>(
            "MagicBookPanel", {"MagicBookMgr", "TableManager", "Timer"});
        MagicBookMgr* bookMgr = Extra<MagicBookMgr>();
        book.handlers = [bookMgr, dayTime]
        {
            return player_test::HandlerCounts({
                {"tasks", [bookMgr] { return bookMgr->OnChangeEvent.Count(); }},
                {"milestones", [bookMgr] { return bookMgr->TakeTopRewardAction.Count(); }},
                {"day time", dayTime},
            });
        };

        // The screens that follow one manager's change event only.
        const auto changes = [](auto* manager)
        {
            return [manager] {
                return player_test::HandlerCounts(
                    {{"changes", [manager] { return manager->OnChangeEvent.Count(); }}});
            };
        };
        ScreenCase wheel =
            Case<LuckyDrawPanel, LuckyDrawPanelView, LuckyDrawPanelParam>("LuckyDrawPanel", {"LuckDrawMgr"});
        wheel.handlers = changes(Extra<LuckDrawMgr>());
        ScreenCase sign =
            Case<SignPanel, SignPanelView, SignPanelParam>("SignPanel", {"SignMgr", "TableManager"});
        sign.handlers = changes(Extra<SignMgr>());
        ScreenCase idle =
            Case<PlacementPanel, PlacementPanelView, PlacementPanelParam>("PlacementPanel", {"PlacementMgr"});
        idle.handlers = changes(Extra<PlacementMgr>());
        ScreenCase extra = Case<ExtraPanel, ExtraPanelView, ExtraPanelParam>("ExtraPanel", {"PlacementMgr"});
        extra.handlers = changes(Extra<PlacementMgr>());
        ScreenCase monthly =
            Case<MonthlyPanel, MonthlyPanelView, MonthlyPanelParam>("MonthlyPanel", {"GiftMgr"});
        GiftMgr* gifts = Extra<GiftMgr>();
        monthly.handlers = [gifts] {
            return player_test::HandlerCounts(
                {{"card", [gifts] { return gifts->OnMonthlyChangeEvent.Count(); }}});
        };

        return {pass, daily, book, wheel, sign, idle, extra, monthly};
    }

    // The world's service of that name.
    Injection::ObjectRef Service(const std::string& name)
    {
        if (name == "PassMgr") return Extra<PassMgr>();
        if (name == "DailyTaskMgr") return Extra<DailyTaskMgr>();
        if (name == "MagicBookMgr") return Extra<MagicBookMgr>();
        if (name == "LuckDrawMgr") return Extra<LuckDrawMgr>();
        if (name == "SignMgr") return Extra<SignMgr>();
        if (name == "PlacementMgr") return Extra<PlacementMgr>();
        if (name == "GiftMgr") return Extra<GiftMgr>();
        if (name == "Timer") return &GameTimer();
        EXPECT_EQ(name, "TableManager");
        return &Tables();
    }

    static bool Visible(const UIViewBase& view) { return view.Canvas != nullptr && view.Canvas->Enabled(); }

    // Every button of the view pressed, as a tap would.
    static void PressEveryButton(const UIViewBase& view)
    {
        for (UIButton* button : view.GetGameObject()->GetComponentsInChildren<UIButton>(true))
            engine::SignalTestPeer::Raise(button->OnClickNotify, button);
    }

    // Opens the screen from the world's context without the missing services; runs past its open.
    Made& OpenWithout(const ScreenCase& screen, const std::vector<std::string>& missing)
    {
        m_Contexts.push_back(std::make_unique<Injection::Context>(&Context()));
        Injection::Context& context = *m_Contexts.back();
        for (const std::string& name : missing)
            context.Uninstall(Service(name));
        m_Made.push_back(screen.open(context));
        RunFrames(40);
        return m_Made.back();
    }

    std::vector<std::shared_ptr<IUIPanelHook>> m_Hooks{std::make_shared<PassPanelHook>(),
                                                       std::make_shared<PlatformPanelHook>()};
    std::vector<std::unique_ptr<Injection::Context>> m_Contexts;
    std::vector<Made> m_Made;
};

// Opened without one of its services, a screen says so in one error naming what is missing (and
// nothing it has), puts no handler anywhere, closes again, and its buttons do nothing.
TEST_F(LiveopsPanelServicesTest, MissingRequiredServicesAreLoggedOnceAndTheScreenDoesNotStart)
{
    for (const ScreenCase& screen : Cases())
    {
        // Each service left out alone, then all of them.
        std::vector<std::vector<std::string>> misses;
        for (const std::string& name : screen.services)
            misses.push_back({name});
        misses.push_back(screen.services);
        for (const std::vector<std::string>& missing : misses)
        {
            SCOPED_TRACE(screen.name + " without " + missing.front() +
                         (missing.size() > 1 ? " and the rest" : ""));
            const player_test::HandlerCounts handlers = screen.handlers();
            std::vector<std::string> errors;
            Made* made = nullptr;
            {
                testing_support::LogCapture log;
                made = &OpenWithout(screen, missing);
                for (const std::string& line : log.Errors())
                    if (line.find(screen.name + ":") != std::string::npos) errors.push_back(line);
            }
            ASSERT_NE(made->view, nullptr);
            EXPECT_EQ(errors.size(), 1u);
            if (errors.size() != 1) continue;
            for (const std::string& name : screen.services)
            {
                const bool isMissing = std::find(missing.begin(), missing.end(), name) != missing.end();
                EXPECT_EQ(errors[0].find(name) != std::string::npos, isMissing) << errors[0] << " / " << name;
            }
            EXPECT_TRUE(handlers.Moved(0));
            EXPECT_FALSE(Visible(*made->view)) << "the screen stays open";
            testing_support::LogCapture presses;
            PressEveryButton(*made->view);
            RunFrames(40);
            EXPECT_EQ(presses.ErrorCount(), 0u);
            EXPECT_FALSE(Visible(*made->view));
            EXPECT_TRUE(handlers.Moved(0));
        }
    }
}

// Opened with everything, a screen shows and follows its services; Dispose takes back every
// handler it put on them.
TEST_F(LiveopsPanelServicesTest, WithAllServicesTheScreenStartsAndDisposeLeavesNoHandler)
{
    for (const ScreenCase& screen : Cases())
    {
        SCOPED_TRACE(screen.name);
        const player_test::HandlerCounts handlers = screen.handlers();
        std::vector<std::string> errors;
        Made* made = nullptr;
        {
            testing_support::LogCapture log;
            made = &OpenWithout(screen, {});
            for (const std::string& line : log.Errors())
                if (line.find(screen.name) != std::string::npos) errors.push_back(line);
        }
        ASSERT_NE(made->view, nullptr);
        EXPECT_TRUE(errors.empty()) << errors.front();
        EXPECT_TRUE(Visible(*made->view));
        EXPECT_TRUE(handlers.Grown());
        made->panel->Dispose();
        EXPECT_TRUE(handlers.Moved(0));
        m_Made.pop_back();
    }
}

} // namespace
} // namespace liveops_test
