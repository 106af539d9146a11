#pragma once

#include "core/GameEnum.h"
#include "core/events/IRelease.h"
#include "core/injection/IInjectable.h"
#include "core/world/IDispose.h"
#include "core/world/Mediator.h"
#include "engine/core/Action.h"
#include "engine/core/LifetimeGuard.h"
#include "ui/panels/UIBasePanel.h"
#include "ui/panels/UIMgrView.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine
{
class Camera;
class Transform;
} // namespace engine

namespace Injection
{
class Context;
}

namespace LumoFrameWork
{

class PoolMgr;
class Timer;

// The one panel manager. It opens every screen by its panel class: makes the controller from
// its parameter object, spawns the view from the UI pool under the class's name (the view
// template's address), binds and sorts it, keeps a stack of the open panels' names and one
// cached controller per class. It owns the shared modal mask, the input block (with a
// 15-second safety clear) and the full-screen load mask, all on its root view UIMgrView.
class UIManager : public Mediator<UIMgrView>, public IDispose, public Injection::IInjectable
{
public:
    static constexpr bool MarkedSingle = true;
    static constexpr bool MarkedDontDestroyOnLoadScene = true;
    // Seconds after which the input block clears itself.
    static constexpr float waitTime = 15.0f;
    // Sorting-order step between panels.
    static constexpr int Step = 5;

    using Param = UIBasePanel::Param;

    // Subscribes to the panel, input-block and load-mask events.
    UIManager();
    ~UIManager() override;
    UIManager(const UIManager&) = delete;
    UIManager& operator=(const UIManager&) = delete;

    void InjectMembers(Injection::Injector& injector) override;

    // Opens panel T: refreshes it when it is open, opens it again when it is hidden or still
    // closing, or makes it (controller and view) on first use. callBack runs once it is open;
    // on a refresh only when the panel's open is still under way or finished in this frame.
    template <class T> void OpenPanel(Param param, engine::Action<> callBack = {})
    {
        OpenPanelCore(TypeOf<T>(), std::move(param), std::move(callBack));
    }
    // Opens the panel class of that name as OpenPanel<T> does, for a caller that cannot see the
    // class (a screen of a later library); a name no panel class has is logged and refused.
    // False when refused.
    bool OpenPanelByName(const std::string& name, Param param, engine::Action<> callBack = {});
    // Closes T when it is the top panel and not always shown.
    template <class T> void ClosePanel(engine::Action<> callBack = {})
    {
        ClosePanelCore(TypeOf<T>(), std::move(callBack));
    }
    // Closes every stacked panel except the always-shown ones, which stay stacked in order.
    void ClearPanel();
    // Registers panel T around a view that already exists; nothing when T is cached.
    template <class T> void AddPanelByHand(UIViewBase* view, Param param)
    {
        AddPanelByHandCore(TypeOf<T>(), view, std::move(param));
    }
    // The cached controller of T, or nullptr.
    template <class T> T* GetPanel() const { return static_cast<T*>(Cached(typeid(T))); }
    // The controller of the top stacked name, or nullptr.
    UIBasePanel* GetTopPanel() const;
    // The panel's view is not on the "DisUI" layer.
    bool IsOpen(const UIBasePanel* modelPanel) const;

    // Handler of GameIgnoreAllEvent.
    void IgnoreAllEvent(bool ignore, bool wait);
    void AutoClearIgnoreAllEvent();
    // Handler of LoadScreenMaskEvent.
    void ShowFullScreenMask(bool show);
    // Black at once, then a one-second fade, then finish.
    void ShowFullScreenMaskOnce(engine::Action<> finish);
    // Puts the modal mask under parent, first, covering it.
    void SetMask(engine::Transform* parent);

    engine::Camera* GetCamera() const;
    // The next sorting order: 5 above the highest cached panel (counting from 0).
    int GetPlayerIndex() const;
    engine::Transform* GetRootByType(GameEnum::CanvasType type) const;
    // Re-parents and resets local position, scale and rotation.
    void SetParent(engine::Transform* trans, engine::Transform* parentTrans);
    void VibrateMobile(std::int64_t ms) { (void)ms; }

