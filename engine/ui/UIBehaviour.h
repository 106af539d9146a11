#pragma once

#include "engine/core/Component.h"

#include <cstdint>

namespace engine
{

class GameObject;
class ILayoutElement;
class ILayoutIgnorer;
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
    // The first UI component of the object with any of the roles (nullptr when none), found
    // without casts.
    static UIBehaviour* FindByRole(const GameObject& object, std::uint32_t roles);

    // The object's RectTransform (nullptr on a plain object).
    RectTransform* GetRectTransform() const;
    // Enabled and its object active in the hierarchy. Unlike IsActiveAndEnabled it does not wait
    // for Awake, so a tree built in a BuildScope is already seen by the UI pass.
    bool IsActive() const;

    // The component as a layout element or a layout ignorer (nullptr when it is not one); the
    // layout asks for every component of every laid-out child, so the cast is made once.
    ILayoutElement* AsLayoutElement() const;
    const ILayoutIgnorer* AsLayoutIgnorer() const;

protected:
    // Moves the change number of the object's tree (SceneVersion), for setters of values the
    // UI walk or the layout reads, so the pass that keeps them works them out again.
    void MarkChanged() const;
    template <class T> void SetAndMark(T& field, const T& value)
    {
        if (field == value) return;
        field = value;
        MarkChanged();
    }

private:
    void FindLayoutRoles() const;

    mutable bool m_LayoutRolesKnown = false;
    mutable ILayoutElement* m_LayoutElement = nullptr;
    mutable const ILayoutIgnorer* m_LayoutIgnorer = nullptr;
};

} // namespace engine
