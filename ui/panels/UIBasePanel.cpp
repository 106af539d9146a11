/*
 * Runs a screen's controller from injection to disposal, passing extension steps to one shared
 * hook list and purchases, ads and rewards to gates. Open goes through PreOpen, Show and
 * FinishOpen; Close through PreClose, FinishClose and Hide. The finish follows at once until a
 * tween has been added to that kind of sequence, and from then on waits for the sequence to
 * complete. m_Transition records which sequence is under way, and Open and Close each stop the
 * other's first. The view is reached through LiveView, which is null once its object is gone.
 */
#include "ui/panels/UIBasePanel.h"

#include "core/ActionExtentions.h"
#include "core/GameEnum.h"
#include "core/assets/AssetMgr.h"
#include "core/events/EventManager.h"
#include "core/helpers/ToolsNotify.h"
#include "core/pools/PoolMgr.h"
#include "core/states/GameStateManager.h"
#include "core/timer/Timer.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "startup/audio/AudioMgr.h"
#include "ui/guide/GuideMgr.h"
#include "ui/panels/UIManager.h"
#include "ui/widgets/buttons/UIButton.h"

#include <algorithm>

namespace
{

int LayerOf(GameEnum::Layer layer)
{
    return engine::LayerMask::NameToLayer(GameEnum::ToString(layer));
}

// A function-local static is built on first use, so hooks can be added however early the first
// call comes.
std::vector<std::shared_ptr<IUIPanelHook>>& HookList()
{
    static std::vector<std::shared_ptr<IUIPanelHook>> hooks;
    return hooks;
}

} // namespace

UIBasePanel::UIBasePanel(Param param) : skipAdIconId(900220), m_ViewParam(std::move(param)) {}

UIBasePanel::~UIBasePanel() = default;

// The same hook object is kept once, so its steps do not run twice for a panel.
void UIBasePanel::AddHook(std::shared_ptr<IUIPanelHook> hook)
{
    if (hook == nullptr)
    {
        engine::Log::Error("UIBasePanel.AddHook: no hook");
        return;
    }
    auto& hooks = HookList();
    if (std::find(hooks.begin(), hooks.end(), hook) == hooks.end()) hooks.push_back(std::move(hook));
}

// Matches by address; an unknown pointer removes nothing. A loop already running over its own copy
// of the list still calls the removed hook.
void UIBasePanel::RemoveHook(const IUIPanelHook* hook)
{
    auto& hooks = HookList();
    hooks.erase(std::remove_if(hooks.begin(), hooks.end(), [hook](const auto& h) { return h.get() == hook; }),
                hooks.end());
}

// This is the live list, not a copy: adding or removing a hook while iterating it invalidates the
// iterators.
const std::vector<std::shared_ptr<IUIPanelHook>>& UIBasePanel::Hooks()
{
    return HookList();
}

// The hooks run after the members above are requested, so they can use them. A subclass that calls
// this base first fills its own members only after the hooks have run.
void UIBasePanel::InjectMembers(Injection::Injector& injector)
{
    injector.Member(timer);
    injector.Member(poolMgr);
    injector.Member(gameStateMgr);
    injector.Member(uiMgr);
    injector.Member(audioMgr);
    injector.Member(assetMgr);
    // A copy: a hook may install or remove hooks.
    const auto hooks = HookList();
    for (const auto& hook : hooks)
        hook->InjectMembers(*this, injector);
}

void UIBasePanel::Mediate(UIViewBase* view)
{
    // Stored before the base call, so LiveView already answers while the Init steps run.
    m_ViewHandle = engine::Handle<UIViewBase>(view);
    Mediator::Mediate(view);
    Init();
}

void UIBasePanel::Init()
{
    // Needs assetMgr, so injection has to come before Mediate; without it the loader stays null.
    loader =
        assetMgr != nullptr ? assetMgr->GetLoader(LumoFrameWork::AssetMgr::LoadType::AssetBundle) : nullptr;
}

void UIBasePanel::InitFinish()
{
    InitGuide();
    InitRedPoint();
    InitSkillAd();
}

void UIBasePanel::InitSkillAd()
{
    // The copied shared pointers also keep each hook alive until the loop ends, even if one is
    // removed meanwhile. The guide and red dot steps below do the same.
    const auto hooks = HookList();
    for (const auto& hook : hooks)
        hook->InitSkillAd(*this);
}

