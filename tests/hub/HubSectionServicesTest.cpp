// The hub's sections check their required services once where they are bound, and Dispose
// leaves none of their handlers behind. One table covers them.
#include "HubBattleHudFixture.h"
#include "player/ServiceChecks.h"

#include "battle/maps/MapMgr.h"
#include "core/events/EventManager.h"
#include "core/timer/Timer.h"
#include "core/injection/Context.h"
#include "core/injection/Injector.h"
#include "hub/HubGiftShelves.h"
#include "hub/HubSideButtons.h"
#include "hub/MainPanel.h"
#include "hub/MainPanelParam.h"
#include "hub/MainPanelView.h"
#include "liveops/flywelfare/FlyWelfareMgr.h"
#include "liveops/LiveOpsComponentTypes.h"
#include "liveops/gift/GiftMgr.h"
#include "liveops/maintask/MainTaskMgr.h"
#include "platform/PlatformComponentTypes.h"
#include "player/UnLockMgr.h"
#include "screens/ScreensComponentTypes.h"
#include "support/LogCapture.h"
#include "ui/panels/PanelParamBase.h"
#include "ui/panels/UIBasePanel.h"
#include "ui/panels/UIManager.h"
#include "ui/widgets/pages/MyScrollViewBtnGroup.h"
#include "ui/widgets/pages/PageView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hub_test
{
namespace
{

using LumoFrameWork::EventManager;

// Sections() is the table both section tests walk, and Service() turns a service name from it into
// the fixture's own object, so a test can build a context with a chosen part of the services.
// m_Panel stands in for the hub's panel where a section's Bind asks for one.
class HubSectionServicesTest : public HubBattleHudFixture
{
protected:
    // The stage's managers and those the side buttons and the gift shelves need.
    const std::vector<player_test::PlayerExtraManager>& ExtraManagers() const override
    {
        // Built once, on the first call, and shared by later tests in the process. The lambda uses
        // this only while it builds the list, so no later test reaches back into an earlier
        // fixture.
        static const std::vector<player_test::PlayerExtraManager> managers = [this]
        {
            // The qualified call takes the base's list. Without the qualifier the virtual call
            // would come back here while the static is still being initialised.
            std::vector<player_test::PlayerExtraManager> list = HubBattleHudFixture::ExtraManagers();
            list.push_back({40,
                            "MainTaskMgr",
                            [](player_test::PlayerFixture&) { return std::make_shared<MainTaskMgr>(); },
                            {}});
            list.push_back(
                {50, "GiftMgr", [](player_test::PlayerFixture&) { return std::make_shared<GiftMgr>(); }, {}});
            list.push_back({52,
                            "FlyWelfareMgr",
                            [](player_test::PlayerFixture&) { return std::make_shared<FlyWelfareMgr>(); },
                            {}});
            // The new entries are appended, then moved to their place by order: a base entry of 45
            // would end up between 40 and 50. The stable sort keeps a base entry ahead of a new
            // one with the same order.
            std::stable_sort(list.begin(), list.end(),
                             [](const auto& a, const auto& b) { return a.order < b.order; });
            return list;
        }();
        return managers;
    }

    void SetUp() override
    {
        // The shop page's cells, for the gift shelves.
        LiveOpsComponentTypes::Register();
        PlatformComponentTypes::Register();
        ScreensComponentTypes::Register();
        HubBattleHudFixture::SetUp();
        // A skip or a fatal failure in the base's SetUp only returns from that function, so it has
        // to be asked for here. m_Panel then stays null, and TearDown's reset copes with that.
        if (IsSkipped() || HasFatalFailure()) return;
        m_Panel = std::make_unique<UIBasePanel>(std::make_shared<PanelParamBase>());
    }

    void TearDown() override
    {
        // Reverse order of SetUp: the panel goes while what the base set up is still there.
        m_Panel.reset();
        HubBattleHudFixture::TearDown();
    }

    // One section: its name in the log, the services it is injected with (each required), how
    // to make and bind one, and the handlers it puts on those services while bound. Where the
    // section says so, whether it started, and what may reach it from outside later (taps,
    // answers, refreshes asked for by the hub).
    struct SectionCase
    {
        // Also the text the tests search the log for, so it must match what the section writes in
        // its error.
        std::string name;
        // Names that Service() knows, spelled as the section's error spells them.
        std::vector<std::string> services;
        std::function<std::unique_ptr<IHubSection>()> make;
        std::function<void(IHubSection&, UIViewBase&)> bind;
        // Called before the section is bound, so the counts it returns are the baseline for the
        // later comparisons.
        std::function<player_test::HandlerCounts(HubSectionServicesTest&)> handlers;
        // Left empty for a section that has nothing to ask. The tests check for that before
        // calling it.
        std::function<bool(IHubSection&)> started;
        // Run only on sections that did not start. May be empty too.
        std::function<void(IHubSection&)> poke;
    };

    // Fills in what is common to sections whose Bind takes the view alone. The caller still has to
    // set handlers; started and poke stay empty unless it sets them.
    template <class T> static SectionCase Case(std::string name, std::vector<std::string> services)
    {
        SectionCase c;
        c.name = std::move(name);
        c.services = std::move(services);
        c.make = [] { return std::make_unique<T>(); };
        c.bind = [](IHubSection& section, UIViewBase& view)
        {
            // The cast holds because make in the same case creates a T. A case must not mix the
            // make of one section with the bind of another.
            static_cast<T&>(section).Bind(view);
            // Part of bind, so an error repeated in InitFinish would be counted along with the one
            // from Bind.
            section.InitFinish();
        };
        return c;
    }

    // Call it after SetUp and use the cases only while the fixture lives: two of the binds capture
    // this and read m_Panel when they run.
    std::vector<SectionCase> Sections()
    {
        SectionCase skills = Case<HubSkillBar>("HubSkillBar", {"UserMgr", "PlayStage"});
        skills.handlers = [](HubSectionServicesTest& test)
        {
            UserMgr& user = test.User();
            PlayStage& stage = test.Stage();
            // user and stage are references, so the captures refer to the managers themselves and
            // the counters stay usable after this lambda has returned.
            return player_test::HandlerCounts({
                {"combat power", [&user] { return user.OnBattleChangeEvent.Count(); }},
                {"current hero", [&user] { return user.OnCurHeroChangeEvent.Count(); }},
                {"automatic skills", [&user] { return user.OnSkillAutoChangeEvent.Count(); }},
                {"fight attributes", [&user] { return user.OnFightAttributionChangeEvent.Count(); }},
                {"hero made", [&stage] { return stage.OnCurRoleCreateEvent.Count(); }},
                {"hero's skills", [] { return EventManager::GameRoleSkillChangeEvent.HandlerCount(); }},
            });
        };
        SectionCase hud = Case<HubBattleHud>("HubBattleHud", {"MapMgr", "PlayStage", "UserMgr", "Timer"});
        hud.handlers = [](HubSectionServicesTest& test)
        {
            UserMgr& user = test.User();
            PlayStage& stage = test.Stage();
            MapMgr& maps = test.Maps();
            LumoFrameWork::Timer& timer = test.GameTimer();
            // Two of these events are static and belong to no manager of the fixture, so handlers
            // from elsewhere may be in their counts. The tests therefore compare with a baseline
            // and do not expect a fixed number.
            return player_test::HandlerCounts({
                {"map changed", [&maps] { return maps.OnMapChangedEvent.Count(); }},
                {"boss time", [&maps] { return maps.OnBossTimeChangedEvent.Count(); }},
                {"to a chapter", [&stage] { return stage.BattleToChapterEvent.Count(); }},
                {"chapter time", [&stage] { return stage.OnChapterRemainTimeChangeEvent.Count(); }},
                {"chapter layout", [] { return PlayStage::ChapterBattleLayoutEvent.Count(); }},
                {"map move", [] { return EventManager::GameMapMoveEvent.HandlerCount(); }},
                {"chapter info", [&user] { return user.OnChapterInfoChangeEvent.Count(); }},
                {"day's time left", [&timer] { return timer.OnToDayTimeRemainChangeEvent.Count(); }},
            });
        };
        SectionCase side;
        side.name = "HubSideButtons";
        // TableManager is required like the others, though no handler is counted on it below.
        side.services = {"UserMgr", "MainTaskMgr", "FlyWelfareMgr", "TableManager"};
        side.make = [] { return std::make_unique<HubSideButtons>(); };
        // Case does not fit here because Bind also takes the panel. This bind calls Bind alone,
        // with no InitFinish after it.
        side.bind = [this](IHubSection& section, UIViewBase& view)
        { static_cast<HubSideButtons&>(section).Bind(*m_Panel, view); };
        side.handlers = [](HubSectionServicesTest& test)
        {
            UserMgr& user = test.User();
            MainTaskMgr& tasks = *test.Extra<MainTaskMgr>();
            FlyWelfareMgr& chests = *test.Extra<FlyWelfareMgr>();
            return player_test::HandlerCounts({
                {"first ad", [&user] { return user.OnFirstWatchAds.Count(); }},
                {"main task", [&tasks] { return tasks.OnChangeEvent.Count(); }},
                {"chests", [&chests] { return chests.OnChangeEvent.Count(); }},
            });
        };
        side.started = [](IHubSection& section) { return static_cast<HubSideButtons&>(section).Bound(); };
        side.poke = [](IHubSection& section)
        {
            auto& buttons = static_cast<HubSideButtons&>(section);
            buttons.RefreshMainTask();
            buttons.OnMainTaskBtnClick();
            buttons.MonitorPopGiftOfMainTask();
            buttons.RefreshFlyBox();
            buttons.OnFlyBoxClick(FlyBoxChest);
            buttons.OnFlyBoxConfirm(FlyBoxChest, {});
            buttons.OnFirstAdsWatch();
            buttons.OnMineButtonClick();
        };

        SectionCase gifts;
        gifts.name = "HubGiftShelves";
        gifts.services = {"GiftMgr"};
        gifts.make = [] { return std::make_unique<HubGiftShelves>(); };
        // The shelves take the panel, the view and the shop page's transform, which is looked up
        // under the view at the moment of binding.
        gifts.bind = [this](IHubSection& section, UIViewBase& view)
        { static_cast<HubGiftShelves&>(section).Bind(*m_Panel, view, view.GetTransform()->Find(ShopRoot)); };
        gifts.handlers = [](HubSectionServicesTest& test)
        {
            GiftMgr& gift = *test.Extra<GiftMgr>();
            return player_test::HandlerCounts({
                {"gift packs", [&gift] { return gift.OnChangeEvent.Count(); }},
                {"reset time", [&gift] { return gift.OnTimeChangeEvent.Count(); }},
            });
        };
        gifts.started = [](IHubSection& section) { return static_cast<HubGiftShelves&>(section).Bound(); };
        gifts.poke = [](IHubSection& section)
        {
            auto& shelves = static_cast<HubGiftShelves&>(section);
            shelves.RefreshDailyAndWeekGift();
            shelves.RefreshGifts();
            shelves.OnGiftClick(HubGiftShelves::HalfDayCoinGiftA);
            shelves.OnFirstBuyBtnClick();
        };
        return {skills, hud, side, gifts};
    }

    // The services by name, as the fixture holds them.
    Injection::ObjectRef Service(const std::string& name)
    {
        if (name == "UserMgr") return &User();
        if (name == "MapMgr") return &Maps();
        if (name == "Timer") return &GameTimer();
        if (name == "MainTaskMgr") return Extra<MainTaskMgr>();
        if (name == "FlyWelfareMgr") return Extra<FlyWelfareMgr>();
        if (name == "GiftMgr") return Extra<GiftMgr>();
        if (name == "TableManager") return &Tables();
        // Of the names in the table only PlayStage gets this far. A new service needs its own line
        // above, or the stage would be installed in its place.
        return &Stage();
    }

    static constexpr const char* ShopRoot = "Panel/Bottom/MenuContent/ShopMenu/Page";
    // The gem chest of the content.
    static constexpr int FlyBoxChest = 102;

    // What a section that did not start might still send the player: fly-ups and redirects.
    struct Broadcasts
    {
        // The three handlers add to one count, which is enough to show that nothing was sent. They
        // capture this, so the object has to stay where it was made.
        Broadcasts()
        {
            m_Connections.push_back(
                EventManager::AddGemsEvent.Connect([this](int, engine::Vector3, bool) { ++sent; }));
            m_Connections.push_back(
                EventManager::AddCoinsEvent.Connect([this](int, engine::Vector3, bool) { ++sent; }));
            m_Connections.push_back(EventManager::UIRedirectEvent.Connect([this](int) { ++sent; }));
        }
        int sent = 0;

    private:
        std::vector<engine::Connection> m_Connections;
    };

    std::unique_ptr<UIBasePanel> m_Panel;
};

// Bound without one of its services, a section says so in one error naming what is missing (and
// nothing it has) and puts no handler anywhere.
TEST_F(HubSectionServicesTest, MissingRequiredServicesAreLoggedOnceAndTheSectionDoesNotStart)
{
    for (const SectionCase& section : Sections())
    {
        // Each service left out alone, then all of them.
        std::vector<std::vector<std::string>> misses;
        for (const std::string& name : section.services)
            misses.push_back({name});
        // HubSideButtons gets five runs this way: four with one service gone and one with none
        // left. HubGiftShelves needs a single service, so its two runs are the same.
        misses.push_back(section.services);
        for (const std::vector<std::string>& missing : misses)
        {
            SCOPED_TRACE(section.name + " without " + missing.front() +
                         (missing.size() > 1 ? " and the rest" : ""));
            Injection::Context context;
            std::vector<std::string> present;
            // With UserMgr missing from HubSkillBar, only PlayStage is installed and present holds
            // just that name, which the error must then not mention.
            for (const std::string& name : section.services)
                if (std::find(missing.begin(), missing.end(), name) == missing.end())
                {
                    present.push_back(name);
                    context.Install(Service(name));
                }
            // Taken before the section exists, so a handler connected at any later step shows up
            // as a change.
            const player_test::HandlerCounts handlers = section.handlers(*this);
            std::unique_ptr<IHubSection> made = section.make();
            Injection::Injector(context).Inject(made.get());
            std::vector<std::string> errors;
            {
                // The capture starts after the injection, so only lines logged while binding are
                // counted.
                testing_support::LogCapture log;
                section.bind(*made, *m_View);
                // Errors that do not name the section are left out of the count.
                for (const std::string& line : log.Errors())
                    if (line.find(section.name) != std::string::npos) errors.push_back(line);
            }
            // Fatal, because errors[0] is read right below.
            ASSERT_EQ(errors.size(), 1u);
            for (const std::string& name : missing)
                EXPECT_NE(errors[0].find(name), std::string::npos) << errors[0] << " does not name " << name;
            // A plain substring search, which works because no service name in the table is
            // contained in another or in a section's name.
            for (const std::string& name : present)
                EXPECT_EQ(errors[0].find(name), std::string::npos) << errors[0] << " names " << name;
            EXPECT_TRUE(handlers.Moved(0));
            if (section.started)
            {
                EXPECT_FALSE(section.started(*made));
            }
            if (section.poke)
            {
                // A tap or an answer reaching it later does nothing (and does not crash).
                const Broadcasts broadcasts;
                // Read before the poke, so a direct change of the balance is noticed even if no
                // fly-up is sent for it.
                const double gems = User().Gems();
                const double coins = User().Coin();
                section.poke(*made);
                EXPECT_EQ(broadcasts.sent, 0);
                EXPECT_DOUBLE_EQ(User().Gems(), gems);
                EXPECT_DOUBLE_EQ(User().Coin(), coins);
                // broadcasts is still connected here, but none of the sections' counts covers the
                // three events it listens to.
                EXPECT_TRUE(handlers.Moved(0));
            }
            // Dispose also has to cope with a section that never started.
            made->Dispose();
        }
    }
}

// Bound with everything, a section's Dispose takes back every handler it put on its services.
TEST_F(HubSectionServicesTest, DisposeLeavesNoHandlerConnected)
{
    for (const SectionCase& section : Sections())
    {
        SCOPED_TRACE(section.name);
        const player_test::HandlerCounts handlers = section.handlers(*this);
        std::unique_ptr<IHubSection> made = section.make();
        Injection::Injector(Context()).Inject(made.get());
        section.bind(*made, *m_View);
        // Without this the check after Dispose would also pass for a section that had connected
        // nothing.
        EXPECT_TRUE(handlers.Grown());
        if (section.started)
        {
            EXPECT_TRUE(section.started(*made));
        }
        made->Dispose();
        EXPECT_TRUE(handlers.Moved(0));
        if (section.started)
        {
            EXPECT_FALSE(section.started(*made));
        }
    }
}

// The hub's panel checks the player, the unlocks and the panel manager once in Init: without one
// it says so in one error naming what is missing, wires nothing and binds no section, and a
// redirect or a tap reaching it later does nothing.
TEST_F(HubSectionServicesTest, TheHubPanelWithoutARequiredServiceLogsItOnceAndWiresNothing)
{
    // Declared outside the loop so that it outlives the panels that point to it.
    LumoFrameWork::UIManager panels;
    const std::vector<std::string> services = {"UserMgr", "UnLockMgr", "UIManager"};
    std::vector<std::vector<std::string>> misses;
    for (const std::string& name : services)
        misses.push_back({name});
    misses.push_back(services);
    for (const std::vector<std::string>& missing : misses)
    {
        SCOPED_TRACE("MainPanel without " + missing.front() + (missing.size() > 1 ? " and the rest" : ""));
        auto has = [&missing](const std::string& name)
        { return std::find(missing.begin(), missing.end(), name) == missing.end(); };
        // No context is handed over, so the three services are set by hand below and a missing one
        // is simply null.
        auto panel = UIBasePanel::Make<MainPanel>(std::make_shared<MainPanelParam>(), nullptr);
        panel->_userMgr = has("UserMgr") ? &User() : nullptr;
        panel->unLockMgr = has("UnLockMgr") ? Extra<UnLockMgr>() : nullptr;
        panel->uiMgr = has("UIManager") ? &panels : nullptr;
        const player_test::HandlerCounts handlers({
            {"redirects", [] { return EventManager::UIRedirectEvent.HandlerCount(); }},
            {"button sounds", [] { return EventManager::PlayBtnAudioEvent.HandlerCount(); }},
            {"coins shown", [this] { return User().OnShowCoinChangeEvent.Count(); }},
            {"level", [this] { return User().OnUserLvChangeEvent.Count(); }},
        });
        engine::GameObject* object = engine::GameObject::Create("MainPanel");
        HubTestView* view = object->AddComponent<HubTestView>();
        std::vector<std::string> errors;
        {
            testing_support::LogCapture log;
            // Both calls are inside the capture: the error may come once over the two together,
            // not once from each.
            panel->Mediate(view);
            panel->InitFinish();
            for (const std::string& line : log.Errors())
                if (line.find("MainPanel") != std::string::npos) errors.push_back(line);
        }
        ASSERT_EQ(errors.size(), 1u);
        // The name must be in the error exactly when the service is missing. With only UnLockMgr
        // missing, has("UserMgr") is true, so UserMgr must not be found.
        for (const std::string& name : services)
            EXPECT_EQ(errors[0].find(name) != std::string::npos, !has(name)) << errors[0] << " / " << name;
        EXPECT_FALSE(panel->Started());
        // Has to come before Broadcasts is made below, since that connects to UIRedirectEvent,
        // which is one of the events counted here.
        EXPECT_TRUE(handlers.Moved(0));
        // The sections exist even though the panel did not start; they are just not bound.
        EXPECT_FALSE(panel->Section<HubSideButtons>()->Bound());
        EXPECT_FALSE(panel->Section<HubGiftShelves>()->Bound());
        {
            const Broadcasts broadcasts;
            panel->OnUIRedirect(400);
            panel->OnSetBtnClick();
            panel->OnMineButtonClick();
            panel->RefreshLv();
            panel->InitUnLockInfo();
            EXPECT_EQ(broadcasts.sent, 0);
        }
        // The panel is disposed of while the view it was given still exists; the object that holds
        // the view goes after it.
        panel->Dispose();
        engine::GameObject::Destroy(object);
    }
}

// The hub's view keeps one handler on its bottom menu and one on its page view, a second Init
// replacing the first's, and Dispose takes both back.
TEST_F(HubSectionServicesTest, TheHubViewKeepsOneHandlerPerPartAndDisposeTakesThemBack)
{
    // This test reads the real template, because the view's bottom menu and page view come with
    // it.
    std::ifstream file(std::string(GAME_CONTENT_DIR) + "/templates/MainPanel.json");
    ASSERT_TRUE(file.good());
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto asset = engine::TemplateAsset::FromText(text, "MainPanel");
    ASSERT_NE(asset, nullptr);
    engine::GameObject* object = engine::Instantiate(*asset);
    ASSERT_NE(object, nullptr);
    auto* view = object->GetComponent<MainPanelView>();
    ASSERT_NE(view, nullptr);
    view->Init();
    ASSERT_NE(view->btnGroup, nullptr);
    ASSERT_NE(view->menuPageView, nullptr);
    // The baseline is taken after the first Init, so that Init's handlers are already in it.
    const player_test::HandlerCounts handlers({
        {"bottom menu", [view] { return view->btnGroup->OnBtnClickEvent.Count(); }},
        {"page view", [view] { return view->menuPageView->OnIndexChangedNotify.Count(); }},
    });
    // A count of 1 must stay 1 here; an Init that only added its handler would make it 2.
    view->Init();
    EXPECT_TRUE(handlers.Moved(0));
    view->Dispose();
    // One less than the baseline on both parts, so 1 becomes 0.
    EXPECT_TRUE(handlers.Moved(-1));
    // Only after the last check, because the counters read the parts through the view.
    engine::GameObject::Destroy(object);
}

} // namespace
} // namespace hub_test
