#include "engine/ui/UIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

namespace engine
{

RectTransform* UIBehaviour::GetRectTransform() const
{
    const GameObject* object = GetGameObject();
    return object != nullptr ? object->GetRectTransform() : nullptr;
}

bool UIBehaviour::IsActive() const
{
    const GameObject* object = GetGameObject();
    return object != nullptr && Enabled() && object->ActiveInHierarchy() && !IsDestroying();
}

} // namespace engine
