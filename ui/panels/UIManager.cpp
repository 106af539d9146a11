/*
 * Opens, stacks, reuses and closes the game's screens. A first open makes the controller, parks it
 * in m_Loading and asks the pool for a view; OnViewSpawned then stacks the name, and InitPanel
 * caches the controller, binds the view and opens it. Later opens find the controller in
 * m_PanelDics and refresh or reopen it. The stack m_BasePanels holds names, which ResolveName and
 * Cached turn back into controllers, so registry, stack and view must agree on a panel's name.
 * Global events drive the modal mask, input block and load mask, which do nothing until Mediate
 * has bound the root view.
 */
#include "ui/panels/UIManager.h"

#include "core/ActionExtentions.h"
#include "core/GameEnum.h"
#include "core/events/EventManager.h"
#include "core/injection/Context.h"
#include "core/injection/Injector.h"
#include "core/pools/PoolMgr.h"
#include "core/timer/Timer.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace LumoFrameWork
{
namespace
{

// Every panel class the game has opened or registered, by its full name.
template <class PanelType> std::map<std::string, PanelType>& Registry()
{
    // A map never moves its entries, so the PanelType references kept by TypeOf and the pointers
    // in m_Loading stay valid as more classes register. The function is a template because
    // PanelType is private to UIManager and cannot be named here.
    static std::map<std::string, PanelType> registry;
    return registry;
}

int DisUILayer()
{
    return engine::LayerMask::NameToLayer(GameEnum::ToString(GameEnum::Layer::DisUI));
}

} // namespace

UIManager::UIManager()
{
    m_BasePanels.clear();
    m_PanelDics.clear();
    // Each handler is bound to this manager, so the returned handle has to be kept until Dispose
    // or the destructor releases it.
    PanelWillChangeEvent = EventManager::PanelWillChangeEvent.Subscribe(
        engine::Action<UIBasePanel*, bool>(this, &UIManager::RefreshPanel));
    PanelChangedEvent = EventManager::PanelChangedEvent.Subscribe(
        engine::Action<UIBasePanel*, bool>(this, &UIManager::PanelChanged));
    GameIgnoreAllEvent = EventManager::GameIgnoreAllEvent.Subscribe(
        engine::Action<bool, bool>(this, &UIManager::IgnoreAllEvent));
    LoadScreenMaskEvent = EventManager::LoadScreenMaskEvent.Subscribe(
        engine::Action<bool>(this, &UIManager::ShowFullScreenMask));
}

UIManager::~UIManager()
{
    // A manager dropped without Dispose must not stay subscribed to the global events.
    for (auto* release :
         {&PanelWillChangeEvent, &GameIgnoreAllEvent, &PanelChangedEvent, &LoadScreenMaskEvent})
        if (*release) (*release)->Release();
}

void UIManager::InjectMembers(Injection::Injector& injector)
{
    injector.Member(m_Context);
    injector.Member(m_PoolMgr);
    injector.Member(timer);
}

const UIManager::PanelType&
UIManager::RegisterType(std::type_index type,
                        std::function<std::unique_ptr<UIBasePanel>(Param, Injection::Context*)> make)
{
    auto& registry = Registry<PanelType>();
    std::string name = Injection::TypeName(type);
    auto found = registry.find(name);
    // Registering a name twice keeps the first entry and drops the new factory, so a class has one
    // PanelType for the whole run.
    if (found != registry.end()) return found->second;
    return registry.emplace(name, PanelType{type, name, std::move(make)}).first->second;
}

bool UIManager::OpenPanelByName(const std::string& name, Param param, engine::Action<> callBack)
{
    // A class becomes known by name only once a templated call such as OpenPanel<T> or NameOf<T>
    // has run TypeOf for it.
    const PanelType* type = ResolveName(name);
    if (type == nullptr)
    {
        engine::Log::Failure("no panel class " + name + " is known; nothing opened");
        return false;
    }
    OpenPanelCore(*type, std::move(param), std::move(callBack));
    // True means that the class was found, not that the panel is open: its view may still be
    // loading or may have failed to spawn.
    return true;
}

const UIManager::PanelType* UIManager::ResolveName(const std::string& name)
{
    if (name.empty()) return nullptr;
    const auto& registry = Registry<PanelType>();
    const auto found = registry.find(name);
    return found == registry.end() ? nullptr : &found->second;
}

UIBasePanel* UIManager::Cached(std::type_index type) const
{
    // The cache keeps ownership. The raw pointer survives growth of the vector, because only the
    // unique_ptr moves, not the controller.
    for (const auto& [cachedType, panel] : m_PanelDics)
        if (cachedType == type) return panel.get();
    return nullptr;
}

bool UIManager::IsLoading(const std::string& name) const
{
    // A load the pool gave up on is not waited for any more.
    return m_Loading.count(name) > 0 && m_PoolMgr != nullptr &&
           m_PoolMgr->IsLoading(GameEnum::PoolType::UIEntity, name);
}

UIMgrView* UIManager::RootView() const
{
    return m_RootView.Get();
}

void UIManager::OpenPanelCore(const PanelType& type, Param param, engine::Action<> callBack)
{
    // Set before the parameter is moved on, so Refresh, Open and the factory all receive it with
    // its context.
    if (param != nullptr) param->SetContext(m_Context);
    UIBasePanel* cached = Cached(type.type);
    if (cached != nullptr)
    {
        // The view can be null here. IsOpen is false for a null view, so the refresh branch uses
        // it unchecked while the reopen path below has to test it.
        UIViewBase* view = cached->LiveView();
        // A panel still closing is opened again (its open kills the close), not refreshed.
        if (IsOpen(cached) && !cached->IsClosing())
        {
            // The panel's own order counts towards the highest, so each refresh lifts it further:
            // a lone panel at 5 goes to 10, then to 15.
            view->SetSortingOrder(GetPlayerIndex());
            cached->Refresh(std::move(param));
            // Asked again while its open is under way: told with the first opener.
            cached->JoinOpen(std::move(callBack));
            return;
        }
        // A panel that closed itself still stands where it was; it comes back on top.
        RemoveFromStack(type.name);
        // PushPanel only notices a repeat at the very top, so the name had to be removed first.
        // With A and B stacked, reopening A gives B, A rather than A, B, A.
        PushPanel(type.name);
        if (view != nullptr) view->SetSortingOrder(GetPlayerIndex());
        cached->Open(std::move(param), std::move(callBack));
        return;
    }
    if (auto loading = m_Loading.find(type.name); loading != m_Loading.end())
    {
        if (m_PoolMgr != nullptr && m_PoolMgr->IsLoading(GameEnum::PoolType::UIEntity, type.name))
        {
            // Opened again while its view loads: one panel, opened once, told to every opener.
            loading->second.callBacks.push_back(std::move(callBack));
            // The parameter of this later open is not used; the waiting controller was already
            // made from the first one.
            return;
        }
        // The earlier load failed and the pool dropped it: start over instead of waiting forever.
        m_Loading.erase(loading);
    }
    // Checked before the controller is made, so a missing pool leaves no entry behind in
    // m_Loading.
    if (m_PoolMgr == nullptr)
    {
        engine::Log::Error("UIManager.OpenPanel: no pool manager; " + type.name + " cannot be made");
        return;
    }
    Loading waiting;
    waiting.type = &type;
    waiting.panel = type.make(std::move(param), m_Context);
    waiting.callBacks.push_back(std::move(callBack));
    // Entered before the spawn, so that a view delivered during the Spawn call itself finds its
    // entry; OnViewSpawned turns away a view that has none.
    m_Loading.emplace(type.name, std::move(waiting));

    // The callback holds this handle and its own copy of the name instead of a bare this, because
    // the view may arrive after Dispose has expired the lifetime guard. It then does nothing.
    const engine::Handle<UIManager> alive = m_Lifetime.Watch(this);
    const std::string name = type.name;
    m_PoolMgr->Spawn<UIViewBase>(GameEnum::PoolType::UIEntity, name,
                                 engine::Action<UIViewBase*>(
                                     [alive, name](UIViewBase* view)
                                     {
                                         if (UIManager* self = alive.Get()) self->OnViewSpawned(name, view);
                                     }),
                                 nullptr, true);
    // No view came and none is on its way: the spawn was refused (no pool, no loader, a view
    // that could not be made). The panel is not kept waiting, so the next open tries again.
    if (m_Loading.count(name) > 0 &&
        (m_PoolMgr == nullptr || !m_PoolMgr->IsLoading(GameEnum::PoolType::UIEntity, name)))
    {
        // Erasing the entry also destroys the waiting controller and its callbacks, none of which
        // run.
        m_Loading.erase(name);
        engine::Log::Error("UIManager.OpenPanel: no view of " + name +
                           " could be spawned; the panel is not opened");
    }
}

void UIManager::OnViewSpawned(const std::string& name, UIViewBase* view)
{
    auto found = m_Loading.find(name);
    if (found == m_Loading.end())
    {
        engine::Log::Error("UIManager: a view of " + name + " arrived that no open waits for");
        return;
    }
    // Taken out before the panel opens: from here on IsLoading is false for it, and a ClearPanel
    // reaches it through the stack instead of through the cleared flag. If the view is null, the
    // controller dies with this local.
    Loading loading = std::move(found->second);
    m_Loading.erase(found);
    if (view == nullptr)
    {
        // Nothing is stacked or cached for a panel that could not be built.
        engine::Log::Error("UIManager.OpenPanel: the view of " + name + " could not be made");
        return;
    }
    // PanelChanged finds the stack entry to remove by the view's name, so it must equal the name
    // that is pushed.
    view->SetName(name);
    // Stacked before InitPanel, so that whatever the opening sets off already sees this panel as
    // the top one.
    PushPanel(name);
    std::vector<engine::Action<>> callBacks = std::move(loading.callBacks);
    // Several openers are folded into one action that runs their callbacks in the order they
    // asked. A single callback is passed through as it is, without the wrapper.
    engine::Action<> opened = [callBacks]
    {
        for (const auto& callBack : callBacks)
            ActionExtentions::SafeInvoke(callBack);
    };
    if (callBacks.size() == 1) opened = callBacks.front();
    const std::type_index type = loading.type->type;
    InitPanel(view, type, std::move(loading.panel), std::move(opened));
    if (!loading.cleared) return;
    // As if the clear had come just after the open: closed, unless always shown.
    UIBasePanel* panel = Cached(type);
    if (panel == nullptr || view->AlwaysShow) return;
    RemoveFromStack(name);
    panel->Close({});
}

void UIManager::InitPanel(UIViewBase* view, std::type_index type, std::unique_ptr<UIBasePanel> panel,
                          engine::Action<> callBack)
{
    // Ownership passes to the cache here. If the class is cached already, the new controller is
    // destroyed, the view is left unbound and callBack does not run.
    UIBasePanel* modelPanel = AddPanel(type, std::move(panel));
    if (modelPanel == nullptr) return;
    // Injection comes before Mediate, so the controller binds to a view whose injected members are
    // filled in.
    if (m_Context != nullptr) Injection::Injector(*m_Context).Inject(view);
    modelPanel->Mediate(view);
    if (engine::Canvas* canvas = view->Canvas)
    {
        canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(GetCamera());
        canvas->SetOverrideSorting(true);
        canvas->SetSortingLayerName(GameEnum::ToString(GameEnum::SortingLayer::UI));
        canvas->SetSortingOrder(GetPlayerIndex());
    }
    else
    {
        // A missing canvas is only logged; the panel still opens, and GetPlayerIndex leaves it out
        // of the sorting.
        engine::Log::Error("UIManager.InitPanel: the view " + view->Name() + " has no canvas");
    }
    modelPanel->InitFinish();
    modelPanel->OnPanelLoadComplete(std::move(callBack));
}

UIBasePanel* UIManager::AddPanel(std::type_index type, std::unique_ptr<UIBasePanel> modelPanel)
{
    if (Cached(type) != nullptr)
    {
        engine::Log::Error("UIManager.AddPanel: " + Injection::TypeName(type) + " is cached already");
        return nullptr;
    }
    m_PanelDics.emplace_back(type, std::move(modelPanel));
    return m_PanelDics.back().second.get();
}

void UIManager::ClosePanelCore(const PanelType& type, engine::Action<> callBack)
{
    UIBasePanel* cached = Cached(type.type);
    // Only the top panel can be closed this way. With A and B stacked, closing A does nothing, and
    // its callBack does not run either.
    if (cached == nullptr || cached != GetTopPanel()) return;
    if (UIViewBase* view = cached->LiveView(); view != nullptr && view->AlwaysShow) return;
    // Popped before Close, so anything the close sets off sees the panel below as the top, which
    // is where RefreshPanel then looks for the mask's next parent.
    PopPanel(type.name);
    cached->Close(std::move(callBack));
}

void UIManager::ClearPanel()
{
    // An open still loading would otherwise come up over whatever asked for the clear (a tutorial
    // step over the hub).
    for (auto& [name, loading] : m_Loading)
        loading.cleared = true;
    std::vector<std::string> kept;
    while (!m_BasePanels.empty())
    {
        // The name is copied and popped before the panel closes, because PanelChanged may edit the
        // stack during Close and would invalidate a reference into it.
        const std::string name = m_BasePanels.back();
        m_BasePanels.pop_back();
        const PanelType* type = ResolveName(name);
        UIBasePanel* panel = type != nullptr ? Cached(type->type) : nullptr;
        if (panel == nullptr) continue;
        if (UIViewBase* view = panel->LiveView(); view != nullptr && view->AlwaysShow)
            kept.push_back(name);
        else
            panel->Close({});
    }
    m_BasePanels.clear();
    // The names were collected from the top down, so they go back in reverse. With A, B, C stacked
    // and A and C always shown, kept is C, A and the stack ends as A, C.
    for (auto name = kept.rbegin(); name != kept.rend(); ++name)
        PushPanel(*name);
}

void UIManager::AddPanelByHandCore(const PanelType& type, UIViewBase* view, Param param)
{
    if (param != nullptr) param->SetContext(m_Context);
    // Tested before anything is pushed or renamed, so a repeated call leaves the stack and the
    // given view untouched.
    if (Cached(type.type) != nullptr) return;
    if (view == nullptr)
    {
        engine::Log::Error("UIManager.AddPanelByHand: no view for " + type.name);
        return;
    }
    // From here the steps match those of OnViewSpawned, with the caller's view in place of a
    // spawned one and no callback.
    PushPanel(type.name);
    view->SetName(type.name);
    InitPanel(view, type.type, type.make(std::move(param), m_Context), {});
}

UIBasePanel* UIManager::GetTopPanel() const
{
    if (m_BasePanels.empty()) return nullptr;
    // The result is also null while a name is stacked but its controller is not cached yet, as
    // between PushPanel and InitPanel.
    const PanelType* type = ResolveName(m_BasePanels.back());
    return type != nullptr ? Cached(type->type) : nullptr;
}

bool UIManager::IsOpen(const UIBasePanel* modelPanel) const
{
    if (modelPanel == nullptr) return false;
    const UIViewBase* view = modelPanel->LiveView();
    // Open is read from the view's layer alone, so a cached controller whose view is gone counts
    // as not open.
    return view != nullptr && view->Layer() != DisUILayer();
}

int UIManager::GetPlayerIndex() const
{
    // Hidden panels count as well, since the loop covers the whole cache. Orders 5 and 15 give 20;
    // with no panels, or only negative orders, the result is 5.
    int highest = 0;
    for (const auto& [type, panel] : m_PanelDics)
        if (const UIViewBase* view = panel->LiveView(); view != nullptr && view->Canvas != nullptr)
            highest = std::max(highest, view->SortingOrder());
    return highest + Step;
}

void UIManager::PushPanel(const std::string& uiName)
{
    if (!m_BasePanels.empty() && m_BasePanels.back() == uiName) return;
    m_BasePanels.push_back(uiName);
}

void UIManager::PopPanel(const std::string& uiName)
{
    if (!m_BasePanels.empty() && m_BasePanels.back() == uiName) m_BasePanels.pop_back();
}

void UIManager::RemoveFromStack(const std::string& uiName)
{
    // Removes each occurrence and keeps the order of the other names.
    m_BasePanels.erase(std::remove(m_BasePanels.begin(), m_BasePanels.end(), uiName), m_BasePanels.end());
}

void UIManager::RefreshPanel(UIBasePanel* modelPanel, bool isOpen)
{
    // An opening panel takes the mask itself; on a close the mask goes to the panel that is now on
    // top. If that panel does not use the mask, the mask stays where it is.
    if (isOpen)
    {
        UIViewBase* view = modelPanel != nullptr ? modelPanel->LiveView() : nullptr;
        if (view != nullptr && view->IsMask) SetMask(view->GetTransform());
        return;
    }
    UIBasePanel* top = GetTopPanel();
    UIViewBase* view = top != nullptr ? top->LiveView() : nullptr;
    if (view == nullptr || view->AlwaysShow) return;
    if (view->IsMask) SetMask(view->GetTransform());
}

void UIManager::PanelChanged(UIBasePanel* modelPanel, bool isOpen)
{
    // Nothing to do for an open: RefreshPanel has the mask in hand when the change is announced.
    if (isOpen) return;
    // A panel that closed itself need not be on top: its name goes from wherever it stands, or
    // a later ClosePanel would close it a second time.
    if (UIViewBase* view = modelPanel != nullptr ? modelPanel->LiveView() : nullptr)
        RemoveFromStack(view->Name());
    UIBasePanel* top = GetTopPanel();
    UIViewBase* topView = top != nullptr ? top->LiveView() : nullptr;
    if (topView != nullptr && topView->IsMask) SetMask(topView->GetTransform());
}

void UIManager::SetMask(engine::Transform* parent)
{
    UIMgrView* root = RootView();
    engine::Image* mask = root != nullptr ? root->Mask() : nullptr;
    if (mask == nullptr || parent == nullptr) return;
    engine::Transform* trans = mask->GetTransform();
    // There is one mask for all panels, so it is moved rather than copied. Passing false keeps its
    // local values, which the next lines then reset.
    trans->SetParent(parent, false);
    trans->SetLocalPosition(engine::Vector3::Zero());
    trans->SetLocalRotation(engine::Quaternion::Identity());
    trans->SetLocalScale(engine::Vector3::One());
    // As first sibling it is drawn behind the panel's own content, so it covers what lies beneath
    // the panel and not the panel's controls.
    trans->SetAsFirstSibling();
    if (engine::RectTransform* rect = mask->GetRectTransform())
    {
        // Anchors from 0 to 1 with a zero size delta make the mask exactly as large as its parent,
        // and it follows when the parent is resized.
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({1.0f, 1.0f});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetSizeDelta({0.0f, 0.0f});
    }
}

void UIManager::IgnoreAllEvent(bool ignore, bool wait)
{
    if (ignore && timer != nullptr)
    {
        const Timer::Callback clear(this, &UIManager::AutoClearIgnoreAllEvent);
        // The old task goes first, so that a repeated block restarts the wait: blocked at 0 s and
        // again at 10 s, the input is freed at 25 s, not at 15 s. Without a timer there is no
        // automatic clear.
        timer->RemoveTask(clear);
        timer->AddTask(waitTime, false, clear, false, true);
    }
    if (UIMgrView* root = RootView()) root->SetGlobalMask(ignore, wait);
}

void UIManager::AutoClearIgnoreAllEvent()
{
    if (UIMgrView* root = RootView()) root->SetGlobalMask(false, false);
}

void UIManager::ShowFullScreenMask(bool show)
{
    if (UIMgrView* root = RootView()) root->SetLoadMask(show, {});
}

void UIManager::ShowFullScreenMaskOnce(engine::Action<> finish)
{
    UIMgrView* root = RootView();
    if (root == nullptr)
    {
        // The caller goes on only from finish: without the mask it must not wait forever.
        engine::Log::Error("UIManager.ShowFullScreenMaskOnce: no UI root; finishing at once");
        ActionExtentions::SafeInvoke(finish);
        return;
    }
    root->SetLoadMask(true, {});
    // The first call kills a running fade and restores full black; this one starts the fade. Only
    // this call carries finish, because an opening call would run it at once.
    root->SetLoadMask(false, std::move(finish));
}

engine::Camera* UIManager::GetCamera() const
{
    UIMgrView* root = RootView();
    return root != nullptr ? root->UICamera() : nullptr;
}

engine::Transform* UIManager::GetRootByType(GameEnum::CanvasType type) const
{
    UIMgrView* root = RootView();
    if (root == nullptr) return nullptr;
    // Each type other than DisUI gets the 2D root.
    return type == GameEnum::CanvasType::DisUI ? root->DisUIRoot() : root->UI2DRoot();
}

void UIManager::SetParent(engine::Transform* trans, engine::Transform* parentTrans)
{
    if (trans == nullptr) return;
    trans->SetParent(parentTrans, false);
    trans->SetLocalPosition(engine::Vector3::Zero());
    trans->SetLocalScale(engine::Vector3::One());
    trans->SetLocalRotation(engine::Quaternion::Identity());
}

void UIManager::Mediate(UIMgrView* view)
{
    // Stored before the base class binds the view, so code that runs during the binding can
    // already reach the root.
    m_RootView = engine::Handle<UIMgrView>(view);
    Mediator::Mediate(view);
}

void UIManager::Show()
{
    if (UIMgrView* root = RootView()) root->GetGameObject()->SetActive(true);
}

void UIManager::Hide()
{
    if (UIMgrView* root = RootView()) root->GetGameObject()->SetActive(false);
}

void UIManager::Dispose()
{
    Unmediate();
    if (UIMgrView* root = RootView())
    {
        root->Dispose();
        engine::GameObject::Destroy(root->GetGameObject());
    }
    m_BasePanels.clear();
    // A copy: a controller's disposal may reach the manager.
    auto panels = std::move(m_PanelDics);
    // With the cache and the stack empty, a controller that calls back while it is disposed finds
    // no panels, and the loop below is not disturbed.
    m_PanelDics.clear();
    for (auto& [type, panel] : panels)
        panel->Dispose();
    panels.clear();
    m_Loading.clear();
    for (auto* release :
         {&PanelWillChangeEvent, &GameIgnoreAllEvent, &PanelChangedEvent, &LoadScreenMaskEvent})
    {
        if (*release) (*release)->Release();
        // Reset after release, so the destructor finds nothing left to release.
        release->reset();
    }
    // The task is bound to this manager and must not fire after it is gone. It has to be removed
    // before the timer pointer is cleared below.
    if (timer != nullptr) timer->RemoveTask(Timer::Callback(this, &UIManager::AutoClearIgnoreAllEvent));
    // From now on a view that arrives late finds no manager, and its callback does nothing.
    m_Lifetime.Expire();
    m_View = nullptr;
    m_RootView.Reset();
    m_Context = nullptr;
    m_PoolMgr = nullptr;
    timer = nullptr;
}

} // namespace LumoFrameWork
