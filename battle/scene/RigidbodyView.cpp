/*
 * Ties a view to a 2D physics body and passes the body's collisions and the view's fixed steps on
 * as signals, from which the entity gets its stepping. Init finds or adds the body; before it and
 * after Dispose, rotation reads as 0 and writes to the body are skipped.
 */
#include "battle/scene/RigidbodyView.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

using engine::RigidbodyConstraints2D;

void RigidbodyView::SetMass(float value)
{
    mass = value;
    if (rb != nullptr) rb->SetMass(value);
}

float RigidbodyView::Rotation() const
{
    return rb != nullptr ? rb->Rotation() : 0.0f;
}

void RigidbodyView::SetRotation(float degrees)
{
    if (rb != nullptr) rb->SetRotation(degrees);
}

void RigidbodyView::Init()
{
    ViewBase::Init();
    rb = GetGameObject()->GetComponent<engine::Rigidbody2D>();
    if (rb == nullptr) rb = GetGameObject()->AddComponent<engine::Rigidbody2D>();
    collider2d = GetGameObject()->GetComponent<engine::Collider2D>();
    // Both settings are applied to a body found on the object too, over whatever it came with.
    rb->SetGravityScale(0.0f);
    rb->SetConstraints(RigidbodyConstraints2D::FreezeRotation);
}

void RigidbodyView::FixedUpdateView()
{
    ViewBase::FixedUpdateView();
    OnFixedUpdateEvent.Invoke();
}

void RigidbodyView::Pause(bool pause)
{
    // A second pause in a row would store the already zeroed velocity in prePauseSpeed, and
    // resuming would then leave the body still.
    if (Paused() == pause) return;
    ViewBase::Pause(pause);
    if (Disposed() || rb == nullptr) return;
    if (pause)
    {
        prePauseSpeed = rb->Velocity();
        rb->SetVelocity({});
        rb->SetConstraints(Freezed() ? RigidbodyConstraints2D::FreezeRotation
                                     : RigidbodyConstraints2D::FreezeAll);
        return;
    }
    rb->SetVelocity(prePauseSpeed);
    rb->SetConstraints(RigidbodyConstraints2D::FreezeRotation);
}

void RigidbodyView::Dispose()
{
    // Emptied before the base's Dispose, so nothing it sets off can reach the handlers through
    // these signals.
    OnCollisionEnter2DEvent.Clear();
    OnCollisionExit2DEvent.Clear();
    OnFixedUpdateEvent.Clear();
    rb = nullptr;
    collider2d = nullptr;
    ViewBase::Dispose();
}

void RigidbodyView::OnCollisionEnter2D(const engine::Collision2D& collision)
{
    OnCollisionEnter2DEvent.Invoke(collision);
}

void RigidbodyView::OnCollisionExit2D(const engine::Collision2D& collision)
{
    OnCollisionExit2DEvent.Invoke(collision);
}
