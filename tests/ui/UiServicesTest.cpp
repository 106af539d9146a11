// The guide's objects check their required services once where they start: one that lacks them
// logs one error naming what is missing, does not start, and a later tap or event reaches
// nothing. Started with everything, their Dispose leaves none of their handlers behind.
#include "tests/player/ServiceChecks.h"
#include "tests/ui/guide/FakeMainTasks.h"
#include "tests/ui/guide/GuidePanelFixture.h"

#include "core/events/EventManager.h"
#include "core/injection/Context.h"
#include "core/injection/Injector.h"
#include "support/LogCapture.h"
#include "ui/guide/SoftGuideMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

using LumoFrameWork::EventManager;

class UiServicesTest : public guide_test::GuidePanelFixture
{
protected:
    // The services present, by name.
    using Present = std::function<bool(const std::string&)>;

    // One owner: its name in the log, its required services, how to make and start one from a
    // context (the services handed over rather than injected are given when present), what a
    // player or the game does to it later, whether it started, the handlers it holds once
    // started, and its end.
    struct OwnerCase
    {
        std::string name;
        std::vector<std::string> services;
        std::function<void(UiServicesTest&, Injection::Context&, const Present&)> start;
        std::function<void(UiServicesTest&)> poke;
        std::function<bool(UiServicesTest&)> started;
        std::function<player_test::HandlerCounts(UiServicesTest&)> handlers;
        std::function<void(UiServicesTest&)> dispose;
    };

    static std::vector<OwnerCase> Owners()
    {
        OwnerCase guide;
        guide.name = "GuideMgr";
        guide.services = {"SaveMgr", "TableManager", "Timer"};
        guide.start = [](UiServicesTest& test, Injection::Context& context, const Present&)
        {
            test.m_Guide = std::make_unique<GuideMgr>();
            Injection::Injector(context).Inject(test.m_Guide.get());
            test.m_Guide->unLockMgr = &test.m_Unlock;
            test.RegisterTargets();
            bool calledBack = false;
            test.m_Guide->InitNetData([&calledBack] { calledBack = true; });
            // The loading sequence goes on either way.
            EXPECT_TRUE(calledBack);
        };
        guide.poke = [](UiServicesTest& test)
        {
            EventManager::OnCurGuideStepActionEvent.BroadCastEvent(1);
            test.m_Guide->ActiveGuideGroupManual(GuideMgr::FirstBossFailGroup);
            test.m_Guide->SaveNetData();
        };
        guide.started = [](UiServicesTest& test)
        { return !test.m_Guide->GuideGroupInfos().empty() || !test.StoredRecord().empty(); };
        guide.handlers = [](UiServicesTest& test)
        {
            UnLockInfo* locked = test.m_Unlock.Entry(1002);
            return player_test::HandlerCounts({
                {"step taps", [] { return EventManager::OnCurGuideStepActionEvent.HandlerCount(); }},
                {"unlock", [locked] { return locked->OnChangeEvent.Count(); }},
                {"drop", [locked] { return locked->SelfUnLockButPreNotUnlockEvent.Count(); }},
            });
        };
        guide.dispose = [](UiServicesTest& test) { test.m_Guide->Dispose(); };

        OwnerCase soft;
        soft.name = "SoftGuideMgr";
        soft.services = {"TableManager", "MainTaskMgr"};
        soft.start = [](UiServicesTest& test, Injection::Context& context, const Present& present)
        {
            test.m_Soft = std::make_unique<SoftGuideMgr>();
            Injection::Injector(context).Inject(test.m_Soft.get());
            if (present("MainTaskMgr")) test.m_Soft->mainTaskMgr = &test.m_Tasks;
            test.m_Soft->Init();
        };
        soft.poke = [](UiServicesTest& test)
        {
            test.m_Tasks.Set(5, false);
            test.m_Soft->OnMainTaskChangedEvent();
        };
        soft.started = [](UiServicesTest& test)
        { return !test.m_Soft->SoftGuideTables().empty() || test.m_Soft->CurrentTable() != nullptr; };
        soft.handlers = [](UiServicesTest& test)
        {
            guide_test::FakeMainTasks& tasks = test.m_Tasks;
            return player_test::HandlerCounts(
                {{"main tasks", [&tasks] { return tasks.SoftGuideChangeEvent().Count(); }}});
        };
        soft.dispose = [](UiServicesTest& test) { test.m_Soft->Dispose(); };

        OwnerCase overlay;
        overlay.name = "GuidePanel";
        overlay.services = {"GuideMgr"};
        overlay.start = [](UiServicesTest& test, Injection::Context& context, const Present& present)
        {
            // A guide that runs group 1, handed to the overlay only when present.
            test.MakeGuide();
            test.RegisterTargets();
            test.m_Guide->InitNetData({});
            if (present("GuideMgr")) context.Install(test.m_Guide.get());
            test.m_Overlay2 = test.MakeOverlay();
            test.m_Overlay2->GetComponent<GuidePanel>()->Init(context, test.m_Camera);
            test.m_Events.Clear();
        };
        overlay.poke = [](UiServicesTest& test) { test.m_Overlay2->GetComponent<GuidePanel>()->Reguide(); };
        // A started overlay registered its own targets and shows the current step again.
        overlay.started = [](UiServicesTest& test)
        {
            const std::vector<std::string>& events = test.m_Events.Events();
            return std::find(events.begin(), events.end(), "open:T101") != events.end();
        };
        overlay.handlers = [](UiServicesTest&)
        {
            return player_test::HandlerCounts({
                {"open", [] { return EventManager::OpenGuideEvent.HandlerCount(); }},
                {"hide", [] { return EventManager::HideGuideEvent.HandlerCount(); }},
                {"close", [] { return EventManager::CloseGuideEvent.HandlerCount(); }},
            });
        };
        overlay.dispose = [](UiServicesTest& test)
        {
            engine::GameObject::Destroy(test.m_Overlay2);
            test.m_Overlay2 = nullptr;
            test.m_App.RunFrames(1);
        };
        return {guide, soft, overlay};
    }

