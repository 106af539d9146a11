#pragma once

#include "engine/ui/IRaycastFilter.h"
#include "engine/ui/UIBehaviour.h"

namespace engine
{

// Clips the maskable graphics under it to the rectangle of the graphic on its object (drawn
// as a rectangle clip: the shape of the mask's sprite is not traced) and refuses touches
// outside it. Without ShowMaskGraphic the mask's own graphic is not drawn, though it still
// takes touches.
class Mask : public UIBehaviour, public IRaycastFilter
{
public:
    std::uint32_t Roles() const override { return RoleClipper | RoleMask; }

    bool ShowMaskGraphic() const { return m_ShowMaskGraphic; }
    void SetShowMaskGraphic(bool value) { SetAndMark(m_ShowMaskGraphic, value); }

    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) override;

private:
    bool m_ShowMaskGraphic = true;
};

} // namespace engine
