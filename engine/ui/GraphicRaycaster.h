#pragma once

#include "engine/core/Math.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIWalker.h"

#include <vector>

namespace engine
{

class Camera;
class Canvas;

// Finds the graphics of its canvas under a screen point: the graphic takes touches, its
// rectangle holds the point, no canvas group above lets touches through, no mask clips the
// point away and no raycast filter refuses it. Without a raycaster a canvas takes no touches;
// a disabled one takes none either.
class GraphicRaycaster : public UIBehaviour
{
public:
    std::uint32_t Roles() const override { return RoleRaycaster; }

    // Graphics whose front faces away from the camera are skipped (mirroring by scale is not
    // turning away).
    bool IgnoreReversedGraphics() const { return m_IgnoreReversed; }
    void SetIgnoreReversedGraphics(bool value) { m_IgnoreReversed = value; }

    Canvas* GetCanvas() const;
    Camera* EventCamera() const;

    // Adds this raycaster's hits at the pointer's position, top-most first.
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results);

    // The hits among walked elements (of every enabled raycaster, or of `only`), top-most
    // first.
    static void RaycastElements(const std::vector<UIElement>& elements, Vector2 screenPoint,
                                std::vector<RaycastResult>& results, const GraphicRaycaster* only = nullptr);

private:
    bool m_IgnoreReversed = true;
};

} // namespace engine
