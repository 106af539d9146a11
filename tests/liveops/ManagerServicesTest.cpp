// The live-operation managers check their required services once at load, and Dispose leaves
// none of their handlers behind. One table covers them all.

#include "LiveOpsPayFixture.h"
#include "player/ServiceChecks.h"

#include "core/events/EventManager.h"
#include "core/injection/Injector.h"
#include "core/timer/Timer.h"
#include "liveops/dailytask/DailyTaskMgr.h"
#include "liveops/diary/MagicBookMgr.h"
#include "liveops/flywelfare/FlyWelfareMgr.h"
#include "liveops/gift/GiftMgr.h"
#include "liveops/lottery/LotteryMgr.h"
#include "liveops/luckdraw/LuckDrawMgr.h"
#include "liveops/maintask/MainTaskMgr.h"
#include "liveops/pass/PassMgr.h"
#include "liveops/placement/PlacementMgr.h"
#include "liveops/sign/SignMgr.h"
#include "player/UnLockMgr.h"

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

// One manager: its name in the log, what it cannot run without, and how to load it.
struct ManagerCase
{
    std::string name;
    std::vector<const char*> required;
    // Loads a new one from a context holding only the save manager.
    std::function<player_test::LoadWithout(LumoFrameWork::SaveMgr&)> loadWithSaveOnly;
    // Makes a new one from the context (not installed in it).
    std::function<std::unique_ptr<LumoFrameWork::INetHandler>()> make;
    // Hands it to the context's injector and disposes it.
    std::function<void(Injection::Context&, LumoFrameWork::INetHandler&)> inject;
    std::function<void(LumoFrameWork::INetHandler&)> dispose;
    // It listens to the day change or the timer (the main tasks listen to task events only).
    bool clockHandlers = true;
};

template <class T>
ManagerCase Case(std::string name, std::vector<const char*> required, bool clockHandlers = true)
{
    ManagerCase c;
    c.clockHandlers = clockHandlers;
    c.required = std::move(required);
    c.loadWithSaveOnly = [name](LumoFrameWork::SaveMgr& saveMgr)
    {
        T manager;
        player_test::LoadWithout load = player_test::LoadFrom({&saveMgr}, manager, name);
        EXPECT_FALSE(manager.Inited()) << name << " started without its services";
        manager.Dispose();
        return load;
    };
    c.make = [] { return std::make_unique<T>(); };
    c.inject = [](Injection::Context& context, LumoFrameWork::INetHandler& manager)
    { Injection::Injector(context).Inject(&static_cast<T&>(manager)); };
    c.dispose = [](LumoFrameWork::INetHandler& manager) { static_cast<T&>(manager).Dispose(); };
    c.name = std::move(name);
    return c;
}

const std::vector<ManagerCase>& Managers()
{
    static const std::vector<ManagerCase> managers = {
        Case<SignMgr>("SignMgr", {"TableManager", "UserMgr", "UnLockMgr"}),
        Case<DailyTaskMgr>("DailyTaskMgr", {"TableManager", "UserMgr", "UnLockMgr"}),
        Case<MainTaskMgr>("MainTaskMgr", {"TableManager", "UserMgr"}, false),
        Case<FlyWelfareMgr>("FlyWelfareMgr", {"Timer", "TableManager", "UserMgr", "UnLockMgr"}),
        Case<PlacementMgr>("PlacementMgr", {"Timer", "TableManager", "UserMgr", "UnLockMgr"}),
        Case<LuckDrawMgr>("LuckDrawMgr", {"Timer", "TableManager", "UserMgr", "UnLockMgr"}),
        Case<LotteryMgr>("LotteryMgr", {"TableManager", "UserMgr", "Timer"}),
        Case<GiftMgr>("GiftMgr", {"UnLockMgr", "TableManager", "UserMgr", "Timer"}),
        Case<PassMgr>("PassMgr", {"TableManager", "UserMgr", "Timer", "LotteryMgr"}),
        Case<MagicBookMgr>("MagicBookMgr", {"TableManager", "UserMgr", "Timer", "LotteryMgr"}),
    };
    return managers;
}

