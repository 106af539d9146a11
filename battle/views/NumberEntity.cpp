/*
 * Floats a number upwards from a battle position and reports when it is done. Show hands the text
 * to the NumberView, then a tween moves that view and its completion calls finish. Several floats
 * may run at once, and _showIndex counts them to give each its sorting order. Dispose cuts the
 * completions off from the entity.
 */
#include "battle/views/NumberEntity.h"

#include "battle/views/NumberView.h"
#include "core/helpers/ToolsRandom.h"
#include "engine/tween/TweenShortcuts.h"
#include "tables/rules/GameHelperQuality.h"

#include <memory>

namespace
{
constexpr int NumberSize = 40;
constexpr float RiseMin = 0.8f;
constexpr float RiseMax = 1.5f;
constexpr float DurationMin = 0.3f;
constexpr float DurationMax = 0.65f;
} // namespace

void NumberEntity::Init()
{
    NoModelEntity::Init();
    if (NumberView* number = view()) number->SetSortingLayer(GameEnum::SortingLayer::UI);
}

engine::Color NumberEntity::GetColor(NumType numType)
{
    return GameHelper::GetColor(numType);
}

void NumberEntity::Show(const std::string& num, NumType numType, engine::Vector3 pos,
                        const engine::Action<NumberEntity*>& finish)
{
    NumberView* number = view();
    if (number == nullptr) return;
    const engine::Color color = GetColor(numType);
    // The order is the number of floats in flight: the first gets 0, and one shown before that
    // ends gets 1.
    const int order = _showIndex++;
    number->Show(num, pos, NumberSize, color, order);

    const float rise = Tools::RandomFloat(RiseMin, RiseMax, false);
    const float duration = Tools::RandomFloat(DurationMin, DurationMax, false);
    auto y = std::make_shared<float>(0.0f);
    engine::Handle<NumberView> target(number);
    engine::To([y] { return *y; },
               [y, target, pos](float value)
               {
                   *y = value;
                   // The height is added to the starting pos, not to the current position, so
                   // steps do not pile up: from y 2 with a rise of 1 the float ends at y 3.
                   if (NumberView* shown = target.Get())
                       shown->SetPosition(engine::Vector3{pos.x, pos.y + value, 0.0f});
               },
               rise, duration)
        .SetTarget(number)
        .OnComplete(
            [self = m_Lifetime.Watch(this), finish]
            {
                NumberEntity* entity = self.Get();
                if (entity == nullptr) return;
                // The count drops before finish runs, so a callback that calls Show again, or puts
                // the entity away, sees this float as ended.
                --entity->_showIndex;
                if (finish) finish(entity);
            });
}

void NumberEntity::SetParent(engine::Transform* parent)
{
    if (NumberView* number = view()) number->SetParent(parent);
}

// Hiding sets the scale to zero, so the object stays active and running tweens go on.
void NumberEntity::Active(bool active)
{
    if (NumberView* number = view()) number->SetScale(active ? engine::Vector3::One() : engine::Vector3{});
}

void NumberEntity::Dispose()
{
    // Expiring the guard first makes the completions find no entity, so none can touch the count
    // or call finish during or after the base disposal.
    m_Lifetime.Expire();
    NoModelEntity::Dispose();
}

NumberView* NumberEntity::view() const
{
    return dynamic_cast<NumberView*>(View());
}
