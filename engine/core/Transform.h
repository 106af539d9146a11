#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstddef>
#include <string_view>

namespace engine
{

class RectTransform;

// Position, rotation and scale of a GameObject relative to its parent. Stored as local
// position (Vector3), local rotation (a full Quaternion; the 2D views use Euler z, positive is
// counterclockwise) and local scale (Vector3). World values are worked out on demand from the
// parent chain (local-to-world = parent's local-to-world * TRS), so they are never stale.
// The hierarchy itself lives on the GameObject; the Transform forwards to it.
class Transform : public Component
{
public:
    Transform();

    virtual Vector3 LocalPosition() const { return m_LocalPosition; }
    virtual void SetLocalPosition(Vector3 position);
    Quaternion LocalRotation() const { return m_LocalRotation; }
    void SetLocalRotation(Quaternion rotation);
    Vector3 LocalEulerAngles() const { return m_LocalRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    Vector3 LocalScale() const { return m_LocalScale; }
    void SetLocalScale(Vector3 scale);

    Vector3 Position() const;
    void SetPosition(Vector3 position);
    Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // World scale as the product of the local scales up the chain (exact without skew, which
    // the game's 2D hierarchies never have).
    Vector3 LossyScale() const;

    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }

    Matrix4x4 LocalMatrix() const;
    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const;
    Vector3 TransformPoint(Vector3 localPoint) const;
    Vector3 InverseTransformPoint(Vector3 worldPoint) const;
    Vector3 TransformVector(Vector3 localVector) const;
    Vector3 InverseTransformVector(Vector3 worldVector) const;
    void Translate(Vector3 worldOffset) { SetPosition(Position() + worldOffset); }

    // This transform as a RectTransform (nullptr for a plain one), without a cast.
    virtual RectTransform* AsRectTransform() { return nullptr; }
    virtual const RectTransform* AsRectTransform() const { return nullptr; }

    // Hierarchy, forwarded to the GameObject.
    Transform* Parent() const;
    // Keeps the world position, rotation and scale when worldPositionStays, else the local ones.
    bool SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t ChildCount() const;
    Transform* GetChild(std::size_t index) const;
    Transform* Find(std::string_view path) const;
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* ancestor) const;

protected:
    // Moves the change number of the object's tree (see SceneVersion).
    void MarkChanged() const;

    Vector3 m_LocalPosition;

private:
    Quaternion m_LocalRotation;
    Vector3 m_LocalScale = Vector3::One();
};

} // namespace engine
