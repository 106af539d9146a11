// The hub's pages (shop, hero tabs, skills and partners, hero page, damage numbers) check their
// required services once where they start, and Dispose leaves none of their handlers behind.
// One table covers them.
#include "HubShopFixture.h"
#include "player/ServiceChecks.h"

#include "core/entities/EntityMgr.h"
#include "core/events/EventManager.h"
#include "core/injection/Context.h"
#include "core/injection/Injector.h"
#include "hub/HubHeroPage.h"
#include "hub/HubHeroTabs.h"
#include "hub/HubHurtNumbers.h"
#include "hub/HubShopPage.h"
#include "hub/HubSkillPartnerPages.h"
#include "hub/MainPanel.h"
#include "hub/MainPanelView.h"
#include "player/HeroInfo.h"
#include "player/UnLockMgr.h"
#include "player/UserMgr.h"
#include "support/LogCapture.h"
#include "ui/redpoint/RedPointSystemMgr.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hub_test
{
namespace
{

using LumoFrameWork::EventManager;

class HubPageServicesTest : public HubShopFixture
{
protected:
    HubPageServicesTest()
    {
        m_Managers.push_back({0,
                              "RedPointSystemMgr",
                              [](player_test::PlayerFixture&)
                              { return std::make_shared<RedPointSystemMgr>(); },
                              {}});
    }

    void SetUp() override
    {
        HubShopFixture::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        m_HubView = dynamic_cast<MainPanelView*>(m_View);
        ASSERT_NE(m_HubView, nullptr);
        m_Hub = std::make_unique<MainPanel>(std::make_shared<PanelParamBase>());
    }

    void TearDown() override
    {
        m_Hub.reset();
        HubShopFixture::TearDown();
    }

    // One page: its name in the log, its required services, how to make and start one, and the
    // handlers it puts on its services while started.
    struct PageCase
    {
        std::string name;
        std::vector<std::string> services;
        std::function<std::unique_ptr<IHubSection>()> make;
        std::function<void(HubPageServicesTest&, IHubSection&)> start;
        std::function<player_test::HandlerCounts(HubPageServicesTest&)> handlers;
    };

    // A page the hub starts through Init.
    template <class T> static PageCase Case(std::string name, std::vector<std::string> services)
    {
        PageCase c;
        c.name = std::move(name);
        c.services = std::move(services);
        c.make = [] { return std::make_unique<T>(); };
        c.start = [](HubPageServicesTest& test, IHubSection& page)
        {
            page.Init(*test.m_Hub, *test.m_HubView);
            page.InitFinish();
        };
        return c;
    }

    static std::vector<PageCase> Pages()
    {
        PageCase shop = Case<HubShopPage>("HubShopPage", {"LotteryMgr", "UserMgr", "TableManager"});
        shop.start = [](HubPageServicesTest& test, IHubSection& page)
        {
            static_cast<HubShopPage&>(page).Bind(*test.m_Panel, *test.m_View,
                                                 test.m_Root->GetTransform()->Find(ShopRoot),
                                                 [&test] { return test.m_Page; });
            page.InitFinish();
        };
        shop.handlers = [](HubPageServicesTest& test)
        {
            LotteryMgr& draws = test.Draws();
            return player_test::HandlerCounts({
                {"pools changed", [&draws] { return draws.OnChangedEvent.Count(); }},
                {"ad time", [&draws] { return draws.OnAdTimeChangeEvent.Count(); }},
            });
        };

        PageCase tabs = Case<HubHeroTabs>("HubHeroTabs", {"UserMgr", "UnLockMgr"});
        tabs.start = [](HubPageServicesTest& test, IHubSection& page)
        {
            static_cast<HubHeroTabs&>(page).Bind(*test.m_View, [] { return HubHeroTabs::HeroPageIndex; });
            page.InitFinish();
        };
        tabs.handlers = [](HubPageServicesTest& test)
        {
            UserMgr& user = test.User();
            return player_test::HandlerCounts({
                {"relics", [&user] { return user.OnRelicInfosChangeEvent.Count(); }},
                {"relic points", [&user] { return user.OnRelicPointChangeEvent.Count(); }},
                {"talent nodes", [&user] { return user.OnSpInfosChangeEvent.Count(); }},
                {"talent points", [&user] { return user.OnTalentsChangeEvent.Count(); }},
                {"traits", [&user] { return user.OnTraitInfoChangeEvent.Count(); }},
                {"trait points", [&user] { return user.OnAtrChangeEvent.Count(); }},
            });
        };

        PageCase items = Case<HubSkillPartnerPages>("HubSkillPartnerPages", {"UserMgr"});
        items.handlers = [](HubPageServicesTest& test)
        {
            UserMgr& user = test.User();
            return player_test::HandlerCounts({
                {"skill slots", [&user] { return user.OnSkillSlotInfoChangeEvent.Count(); }},
                {"skills", [&user] { return user.OnSkillInfosChangeEvent.Count(); }},
                {"partner slots", [&user] { return user.OnPartnerSlotInfoChangeEvent.Count(); }},
                {"partners", [&user] { return user.OnPartnerInfosChangeEvent.Count(); }},
                {"wait for a slot", [] { return EventManager::WillReplaceCommonSlotInfo.HandlerCount(); }},
            });
        };

        PageCase hero = Case<HubHeroPage>("HubHeroPage", {"UserMgr", "RedPointSystemMgr"});
        hero.handlers = [](HubPageServicesTest& test)
        {
            UserMgr& user = test.User();
            HeroInfo* shown = user.CurHeroInfo();
            return player_test::HandlerCounts({
                {"equipment slots", [&user] { return user.OnEquipmentSlotInfoChangeEvent.Count(); }},
                {"current hero", [&user] { return user.OnCurHeroChangeEvent.Count(); }},
                {"hero's own changes", [shown] { return shown->OnChangedEvent.Count(); }},
            });
        };

        PageCase numbers = Case<HubHurtNumbers>("HubHurtNumbers", {"EntityMgr", "UserMgr"});
        numbers.handlers = [](HubPageServicesTest&)
        {
            return player_test::HandlerCounts({
                {"hits", [] { return EventManager::ShowHurtNumberEvent.HandlerCount(); }},
                {"monster died", [] { return EventManager::MonsterEntityDieEvent.HandlerCount(); }},
                {"coins", [] { return EventManager::AddCoinsEvent.HandlerCount(); }},
                {"gems", [] { return EventManager::AddGemsEvent.HandlerCount(); }},
                {"stars", [] { return EventManager::AddStarsEvent.HandlerCount(); }},
            });
        };
        return {shop, tabs, items, hero, numbers};
    }

    // The services by name, as the fixture holds them.
    Injection::ObjectRef Service(const std::string& name)
    {
        if (name == "LotteryMgr") return &Draws();
        if (name == "TableManager") return &Tables();
        if (name == "UnLockMgr") return Extra<UnLockMgr>();
        if (name == "RedPointSystemMgr") return Extra<RedPointSystemMgr>();
        if (name == "EntityMgr") return &m_Entities;
        return &User();
    }

    // A page injected from a context of the named services only and started, with the errors
    // naming it that were logged meanwhile.
    struct Started
    {
        std::unique_ptr<IHubSection> page;
        std::vector<std::string> errors;
    };
    Started Start(const PageCase& page, const std::vector<std::string>& services)
    {
        Injection::Context context;
        for (const std::string& name : services)
            context.Install(Service(name));
        Started started{page.make(), {}};
        Injection::Injector(context).Inject(started.page.get());
        testing_support::LogCapture log;
        page.start(*this, *started.page);
        for (const std::string& line : log.Errors())
            if (line.find(page.name) != std::string::npos) started.errors.push_back(line);
        return started;
    }

    // One error, naming every missing service and none of those present.
    static testing::AssertionResult NamesOnly(const std::vector<std::string>& errors,
                                              const std::vector<std::string>& missing,
                                              const std::vector<std::string>& present)
    {
        if (errors.size() != 1) return testing::AssertionFailure() << errors.size() << " errors, not one";
        for (const std::string& name : missing)
            if (errors[0].find(name) == std::string::npos)
                return testing::AssertionFailure() << errors[0] << " does not name " << name;
        for (const std::string& name : present)
            if (errors[0].find(name) != std::string::npos)
                return testing::AssertionFailure() << errors[0] << " names " << name;
        return testing::AssertionSuccess();
    }

    // What reaches a page from outside after it was set up: the hub's page change and the
    // events it would follow.
    static void Poke(IHubSection& page)
    {
        page.OnBottomBtnIndexIsChange();
        EventManager::WillReplaceCommonSlotInfo.BroadCastEvent(nullptr);
        EventManager::ShowHurtNumberEvent.BroadCastEvent(10.0, NumType::Whilte, engine::Vector3{});
        EventManager::AddCoinsEvent.BroadCastEvent(3, engine::Vector3{}, false);
        EventManager::AddGemsEvent.BroadCastEvent(3, engine::Vector3{}, false);
    }

    MainPanelView* m_HubView = nullptr;
    std::unique_ptr<MainPanel> m_Hub;
    // Spawns nothing (it has no pools): the damage numbers only need it there.
    LumoFrameWork::EntityMgr m_Entities;
};

// Set up without one of its services, a page says so in one error naming what is missing (and
// nothing it has), puts no handler anywhere, and what reaches it later does nothing.
TEST_F(HubPageServicesTest, MissingRequiredServicesAreLoggedOnceAndThePageDoesNotStart)
{
    for (const PageCase& page : Pages())
        for (std::size_t left = 0; left <= page.services.size(); ++left)
        {
            // Each service left out alone (left < size), then all of them.
            std::vector<std::string> present;
            std::vector<std::string> missing;
            for (std::size_t k = 0; k < page.services.size(); ++k)
                (left < page.services.size() && k != left ? present : missing).push_back(page.services[k]);
            SCOPED_TRACE(page.name + " without " + missing.front() +
                         (missing.size() > 1 ? " and the rest" : ""));
            const player_test::HandlerCounts handlers = page.handlers(*this);
            Started started = Start(page, present);
            Poke(*started.page);
            EXPECT_TRUE(NamesOnly(started.errors, missing, present));
            EXPECT_TRUE(handlers.Moved(0));
            started.page->Dispose();
        }
}

// Started with its required services only (none of the optional ones), a page takes handlers;
// its Dispose takes back every one, and what reaches it after does nothing.
TEST_F(HubPageServicesTest, StartedWithItsRequiredServicesThePageDisposesEveryHandler)
{
    for (const PageCase& page : Pages())
    {
        SCOPED_TRACE(page.name);
        const player_test::HandlerCounts handlers = page.handlers(*this);
        Started started = Start(page, page.services);
        EXPECT_EQ(started.errors.size(), 0u);
        EXPECT_TRUE(handlers.Grown());
        started.page->Dispose();
        EXPECT_TRUE(handlers.Moved(0));
        Poke(*started.page);
    }
}

} // namespace
} // namespace hub_test