    // Binds the root view and runs its Init.
    void Mediate(UIMgrView* view) override;
    // Activate or deactivate the root view object.
    void Show() override;
    void Hide() override;
    void Dispose() override;

    // Names on the stack, bottom first.
    const std::vector<std::string>& StackedNames() const { return m_BasePanels; }
    std::size_t CachedCount() const { return m_PanelDics.size(); }
    // Whether a controller of the name waits for its view.
    bool IsLoading(const std::string& name) const;
    // The full name of a panel class, which is also its view template's address.
    template <class T> static std::string NameOf() { return TypeOf<T>().name; }

    // Injected.
    Injection::Context* m_Context = nullptr;
    Timer* timer = nullptr;

private:
    // What the manager knows of a panel class.
    struct PanelType
    {
        std::type_index type;
        std::string name;
        std::function<std::unique_ptr<UIBasePanel>(Param, Injection::Context*)> make;
    };
    // A controller made for a view that has not arrived yet.
    struct Loading
    {
        const PanelType* type = nullptr;
        std::unique_ptr<UIBasePanel> panel;
        // A ClearPanel came while the view loaded: the panel closes again as soon as it opens.
        bool cleared = false;
        std::vector<engine::Action<>> callBacks;
    };

    template <class T> static const PanelType& TypeOf()
    {
        static_assert(std::is_base_of_v<UIBasePanel, T>, "panels derive from UIBasePanel");
        static const PanelType& type =
            RegisterType(typeid(T),
                         [](Param param, Injection::Context* context) -> std::unique_ptr<UIBasePanel>
                         { return UIBasePanel::Make<T>(std::move(param), context); });
        return type;
    }
    static const PanelType&
    RegisterType(std::type_index type,
                 std::function<std::unique_ptr<UIBasePanel>(Param, Injection::Context*)> make);
    // The class of a stacked name, or nullptr.
    static const PanelType* ResolveName(const std::string& name);

    void OpenPanelCore(const PanelType& type, Param param, engine::Action<> callBack);
    void ClosePanelCore(const PanelType& type, engine::Action<> callBack);
    void AddPanelByHandCore(const PanelType& type, UIViewBase* view, Param param);
    void OnViewSpawned(const std::string& name, UIViewBase* view);
    UIBasePanel* Cached(std::type_index type) const;

    // Caches the controller, injects and binds the view, places its canvas, then opens it.
    void InitPanel(UIViewBase* view, std::type_index type, std::unique_ptr<UIBasePanel> panel,
                   engine::Action<> callBack);
    // Caches the controller; nullptr (logged) when its class is cached already.
    UIBasePanel* AddPanel(std::type_index type, std::unique_ptr<UIBasePanel> modelPanel);
    void PushPanel(const std::string& uiName);
    void PopPanel(const std::string& uiName);
    // Takes the name out wherever it stands in the stack.
    void RemoveFromStack(const std::string& uiName);
    void RefreshPanel(UIBasePanel* modelPanel, bool isOpen);
    void PanelChanged(UIBasePanel* modelPanel, bool isOpen);
    UIMgrView* RootView() const;

    std::shared_ptr<IRelease> PanelWillChangeEvent;
    std::shared_ptr<IRelease> GameIgnoreAllEvent;
    std::shared_ptr<IRelease> PanelChangedEvent;
    std::shared_ptr<IRelease> LoadScreenMaskEvent;
    // Names of the stacked panels; the last is the top.
    std::vector<std::string> m_BasePanels;
    // One controller per panel class, in the order they were cached.
    std::vector<std::pair<std::type_index, std::unique_ptr<UIBasePanel>>> m_PanelDics;
    std::map<std::string, Loading> m_Loading;
    engine::Handle<UIMgrView> m_RootView;
    // Lets spawn callbacks that outlive the manager see that it is gone.
    engine::LifetimeGuard m_Lifetime;
};

} // namespace LumoFrameWork