void UIBasePanel::InitGuide()
{
    const auto hooks = HookList();
    for (const auto& hook : hooks)
        hook->InitGuide(*this);
}

void UIBasePanel::InitRedPoint()
{
    const auto hooks = HookList();
    for (const auto& hook : hooks)
        hook->InitRedPoint(*this);
}

// Does nothing when the view is gone or the parameter carries no context; the fallback context
// given to Make is not used here. Buttons inactive at this moment are not injected.
void UIBasePanel::InjectView()
{
    UIViewBase* view = LiveView();
    if (view == nullptr || m_ViewParam == nullptr || m_ViewParam->Context() == nullptr) return;
    Injection::Injector injector(*m_ViewParam->Context());
    for (UIButton* button : view->GetGameObject()->GetComponentsInChildren<UIButton>(false))
        injector.Inject(button);
}

void UIBasePanel::OnPanelLoadComplete(engine::Action<> callBack)
{
    Open(m_ViewParam, std::move(callBack));
}

void UIBasePanel::Open(Param param, engine::Action<> callBack)
{
    // Opened again during its close: that close must not hide the panel afterwards. The
    // subscriptions its hide would have released go now, so Show makes them only once.
    const bool wasClosing = IsClosing();
    StopClosing();
    if (wasClosing) UnRegisterEvent();
    m_ViewParam = param;
    // Added to the list, not replacing it: when Open is called during an open, the earlier
    // callbacks stay and run with this one at the finish.
    if (callBack) m_OpenCallBacks.push_back(std::move(callBack));
    PreOpen();
    Show();
    // Read only after PreOpen and Show, because overrides called from them may add the first
    // tween.
    if (!m_CustomOpenSequence)
    {
        FinishOpen(param);
        return;
    }
    // Set before Play, so that the reset in FinishOpen comes last however soon the sequence
    // completes.
    m_Transition = Transition::Opening;
    m_OpenSequence.OnComplete([this, param] { FinishOpen(param); }).Play();
}

// With an open finished in frame 120, a call in frame 120 runs callBack at once and a call in
// frame 121 drops it. The check for no transition also drops it when a close has begun in that
// same frame.
void UIBasePanel::JoinOpen(engine::Action<> callBack)
{
    if (!callBack) return;
    if (IsOpening())
        m_OpenCallBacks.push_back(std::move(callBack));
    else if (m_Transition == Transition::None && m_OpenedFrame == engine::Time::FrameCount())
        ActionExtentions::SafeInvoke(callBack);
}

// The state is updated before any outside code runs, so OpenFinish and the callbacks see the panel
// as no longer opening.
void UIBasePanel::FinishOpen(const Param& param)
{
    m_Transition = Transition::None;
    m_OpenedFrame = engine::Time::FrameCount();
    // Taken first: a callback may open or close the panel again.
    const std::vector<engine::Action<>> callBacks = std::move(m_OpenCallBacks);
    m_OpenCallBacks.clear();
    OpenFinish(param);
    for (const auto& callBack : callBacks)
        ActionExtentions::SafeInvoke(callBack);
    LumoFrameWork::EventManager::PanelChangedEvent.BroadCastEvent(this, true);
}

// A view marked AlwaysShow refuses the close, and callBack is not called. A second Close during a
// close builds a new sequence through InitCloseTween, which kills the first, so the first callback
// never runs.
void UIBasePanel::Close(engine::Action<> callBack)
{
    if (UIViewBase* view = LiveView(); view != nullptr && view->AlwaysShow) return;
    // Closed during its open: that open must not finish on a hidden panel.
    StopOpening();
    PreClose();
    if (!m_CustomCloseSequence)
    {
        FinishClose(callBack);
        return;
    }
    m_Transition = Transition::Closing;
    m_CloseSequence.OnComplete([this, callBack] { FinishClose(callBack); }).Play();
}

void UIBasePanel::FinishClose(const engine::Action<>& callBack)
{
    m_Transition = Transition::None;
    // The listeners and the callback come before Hide, so they still find the view shown and the
    // subscriptions in place.
    LumoFrameWork::EventManager::PanelChangedEvent.BroadCastEvent(this, false);
    ActionExtentions::SafeInvoke(callBack);
    Hide();
}

