/*
 * Edits the engine's scene hierarchy through raw transform pointers. SetParent builds on
 * SetParentKeepScale, which attaches the transform and clears its local pose, then adds unit scale
 * and, on request, first place among the siblings. The position setters read the world position,
 * change one coordinate and write the whole vector back. An absent transform to be changed is
 * logged and the call ends, while a null parent is passed on to the engine.
 */
#include "core/helpers/ToolsScene.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace Tools
{

bool IsContains(const std::vector<engine::Transform*>* list, const engine::Transform* transform)
{
    return list != nullptr && std::find(list->begin(), list->end(), transform) != list->end();
}

void SetParent(engine::Transform* self, engine::Transform* parent, bool isFirstChildTrans)
{
    if (self == nullptr)
    {
        engine::Log::Error("Tools.SetParent: absent transform");
        return;
    }
    SetParentKeepScale(self, parent);
    self->SetLocalScale(engine::Vector3::One());
    // Must follow the attach, so that the first place is taken among the new parent's children.
    if (isFirstChildTrans) self->SetAsFirstSibling();
}

void SetParentKeepScale(engine::Transform* self, engine::Transform* parent)
{
    if (self == nullptr)
    {
        engine::Log::Error("Tools.SetParentKeepScale: absent transform");
        return;
    }
    // Keeps the sibling order when the parent does not change.
    if (self->Parent() != parent) self->SetParent(parent, false);
    // Reset even when the parent stays the same, so a repeated call still clears a moved or turned
    // transform.
    self->SetLocalPosition(engine::Vector3{});
    self->SetLocalRotation(engine::Quaternion::Identity());
}

void positionX(engine::Transform* transform, float x)
{
    if (transform == nullptr)
    {
        engine::Log::Error("Tools.positionX: absent transform");
        return;
    }
    engine::Vector3 p = transform->Position();
    p.x = x;
    transform->SetPosition(p);
}

void positionY(engine::Transform* transform, float y)
{
    if (transform == nullptr)
    {
        engine::Log::Error("Tools.positionY: absent transform");
        return;
    }
    engine::Vector3 p = transform->Position();
    p.y = y;
    transform->SetPosition(p);
}

void positionZ(engine::Transform* transform, float z)
{
    if (transform == nullptr)
    {
        engine::Log::Error("Tools.positionZ: absent transform");
        return;
    }
    engine::Vector3 p = transform->Position();
    p.z = z;
    transform->SetPosition(p);
}

engine::Transform* NewTransform(std::string name)
{
    return engine::GameObject::Create(std::move(name))->GetTransform();
}

} // namespace Tools
