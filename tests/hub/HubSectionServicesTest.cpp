// The hub's sections check their required services once where they are bound, and Dispose
// leaves none of their handlers behind. One table covers them.
#include "HubBattleHudFixture.h"
#include "player/ServiceChecks.h"

#include "battle/maps/MapMgr.h"
#include "core/events/EventManager.h"
#include "core/timer/Timer.h"
#include "core/injection/Context.h"
#include "core/injection/Injector.h"
#include "support/LogCapture.h"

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

class HubSectionServicesTest : public HubBattleHudFixture
{
protected:
    // One section: its name in the log, the services it is injected with (each required), how
    // to make and bind one, and the handlers it puts on those services while bound.
    struct SectionCase
    {
        std::string name;
        std::vector<std::string> services;
        std::function<std::unique_ptr<IHubSection>()> make;
        std::function<void(IHubSection&, UIViewBase&)> bind;
        std::function<player_test::HandlerCounts(HubSectionServicesTest&)> handlers;
    };

    template <class T> static SectionCase Case(std::string name, std::vector<std::string> services)
    {
        SectionCase c;
        c.name = std::move(name);
        c.services = std::move(services);
        c.make = [] { return std::make_unique<T>(); };
        c.bind = [](IHubSection& section, UIViewBase& view)
        {
            static_cast<T&>(section).Bind(view);
            section.InitFinish();
        };
        return c;
    }

    std::vector<SectionCase> Sections()
    {
        SectionCase skills = Case<HubSkillBar>("HubSkillBar", {"UserMgr", "PlayStage"});
        skills.handlers = [](HubSectionServicesTest& test)
        {
            UserMgr& user = test.User();
            PlayStage& stage = test.Stage();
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
        return {skills, hud};
    }

    // The services by name, as the fixture holds them.
    Injection::ObjectRef Service(const std::string& name)
    {
        if (name == "UserMgr") return &User();
        if (name == "MapMgr") return &Maps();
        if (name == "Timer") return &GameTimer();
        return &Stage();
    }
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
        misses.push_back(section.services);
        for (const std::vector<std::string>& missing : misses)
        {
            SCOPED_TRACE(section.name + " without " + missing.front() +
                         (missing.size() > 1 ? " and the rest" : ""));
            Injection::Context context;
            std::vector<std::string> present;
            for (const std::string& name : section.services)
                if (std::find(missing.begin(), missing.end(), name) == missing.end())
                {
                    present.push_back(name);
                    context.Install(Service(name));
                }
            const player_test::HandlerCounts handlers = section.handlers(*this);
            std::unique_ptr<IHubSection> made = section.make();
            Injection::Injector(context).Inject(made.get());
            std::vector<std::string> errors;
            {
                testing_support::LogCapture log;
                section.bind(*made, *m_View);
                for (const std::string& line : log.Errors())
                    if (line.find(section.name) != std::string::npos) errors.push_back(line);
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
        EXPECT_TRUE(handlers.Grown());
        made->Dispose();
        EXPECT_TRUE(handlers.Moved(0));
    }
}

} // namespace
} // namespace hub_test