// Resets the state only when it is Opening, so a close under way keeps its own. The waiting
// callbacks are dropped, not run.
void UIBasePanel::StopOpening()
{
    if (m_Transition == Transition::Opening) m_Transition = Transition::None;
    m_OpenSequence.Kill();
    m_OpenCallBacks.clear();
}

// There is no callback list to clear: the close callback is held by the sequence's completion and
// is dropped with it.
void UIBasePanel::StopClosing()
{
    if (m_Transition == Transition::Closing) m_Transition = Transition::None;
    m_CloseSequence.Kill();
}

// ResetPanel runs before the new sequence exists. A tween joined there would go to the previous
// sequence, which InitOpenTween kills, so tweens belong in InitOpenTween or later.
void UIBasePanel::PreOpen()
{
    LumoFrameWork::EventManager::PanelWillChangeEvent.BroadCastEvent(this, true);
    ResetPanel();
    InitOpenTween();
}

void UIBasePanel::PreClose()
{
    LumoFrameWork::EventManager::PanelWillChangeEvent.BroadCastEvent(this, false);
    InitCloseTween();
}

// The canvas group and the canvas are optional. RegisterEvent runs even without a live view, just
// as Hide releases without one, so the two calls stay paired.
void UIBasePanel::Show()
{
    if (UIViewBase* view = LiveView())
    {
        view->GetGameObject()->SetAsleep(false);
        view->SetLayer(LayerOf(GameEnum::Layer::UI2D));
        if (view->CanvasGroup() != nullptr) view->CanvasGroup()->SetBlocksRaycasts(true);
        if (view->Canvas != nullptr) view->Canvas->SetEnabled(true);
    }
    RegisterEvent();
}

void UIBasePanel::Hide()
{
    if (UIViewBase* view = LiveView())
    {
        if (view->CanvasGroup() != nullptr) view->CanvasGroup()->SetBlocksRaycasts(false);
        view->SetLayer(LayerOf(GameEnum::Layer::DisUI));
        if (view->Canvas != nullptr) view->Canvas->SetEnabled(false);
        // Kept for its next open rather than destroyed, it costs nothing per frame meanwhile:
        // its scroll views and layouts wait until it shows again.
        view->GetGameObject()->SetAsleep(true);
    }
    // ResetPanel runs on each hide as well as before each open, so an override must bear being run
    // twice in a row.
    ResetPanel();
    UnRegisterEvent();
}

void UIBasePanel::InitOpenTween()
{
    // A sequence still waiting from an earlier open would finish that open a second time.
    m_OpenSequence.Kill();
    m_OpenSequence = engine::CreateSequence();
    // Paused, so tweens joined from here on wait for Play in Open and start together.
    m_OpenSequence.SetTarget(&m_SequenceOwner).Pause();
}

void UIBasePanel::InitCloseTween()
{
    m_CloseSequence.Kill();
    m_CloseSequence = engine::CreateSequence();
    m_CloseSequence.SetTarget(&m_SequenceOwner).Pause();
}

// Joins despite its name: tweens of 0.2 and 0.3 seconds take 0.3 seconds together, not 0.5.
engine::SequenceHandle UIBasePanel::AppendOpenTween(const engine::TweenHandle& tween)
{
    return JoinOpenTween(tween);
}

engine::SequenceHandle UIBasePanel::JoinOpenTween(const engine::TweenHandle& tween)
{
    // This flag makes Open wait for the sequence. It stays set, so later opens take the sequence
    // path too.
    m_CustomOpenSequence = true;
    if (!m_OpenSequence.IsActive())
        engine::Log::Error("UIBasePanel.JoinOpenTween: no open sequence; call the base InitOpenTween first");
    m_OpenSequence.Join(tween);
    return m_OpenSequence;
}

// The counterpart for closing: the first tween added makes this and later closes end through the
// sequence's completion, so Hide waits for it.
engine::SequenceHandle UIBasePanel::AppendCloseTween(const engine::TweenHandle& tween)
{
    m_CustomCloseSequence = true;
    if (!m_CloseSequence.IsActive())
        engine::Log::Error(
            "UIBasePanel.AppendCloseTween: no close sequence; call the base InitCloseTween first");
    m_CloseSequence.Join(tween);
    return m_CloseSequence;
}

