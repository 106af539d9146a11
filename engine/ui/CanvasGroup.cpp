/*
 * Stores the group's alpha within 0..1, with NaN taken as 0.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Math.h"

#include <cmath>

namespace engine
{

void CanvasGroup::SetAlpha(float alpha)
{
    SetAndMark(m_Alpha, std::isnan(alpha) ? 0.0f : MathF::Clamp01(alpha));
}

} // namespace engine
