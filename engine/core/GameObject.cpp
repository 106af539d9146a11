/*
 * Implements the object tree: an object is owned by its parent's child list or, without a parent,
 * by the root list in RuntimeLists, and owns its components in turn. Changes to names, tags,
 * layers, order or structure stamp a new version on the path up to the root, so a reader can
 * notice them by comparing numbers. A change of activity or parent recomputes the inherited flags
 * of the whole subtree and then lets each component's Refresh deliver the callbacks due. Destroy
 * only files a request with RuntimeLists.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/RuntimeLists.h"
#include "engine/core/SceneVersion.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace engine
{
GameObject::GameObject(std::string name) : m_Name(std::move(name)), m_SubtreeVersion(SceneVersion::Next())
{
    ++RuntimeLists::Get().objectCount;
}

GameObject::~GameObject()
{
    // Children first, then components in reverse order of adding.
    while (!m_Children.empty())
        m_Children.pop_back();
    // Make adds the Transform first, so going backwards destroys it after the components added
    // later.
    while (!m_Components.empty())
        m_Components.pop_back();
    --RuntimeLists::Get().objectCount;
}

GameObject* GameObject::Create(std::string name, GameObject* parent)
{
    return Make(std::move(name), parent, std::make_unique<Transform>());
}

GameObject* GameObject::CreateUI(std::string name, GameObject* parent)
{
    return Make(std::move(name), parent, std::make_unique<RectTransform>());
}

// Both creators end here. The Transform is marked awakened from the start and m_IsTransform makes
// Refresh pass over it, so it gets no lifecycle callbacks from there.
GameObject* GameObject::Make(std::string name, GameObject* parent, std::unique_ptr<Transform> transform)
{
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    transform->m_GameObject = raw;
    transform->m_IsTransform = true;
    transform->m_Awakened = true;
    raw->m_Transform = transform.get();
    raw->m_Components.push_back(std::move(transform));
    raw->m_Parent = parent;
    if (parent != nullptr)
    {
        // A child made under a parent being destroyed takes over the flag, so Attach skips Refresh
        // and its components are not awakened.
        raw->m_Destroying = parent->m_Destroying;
        parent->m_Children.push_back(std::move(object));
    }
    else
    {
        RuntimeLists::Get().roots.push_back(std::move(object));
    }
    // Needs m_Parent set above. A new object has no children and only its Transform, so no full
    // RefreshHierarchy is due.
    raw->UpdateActiveInHierarchy();
    raw->MarkTreeChanged();
    return raw;
}

void GameObject::Destroy(GameObject* object)
{
    if (object == nullptr)
    {
        Log::Error("GameObject::Destroy: null object");
        return;
    }
    RuntimeLists::Get().RequestDestroy(*object);
}

void GameObject::DontDestroyOnLoad(GameObject* object)
{
    if (object == nullptr)
    {
        Log::Error("GameObject::DontDestroyOnLoad: null object");
        return;
    }
    // Only roots are looked at by a scene load, so keeping an object means keeping its root.
    object->Root()->m_DontDestroyOnLoad = true;
}

void GameObject::SetName(std::string name)
{
    if (m_Name == name) return;
    m_Name = std::move(name);
    MarkTreeChanged();
}

std::uint64_t GameObject::TreeVersion() const
{
    const GameObject* object = this;
    while (object->m_Parent != nullptr)
        object = object->m_Parent;
    return object->m_SubtreeVersion;
}

void GameObject::MarkTreeChanged()
{
    // One number for the whole path: the root's is the tree's.
    const std::uint64_t version = SceneVersion::Next();
    for (GameObject* object = this; object != nullptr; object = object->m_Parent)
        object->m_SubtreeVersion = version;
}

void GameObject::SetTag(std::string tag)
{
    if (m_Tag == tag) return;
    m_Tag = std::move(tag);
    MarkTreeChanged();
}

void GameObject::SetActive(bool active)
{
    if (m_ActiveSelf == active) return;
    m_ActiveSelf = active;
    MarkTreeChanged();
    RefreshHierarchy();
}

void GameObject::SetLayer(int layer)
{
    if (layer < 0 || layer > 31)
    {
        Log::Error("GameObject::SetLayer: layer " + std::to_string(layer) + " out of range 0..31 on '" +
                   Path() + "'");
        return;
    }
    if (m_Layer == layer) return;
    m_Layer = layer;
    MarkTreeChanged();
}

RectTransform* GameObject::GetRectTransform() const
{
    return m_Transform != nullptr ? m_Transform->AsRectTransform() : nullptr;
}

std::vector<GameObject*> GameObject::Children() const
{
    std::vector<GameObject*> out;
    out.reserve(m_Children.size());
    for (const auto& child : m_Children)
        out.push_back(child.get());
    return out;
}

GameObject* GameObject::GetChild(std::size_t index) const
{
    if (index >= m_Children.size())
    {
        Log::Error("GameObject::GetChild: index " + std::to_string(index) + " out of range on '" + Path() +
                   "' (" + std::to_string(m_Children.size()) + " children)");
        return nullptr;
    }
    return m_Children[index].get();
}

GameObject* GameObject::Root()
{
    GameObject* object = this;
    while (object->m_Parent != nullptr)
        object = object->m_Parent;
    return object;
}

// The walk starts at the object itself, so an object counts as its own child; SetParent relies on
// this to refuse an object as its own parent.
bool GameObject::IsChildOf(const GameObject* ancestor) const
{
    if (ancestor == nullptr) return false;
    for (const GameObject* object = this; object != nullptr; object = object->m_Parent)
        if (object == ancestor) return true;
    return false;
}

bool GameObject::SetParent(GameObject* parent, bool worldPositionStays)
{
    if (parent != nullptr && parent->IsChildOf(this))
    {
        Log::Error("GameObject::SetParent: '" + parent->Path() + "' is '" + Path() + "' or below it");
        return false;
    }
    if (m_Destroying || (parent != nullptr && parent->m_Destroying))
    {
        Log::Error("GameObject::SetParent: '" + Path() +
                   "' cannot move while it or its new parent is being destroyed");
        return false;
    }
    // The same parent counts as success and leaves the sibling order and the transform alone.
    if (parent == m_Parent) return true;

    // World values are read while the old parent still applies; after the relinking below they
    // would be worked out from the new one.
    const Vector3 worldPosition = m_Transform->Position();
    const Quaternion worldRotation = m_Transform->Rotation();
    const Vector3 worldScale = m_Transform->LossyScale();

    // Must run before m_Parent changes, or the old ancestors would not be stamped.
    MarkTreeChanged(); // the tree it leaves
    auto& from = m_Parent != nullptr ? m_Parent->m_Children : RuntimeLists::Get().roots;
    auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
    // Ownership is taken out before the erase, which would otherwise delete this object in the
    // middle of its own method.
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    auto& to = parent != nullptr ? parent->m_Children : RuntimeLists::Get().roots;
    to.push_back(std::move(self));
    m_Parent = parent;

    if (worldPositionStays)
    {
        m_Transform->SetRotation(worldRotation);
        const Vector3 parentScale = parent != nullptr ? parent->m_Transform->LossyScale() : Vector3::One();
        const auto divide = [](float value, float by, float fallback)
        { return by != 0.0f ? value / by : fallback; };
        const Vector3 local = m_Transform->LocalScale();
        // Per axis, world scale 6 under a parent scale of 2 gives local 3; where the parent's
        // scale is 0 there is no quotient and the local value stays.
        m_Transform->SetLocalScale({divide(worldScale.x, parentScale.x, local.x),
                                    divide(worldScale.y, parentScale.y, local.y),
                                    divide(worldScale.z, parentScale.z, local.z)});
        m_Transform->SetPosition(worldPosition);
    }
    MarkTreeChanged(); // the tree it joins
    // Comes last, so callbacks run with the new parent and transform in place.
    RefreshHierarchy();
    return true;
}

std::size_t GameObject::SiblingIndex() const
{
    const auto& siblings = m_Parent != nullptr ? m_Parent->m_Children : RuntimeLists::Get().roots;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return i;
    return 0;
}

void GameObject::SetSiblingIndex(std::size_t index)
{
    auto& siblings = m_Parent != nullptr ? m_Parent->m_Children : RuntimeLists::Get().roots;
    const std::size_t current = SiblingIndex();
    // The list holds at least this object, so size - 1 does not wrap. The target is the position
    // after the removal: moving A to 2 in A, B, C leaves B, C and then inserts A at the end.
    const std::size_t target = std::min(index, siblings.size() - 1);
    if (current == target) return;
    std::unique_ptr<GameObject> self = std::move(siblings[current]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(current));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(target), std::move(self));
    MarkTreeChanged();
}

GameObject* GameObject::Find(std::string_view path) const
{
    if (path.empty())
    {
        Log::Error("GameObject::Find: empty path under '" + Path() + "'");
        return nullptr;
    }
    const GameObject* object = this;
    std::size_t start = 0;
    // The <= lets a trailing slash be caught: once "a" is found in "a/", start equals the length
    // 2, and the empty step is reported instead of "a" being returned.
    while (start <= path.size())
    {
        const std::size_t slash = path.find('/', start);
        const std::string_view name =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (name.empty())
        {
            Log::Error("GameObject::Find: empty step in path '" + std::string(path) + "' under '" + Path() +
                       "'");
            return nullptr;
        }
        const GameObject* next = nullptr;
        // Takes the first direct child with the name and does not come back to a later namesake if
        // the rest of the path fails below it.
        for (const auto& child : object->m_Children)
        {
            if (child->m_Name == name)
            {
                next = child.get();
                break;
            }
        }
        if (next == nullptr) return nullptr;
        object = next;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return const_cast<GameObject*>(object);
}

// Starts with the root's name, whereas Find expects a path below the object it is called on.
std::string GameObject::Path() const
{
    std::string path = m_Name;
    for (const GameObject* object = m_Parent; object != nullptr; object = object->m_Parent)
        path = object->m_Name + "/" + path;
    return path;
}

Component* GameObject::Attach(std::unique_ptr<Component> component, std::uint8_t ticks)
{
    Component* raw = component.get();
    raw->m_GameObject = this;
    raw->m_Ticks = ticks;
    m_Components.push_back(std::move(component));
    MarkTreeChanged();
    // May run Awake and OnEnable before returning, so m_GameObject has to be set by now.
    if (!m_Destroying) raw->Refresh();
    return raw;
}

void GameObject::UpdateActiveInHierarchy()
{
    // Reads the direct parent's flags only, so the parent must be up to date first. Activity needs
    // every ancestor active, while one sleeping ancestor puts everything below it to sleep.
    m_ActiveInHierarchy = m_ActiveSelf && (m_Parent == nullptr || m_Parent->m_ActiveInHierarchy);
    m_AsleepInHierarchy = m_AsleepSelf || (m_Parent != nullptr && m_Parent->m_AsleepInHierarchy);
}

void GameObject::SetAsleep(bool asleep)
{
    if (m_AsleepSelf == asleep) return;
    m_AsleepSelf = asleep;
    // Parents come before their children in the subtree's order.
    std::vector<GameObject*> subtree;
    // Components are not refreshed here, so falling asleep or waking delivers no OnEnable or
    // OnDisable.
    CollectSubtree(subtree);
    for (GameObject* object : subtree)
        object->m_AsleepInHierarchy =
            object->m_AsleepSelf || (object->m_Parent != nullptr && object->m_Parent->m_AsleepInHierarchy);
    // The layout it skipped while asleep runs again.
    MarkTreeChanged();
}

void GameObject::CollectSubtree(std::vector<GameObject*>& out)
{
    out.push_back(this);
    for (const auto& child : m_Children)
        child->CollectSubtree(out);
}

void GameObject::RefreshHierarchy()
{
    // Flags first for the whole subtree, so every callback sees the final state.
    std::vector<GameObject*> subtree;
    CollectSubtree(subtree);
    for (GameObject* object : subtree)
        object->UpdateActiveInHierarchy();
    // The list was taken before any callback ran; an object created by one is not in it, having
    // had its flags set in Make.
    for (GameObject* object : subtree)
        object->RefreshComponents();
}

// Meeting a component that Attach has already refreshed does no harm, as Refresh acts only on
// differences.
void GameObject::RefreshComponents()
{
    // By index: a callback may add components.
    for (std::size_t i = 0; i < m_Components.size(); ++i)
        m_Components[i]->Refresh();
}

} // namespace engine
