#pragma once

namespace engine
{

// Makes the 2D physics components known to templates: "Rigidbody2D" (mass, gravityScale,
// constraints as a list of "FreezePositionX", "FreezePositionY", "FreezeRotation"),
// "BoxCollider2D" (size, offset, isTrigger) and "CircleCollider2D" (radius, offset, isTrigger).
// Calling again is harmless.
class PhysicsContent
{
public:
    static void Register();
};

} // namespace engine
