/*
 * Moves one body at each step of Physics2D and writes the result straight to its Transform.
 * Position and rotation are kept nowhere else, so the next step starts from wherever other code
 * has put the object. The body itself holds only its velocities, the gathered force and its
 * settings.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"

#include <cmath>
#include <string>

namespace engine
{

void Rigidbody2D::SetMass(float mass)
{
    // Written as a negation because a comparison with NaN is false, so NaN is refused too;
    // isfinite turns infinity away.
    if (!(mass > 0.0f) || !std::isfinite(mass))
    {
        Log::Error(DebugName() + ".SetMass: a mass of " + std::to_string(mass) + " is refused; it stays " +
                   std::to_string(m_Mass));
        return;
    }
    m_Mass = mass;
}

float Rigidbody2D::Rotation() const
{
    return GetTransform()->EulerAngles().z;
}

void Rigidbody2D::SetRotation(float degrees)
{
    Vector3 angles = GetTransform()->EulerAngles();
    angles.z = degrees;
    GetTransform()->SetEulerAngles(angles);
}

Vector2 Rigidbody2D::Position() const
{
    const Vector3 at = GetTransform()->Position();
    return {at.x, at.y};
}

void Rigidbody2D::Step(float dt, Vector2 gravity)
{
    // Semi-implicit Euler: the new velocity moves the body within the same step.
    m_Velocity += (gravity * m_GravityScale + m_Force / m_Mass) * dt;
    m_Force = {};
    // The constraints come after the acceleration, so speed gained on a frozen axis is thrown
    // away, not saved for when the axis is freed.
    if (HasFlag(m_Constraints, RigidbodyConstraints2D::FreezePositionX)) m_Velocity.x = 0.0f;
    if (HasFlag(m_Constraints, RigidbodyConstraints2D::FreezePositionY)) m_Velocity.y = 0.0f;
    if (HasFlag(m_Constraints, RigidbodyConstraints2D::FreezeRotation)) m_AngularVelocity = 0.0f;
    Transform* transform = GetTransform();
    if (m_Velocity.x != 0.0f || m_Velocity.y != 0.0f)
    {
        // From rest, with dt 0.02 and gravity -9.81, the y velocity is now -0.1962 and the body
        // sinks by 0.003924. Its z is kept.
        Vector3 at = transform->Position();
        at.x += m_Velocity.x * dt;
        at.y += m_Velocity.y * dt;
        transform->SetPosition(at);
    }
    if (m_AngularVelocity != 0.0f) SetRotation(Rotation() + m_AngularVelocity * dt);
}

void Rigidbody2D::OnEnable()
{
    Physics2D::Add(this);
}

void Rigidbody2D::OnDisable()
{
    Physics2D::Remove(this);
}

} // namespace engine
