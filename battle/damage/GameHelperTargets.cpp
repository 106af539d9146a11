/*
 * Measures between view positions, returning no value when an entity or view is missing, so that
 * callers can tell this from a distance of 0.
 */
#include "battle/damage/GameHelperTargets.h"

#include "core/entities/ViewBase.h"

#include <cmath>

namespace GameHelper
{

std::optional<float> ViewDistance(const LumoFrameWork::EntityBase* from, const LumoFrameWork::EntityBase* to)
{
    if (from == nullptr || to == nullptr) return std::nullopt;
    const LumoFrameWork::ViewBase* fromView = from->View();
    const LumoFrameWork::ViewBase* toView = to->View();
    if (fromView == nullptr || toView == nullptr) return std::nullopt;
    const engine::Vector3 a = fromView->Position();
    const engine::Vector3 b = toView->Position();
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    // Views at (3, 4) and (0, 0) are 5 apart, whatever their z.
    return std::sqrt(dx * dx + dy * dy);
}

bool InScreenRange(const LumoFrameWork::EntityBase* entity)
{
    if (entity == nullptr) return false;
    const LumoFrameWork::ViewBase* view = entity->View();
    // An x of exactly 5.4 is outside, and there is no left limit.
    return view != nullptr && view->Position().x < 5.4f;
}

} // namespace GameHelper
