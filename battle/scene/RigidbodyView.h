#pragma once

#include "core/entities/ViewBase.h"
#include "engine/core/Signal.h"
#include "engine/core/Math.h"
#include "engine/physics/Collision2D.h"

namespace engine
{
class Collider2D;
class Rigidbody2D;
} // namespace engine

// A battle view moved by a 2D physics body: it passes the body's collisions and the fixed steps
// on to its entity, and keeps the body still while paused.
class RigidbodyView : public LumoFrameWork::ViewBase, public engine::IContact2DReceiver
{
public:
    engine::Signal<RigidbodyView, const engine::Collision2D&> OnCollisionEnter2DEvent;
    engine::Signal<RigidbodyView, const engine::Collision2D&> OnCollisionExit2DEvent;
    engine::Signal<RigidbodyView> OnFixedUpdateEvent;

    engine::Rigidbody2D* Rb() const { return rb; }
    engine::Collider2D* Collider2d() const { return collider2d; }
    float Mass() const { return mass; }
    // Also the body's mass.
    void SetMass(float value);
    // The body's rotation about z, in degrees.
    float Rotation() const;
    void SetRotation(float degrees);

    // The base, then the body (added when missing) without gravity and with its rotation frozen.
    void Init() override;
    // The base, then OnFixedUpdateEvent.
    void FixedUpdateView() override;
    // Pausing keeps the velocity and stops the body; resuming gives the velocity back.
    void Pause(bool pause) override;
    // Drops the events, the body and the collider, then the base.
    void Dispose() override;

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionExit2D(const engine::Collision2D& collision) override;

private:
    engine::Rigidbody2D* rb = nullptr;
    engine::Collider2D* collider2d = nullptr;
    engine::Vector2 prePauseSpeed{};
    float mass = 1.0f;
};
