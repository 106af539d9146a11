#pragma once

#include "engine/core/BuildScope.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine
{

class Transform;
class RectTransform;

// A named node of the scene graph: active flag, layer, tag, parent, ordered children and its
// components (the first is always its Transform). Owns its components and its children; root
// objects are owned by the runtime. Made only through Create / CreateUI, destroyed only through
// Destroy (at the end of the frame).
class GameObject final : public Object
{
public:
    ~GameObject() override;

    // A new active object with a plain Transform, under parent (or a new root).
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // Same with a RectTransform.
    static GameObject* CreateUI(std::string name, GameObject* parent = nullptr);
    // Destroys the object and its subtree at the end of the frame: OnDisable for every enabled
    // component, then OnDestroy for every awakened one, then they are freed.
    static void Destroy(GameObject* object);
    // Keeps the object's root (and so the object) across SceneManager::LoadScene.
    static void DontDestroyOnLoad(GameObject* object);

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name);

    bool ActiveSelf() const { return m_ActiveSelf; }
    bool ActiveInHierarchy() const { return m_ActiveInHierarchy; }
    void SetActive(bool active);
    // An asleep object and its subtree get no frame updates (FixedUpdate, Update, LateUpdate)
    // while staying active: a hidden screen kept for reuse costs nothing per frame, and its
    // components go on where they were when it wakes. Enable, disable and destroy still come.
    bool AsleepSelf() const { return m_AsleepSelf; }
    bool AsleepInHierarchy() const { return m_AsleepInHierarchy; }
    void SetAsleep(bool asleep);

    int Layer() const { return m_Layer; }
    // 0..31; anything else is refused with a logged error.
    void SetLayer(int layer);
    const std::string& Tag() const { return m_Tag; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return m_Tag == tag; }

    bool IsDestroying() const { return m_DestroyRequested; }
    bool IsKeptAcrossLoads() const { return m_DontDestroyOnLoad; }

    Transform* GetTransform() const { return m_Transform; }
    // nullptr when the transform is a plain one.
    RectTransform* GetRectTransform() const;

    // Hierarchy. Children() is a copy, safe to walk while the hierarchy changes.
    GameObject* Parent() const { return m_Parent; }
    std::vector<GameObject*> Children() const;
    std::size_t ChildCount() const { return m_Children.size(); }
    GameObject* GetChild(std::size_t index) const;
    GameObject* Root();
    // Moves the object under parent (nullptr: to the roots), as the last child. With
    // worldPositionStays the world position, rotation and scale are kept, else the local ones.
    // Refused (logged) when parent is the object itself or one of its descendants.
    bool SetParent(GameObject* parent, bool worldPositionStays = true);
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    bool IsChildOf(const GameObject* ancestor) const;

    // Path of child names separated by '/', each step a direct child, first match in sibling
    // order, inactive children included ("Panel/CloseBtn"). nullptr when not found.
    GameObject* Find(std::string_view path) const;
    // Names from the root, "Root/Panel/CloseBtn", for logs.
    std::string Path() const;

    template <class T, class... Args> T* AddComponent(Args&&... args);

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    // Depth first, self first; only objects active in the hierarchy unless includeInactive.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Self, then each parent up to the root; only active objects unless includeInactive.
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return m_Components; }

    // The change number of the object's tree (see SceneVersion): it moves whenever something
    // in the tree changed that the tree shows.
    std::uint64_t TreeVersion() const;
    // The change number of the object and what lies below it: it moves whenever the object or
    // one of its descendants changed, so a pass may keep what it worked out for a subtree.
    std::uint64_t SubtreeVersion() const { return m_SubtreeVersion; }
    // Moves the number of the object and of each of its parents up to the root; the setters of
    // the engine's objects call it on every change.
    void MarkTreeChanged();

private:
    friend class BuildScope;
    friend class Component;
    friend class Runtime;
    friend class RuntimeLists;
    friend class SceneManager;

    GameObject(std::string name);
    static GameObject* Make(std::string name, GameObject* parent, std::unique_ptr<Transform> transform);

    template <class T> static constexpr std::uint8_t TicksOf();

    Component* Attach(std::unique_ptr<Component> component, std::uint8_t ticks);
    // Recomputes active-in-hierarchy for the subtree and delivers the lifecycle calls.
    void RefreshHierarchy();
    void UpdateActiveInHierarchy();
    void RefreshComponents();
    void CollectSubtree(std::vector<GameObject*>& out);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    std::string m_Name;
    std::string m_Tag = "Untagged";
    int m_Layer = 0;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = true;
    bool m_AsleepSelf = false;
    bool m_AsleepInHierarchy = false;
    bool m_DestroyRequested = false;
    bool m_Destroying = false;
    bool m_DontDestroyOnLoad = false;
    std::uint64_t m_SubtreeVersion = 0;
    Transform* m_Transform = nullptr;
    GameObject* m_Parent = nullptr;
    std::vector<std::unique_ptr<Component>> m_Components;
    std::vector<std::unique_ptr<GameObject>> m_Children;
};

template <class T> constexpr std::uint8_t GameObject::TicksOf()
{
    // A type overrides a tick when &T::Update is no longer Component's own (or is not public
    // any more, which also means it was redeclared below Component).
    std::uint8_t ticks = TickNone;
    if constexpr (!requires { &T::Update; })
        ticks |= TickUpdate;
    else if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>)
        ticks |= TickUpdate;
    if constexpr (!requires { &T::LateUpdate; })
        ticks |= TickLateUpdate;
    else if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
        ticks |= TickLateUpdate;
    if constexpr (!requires { &T::FixedUpdate; })
        ticks |= TickFixedUpdate;
    else if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
        ticks |= TickFixedUpdate;
    return ticks;
}

template <class T, class... Args> T* GameObject::AddComponent(Args&&... args)
{
    static_assert(std::is_base_of_v<Component, T>, "AddComponent<T> needs T derived from engine::Component");
    static_assert(!std::is_base_of_v<Transform, T>,
                  "the Transform is made with the object (Create / CreateUI)");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component), TicksOf<T>());
    return raw;
}

template <class T> T* GameObject::GetComponent() const
{
    for (const auto& component : m_Components)
        if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponents() const
{
    std::vector<T*> out;
    for (const auto& component : m_Components)
        if (auto* typed = dynamic_cast<T*>(component.get())) out.push_back(typed);
    return out;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const
{
    if (!includeInactive && !m_ActiveInHierarchy) return;
    for (const auto& component : m_Components)
    {
        if (auto* typed = dynamic_cast<T*>(component.get()))
        {
            out.push_back(typed);
            if (firstOnly) return;
        }
    }
    for (const auto& child : m_Children)
    {
        child->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const
{
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const
{
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <class T> T* GameObject::GetComponentInParent(bool includeInactive) const
{
    for (const GameObject* object = this; object != nullptr; object = object->m_Parent)
    {
        if (!includeInactive && !object->m_ActiveInHierarchy) continue;
        if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
}

} // namespace engine
