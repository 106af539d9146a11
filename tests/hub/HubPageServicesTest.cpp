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

#include <algorithm>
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
    {
        // Each service left out alone, then all of them.
        std::vector<std::vector<std::string>> misses;
        for (const std::string& name : page.services)
            misses.push_back({name});
        if (page.services.size() > 1) misses.push_back(page.services);
        for (const std::vector<std::string>& missing : misses)
        {
            SCOPED_TRACE(page.name + " without " + missing.front() +
                         (missing.size() > 1 ? " and the rest" : ""));
            Injection::Context context;
            std::vector<std::string> present;
            for (const std::string& name : page.services)
                if (std::find(missing.begin(), missing.end(), name) == missing.end())
                {
                    present.push_back(name);
                    context.Install(Service(name));
                }
            const player_test::HandlerCounts handlers = page.handlers(*this);
            std::unique_ptr<IHubSection> made = page.make();
            Injection::Injector(context).Inject(made.get());
            std::vector<std::string> errors;
            {
                testing_support::LogCapture log;
                page.start(*this, *made);
                Poke(*made);
                for (const std::string& line : log.Errors())
                    if (line.find(page.name) != std::string::npos) errors.push_back(line);
            }
            ASSERT_EQ(errors.size(), 1u);
            for (const std::string& name : missing)
                EXPECT_NE(errors[0].find(name), std::string::npos) << errors[0] << " does not name " << name;
            for (const std::string& name : present)
                EXPECT_EQ(errors[0].find(name), std::string::npos) << errors[0] << " names " << name;
            EXPECT_TRUE(handlers.Moved(0));
            made->Dispose();
        }
    }
}

// Started with its required services only (none of the optional ones), a page takes handlers;
// its Dispose takes back every one.
TEST_F(HubPageServicesTest, StartedWithItsRequiredServicesThePageDisposesEveryHandler)
{
    for (const PageCase& page : Pages())
    {
        SCOPED_TRACE(page.name);
        Injection::Context context;
        for (const std::string& name : page.services)
            context.Install(Service(name));
        const player_test::HandlerCounts handlers = page.handlers(*this);
        std::unique_ptr<IHubSection> made = page.make();
        Injection::Injector(context).Inject(made.get());
        std::vector<std::string> errors;
        {
            testing_support::LogCapture log;
            page.start(*this, *made);
            for (const std::string& line : log.Errors())
                if (line.find(page.name) != std::string::npos) errors.push_back(line);
        }
        EXPECT_TRUE(errors.empty()) << errors.front();
        EXPECT_TRUE(handlers.Grown());
        made->Dispose();
        EXPECT_TRUE(handlers.Moved(0));
        Poke(*made);
    }
}

} // namespace
} // namespace hub_test
