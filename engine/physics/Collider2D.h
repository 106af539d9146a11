#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>

namespace engine
{

class Rigidbody2D;

// A 2D shape on an object. Physics2D reports each pair of colliders that begin or stop
// overlapping, when at least one of them belongs to a body: as a trigger contact when either is
// a trigger, else as a collision. Shapes follow the object's world position and scale; they are
// not turned with the object.
class Collider2D : public Component
{
public:
    bool IsTrigger() const { return m_IsTrigger; }
    void SetIsTrigger(bool trigger) { m_IsTrigger = trigger; }
    Vector2 Offset() const { return m_Offset; }
    void SetOffset(Vector2 offset) { m_Offset = offset; }

    // The body on this object or the nearest one above it, or nullptr.
    Rigidbody2D* AttachedRigidbody() const;
    // The shape's centre in world space.
    Vector2 WorldCenter() const;
    // Whether the two shapes overlap (touching edges do not).
    static bool Overlap(const Collider2D& a, const Collider2D& b);

    // Registration order: contacts are reported in this order, so runs are repeatable.
    std::uint64_t Order() const { return m_Order; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    enum class Shape
    {
        Box,
        Circle
    };
    virtual Shape Kind() const = 0;
    // World half size of a box, or the radius of a circle in x.
    virtual Vector2 WorldExtent() const = 0;
    Vector2 WorldScale() const;

private:
    bool m_IsTrigger = false;
    Vector2 m_Offset{};
    std::uint64_t m_Order = 0;
};

// An axis-aligned box of Size (object units) around the offset.
class BoxCollider2D : public Collider2D
{
public:
    Vector2 Size() const { return m_Size; }
    void SetSize(Vector2 size) { m_Size = size; }

protected:
    Shape Kind() const override { return Shape::Box; }
    Vector2 WorldExtent() const override;

private:
    Vector2 m_Size{1.0f, 1.0f};
};

// A circle of Radius (object units, scaled by the larger axis of the object's scale).
class CircleCollider2D : public Collider2D
{
public:
    float Radius() const { return m_Radius; }
    void SetRadius(float radius) { m_Radius = radius; }

protected:
    Shape Kind() const override { return Shape::Circle; }
    Vector2 WorldExtent() const override;

private:
    float m_Radius = 0.5f;
};

} // namespace engine