void UIBasePanel::PlayGuide(int, engine::GameObject*) {}

void UIBasePanel::PlayGuideById(int, engine::GameObject*) {}

void UIBasePanel::Dispose()
{
    Unmediate();
    // A panel that does not own its view returns it to the pool; with no pool manager the view is
    // left as it is.
    if (UIViewBase* view = LiveView())
    {
        if (m_DestroyViewOnDispose)
            engine::GameObject::Destroy(view->GetGameObject());
        else if (poolMgr != nullptr)
            poolMgr->DeSpawn(view, false);
    }
    // Called before the managers below are cleared, so a hook can still use them to release what
    // it made. The view has been handed back or destroyed by now, so a hook cannot count on it.
    const auto hooks = HookList();
    for (const auto& hook : hooks)
        hook->Dispose(*this);
    // Their completions would reach a disposed panel.
    StopOpening();
    StopClosing();
    m_OpenSequence = {};
    m_CloseSequence = {};
    m_ViewParam.reset();
    timer = nullptr;
    m_View = nullptr;
    m_ViewHandle.Reset();
    loader = nullptr;
    redPointSystemMgr = nullptr;
    audioMgr = nullptr;
    assetMgr = nullptr;
}

bool UIBasePanel::PayGift(std::int32_t giftId)
{
    if (giftGate == nullptr)
    {
        engine::Log::Error("UIBasePanel.PayGift: no gift gate installed; gift " + std::to_string(giftId) +
                           " is not bought");
        return false;
    }
    // The answer is the gate's own, unlike PayPass, where true means only that a gate was there to
    // call.
    return giftGate->PayGift(giftId);
}

bool UIBasePanel::PayPass()
{
    if (passGate == nullptr)
    {
        engine::Log::Error("UIBasePanel.PayPass: no pass gate installed; the paid track is not bought");
        return false;
    }
    passGate->PayPass();
    return true;
}

void UIBasePanel::PlayAdOrExchange(const std::string& adKey, engine::Action<bool> callback, bool canExchange)
{
    (void)adKey;
    (void)canExchange;
    // There is no other branch, so a caller must not wait for the callback: it stays uncalled
    // without a guide manager or its permission.
    if (callback && guideMgr != nullptr && guideMgr->CanSkipAd()) callback(true);
}

void UIBasePanel::Pay(int payKey, engine::Action<bool> callback)
{
    (void)payKey;
    Tools::Notify(callback, false);
}

void UIBasePanel::ExchangDimond(int dimond, const std::string& des)
{
    (void)dimond;
    (void)des;
}

bool UIBasePanel::HandeCommonRewardPanel(const std::vector<RewardInfo>& rewardInfos,
                                         engine::Action<> takeAction)
{
    if (rewardGate == nullptr)
    {
        // The rewards are credited already; only the showing is lost, the opener still goes on.
        engine::Log::Error(
            "UIBasePanel.HandeCommonRewardPanel: no reward screen installed; the rewards are not shown");
        ActionExtentions::SafeInvoke(takeAction);
        return false;
    }
    // True means handed to the gate; takeAction is then the gate's to run.
    rewardGate->HandeCommonRewardPanel(uiMgr, rewardInfos, std::move(takeAction));
    return true;
}

bool UIBasePanel::PlayRewardAd(const std::string& page, const std::string& tag, engine::Action<bool> payCbk)
{
    if (adGate == nullptr)
    {
        engine::Log::Error("UIBasePanel.PlayRewardAd: no ad gate installed; no ad for " + page + " / " + tag);
        // The caller learns of the failure twice, through the callback and the return value, and
        // should act on only one of them.
        Tools::Notify(payCbk, false);
        return false;
    }
    // Captures no panel: the gate answers later, maybe after the panel went.
    adGate->PlayRewardAd(page, tag,
                         [payCbk = std::move(payCbk)](bool success)
                         {
                             if (success) LumoFrameWork::EventManager::PlayAdSuccessEvent.BroadCastEvent();
                             Tools::Notify(payCbk, success);
                         });
    return true;
}
