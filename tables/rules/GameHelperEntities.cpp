#include "tables/rules/GameHelperEntities.h"

#include "core/helpers/NumberText.h"

#include <cmath>
#include <optional>

namespace GameHelper
{
namespace
{

std::optional<float> ViewX(const LumoFrameWork::EntityBase* entity)
{
    if (entity == nullptr) return std::nullopt;
    const LumoFrameWork::ViewBase* view = entity->View();
    if (view == nullptr) return std::nullopt;
    const float x = view->Position().x;
    // A position that is not a number has no place in the order; it goes with the viewless.
    if (std::isnan(x)) return std::nullopt;
    return x;
}

} // namespace

std::int32_t CompareByViewX(const LumoFrameWork::EntityBase* a, const LumoFrameWork::EntityBase* b)
{
    const std::optional<float> ax = ViewX(a);
    const std::optional<float> bx = ViewX(b);
    if (!ax || !bx) return (ax ? 0 : 1) - (bx ? 0 : 1);
    // Saturating truncation: a NaN or far-off position cannot overflow.
    const float scaled = (*ax - *bx) * 1000.0f;
    return NumberText::TruncToInt32(static_cast<double>(scaled));
}

bool ViewXLess(const LumoFrameWork::EntityBase* a, const LumoFrameWork::EntityBase* b)
{
    const std::optional<float> ax = ViewX(a);
    const std::optional<float> bx = ViewX(b);
    if (!ax || !bx) return ax.has_value() && !bx.has_value();
    return *ax < *bx;
}

} // namespace GameHelper
