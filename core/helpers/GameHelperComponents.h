#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <optional>
#include <string_view>
#include <vector>

// Component look-ups the views use to fill their widget references.
namespace GameHelper
{

// The component of type T on the transform's object, or nullptr.
template <class T> T* GetILRComponent(const engine::Transform* transform)
{
    if (transform == nullptr || transform->GetGameObject() == nullptr) return nullptr;
    return transform->GetGameObject()->GetComponent<T>();
}

// Every T on the object and its descendants, depth first (inactive ones too when asked).
template <class T>
std::vector<T*> GetILRComponentsInChildren(const engine::Transform* transform, bool includeInactive)
{
    if (transform == nullptr || transform->GetGameObject() == nullptr) return {};
    return transform->GetGameObject()->GetComponentsInChildren<T>(includeInactive);
}

// With a path: the T of the descendant at that path ("Panel/CloseBtn"). Without a path: the T
// of the first direct child that has one. foundComponent is nullptr when there is none.
template <class T>
void GetILRComponentAtPath(const engine::Transform* transform, std::optional<std::string_view> path,
                           T*& foundComponent)
{
    foundComponent = nullptr;
    if (transform == nullptr || transform->GetGameObject() == nullptr) return;
    const engine::GameObject* self = transform->GetGameObject();
    if (path.has_value())
    {
        if (const engine::GameObject* target = self->Find(*path)) foundComponent = target->GetComponent<T>();
        return;
    }
    for (const engine::GameObject* child : self->Children())
    {
        if (T* component = child->GetComponent<T>())
        {
            foundComponent = component;
            return;
        }
    }
}

} // namespace GameHelper
