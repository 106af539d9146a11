/*
 * Works out where 2D shapes lie in the world and whether two of them overlap, and enters enabled
 * colliders into Physics2D. Centres and extents are computed from the Transform at each call, so
 * nothing needs refreshing when an object moves or is scaled. Overlap chooses its test by the two
 * kinds of shape.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

namespace engine
{

Rigidbody2D* Collider2D::AttachedRigidbody() const
{
    for (Transform* at = GetTransform(); at != nullptr; at = at->Parent())
        if (auto* body = at->GetGameObject()->GetComponent<Rigidbody2D>()) return body;
    return nullptr;
}

// Drops the sign, so a mirrored object still has extents of 0 or more; the std::clamp bounds in
// Overlap rely on that.
Vector2 Collider2D::WorldScale() const
{
    const Vector3 scale = GetTransform()->LossyScale();
    return {std::fabs(scale.x), std::fabs(scale.y)};
}

Vector2 Collider2D::WorldCenter() const
{
    const Vector3 at = GetTransform()->Position();
    const Vector3 scale = GetTransform()->LossyScale();
    // The scale keeps its sign here: an offset of 2 at scale -1 puts the shape 2 to the left of
    // the object.
    return {at.x + m_Offset.x * scale.x, at.y + m_Offset.y * scale.y};
}

Vector2 BoxCollider2D::WorldExtent() const
{
    const Vector2 scale = WorldScale();
    return {std::fabs(m_Size.x) * scale.x * 0.5f, std::fabs(m_Size.y) * scale.y * 0.5f};
}

Vector2 CircleCollider2D::WorldExtent() const
{
    const Vector2 scale = WorldScale();
    const float radius = std::fabs(m_Radius) * std::max(scale.x, scale.y);
    return {radius, radius};
}

bool Collider2D::Overlap(const Collider2D& a, const Collider2D& b)
{
    const Vector2 ca = a.WorldCenter();
    const Vector2 cb = b.WorldCenter();
    const Vector2 ea = a.WorldExtent();
    const Vector2 eb = b.WorldExtent();
    const Vector2 d = cb - ca;
    if (a.Kind() == Shape::Box && b.Kind() == Shape::Box)
        return std::fabs(d.x) < ea.x + eb.x && std::fabs(d.y) < ea.y + eb.y;
    if (a.Kind() == Shape::Circle && b.Kind() == Shape::Circle)
    {
        const float reach = ea.x + eb.x;
        return d.x * d.x + d.y * d.y < reach * reach;
    }
    // A box and a circle: the box's point nearest to the circle's centre.
    const bool aIsBox = a.Kind() == Shape::Box;
    const Vector2 boxCentre = aIsBox ? ca : cb;
    const Vector2 half = aIsBox ? ea : eb;
    const Vector2 circleCentre = aIsBox ? cb : ca;
    const float radius = aIsBox ? eb.x : ea.x;
    // A box of half size 1 at the origin and a circle of radius 1.5 at (2, 0) give nearest (1, 0)
    // and a gap of 1; 1 < 2.25, so they overlap.
    const Vector2 nearest{std::clamp(circleCentre.x, boxCentre.x - half.x, boxCentre.x + half.x),
                          std::clamp(circleCentre.y, boxCentre.y - half.y, boxCentre.y + half.y)};
    const Vector2 gap = circleCentre - nearest;
    return gap.x * gap.x + gap.y * gap.y < radius * radius;
}

void Collider2D::OnEnable()
{
    // Each enabling takes a new number, so a collider switched off and on sorts after those
    // already registered.
    m_Order = Physics2D::NextOrder();
    Physics2D::Add(this);
}

void Collider2D::OnDisable()
{
    Physics2D::Remove(this);
}

} // namespace engine
