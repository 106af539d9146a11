#pragma once

#include "engine/core/Component.h"

#include <cstdint>

namespace engine
{

class RectTransform;

// Base of the UI components. Each says what it is to the UI pass through Roles(), so the pass
// classifies a component with one cast.
class UIBehaviour : public Component
{
public:
    UIBehaviour* AsUIBehaviour() final { return this; }
    enum Role : std::uint32_t
    {
        RoleNone = 0,
        RoleGraphic = 1u << 0,
        RoleCanvas = 1u << 1,
        RoleCanvasGroup = 1u << 2,
        RoleClipper = 1u << 3,
        RoleRaycaster = 1u << 4,
        RoleLayoutController = 1u << 5,
        RoleCanvasScaler = 1u << 6,
        RoleRenderer = 1u << 7,
        RoleRectMask = 1u << 8, // a RectMask2D (with RoleClipper)
        RoleMask = 1u << 9      // a Mask (with RoleClipper)
    };

    virtual std::uint32_t Roles() const { return RoleNone; }

    // The object's RectTransform (nullptr on a plain object).
    RectTransform* GetRectTransform() const;
    // Enabled and its object active in the hierarchy. Unlike IsActiveAndEnabled it does not wait
    // for Awake, so a tree built in a BuildScope is already seen by the UI pass.
    bool IsActive() const;
};

} // namespace engine
