/*
 * Copies the scroll position of its own strip to a follower strip while the own strip moves and
 * was the last one dragged. Dragging the follower takes the lead away, but this component does not
 * move its own strip in return. Movement is also announced through OnMovementNotify.
 */
#include "ui/widgets/lists/AssociationGridAdaptor.h"

#include "engine/core/GameObject.h"
#include "ui/widgets/lists/RollerGirdAdapter.h"

using CustomScrollList::RollerGirdAdapter;

void AssociationGridAdaptor::Awake()
{
    selfAdapter = GetGameObject()->GetComponent<RollerGirdAdapter>();
    m_Self = engine::Handle<RollerGirdAdapter>(selfAdapter);
}

void AssociationGridAdaptor::OnEnable()
{
    if (RollerGirdAdapter* self = m_Self.Get())
        self->OnValueChanged().AddListener(
            engine::Action<engine::Vector2>(this, &AssociationGridAdaptor::OnPositionChange));
}

void AssociationGridAdaptor::OnDisable()
{
    // Must name the same object and method as OnEnable for the listener to match.
    if (RollerGirdAdapter* self = m_Self.Get())
        self->OnValueChanged().RemoveListener(
            engine::Action<engine::Vector2>(this, &AssociationGridAdaptor::OnPositionChange));
}

void AssociationGridAdaptor::OnPositionChange(engine::Vector2)
{
    if (RollerGirdAdapter* self = m_Self.Get()) self->OnMovementNotify.Invoke();
}

void AssociationGridAdaptor::Update()
{
    // Follower is a setting that may be changed at any time: track it by handle once seen.
    if (Follower != m_FollowerSeen)
    {
        m_FollowerSeen = Follower;
        m_Follower = engine::Handle<RollerGirdAdapter>(Follower);
    }
    RollerGirdAdapter* self = m_Self.Get();
    RollerGirdAdapter* follower = m_Follower.Get();
    // A handle yields null once its strip is gone, and the coupling then rests.
    if (self == nullptr || follower == nullptr) return;
    if (self->IsDragging()) curHandleAdapter = self;
    if (follower->IsDragging()) curHandleAdapter = follower;
    const engine::Vector2 velocity = self->Velocity();
    // Before the first drag curHandleAdapter is null, so movement from other causes is not copied.
    if ((velocity.x != 0.0f || velocity.y != 0.0f) && curHandleAdapter == self)
    {
        follower->SetNormalizedPositionAlongAxis(self->NormalizedPositionAlongAxis());
        self->OnMovementNotify.Invoke();
    }
}
