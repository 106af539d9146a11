#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

#include <string>
#include <vector>

// Component and transform operations over the engine's scene objects.
namespace Tools
{

// The object's component of type T, added when it has none.
template <class T> T* GetComponent(engine::GameObject* gameObject)
{
    if (gameObject == nullptr) return nullptr;
    if (T* found = gameObject->GetComponent<T>()) return found;
    return gameObject->AddComponent<T>();
}

// Destroys the object's component of type T when it has one.
template <class T> void DeleteComponent(engine::GameObject* gameObject)
{
    if (gameObject == nullptr) return;
    if (T* found = gameObject->GetComponent<T>()) engine::Component::Destroy(found);
}

// Whether the list holds that very transform; false for a missing list.
bool IsContains(const std::vector<engine::Transform*>* list, const engine::Transform* transform);

// Attaches self under parent with zero local position and rotation and unit scale; as the first
// child when isFirstChildTrans.
void SetParent(engine::Transform* self, engine::Transform* parent, bool isFirstChildTrans = false);
// Attaches self under parent with zero local position and rotation, keeping scale and order.
void SetParentKeepScale(engine::Transform* self, engine::Transform* parent);

// Set one coordinate of the world position, keeping the other two.
void positionX(engine::Transform* transform, float x);
void positionY(engine::Transform* transform, float y);
void positionZ(engine::Transform* transform, float z);

// A new empty object of that name at the world origin.
engine::Transform* NewTransform(std::string name);

} // namespace Tools
