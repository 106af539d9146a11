#pragma once

// Registers the battle's scene components for templates: "CameraFollow", "Player", "DrawRange",
// "RigidbodyView" and "MoveItem".
class SceneComponentTypes
{
public:
    static void Register();
};
