#pragma once

#include "core/injection/IInjectable.h"
#include "core/injection/ObjectRef.h"
#include "core/states/GameState.h"
#include "engine/core/Signal.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class IUIPanelHook;
class LanguageMgr;
class MapWaveDrops;
class UserMgr;

namespace Injection
{
class Context;
class Injector;
} // namespace Injection

namespace LumoFrameWork
{
class AssetMgr;
class GameStateManager;
class IResLoader;
class SaveMgr;
class Timer;
class UIManager;

// The second game state: language, the periodic save, login, the player, red-point and payment
// managers, then the nineteen preload steps (every persisted feature manager and the UI root),
// one at a time, while it drives the loading bar; then the play state.
//
// Start-up that cannot go on (a login reply without its data, a step that does not report back
// within StepTimeOut) is logged with the step's name and shown on the loading view with a
// retry; a late report of the step is still taken.
class GameLoadState : public GameState, public Injection::IInjectable
{
public:
    // Every percent is a value out of 200 shown as one out of 100.
    static constexpr std::int32_t LoadPercentTotal = 200;
    static constexpr std::int32_t LoadText = 11072;
    static constexpr std::int32_t SceneLoadText = 11073;
    // Seconds between the saves of every persisted manager.
    static constexpr int SaveInterval = 5;
    // Real seconds a phase or step may take before the loading view shows the fault.
    static constexpr float StepTimeOut = 30.0f;
    static constexpr std::string_view LoginPath = "loginUserByOpenId";
    static constexpr std::string_view UiRootAddress = "UIMgrView";

    GameLoadState();
    ~GameLoadState() override;
    GameLoadState(const GameLoadState&) = delete;
    GameLoadState& operator=(const GameLoadState&) = delete;

    // (index × 100 + percent) / 200 × 100 in single precision, truncated.
    static int GetLoadPercent(int index, int percent);
    // The player manager's progress (0 to 1) on the bar: 0 to 50.
    static int UserProgressPercent(float progress);
    // The bar routine's percent for shown value n.
    static int QueuePercent(int n);

    // The preload steps' names, in their binding order.
    static const std::vector<std::string_view>& StepNames();

    void InjectMembers(Injection::Injector& injector) override;

    void Entry() override;
    void Exit() override {}
    void Update() override {}
    void Dispose() override;
    // Switches to the play state.
    void Execute() override;

    void InitInject(Injection::ObjectRef obj);
    void InitInjectAndInstall(Injection::ObjectRef obj);
    // Nothing calls it in this build.
    void SceneAsyncLoading(int index, int value);

    // A preload step (1 to 19, its name) has been started.
    static inline engine::Signal<GameLoadState, int, std::string_view> StepStartedEvent;

    UIManager* uiMgr = nullptr;
    AssetMgr* assetMgr = nullptr;
    Injection::Context* context = nullptr;
    GameStateManager* gameStateManager = nullptr;
    Timer* timer = nullptr;
    SaveMgr* saveMgr = nullptr;
    LanguageMgr* languageMgr = nullptr;
    std::unique_ptr<Injection::Injector> injector;
    IResLoader* loader = nullptr;
    ::UserMgr* userMgr = nullptr;

private:
    void OnLanguageDone();
    void NetLoad();
    void OnLoginReply(const std::string& reply);
    void OnUserReady();
    void OnRedPointsReady();
    void OnPayReady();

    void QueueSteps();
    // Runs body as a step or phase named name: its done is taken once; without it within
    // StepTimeOut the fault is shown and the retry runs body again.
    void Watch(const std::string& name, std::function<void(engine::Action<>)> body, engine::Action<> done);
    void Fault(const std::string& message, std::function<void()> retry);
    template <class T>
    void ManagerStep(const std::string& name, engine::Action<> done, std::function<void(T&)> prepare = {});
    void HandOverBuyPoints();
    void UiRootStep(engine::Action<> done);
    void LoadUiRoot(engine::Action<> done);
    void InstallPanelHooks();
    void RemovePanelHooks();

    engine::Routine BarRoutine(std::weak_ptr<int> alive);
    int BarTarget() const;

    std::unique_ptr<MapWaveDrops> m_WaveDrops;
    std::vector<std::shared_ptr<IUIPanelHook>> m_Hooks;
    // The watched calls, for their time-outs' retries.
    std::vector<std::shared_ptr<std::function<void()>>> m_Runs;
    // Moves with every watched call: a time-out of an earlier one does nothing.
    unsigned m_Watch = 0;
    std::shared_ptr<int> m_Alive = std::make_shared<int>(0);
};

} // namespace LumoFrameWork
