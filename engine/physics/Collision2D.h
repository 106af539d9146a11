#pragma once

#include "engine/core/Math.h"

namespace engine
{

class Collider2D;
class GameObject;
class Rigidbody2D;

// One collision as the receiving side sees it: its own collider first, the other side's after.
struct Collision2D
{
    Collider2D* otherCollider = nullptr;
    Collider2D* collider = nullptr;
    Rigidbody2D* otherRigidbody = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    GameObject* gameObject = nullptr; // the other side's object
    // The other body's velocity minus this one's, at the step of the contact.
    Vector2 relativeVelocity{};
};

// What a component implements to hear the contacts of the colliders on its object.
class IContact2DReceiver
{
public:
    virtual ~IContact2DReceiver() = default;
    virtual void OnTriggerEnter2D(Collider2D& other) { (void)other; }
    virtual void OnTriggerExit2D(Collider2D& other) { (void)other; }
    virtual void OnCollisionEnter2D(const Collision2D& collision) { (void)collision; }
    virtual void OnCollisionExit2D(const Collision2D& collision) { (void)collision; }
};

} // namespace engine
