/*
 * Loads the player and the game's managers, then hands over to GamePlayState. The start is a
 * chain: language, login, user data, red points, payment, each begun by the report of the one
 * before; after that PreLoad runs the queue that QueueSteps filled. The login and the manager
 * loads go through Watch, which passes on the first report and offers a retry after a time-out.
 * Callbacks that touch the state first test a weak copy of m_Alive, which Dispose replaces, so
 * late answers do not act on a state that has been left.
 */
#include "GameLoadState.h"

#include "GamePlayState.h"
#include "LoadProgressView.h"

#include "battle/maps/MapMgr.h"
#include "core/ActionExtentions.h"
#include "core/GameConfig.h"
#include "core/LocalizationExtensions.h"
#include "core/assets/AssetMgr.h"
#include "core/assets/IResLoader.h"
#include "core/events/EventManager.h"
#include "core/injection/Context.h"
#include "core/injection/Injector.h"
#include "core/save/LoginData.h"
#include "core/save/LoginGuestData.h"
#include "core/save/NetHelper.h"
#include "core/save/RecordJson.h"
#include "core/save/SaveMgr.h"
#include "core/save/UserMsg.h"
#include "core/states/GameStateManager.h"
#include "core/timer/Timer.h"
#include "core/world/GameEntry.h"
#include "core/world/GameWorld.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/TemplateInstantiator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "liveops/MapWaveDrops.h"
#include "liveops/diary/MagicBookMgr.h"
#include "liveops/dailytask/DailyTaskMgr.h"
#include "liveops/flywelfare/FlyWelfareMgr.h"
#include "liveops/gift/GiftMgr.h"
#include "liveops/gift/GiftPanelHook.h"
#include "liveops/lottery/LotteryMgr.h"
#include "liveops/luckdraw/LuckDrawMgr.h"
#include "liveops/maintask/MainTaskMgr.h"
#include "liveops/pass/PassMgr.h"
#include "liveops/placement/PlacementMgr.h"
#include "liveops/sign/SignMgr.h"
#include "mining/DiggerMgr.h"
#include "platform/BuyPointMgr.h"
#include "platform/PayMgr.h"
#include "platform/PlatformPanelHook.h"
#include "platform/SDKService.h"
#include "sdk/SdkSettings.h"
#include "platform/minigame/Information.h"
#include "player/BlessingMgr.h"
#include "player/IllustratedBookMgr.h"
#include "player/ResearchMgr.h"
#include "player/UnLockMgr.h"
#include "player/UserMgr.h"
#include "startup/language/LanguageMgr.h"
#include "ui/guide/PanelGuideRedPointHook.h"
#include "ui/guide/SoftGuideMgr.h"
#include "ui/panels/UIBasePanel.h"
#include "ui/panels/UIManager.h"
#include "ui/panels/UIMgrView.h"
#include "ui/redpoint/RedPointSystemMgr.h"
#include "ui/startup/GameWorldStart.h"

#include <type_traits>
#include <utility>

