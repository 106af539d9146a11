/*
 * Checks the composition that starts the game: the managers it creates and installs in the
 * injection context, the first state it enters and the way it saves. A save pass calls the
 * persisted managers in the order they were created, and it can be set off by GameExitEvent, by
 * OnGameExit, by the save tick, or by the application pausing or quitting. Small INetHandler
 * classes stand in for real managers and either count the passes or write records to the store.
 * The events, the main store and UserMsg::Guid are shared by the whole process, so tests that
 * change the player id put it back.
 */
#include "ui/panels/UiTestFixture.h"

#include "core/assets/AssetMgr.h"
#include "core/events/EventManager.h"
#include "core/injection/Context.h"
#include "core/injection/Injector.h"
#include "core/pools/PoolMgr.h"
#include "core/save/INetHandler.h"
#include "core/save/LocalSave.h"
#include "core/save/SaveMgr.h"
#include "core/save/UserMsg.h"
#include "core/helpers/GameHelperSaveKeys.h"
#include "core/states/GameStateManager.h"
#include "core/timer/Timer.h"
#include "engine/core/Application.h"
#include "engine/storage/StoredSettings.h"
#include "startup/audio/AudioMgr.h"
#include "startup/language/LanguageMgr.h"
#include "tables/TableManager.h"
#include "support/RefusedWrites.h"
#include "core/LocalizationExtensions.h"
#include "ui/panels/UIManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