// The player record with the payment gate, the unlocks and the draw pools loaded, every
// feature opened: a manager made now starts everything it runs.
class ManagerServicesTest : public LiveOpsPayFixture
{
public:
    ManagerServicesTest()
    {
        m_Managers.push_back(
            {0, "UnLockMgr", [](player_test::PlayerFixture&) { return std::make_shared<UnLockMgr>(); }, {}});
        m_Managers.push_back({0,
                              "LotteryMgr",
                              [](player_test::PlayerFixture&) { return std::make_shared<LotteryMgr>(); },
                              {}});
    }

protected:
    void OpenFeatures()
    {
        User().DispatchTaskEvent(GameEnum::TaskType::None, 0);
        for (int level = 101; level <= 120; ++level)
            User().DispatchTaskEvent(GameEnum::TaskType::ChallengeLevel1002, level);
    }

    player_test::HandlerCounts Handlers()
    {
        return player_test::HandlerCounts({
            {"new day", [] { return LumoFrameWork::EventManager::OnLinePassDayEvent.HandlerCount(); }},
            {"one-second tick", [this] { return GameTimer().OneSecondTickIgnorePauseListener.Count(); }},
            {"day's time left", [this] { return GameTimer().OnToDayTimeRemainChangeEvent.Count(); }},
            {"timer tasks", [this] { return GameTimer().TaskCount(); }},
        });
    }

    std::size_t HandlersNow()
    {
        return LumoFrameWork::EventManager::OnLinePassDayEvent.HandlerCount() +
               GameTimer().OneSecondTickIgnorePauseListener.Count() +
               GameTimer().OnToDayTimeRemainChangeEvent.Count() + GameTimer().TaskCount();
    }
};

// A manager loaded without its services says so in one error naming each of them, does not
// start, and hands the loading sequence on.
TEST_F(ManagerServicesTest, MissingRequiredServicesAreLoggedOnceAndTheManagerDoesNotStart)
{
    for (const ManagerCase& manager : Managers())
    {
        SCOPED_TRACE(manager.name);
        const player_test::LoadWithout load = manager.loadWithSaveOnly(m_SaveMgr);
        EXPECT_TRUE(load.calledBack);
        const std::vector<const char*>& missing = manager.required;
        EXPECT_TRUE(load.errors.size() == 1 &&
                    std::all_of(missing.begin(), missing.end(),
                                [&load](const char* name)
                                { return load.errors[0].find(name) != std::string::npos; }))
            << (load.errors.empty() ? std::string("no error") : load.errors[0]);
        EXPECT_TRUE(load.errors.empty() || load.errors[0].find("SaveMgr") == std::string::npos)
            << load.errors[0] << " names the save manager it has";
    }
}

// Loaded with everything and started, a manager's Dispose takes back every handler it put on
// the day change and the timer.
TEST_F(ManagerServicesTest, DisposeLeavesNoHandlerConnected)
{
    OpenFeatures();
    for (const ManagerCase& manager : Managers())
    {
        SCOPED_TRACE(manager.name);
        const player_test::HandlerCounts handlers = Handlers();
        const std::size_t before = HandlersNow();
        std::unique_ptr<LumoFrameWork::INetHandler> made = manager.make();
        manager.inject(Context(), *made);
        made->InitNetData({});
        ASSERT_TRUE(RunUntil([&made] { return made->Inited(); }, 600));
        if (manager.clockHandlers)
        {
            EXPECT_GT(HandlersNow(), before) << "it started nothing to take back";
        }
        manager.dispose(*made);
        EXPECT_TRUE(handlers.Moved(0));
    }
}

} // namespace
} // namespace liveops_test