namespace LumoFrameWork
{
namespace
{

GameWorld* World()
{
    GameEntry* entry = GameEntry::Instance();
    return entry != nullptr ? entry->GameWorld() : nullptr;
}

void Loading(int percent)
{
    EventManager::AssetLoadingEvent.BroadCastEvent(
        LocalizationExtensions::GetLocalizedString(GameLoadState::LoadText), percent);
}

std::string Since()
{
    return std::to_string(engine::Time::RealtimeSinceStartup());
}

} // namespace

GameLoadState::GameLoadState() = default;
GameLoadState::~GameLoadState()
{
    // Covers a state destroyed without Dispose; after Dispose the list is empty and this does
    // nothing.
    RemovePanelHooks();
}

// The load is measured in parts, 100 to a step: index 2 at percent 50 is 250 parts, given as a
// share of LoadPercentTotal. The result is cut to a whole percent, not rounded.
int GameLoadState::GetLoadPercent(int index, int percent)
{
    return static_cast<int>(static_cast<float>(index * 100 + percent) / static_cast<float>(LoadPercentTotal) *
                            100.0f);
}

// User data fills the first 100 parts: progress 0.5 is 50 parts of LoadPercentTotal. Cutting
// happens twice, so 0.999 counts as 99 parts.
int GameLoadState::UserProgressPercent(float progress)
{
    const int hundred = static_cast<int>(progress * 100.0f);
    return static_cast<int>(static_cast<float>(hundred) / static_cast<float>(LoadPercentTotal) * 100.0f);
}

// The queue starts where the user data ends: n = 2 stands for 102 parts, so the bar does not fall
// back when the steps begin.
int GameLoadState::QueuePercent(int n)
{
    return static_cast<int>(static_cast<float>(n + 100) / static_cast<float>(LoadPercentTotal) * 100.0f);
}

const std::vector<std::string_view>& GameLoadState::StepNames()
{
    // The order has to match QueueSteps, where step n reads entry n - 1: step 7 is "PlacementMgr"
    // at index 6. A step added or moved there needs the same change here, or the log and
    // StepStartedEvent name the wrong one.
    static const std::vector<std::string_view> names = {
        "UnLockMgr",   "LotteryMgr",   "DailyTaskMgr",  "MainTaskMgr",        "SignMgr",
        "MapMgr",      "PlacementMgr", "LuckDrawMgr",   "IllustratedBookMgr", "BlessingMgr",
        "GiftMgr",     "PassTaskMgr",  "FlyWelfareMgr", "MagicBookMgr",       "UIMgrView",
        "BuyPointMgr", "DiggerMgr",    "ResearchMgr",   "SoftGuideMgr"};
    return names;
}

void GameLoadState::InjectMembers(Injection::Injector& inj)
{
    inj.Member(uiMgr);
    inj.Member(assetMgr);
    inj.Member(gameStateManager);
    inj.Member(timer);
    inj.Member(saveMgr);
    inj.Member(languageMgr);
    GameWorld* world = World();
    context = world != nullptr ? world->Context() : nullptr;
}

void GameLoadState::InitInject(Injection::ObjectRef obj)
{
    if (injector) injector->Inject(obj);
}

void GameLoadState::InitInjectAndInstall(Injection::ObjectRef obj)
{
    // Installing first lets managers made later find this object in the context; its own members
    // are filled next.
    if (context != nullptr) context->Install(obj);
    InitInject(obj);
}

void GameLoadState::Entry()
{
    GameState::Entry();
    engine::Log::Info("------------GameLoadState....Entry  " + Since());
    // Each entry gets its own token, so callbacks left from an earlier one do not act on this one.
    m_Alive = std::make_shared<int>(0);
    // The UI manager and the timer are not demanded here: LoadUiRoot skips the mediation without
    // the one, and Watch sets no time-out without the other.
    if (context == nullptr || languageMgr == nullptr || saveMgr == nullptr || assetMgr == nullptr ||
        gameStateManager == nullptr)
    {
        engine::Log::Error(
            "GameLoadState.Entry: the world lacks its managers (context, language, saves, assets or "
            "states); start-up stops here");
        return;
    }
    injector = std::make_unique<Injection::Injector>(*context);
    loader = assetMgr->GetLoader(AssetMgr::LoadType::AssetBundle);
    InstallPanelHooks();
    const std::weak_ptr<int> alive = m_Alive;
    languageMgr->Init(
        [this, alive]
        {
            if (!alive.expired()) OnLanguageDone();
        });
}

void GameLoadState::OnLanguageDone()
{
    // The steps are only queued here; OnPayReady starts them once login, user data, red points and
    // payment are done.
    QueueSteps();
    if (GameWorld* world = World())
        if (GameWorldStart* start = GameWorldStart::Of(*world)) start->StartSaveTick(SaveInterval);
    NetLoad();
}

void GameLoadState::NetLoad()
{
    const std::string request = RecordJson::ToText(LoginGuestData(UserMsg::OpenId));
    // The last argument is empty because the next stage needs the reply text, which Watch's done
    // cannot carry: the reply handler calls OnLoginReply itself.
    Watch("login",
          [this, request](engine::Action<> done)
          {
              const std::weak_ptr<int> alive = m_Alive;
              saveMgr->Login(
                  std::string(LoginPath), request,
                  [this, alive, done](const std::string& reply)
                  {
                      if (alive.expired()) return;
                      done();
                      OnLoginReply(reply);
                  },
                  [this, alive, done](const std::string& error)
                  {
                      if (alive.expired()) return;
                      // The report comes before Fault: it keeps the time-out from raising a second
                      // fault, and it clears the shown one, so called afterwards it would wipe out
                      // the fault just raised.
                      done();
                      engine::Log::Error("GameLoadState.NetLoad: the login failed: " + error);
                      Fault("GameLoadState: the login failed", [this] { NetLoad(); });
                  });
          },
          {});
}

void GameLoadState::OnLoginReply(const std::string& reply)
{
    const std::optional<LoginData> data = NetHelper::GetObject<LoginData>(reply);
    if (!data)
    {
        // Nothing is loaded without the player id: no record is read or written under another.
        engine::Log::Error(
            "GameLoadState.OnLoginReply: the login reply holds no LoginData; start-up stops at login");
        Fault("GameLoadState: the login reply holds no player id", [this] { NetLoad(); });
        return;
    }
    // The player id is the player's identity: the log gets it masked only.
    engine::Log::Info(" 自己服务器login:" + sdk::SdkSettings::Masked(data->guid));
    UserMsg::Guid = data->guid;
    SDKService::ReportSystemMemory();
    GameConfig::InitWhiteTickets(data->guid);

    GameWorld* world = World();
    userMgr = world->Create<::UserMgr>();
    InitInjectAndInstall(userMgr);
    Loading(0);
    userMgr->InitProgressEvent.Add([](bool, float progress) { Loading(UserProgressPercent(progress)); });
    Watch(
        "UserMgr", [this](engine::Action<> done) { userMgr->InitNetData(done); },
        [this, alive = std::weak_ptr<int>(m_Alive)]
        {
            if (!alive.expired()) OnUserReady();
        });
}

void GameLoadState::OnUserReady()
{
    const std::string& uid = Ferrant::Information::UID;
    userMgr->SetWNL_Guid(uid.empty() ? std::nullopt : std::optional<std::string>(uid));
    GameConfig::ShowVerify = false;
    auto* redPoints = World()->Create<RedPointSystemMgr>();
    InitInjectAndInstall(redPoints);
    Watch(
        "RedPointSystemMgr", [redPoints](engine::Action<> done) { redPoints->InitNetData(done); },
        [this, alive = std::weak_ptr<int>(m_Alive)]
        {
            if (!alive.expired()) OnRedPointsReady();
        });
}

void GameLoadState::OnRedPointsReady()
{
    auto* pay = World()->Create<PayMgr>();
    InitInjectAndInstall(pay);
    Watch(
        "PayMgr", [pay](engine::Action<> done) { pay->InitNetData(done); },
        [this, alive = std::weak_ptr<int>(m_Alive)]
        {
            if (!alive.expired()) OnPayReady();
        });
}

void GameLoadState::OnPayReady()
{
    PreLoad();
    // The bar runs as a routine of the entry beside the queue and only reads its progress; the
    // token ends it with the state.
    if (GameEntry* host = GameEntry::Instance()) host->StartRoutine(BarRoutine(m_Alive));
}

// Runs body and waits for its report, up to StepTimeOut. A retry runs the same body with the same
// once and reported flag, so whichever attempt answers first moves the start on, and later answers
// are logged and dropped.
void GameLoadState::Watch(const std::string& name, std::function<void(engine::Action<>)> body,
                          engine::Action<> done)
{
    // A newer Watch raises m_Watch, which silences the time-outs of older ones.
    const unsigned watch = ++m_Watch;
    auto reported = std::make_shared<bool>(false);
    const std::weak_ptr<int> alive = m_Alive;
    // Taken once: a manager that reports twice must not end a later step.
    engine::Action<> once(
        [alive, reported, done, name]
        {
            if (alive.expired()) return;
            if (*reported)
            {
                engine::Log::Error("GameLoadState: " + name +
                                   " reported back twice; the second report is ignored");
                return;
            }
            *reported = true;
            // A report that comes after the time-out still counts and takes the shown fault down.
            LoadProgressView::ClearStartUpFault();
            ActionExtentions::SafeInvoke(done);
        });
    // Kept behind a shared pointer so that the time-out can run the whole of it again, with a new
    // timer for the new attempt.
    auto run = std::make_shared<std::function<void()>>();
    *run =
        [this, alive, watch, reported, name, body, once, weakRun = std::weak_ptr<std::function<void()>>(run)]
    {
        if (timer != nullptr)
        {
            const std::shared_ptr<std::function<void()>> again = weakRun.lock();
            timer->AddTask(
                StepTimeOut, false,
                [this, alive, watch, reported, name, again]
                {
                    // Three ways for the timer to be out of date: the state was left, the step has
                    // reported, or a newer Watch has begun. Without these tests an old timer would
                    // show a fault over a later step.
                    if (alive.expired() || *reported || watch != m_Watch) return;
                    engine::Log::Error("GameLoadState: " + name + " did not report back within " +
                                       std::to_string(static_cast<int>(StepTimeOut)) + " s");
                    Fault("GameLoadState: " + name + " did not report back", [again] { (*again)(); });
                },
                false, true);
        }
        // Runs after the timer is set: body may report at once, and the next step's Watch can then
        // start inside this call.
        body(once);
    };
    // The time-out's retry holds the run; the run holds itself only weakly.
    m_Runs.push_back(run);
    (*run)();
}

void GameLoadState::Fault(const std::string& message, std::function<void()> retry)
{
    // The retry may be asked for after the state is gone, so the token is tested here and callers
    // can pass a retry that captures this without a test of its own.
    const std::weak_ptr<int> alive = m_Alive;
    LoadProgressView::ReportStartUpFault(message, engine::Action<>(
                                                      [alive, retry]
                                                      {
                                                          if (!alive.expired() && retry) retry();
                                                      }));
}

// The order counts: the manager is installed and injected, then prepare sets what injection does
// not supply, and only then does InitNetData load with those members in place.
template <class T>
void GameLoadState::ManagerStep(const std::string& name, engine::Action<> done,
                                std::function<void(T&)> prepare)
{
    GameWorld* world = World();
    T* manager = world != nullptr ? world->Create<T>() : nullptr;
    if (manager == nullptr)
    {
        engine::Log::Error("GameLoadState: no world to make " + name + "; start-up stops here");
        return;
    }
    InitInjectAndInstall(manager);
    if (prepare) prepare(*manager);
    Watch(
        name, [manager](engine::Action<> ready) { manager->InitNetData(ready); }, done);
}

void GameLoadState::QueueSteps()
{
    // Made at first use, not while queueing, because MapMgr is made only in step 6. Steps 7, 11
    // and 13 share the one object, which m_WaveDrops owns.
    auto waveDrops = [this]
    {
        if (!m_WaveDrops)
            m_WaveDrops = std::make_unique<MapWaveDrops>(
                context != nullptr && context->Contains(typeid(MapMgr)) ? context->Get<MapMgr>() : nullptr);
        return m_WaveDrops.get();
    };
    auto step = [this](auto fn) { AddPreload(PreloadStep(std::function<void(engine::Action<>)>(fn))); };
    // n = ++number is evaluated as each lambda is built, so the numbers follow the queue order:
    // UnLockMgr gets 1, SoftGuideMgr 19.
    int number = 0;
    auto announce = [this](int n)
    {
        const std::string_view name = StepNames()[static_cast<std::size_t>(n - 1)];
        engine::Log::Info("GameLoadState: step " + std::to_string(n) + " " + std::string(name));
        StepStartedEvent.Invoke(n, name);
    };
// For managers whose class name is also their step name and that need no preparation; #Type
// supplies the name for ManagerStep's messages and Watch.
#define GAME_LOAD_STEP(Type)                                                                                 \
    step(                                                                                                    \
        [this, announce, n = ++number](engine::Action<> done)                                                \
        {                                                                                                    \
            announce(n);                                                                                     \
            ManagerStep<Type>(#Type, done);                                                                  \
        })
    GAME_LOAD_STEP(UnLockMgr);
    GAME_LOAD_STEP(LotteryMgr);
    GAME_LOAD_STEP(DailyTaskMgr);
    GAME_LOAD_STEP(MainTaskMgr);
    GAME_LOAD_STEP(SignMgr);
    // Has to stay ahead of the steps that use waveDrops: the shared object is built once, and
    // without MapMgr in the context it would be built with a null map manager.
    GAME_LOAD_STEP(MapMgr);
    step(
        [this, announce, waveDrops, n = ++number](engine::Action<> done)
        {
            announce(n);
            ManagerStep<PlacementMgr>("PlacementMgr", done,
                                      [waveDrops](PlacementMgr& m) { m.mapMgr = waveDrops(); });
        });
    GAME_LOAD_STEP(LuckDrawMgr);
    GAME_LOAD_STEP(IllustratedBookMgr);
    GAME_LOAD_STEP(BlessingMgr);
    step(
        [this, announce, waveDrops, n = ++number](engine::Action<> done)
        {
            announce(n);
            ManagerStep<GiftMgr>("GiftMgr", done,
                                 [waveDrops](GiftMgr& m)
                                 {
                                     MapWaveDrops* drops = waveDrops();
                                     // A function, not a stored number: the count is asked for
                                     // anew at each call, and no count reads as 0.
                                     m.currentWaveDropCount = [drops]
                                     { return drops->CurWaveFirstDropCount().value_or(0.0); };
                                 });
        });
    // The battle pass: its season, levels and tasks under record kind 6.
    step(
        [this, announce, n = ++number](engine::Action<> done)
        {
            announce(n);
            ManagerStep<PassMgr>("PassTaskMgr", done);
        });
    step(
        [this, announce, waveDrops, n = ++number](engine::Action<> done)
        {
            announce(n);
            ManagerStep<FlyWelfareMgr>("FlyWelfareMgr", done,
                                       [waveDrops](FlyWelfareMgr& m) { m.mapMgr = waveDrops(); });
        });
    GAME_LOAD_STEP(MagicBookMgr);
    step(
        [this, announce, n = ++number](engine::Action<> done)
        {
            announce(n);
            UiRootStep(done);
        });
    step(
        [this, announce, n = ++number](engine::Action<> done)
        {
            announce(n);
            // The hand-over runs as prepare, when BuyPointMgr is already in the context and can be
            // injected into the older managers.
            ManagerStep<BuyPointMgr>("BuyPointMgr", done, [this](BuyPointMgr&) { HandOverBuyPoints(); });
        });
    GAME_LOAD_STEP(DiggerMgr);
    GAME_LOAD_STEP(ResearchMgr);
#undef GAME_LOAD_STEP
    step(
        [this, announce, n = ++number](engine::Action<> done)
        {
            announce(n);
            // The soft guide does not report back: Init returns and done follows at once, so no
            // Watch is set. Without a world the guide is passed over and the step still ends.
            GameWorld* world = World();
            auto* softGuide = world != nullptr ? world->Create<SoftGuideMgr>() : nullptr;
            if (softGuide != nullptr)
            {
                InitInjectAndInstall(softGuide);
                // The guide sees the main tasks through its own interface, which no injection
                // binds: hand it over, or no hint ever shows.
                softGuide->mainTaskMgr = world->Context()->Get<MainTaskMgr>();
                softGuide->Init();
            }
            done();
        });
}

void GameLoadState::HandOverBuyPoints()
{
    // Made before the tracking points in the binding order, these were injected without them
    // and would drop every point of the run.
    auto reinject = [this](auto* typed)
    {
        using T = std::remove_pointer_t<decltype(typed)>;
        if (context != nullptr && context->Contains(typeid(T))) InitInject(context->Get<T>());
    };
    // The null pointers carry only a type for the generic lambda and are not dereferenced. A
    // manager that is not in the context is left out.
    reinject(static_cast<PayMgr*>(nullptr));
    reinject(static_cast<MainTaskMgr*>(nullptr));
    reinject(static_cast<GiftMgr*>(nullptr));
}

void GameLoadState::UiRootStep(engine::Action<> done)
{
    Watch(
        std::string(UiRootAddress), [this](engine::Action<> ready) { LoadUiRoot(ready); }, done);
}

void GameLoadState::LoadUiRoot(engine::Action<> done)
{
    const std::string address(UiRootAddress);
    // Returning without done leaves the step open, so Watch's time-out, given a timer, raises the
    // fault and offers the retry.
    if (loader == nullptr)
    {
        engine::Log::Error("GameLoadState: no asset loader; the UI root \"" + address +
                           "\" cannot be loaded");
        return;
    }
    const std::weak_ptr<int> alive = m_Alive;
    loader->LoadAsync<engine::TemplateAsset>(
        address,
        [this, alive, done, address](std::shared_ptr<engine::TemplateAsset> asset)
        {
            if (alive.expired()) return;
            // A null asset, a failed instantiation and a missing UIMgrView all end in a null view:
            // the error is logged and done is still called, so loading goes on without a panel
            // root.
            engine::GameObject* root = asset ? engine::Instantiate(*asset) : nullptr;
            auto* view = root != nullptr ? root->GetComponent<UIMgrView>() : nullptr;
            if (view != nullptr)
            {
                InitInjectAndInstall(view);
                view->SetName(address);
                if (uiMgr != nullptr) uiMgr->Mediate(view);
                engine::GameObject::DontDestroyOnLoad(root);
                // The root brings the event system, made after the entry switched multi-touch off.
                if (auto* events = root->GetComponentInChildren<engine::EventSystem>(true))
                    events->SetMultiTouchEnabled(false);
            }
            else
            {
                engine::Log::Error("GameLoadState: the template \"" + address +
                                   "\" has no UIMgrView component; the panels have no root");
            }
            done();
        },
        false,
        [this, alive, address, done]
        {
            if (alive.expired()) return;
            engine::Log::Error("GameLoadState: the UI root \"" + address + "\" could not be loaded");
            // Unlike a root without its view, a failed load does not call done: the step waits for
            // the retry, which loads again with the same done.
            Fault("GameLoadState: the UI root \"" + address + "\" could not be loaded",
                  [this, done] { LoadUiRoot(done); });
        });
}

void GameLoadState::InstallPanelHooks()
{
    if (!m_Hooks.empty()) return;
    m_Hooks = {std::make_shared<PlatformPanelHook>(), std::make_shared<GiftPanelHook>(),
               std::make_shared<PanelGuideRedPointHook>()};
    for (const auto& hook : m_Hooks)
        UIBasePanel::AddHook(hook);
}

void GameLoadState::RemovePanelHooks()
{
    for (const auto& hook : m_Hooks)
        UIBasePanel::RemoveHook(hook.get());
    m_Hooks.clear();
}

int GameLoadState::BarTarget() const
{
    // At index 0 the target is 1, so the bar already moves. Later it is a share of 96: index 5 of
    // 19 gives 5 / 19 * 96 = 25.26, cut to 25.
    if (index == 0) return 1;
    return static_cast<int>(static_cast<float>(index) / static_cast<float>(loadTotalCount) * 96.0f);
}

engine::Routine GameLoadState::BarRoutine(std::weak_ptr<int> alive)
{
    int shown = 0;
    while (!alive.expired() && index < loadTotalCount)
    {
        int target = BarTarget();
        while (!alive.expired() && shown < target)
        {
            // Two parts a frame, so the target may be passed by one: with a target of 25, shown
            // goes from 24 to 26 and stops until the target grows.
            shown += 2;
            Loading(QueuePercent(shown));
            target = BarTarget();
            co_await engine::NextFrame{};
        }
        if (alive.expired()) co_return;
        // Having caught up, the bar still has to give up the frame here; without the wait the
        // outer loop would spin, and the steps it waits for could not run.
        if (shown >= target) co_await engine::NextFrame{};
    }
}

void GameLoadState::SceneAsyncLoading(int, int value)
{
    // value counts on from a full LoadPercentTotal, so 0 gives 100 and larger values go beyond it.
    EventManager::AssetLoadingEvent.BroadCastEvent(
        LocalizationExtensions::GetLocalizedString(SceneLoadText),
        static_cast<int>(static_cast<float>(value + LoadPercentTotal) / static_cast<float>(LoadPercentTotal) *
                         100.0f));
}

void GameLoadState::Execute()
{
    if (gameStateManager != nullptr) gameStateManager->SwitchToState<GamePlayState>();
}

void GameLoadState::Dispose()
{
    GameState::Dispose();
    // The token goes first, so that callbacks still on their way stop at their test instead of
    // meeting the pointers cleared below.
    m_Alive = std::make_shared<int>(0);
    m_Runs.clear();
    RemovePanelHooks();
    uiMgr = nullptr;
    assetMgr = nullptr;
    context = nullptr;
    gameStateManager = nullptr;
    timer = nullptr;
    injector.reset();
    loader = nullptr;
    userMgr = nullptr;
}

} // namespace LumoFrameWork
