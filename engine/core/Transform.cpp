/*
 * Stores only local values and derives world values by recursing through Parent up to the root.
 * World setters convert their argument into the parent's space and then call the local setters,
 * which are where a change gets noticed and marked. Hierarchy calls go to the GameObject, and a
 * transform without one acts as a root with no children.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace engine
{

Transform::Transform() = default;

void Transform::MarkChanged() const
{
    if (GameObject* object = GetGameObject()) object->MarkTreeChanged();
}

void Transform::SetLocalPosition(Vector3 position)
{
    // Setting an equal value returns early, so the tree's change number stays put and cached work
    // remains valid.
    if (m_LocalPosition == position) return;
    m_LocalPosition = position;
    MarkChanged();
}

void Transform::SetLocalRotation(Quaternion rotation)
{
    // Normalized before comparing, so the same rotation given at another length does not count as
    // a change.
    const Quaternion normalized = Quaternion::Normalize(rotation);
    if (m_LocalRotation == normalized) return;
    m_LocalRotation = normalized;
    MarkChanged();
}

void Transform::SetLocalScale(Vector3 scale)
{
    if (m_LocalScale == scale) return;
    m_LocalScale = scale;
    MarkChanged();
}

Matrix4x4 Transform::LocalMatrix() const
{
    // The position comes from the virtual getter, not the field, so a subclass that works out its
    // position is respected here.
    return Matrix4x4::TRS(LocalPosition(), m_LocalRotation, m_LocalScale);
}

Matrix4x4 Transform::LocalToWorldMatrix() const
{
    const Transform* parent = Parent();
    // The parent's matrix stands on the left, so a point goes through the local transform first.
    // Each call walks the whole chain, so its cost grows with depth.
    return parent != nullptr ? parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

Matrix4x4 Transform::WorldToLocalMatrix() const
{
    return LocalToWorldMatrix().Inverse();
}

Vector3 Transform::Position() const
{
    const Transform* parent = Parent();
    return parent != nullptr ? parent->TransformPoint(LocalPosition()) : LocalPosition();
}

void Transform::SetPosition(Vector3 position)
{
    const Transform* parent = Parent();
    // With an unrotated, unscaled parent at (10, 0, 0), a world position of (12, 0, 0) is stored
    // as (2, 0, 0).
    SetLocalPosition(parent != nullptr ? parent->InverseTransformPoint(position) : position);
}

Quaternion Transform::Rotation() const
{
    const Transform* parent = Parent();
    return parent != nullptr ? parent->Rotation() * m_LocalRotation : m_LocalRotation;
}

void Transform::SetRotation(Quaternion rotation)
{
    const Transform* parent = Parent();
    // The parent's inverse cancels what Rotation will multiply back in: under a parent turned 90
    // degrees about z, a wanted 120 becomes a local 30.
    SetLocalRotation(parent != nullptr ? Quaternion::Inverse(parent->Rotation()) * rotation : rotation);
}

Vector3 Transform::LossyScale() const
{
    const Transform* parent = Parent();
    // A parent scale of (2, 2, 1) and a local scale of (3, 1, 1) give (6, 2, 1).
    return parent != nullptr ? Vector3::Scale(parent->LossyScale(), m_LocalScale) : m_LocalScale;
}

Vector3 Transform::TransformPoint(Vector3 localPoint) const
{
    return LocalToWorldMatrix().MultiplyPoint(localPoint);
}

Vector3 Transform::InverseTransformPoint(Vector3 worldPoint) const
{
    // The matrix is built and inverted on every call, so to convert many points keep one
    // WorldToLocalMatrix result.
    return WorldToLocalMatrix().MultiplyPoint(worldPoint);
}

Vector3 Transform::TransformVector(Vector3 localVector) const
{
    return LocalToWorldMatrix().MultiplyVector(localVector);
}

Vector3 Transform::InverseTransformVector(Vector3 worldVector) const
{
    return WorldToLocalMatrix().MultiplyVector(worldVector);
}

Transform* Transform::Parent() const
{
    const GameObject* object = GetGameObject();
    return object != nullptr && object->Parent() != nullptr ? object->Parent()->GetTransform() : nullptr;
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays)
{
    GameObject* object = GetGameObject();
    // A null parent is passed on as a null GameObject, while a transform without its own
    // GameObject returns false.
    return object != nullptr &&
           object->SetParent(parent != nullptr ? parent->GetGameObject() : nullptr, worldPositionStays);
}

std::size_t Transform::ChildCount() const
{
    const GameObject* object = GetGameObject();
    return object != nullptr ? object->ChildCount() : 0;
}

Transform* Transform::GetChild(std::size_t index) const
{
    const GameObject* object = GetGameObject();
    GameObject* child = object != nullptr ? object->GetChild(index) : nullptr;
    return child != nullptr ? child->GetTransform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const
{
    const GameObject* object = GetGameObject();
    GameObject* found = object != nullptr ? object->Find(path) : nullptr;
    return found != nullptr ? found->GetTransform() : nullptr;
}

std::size_t Transform::SiblingIndex() const
{
    const GameObject* object = GetGameObject();
    // Without a GameObject the answer is 0, the same as for a first sibling.
    return object != nullptr ? object->SiblingIndex() : 0;
}

void Transform::SetSiblingIndex(std::size_t index)
{
    if (GameObject* object = GetGameObject()) object->SetSiblingIndex(index);
}

void Transform::SetAsLastSibling()
{
    // The cast gives the largest std::size_t, an index past any real sibling.
    if (GameObject* object = GetGameObject()) object->SetSiblingIndex(static_cast<std::size_t>(-1));
}

bool Transform::IsChildOf(const Transform* ancestor) const
{
    const GameObject* object = GetGameObject();
    return object != nullptr && ancestor != nullptr && object->IsChildOf(ancestor->GetGameObject());
}

} // namespace engine
