#pragma once

#include "engine/core/Math.h"

#include <cstddef>
#include <cstdint>

namespace engine
{

class Collider2D;
class Rigidbody2D;

// The 2D simulation, one step per fixed step of the frame loop (after the FixedUpdates):
// bodies move, then the overlapping pairs of colliders are compared with the last step's and
// each pair that began or ended is reported to the receivers on both objects (enter before
// exit, pairs in the colliders' registration order). A collider disabled or destroyed ends its
// contacts at once: the other side hears the exit while the collider still exists.
class Physics2D
{
public:
    static Vector2 Gravity();
    static void SetGravity(Vector2 gravity);

    // One step of Time::FixedDeltaTime (the runtime's fixed phase).
    static void Step();
    // One step of dt seconds.
    static void Simulate(float dt);
    // Forgets every body, collider and contact; gravity back to (0, -9.81).
    static void Reset();

    static std::size_t BodyCount();
    static std::size_t ColliderCount();
    static std::size_t ContactCount();

    // Kept by the components themselves while they are enabled.
    static void Add(Rigidbody2D* body);
    static void Remove(Rigidbody2D* body);
    static void Add(Collider2D* collider);
    static void Remove(Collider2D* collider);
    static std::uint64_t NextOrder();
};

} // namespace engine
