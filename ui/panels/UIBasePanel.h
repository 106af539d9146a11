#pragma once

#include "core/injection/IInjectable.h"
#include "core/injection/Injector.h"
#include "core/injection/Markers.h"
#include "core/world/IDispose.h"
#include "core/world/IGuide.h"
#include "core/world/Mediator.h"
#include "engine/core/Action.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"
#include "ui/panels/IPanelAdGate.h"
#include "ui/panels/IPanelGiftGate.h"
#include "ui/panels/IPanelPassGate.h"
#include "ui/panels/IPanelRewardGate.h"
#include "ui/panels/IUIPanelHook.h"
#include "ui/panels/PanelParamBase.h"
#include "ui/panels/UIViewBase.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace engine
{
class GameObject;
}

namespace LumoFrameWork
{
class AssetMgr;
class GameStateManager;
class IResLoader;
class PoolMgr;
class Timer;
class UIManager;
} // namespace LumoFrameWork

class AudioMgr;
class GiftMgr;
class GuideCommandItem;
class GuideMgr;
class PassTaskMgr;
class PayMgr;
class RedPointItem;
class RedPointSystemMgr;
class RewardInfo;
class UserMgr;

// The controller of a screen (<Name>Panel): bound to its view, injected with the game's
// managers, opened and closed with optional tween sequences. The panel manager makes one per
// panel class and keeps it; closing only hides the view.
//
// Lifecycle: constructor(param), Mediate(view), InitFinish(), then Open(param, callBack); later
// Open again, Refresh(param) while open, Close(callBack); Dispose() ends it. Open and close
// raise PanelWillChangeEvent before and PanelChangedEvent after, which the manager follows.
// An open kills a close still playing (the panel stays open, that close never calls back); a
// close kills an open still playing the same way. Both sequences die with the panel.
class UIBasePanel : public LumoFrameWork::Mediator<UIViewBase>,
                    public LumoFrameWork::IDispose,
                    public LumoFrameWork::IGuide,
                    public Injection::IInjectable
{
public:
    using Param = std::shared_ptr<PanelParamBase>;

    explicit UIBasePanel(Param param);
    ~UIBasePanel() override;
    UIBasePanel(const UIBasePanel&) = delete;
    UIBasePanel& operator=(const UIBasePanel&) = delete;

    // Makes a controller of class T and injects it from the parameter's context (from
    // `fallback` when the parameter has none, so a controller never runs without its managers).
    template <class T> static std::unique_ptr<T> Make(Param param, Injection::Context* fallback)
    {
        static_assert(std::is_base_of_v<UIBasePanel, T>, "panels derive from UIBasePanel");
        static_assert(std::is_constructible_v<T, Param>, "a panel is constructed from its parameter object");
        auto panel = std::make_unique<T>(param);
        panel->m_DestroyViewOnDispose = Injection::HasMarker<Injection::DontDestroyOnLoadScene, T>;
        Injection::Context* context =
            param != nullptr && param->Context() != nullptr ? param->Context() : fallback;
        if (context != nullptr) Injection::Injector(*context).Inject(panel.get());
        return panel;
    }

    // Stores the view, runs the view's Init, then the controller's Init.
    void Mediate(UIViewBase* view) override;
    // The open look: layer "UI2D", touches blocked, canvas on; then RegisterEvent.
    void Show() override;
    // The hidden look: touches pass, layer "DisUI", canvas off; then ResetPanel, UnRegisterEvent.
    void Hide() override;
    // Hides the panel, gives its view back to the pool (destroys it for a panel class kept
    // across scenes) and drops its references.
    void Dispose() override;
    // Registers the view's guide targets (through the installed hooks).
    void InitGuide() final;

    virtual void Init();
    // After the manager has placed the view's canvas: guide targets, red dots, no-ad icons.
    virtual void InitFinish();
    // Injects every active button of the view with the parameter's context.
    virtual void InjectView();
    virtual void Open(Param param, engine::Action<> callBack);
    virtual void OpenFinish(Param param) { (void)param; }
    // For another open of a panel that is open already: callBack runs with the open still
    // playing, at once when the panel finished opening in this frame, else never (a refresh).
    void JoinOpen(engine::Action<> callBack);
    virtual void Close(engine::Action<> callBack);
    // Called instead of Open when the panel is already open.
    virtual void Refresh(Param param) { m_ViewParam = std::move(param); }
    // Subscriptions of the screen, made on each show and released on each hide.
    virtual void RegisterEvent() {}
    virtual void UnRegisterEvent() {}
    virtual void ResetPanel() {}
    virtual void PreOpen();
    virtual void PreClose();
    virtual void InitOpenTween();
    virtual void InitCloseTween();
    virtual void InitRedPoint();
    // Runs the hooks' no-ad icon step again (for cells a list made after InitFinish).
    void InitSkillAd();

    // Opens the panel with the parameter it was made with (the manager, once the view is bound).
    void OnPanelLoadComplete(engine::Action<> callBack);

    // Add a tween to the open (close) sequence, all starting together; return the sequence.
    engine::SequenceHandle AppendOpenTween(const engine::TweenHandle& tween);
    engine::SequenceHandle JoinOpenTween(const engine::TweenHandle& tween);
    engine::SequenceHandle AppendCloseTween(const engine::TweenHandle& tween);

    // Do nothing.
    void PlayGuide(int commentType, engine::GameObject* panelENtity);
    void PlayGuideById(int id, engine::GameObject* panelENtity);

    void InjectMembers(Injection::Injector& injector) override;

    // Shows a rewarded ad through adGate. On success PlayAdSuccessEvent is broadcast before payCbk
    // gets the result. Without a gate nothing is shown: logged, payCbk gets false and the answer
    // is false (true once the ad was handed to the gate).
    bool PlayRewardAd(const std::string& page, const std::string& tag, engine::Action<bool> payCbk);

    // Buys the gift pack of that id through giftGate (the store for a paid pack, the pack's own
    // rules for a free one); what it brings is credited at once and only shown. Without a gate:
    // logged, false.
    bool PayGift(std::int32_t giftId);

    // Buys the battle pass's paid track through passGate. Without a gate: logged, false.
    bool PayPass();

    // An ad the guide lets the player skip: callback(true) when guideMgr allows it (CanSkipAd);
    // otherwise nothing happens, no ad and no callback. adKey and canExchange are not used.
    void PlayAdOrExchange(const std::string& adKey, engine::Action<bool> callback, bool canExchange);
    // Sells nothing: purchases go through PayGift and PayPass, the payment gate's grant path.
    // callback gets false.
    void Pay(int payKey, engine::Action<bool> callback);
    // Exchanges nothing: no balance changes.
    void ExchangDimond(int dimond, const std::string& des);

    // Shows rewards already credited in the common reward screen, through rewardGate;
    // takeAction runs when that screen closes. Without a gate: logged, takeAction runs at once
    // and the answer is false.
    bool HandeCommonRewardPanel(const std::vector<RewardInfo>& rewardInfos, engine::Action<> takeAction);

    // The bound view while its object exists, else nullptr.
    UIViewBase* LiveView() const { return m_ViewHandle.Get(); }
    const Param& ViewParam() const { return m_ViewParam; }
    const engine::SequenceHandle& OpenSequence() const { return m_OpenSequence; }
    const engine::SequenceHandle& CloseSequence() const { return m_CloseSequence; }
    bool CustomOpenSequence() const { return m_CustomOpenSequence; }
    bool CustomCloseSequence() const { return m_CustomCloseSequence; }
    // An open (close) sequence is playing and has not finished.
    bool IsOpening() const { return m_Transition == Transition::Opening; }
    bool IsClosing() const { return m_Transition == Transition::Closing; }

    // The extensions of every panel; see IUIPanelHook.
    static void AddHook(std::shared_ptr<IUIPanelHook> hook);
    static void RemoveHook(const IUIPanelHook* hook);
    static const std::vector<std::shared_ptr<IUIPanelHook>>& Hooks();

    LumoFrameWork::Timer* timer = nullptr;
    LumoFrameWork::PoolMgr* poolMgr = nullptr;
    LumoFrameWork::GameStateManager* gameStateMgr = nullptr;
    LumoFrameWork::UIManager* uiMgr = nullptr;
    AudioMgr* audioMgr = nullptr;
    LumoFrameWork::AssetMgr* assetMgr = nullptr;
    GiftMgr* _giftMgr = nullptr;
    // The gift gate behind PayGift (the gift manager, filled by the live operations' hook).
    IPanelGiftGate* giftGate = nullptr;
    PayMgr* payMgr = nullptr;
    // The ad gate behind PlayRewardAd (the payment gate, filled by the platform's hook).
    IPanelAdGate* adGate = nullptr;
    PassTaskMgr* _passTaskMgr = nullptr;
    // The pass gate behind PayPass (the battle pass, filled by the live operations' hook).
    IPanelPassGate* passGate = nullptr;
    // The gate behind HandeCommonRewardPanel (the common reward screen, filled by the screens' hook).
    IPanelRewardGate* rewardGate = nullptr;
    // The asset-bundle loader, taken in Init.
    LumoFrameWork::IResLoader* loader = nullptr;
    // Optional: a panel made before the battle made them (a loading screen) has neither, and
    // then registers no guide target and lights no red dot.
    GuideMgr* guideMgr = nullptr;
    RedPointSystemMgr* redPointSystemMgr = nullptr;
    UserMgr* _userMgr = nullptr;
    // Sprite id of the no-ad icon in the Icon atlas.
    std::int32_t skipAdIconId = 0;
    // Guide targets found in the view.
    std::vector<GuideCommandItem*> selfGuideCommands;
    // Red dots found in the view; unset until the red dots are first bound.
    std::optional<std::vector<RedPointItem*>> redPointItems;

protected:
    engine::SequenceHandle m_OpenSequence;
    engine::SequenceHandle m_CloseSequence;
    // Set once any tween was added to an open (close) sequence; never reset.
    bool m_CustomOpenSequence = false;
    bool m_CustomCloseSequence = false;
    // The parameter object of the last construction, open or refresh.
    Param m_ViewParam;

private:
    enum class Transition
    {
        None,
        Opening,
        Closing,
    };

    void FinishOpen(const Param& param);
    void FinishClose(const engine::Action<>& callBack);
    // Kills the open (close) sequence without its finish and forgets what waited for it.
    void StopOpening();
    void StopClosing();

    // The target of the open and close sequences, so they are killed without callbacks when the
    // panel goes (the panel itself is no engine object).
    engine::Object m_SequenceOwner;
    Transition m_Transition = Transition::None;
    // Callbacks of the open under way (more than one when it was opened again meanwhile).
    std::vector<engine::Action<>> m_OpenCallBacks;
    // Frame in which the last open finished; -1 before.
    std::int64_t m_OpenedFrame = -1;
    engine::Handle<UIViewBase> m_ViewHandle;
    // Panel classes kept across scenes own their view and destroy it with them.
    bool m_DestroyViewOnDispose = false;
};