    // A second overlay of the real template, made and ended by the case itself.
    engine::GameObject* MakeOverlay()
    {
        const auto handle = engine::ContentSystem::LoadSync<engine::TemplateAsset>("GuidePanel");
        engine::GameObject* made =
            handle.Result() != nullptr ? engine::Instantiate(*handle.Result()) : nullptr;
        handle.Release();
        EXPECT_NE(made, nullptr);
        return made;
    }

    // The injected services by name, as the fixture holds them; the handed-over ones are none.
    std::optional<Injection::ObjectRef> Service(const std::string& name)
    {
        if (name == "SaveMgr") return Injection::ObjectRef(&m_SaveMgr);
        if (name == "TableManager") return Injection::ObjectRef(&m_Tables);
        if (name == "Timer") return Injection::ObjectRef(&m_Timer);
        return std::nullopt;
    }

    // Every service of the fixture but the missing ones, and a check of what is present.
    Present Without(Injection::Context& context, const std::vector<std::string>& all,
                    const std::vector<std::string>& missing)
    {
        context.Install(&m_AssetMgr);
        for (const std::string& name : all)
            if (std::find(missing.begin(), missing.end(), name) == missing.end())
                if (std::optional<Injection::ObjectRef> service = Service(name)) context.Install(*service);
        return [missing](const std::string& name)
        { return std::find(missing.begin(), missing.end(), name) == missing.end(); };
    }

    void SetUp() override
    {
        GuidePanelFixture::SetUp();
        // Group 1's feature is open and group 2's locked, so a started guide shows a step at
        // once and hooks onto the locked entry.
        m_Unlock.AddUnlocked(1001);
        m_Unlock.AddLocked(1002);
    }

    void TearDown() override
    {
        if (m_Overlay2 != nullptr) engine::GameObject::Destroy(m_Overlay2);
        if (m_Soft) m_Soft->Dispose();
        GuidePanelFixture::TearDown();
    }

    std::unique_ptr<SoftGuideMgr> m_Soft;
    guide_test::FakeMainTasks m_Tasks;
    engine::GameObject* m_Overlay2 = nullptr;
};

TEST_F(UiServicesTest, MissingRequiredServicesAreLoggedOnceAndTheOwnerDoesNotStart)
{
    for (const OwnerCase& owner : Owners())
    {
        for (const std::vector<std::string>& missing : player_test::EachMissingThenAll(owner.services))
        {
            SCOPED_TRACE(owner.name + " without " + missing.front() +
                         (missing.size() > 1 ? " and the rest" : ""));
            Injection::Context context;
            const Present present = Without(context, owner.services, missing);
            std::vector<std::string> errors;
            {
                testing_support::LogCapture log;
                owner.start(*this, context, present);
                for (const std::string& line : log.Errors())
                    if (line.find(owner.name + ":") != std::string::npos) errors.push_back(line);
            }
            ASSERT_EQ(errors.size(), 1u);
            for (const std::string& name : owner.services)
                EXPECT_EQ(errors[0].find(name) != std::string::npos, !present(name))
                    << errors[0] << " / " << name;
            const player_test::HandlerCounts handlers = owner.handlers(*this);
            m_Events.Clear();
            owner.poke(*this);
            RunFrames(1);
            EXPECT_FALSE(owner.started(*this));
            EXPECT_TRUE(handlers.Moved(0));
            owner.dispose(*this);
            // The overlay's own guide is the case's: each round starts afresh.
            if (m_Guide) m_Guide->Dispose();
            m_Guide.reset();
            StoreRecord("");
        }
    }
}

TEST_F(UiServicesTest, StartedWithEverythingTheOwnerRunsAndDisposeLeavesNoHandler)
{
    for (const OwnerCase& owner : Owners())
    {
        SCOPED_TRACE(owner.name);
        Injection::Context context;
        const Present present = Without(context, owner.services, {});
        const player_test::HandlerCounts handlers = owner.handlers(*this);
        owner.start(*this, context, present);
        m_Events.Clear();
        owner.poke(*this);
        RunFrames(1);
        EXPECT_TRUE(owner.started(*this));
        owner.dispose(*this);
        EXPECT_TRUE(handlers.Moved(0));
        if (m_Guide) m_Guide->Dispose();
        m_Guide.reset();
        StoreRecord("");
    }
}

} // namespace
