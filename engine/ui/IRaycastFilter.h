#pragma once

#include "engine/core/Math.h"

namespace engine
{

class Camera;

// A component that may refuse a touch at a point. The event system asks every filter on a hit
// graphic's object and its parents (up to and including the first canvas that overrides
// sorting); one refusal and the graphic is not hit there.
class IRaycastFilter
{
public:
    virtual ~IRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) = 0;
};

} // namespace engine
