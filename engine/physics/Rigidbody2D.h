#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>

namespace engine
{

// Which motions of a body the simulation leaves alone.
enum class RigidbodyConstraints2D : std::uint8_t
{
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = 3,
    FreezeRotation = 4,
    FreezeAll = 7
};

constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b)
{
    return static_cast<RigidbodyConstraints2D>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints2D set, RigidbodyConstraints2D flag)
{
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(flag)) ==
           static_cast<std::uint8_t>(flag);
}

// A 2D body moved by the fixed steps of Physics2D: gravity times its scale and the forces added
// since the last step change its velocity, the velocity moves its object's world position, the
// angular velocity turns it about z. Bodies pass through one another: contacts are reported
// (Collider2D), not resolved.
class Rigidbody2D : public Component
{
public:
    Vector2 Velocity() const { return m_Velocity; }
    void SetVelocity(Vector2 velocity) { m_Velocity = velocity; }
    // Degrees per second about z.
    float AngularVelocity() const { return m_AngularVelocity; }
    void SetAngularVelocity(float degreesPerSecond) { m_AngularVelocity = degreesPerSecond; }
    float Mass() const { return m_Mass; }
    // A mass of 0 or less (or not a number) is refused, logged: forces divide by it.
    void SetMass(float mass);
    float GravityScale() const { return m_GravityScale; }
    void SetGravityScale(float scale) { m_GravityScale = scale; }
    RigidbodyConstraints2D Constraints() const { return m_Constraints; }
    void SetConstraints(RigidbodyConstraints2D constraints) { m_Constraints = constraints; }
    // The object's rotation about z, in degrees.
    float Rotation() const;
    void SetRotation(float degrees);
    // The object's world position in the plane.
    Vector2 Position() const;

    // Adds a force (mass times units per second squared) for the next step only.
    void AddForce(Vector2 force) { m_Force += force; }

    // One fixed step of dt seconds under the gravity given (Physics2D).
    void Step(float dt, Vector2 gravity);

    void OnEnable() override;
    void OnDisable() override;

private:
    Vector2 m_Velocity{};
    Vector2 m_Force{};
    float m_AngularVelocity = 0.0f;
    float m_Mass = 1.0f;
    float m_GravityScale = 1.0f;
    RigidbodyConstraints2D m_Constraints = RigidbodyConstraints2D::None;
};

} // namespace engine
