/*
 * Lets every point through while the mask is inactive, and otherwise only points inside its
 * object's rectangle.
 */
#include "engine/ui/Mask.h"

#include "engine/ui/RectTransformUtility.h"

namespace engine
{

bool Mask::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera)
{
    if (!IsActive()) return true;
    return RectTransformUtility::RectangleContainsScreenPoint(GetRectTransform(), screenPoint, eventCamera);
}

} // namespace engine
