#pragma once

#include "engine/core/Vector4.h"
#include "engine/ui/IRaycastFilter.h"
#include "engine/ui/UIBehaviour.h"

namespace engine
{

// Clips the maskable graphics under it to its rectangle (on screen, the rectangle's bounding
// box) and refuses touches outside it for them. Nested masks clip to their intersection.
class RectMask2D : public UIBehaviour, public IRaycastFilter
{
public:
    std::uint32_t Roles() const override { return RoleClipper | RoleRectMask; }

    // Insets of the clip rectangle: x left, y bottom, z right, w top (local units).
    const Vector4& Padding() const { return m_Padding; }
    void SetPadding(Vector4 padding) { SetAndMark(m_Padding, padding); }
    // The clip rectangle in local space.
    engine::Rect ClipRect() const;
    // The same from the object's rectangle, when the caller has it already.
    engine::Rect ClipRectIn(const engine::Rect& own) const;

    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) override;

private:
    Vector4 m_Padding;
};

} // namespace engine