namespace panels_test
{
namespace
{

using namespace LumoFrameWork;

// A persisted manager that counts its saves.
class CountingSaver : public INetHandler
{
public:
    // There is no data to load, so it goes straight to FinishInit.
    void InitNetData(engine::Action<> callBack) override { FinishInit(callBack); }
    void SaveNetData() override
    {
        // Counted before the throw, so a save that fails still shows up as an attempt.
        ++saves;
        if (throwOnSave) throw std::runtime_error("disk full");
    }
    int saves = 0;
    bool throwOnSave = false;
};

// Adds nothing but a second type: the context finds its managers by type, so a test with two
// savers uses two classes.
class SecondSaver : public CountingSaver
{
};

class GameWorldStartTest : public UiTestFixture
{
};

// A persisted manager that writes a record of its kind through the save manager at each save,
// and notes how many writes the store holds back when it does.
class RecordSaver : public INetHandler
{
public:
    void InitNetData(engine::Action<> callBack) override { FinishInit(callBack); }
    void SaveNetData() override
    {
        // The number of the save goes into the text, so the stored record tells which pass was the
        // last to be committed.
        SaveNetText(saveMgr, kind, "{\"save\":" + std::to_string(++saves) + "}");
        // Read after this manager's own write, which is therefore included: the second saver of a
        // pass sees 2.
        heldWhenSaved = engine::StoredSettings::Main().HeldWrites();
    }
    // SaveNetData writes through this, so a test sets it before the first pass.
    SaveMgr* saveMgr = nullptr;
    // Selects the key of the record; two savers in one test need different kinds, or both would
    // write the same record.
    GameEnum::NetType kind = GameEnum::NetType::UserMgr;
    int saves = 0;
    std::size_t heldWhenSaved = 0;
};

class SecondRecordSaver : public RecordSaver
{
};

TEST_F(GameWorldStartTest, ManagersAreCreatedInOrderAndInstalled)
{
    // Compared as a sequence, so a change in the order of creation fails here even when all nine
    // managers are present.
    const std::vector<std::type_index> order = {
        typeid(Timer),    typeid(PoolMgr),          typeid(UIManager),
        typeid(AssetMgr), typeid(TableManager),     typeid(LanguageMgr),
        typeid(AudioMgr), typeid(GameStateManager), typeid(SaveMgr)};
    EXPECT_EQ(Start().CreatedTypes(), order);

    Injection::Context* context = World().Context();
    ASSERT_NE(context, nullptr);
    for (const std::type_index& type : order)
        EXPECT_TRUE(context->Contains(type)) << Injection::TypeName(type);
    // The context and the injector can be looked up like the managers, although they are not among
    // the created types.
    EXPECT_TRUE(context->Contains(typeid(Injection::Context)));
    EXPECT_TRUE(context->Contains(typeid(Injection::Injector)));
    EXPECT_EQ(context->Get<Timer>(), Start().m_Timer);
    EXPECT_EQ(context->Get<UIManager>(), Start().m_UIMgr);
    EXPECT_EQ(context->Get<SaveMgr>(), Start().m_SaveMgr);
    EXPECT_EQ(World().Injector(), context->Get<Injection::Injector>());

    // Injected after installation: each manager reaches the others.
    EXPECT_EQ(UiMgr().m_Context, context);
    EXPECT_EQ(UiMgr().timer, Start().m_Timer);
    EXPECT_NE(Start().m_PoolMgr, nullptr);

    // The save manager runs on the local backend.
    SaveMgr* save = Start().m_SaveMgr;
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->saveType, SaveType::Local);
    EXPECT_NE(dynamic_cast<LocalSave*>(save->m_ISave.get()), nullptr);
}

TEST_F(GameWorldStartTest, EntryEntersTheFirstState)
{
    ASSERT_NE(Start().m_GameStateManager, nullptr);
    // The cast of a null pointer gives null, so this also fails when no state was entered at all.
    EXPECT_NE(dynamic_cast<IdleState*>(Start().m_GameStateManager->Current()), nullptr);
}

TEST_F(GameWorldStartTest, GameExitSavesEveryPersistedManagerEachTime)
{
    auto* first = World().Create<CountingSaver>();
    auto* second = World().Create<SecondSaver>();
    EventManager::GameExitEvent.BroadCastEvent();
    EventManager::GameExitEvent.BroadCastEvent();
    EXPECT_EQ(first->saves, 2);
    EXPECT_EQ(second->saves, 2);
}

TEST_F(GameWorldStartTest, ASavePassIsCommittedAsOneTransaction)
{
    engine::StoredSettings& settings = engine::StoredSettings::Main();
    ASSERT_TRUE(settings.IsOpen());
    const std::string guid = UserMsg::Guid;
    UserMsg::Guid = "player-1";
    SaveMgr* saveMgr = Start().m_SaveMgr;
    const std::vector<RecordSaver*> savers = {World().Create<RecordSaver>(),
                                              World().Create<SecondRecordSaver>()};
    savers[0]->saveMgr = saveMgr;
    savers[1]->saveMgr = saveMgr;
    savers[1]->kind = GameEnum::NetType::PayMgr;
    const auto stored = [&settings](GameEnum::NetType kind)
    {
        settings.WaitCommitted();
        engine::StoredSettings fresh;
        return fresh.Open(settings.File()) ? fresh.GetString(GameHelper::GetGetUrl(kind), "<none>")
                                           : "<error>";
    };

    EventManager::GameExitEvent.BroadCastEvent();
    EXPECT_EQ(savers[1]->heldWhenSaved, 2u) << "the pass's records are held until it ends";
    EXPECT_EQ(stored(GameEnum::NetType::UserMgr), "{\"save\":1}");
    EXPECT_EQ(stored(GameEnum::NetType::PayMgr), "{\"save\":1}");
    {
        // The second record cannot be stored: the first is not stored without it.
        testing_support::RefusedWrites refused(settings.File(),
                                               GameHelper::GetGetUrl(GameEnum::NetType::PayMgr));
        ASSERT_TRUE(refused.Active());
        // Both savers run and count to 2, but the PayMgr record is refused. The pass is one
        // transaction, so the UserMgr record is not stored either and both stay at 1.
        EventManager::GameExitEvent.BroadCastEvent();
        EXPECT_EQ(stored(GameEnum::NetType::UserMgr), "{\"save\":1}");
        EXPECT_EQ(stored(GameEnum::NetType::PayMgr), "{\"save\":1}");
    }
    // The counters went on during the refused pass, so the next records to be stored say 3 and the
    // 2 is never seen.
    EventManager::GameExitEvent.BroadCastEvent();
    EXPECT_EQ(stored(GameEnum::NetType::UserMgr), "{\"save\":3}");
    EXPECT_EQ(stored(GameEnum::NetType::PayMgr), "{\"save\":3}");
    UserMsg::Guid = guid;
}

// A store that cannot take the records fails every pass: the player is told once in the run.
TEST_F(GameWorldStartTest, TheFirstSaveThatFailsIsShownToThePlayerOnceARun)
{
    engine::StoredSettings& settings = engine::StoredSettings::Main();
    ASSERT_TRUE(settings.IsOpen());
    const std::string guid = UserMsg::Guid;
    UserMsg::Guid = "player-1";
    auto* saver = World().Create<RecordSaver>();
    saver->saveMgr = Start().m_SaveMgr;
    std::vector<std::string> tips;
    engine::Connection heard =
        EventManager::TipEvent.Connect([&tips](const std::string& text) { tips.push_back(text); });
    // Waits for the commit, so that the outcome of one pass is known before the next begins or the
    // tips are read.
    const auto pass = [&settings]
    {
        EventManager::GameExitEvent.BroadCastEvent();
        settings.WaitCommitted();
    };
    // A pass that succeeds shows nothing, so the tip found at the end has to come from the refused
    // ones.
    pass();
    EXPECT_TRUE(tips.empty());
    {
        testing_support::RefusedWrites refused(settings.File(),
                                               GameHelper::GetGetUrl(GameEnum::NetType::UserMgr));
        ASSERT_TRUE(refused.Active());
        for (int i = 0; i < 4; ++i)
            pass();
    }
    pass();
    // Four refused passes and a good one after them leave a single tip in all.
    EXPECT_EQ(tips, std::vector<std::string>{LocalizationExtensions::GetLocalizedString(11193)});
    // The handler writes to the local tips, so it is disconnected before that vector goes away.
    heard.Disconnect();
    UserMsg::Guid = guid;
}

TEST_F(GameWorldStartTest, FailingSaveEndsThatPassOnly)
{
    auto* first = World().Create<CountingSaver>();
    auto* second = World().Create<SecondSaver>();
    first->throwOnSave = true;
    // Called directly, so the exception reaches the test. The first saver throws and the pass ends
    // before the second is reached, giving 1 attempt against 0; the next pass runs in full and
    // gives 2 and 1.
    EXPECT_THROW(Start().OnGameExit(), std::runtime_error);
    EXPECT_EQ(second->saves, 0);
    first->throwOnSave = false;
    Start().OnGameExit();
    EXPECT_EQ(first->saves, 2);
    EXPECT_EQ(second->saves, 1);
}

TEST_F(GameWorldStartTest, SaveTickSavesEveryFiveSecondsWhilePaused)
{
    auto* saver = World().Create<CountingSaver>();
    Start().StartSaveTick(5);
    // Pausing the timer must neither stop nor restart the save interval.
    Start().m_Timer->Pause(true);
    // 4.9 seconds fall short of the interval of 5, and 0.2 more bring the total to 5.1 and the
    // first save. The second comes by 10.1 and the third, after the pause ends, by 15.1.
    RunSeconds(4.9);
    EXPECT_EQ(saver->saves, 0);
    RunSeconds(0.2);
    EXPECT_EQ(saver->saves, 1);
    RunSeconds(5.0);
    EXPECT_EQ(saver->saves, 2);
    Start().m_Timer->Pause(false);
    RunSeconds(5.0);
    EXPECT_EQ(saver->saves, 3);
}

TEST_F(GameWorldStartTest, SaveTickRefusesANonPositiveInterval)
{
    testing_support::LogCapture logs;
    auto* saver = World().Create<CountingSaver>();
    // Zero starts no tick and is logged as an error, so the second of running time below brings no
    // save.
    Start().StartSaveTick(0);
    RunSeconds(1.0);
    EXPECT_EQ(saver->saves, 0);
    EXPECT_TRUE(logs.HasError("StartSaveTick"));
}

TEST_F(GameWorldStartTest, LeavingTheProgramSavesEverything)
{
    auto* saver = World().Create<CountingSaver>();
    int exits = 0;
    auto exitEvent = EventManager::GameExitEvent.Subscribe([&exits] { ++exits; });

    // Pausing saves once, resuming does not, and quitting saves again. Both saves go through
    // GameExitEvent, which is why exits ends at 2.
    engine::Application::NotifyPause(true);
    EXPECT_EQ(saver->saves, 1);
    engine::Application::NotifyPause(false);
    EXPECT_EQ(saver->saves, 1);

    engine::Application::NotifyQuitting();
    EXPECT_EQ(saver->saves, 2);
    EXPECT_EQ(exits, 2);
    // The subscription holds a reference to the local exits, so it is released before the test
    // returns.
    exitEvent->Release();
}

TEST_F(GameWorldStartTest, SaveFailureOnTheWayOutIsLogged)
{
    auto* saver = World().Create<CountingSaver>();
    saver->throwOnSave = true;
    testing_support::LogCapture logs;
    // Unlike a direct call to OnGameExit, quitting does not let the exception out: its message is
    // logged and the call returns normally.
    engine::Application::NotifyQuitting();
    EXPECT_EQ(saver->saves, 1);
    EXPECT_TRUE(logs.HasError("disk full"));
}

TEST_F(GameWorldStartTest, DisposedCompositionNoLongerSaves)
{
    auto* saver = World().Create<CountingSaver>();
    Start().StartSaveTick(1);
    // Dispose has to close each way into a save tried below: the exit event, the pause notice and
    // the tick, which at 1 second would have fired during the 2 second run.
    Start().Dispose();
    EventManager::GameExitEvent.BroadCastEvent();
    engine::Application::NotifyPause(true);
    RunSeconds(2.0);
    EXPECT_EQ(saver->saves, 0);
}

} // namespace
} // namespace panels_test
