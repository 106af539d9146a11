/*
 * Answers what minimum, preferred and flexible size a rectangle asks of the layout, by polling the
 * components on its object. The size getters choose an ILayoutElement getter by axis and pass it
 * to GetLayoutProperty, which does the one scan that settles priorities. Nothing is cached here,
 * so each call walks the components again.
 */
#include "engine/ui/LayoutUtility.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/UIBehaviour.h"

#include <algorithm>
#include <limits>

namespace engine
{
namespace
{

// Shared by the size scan and HasLayoutElement, so both agree on which components take part.
bool Counts(const Component& component)
{
    const GameObject* object = component.GetGameObject();
    return component.Enabled() && !component.IsDestroying() && object != nullptr &&
           object->ActiveInHierarchy();
}

} // namespace

float LayoutUtility::GetLayoutProperty(const RectTransform* rect,
                                       const std::function<float(const ILayoutElement&)>& property,
                                       float defaultValue)
{
    // A null rectangle yields 0 whatever defaultValue is; defaultValue stands when no element
    // gives a value.
    if (rect == nullptr) return 0.0f;
    float result = defaultValue;
    int priority = std::numeric_limits<int>::min();
    for (const auto& component : rect->GetGameObject()->Components())
    {
        const UIBehaviour* ui = component->AsUIBehaviour();
        const ILayoutElement* element = ui != nullptr ? ui->AsLayoutElement() : nullptr;
        if (element == nullptr || !Counts(*component)) continue;
        const int own = element->LayoutPriority();
        if (own < priority) continue;
        const float value = property(*element);
        // Skipped before priority is raised, so a negative value at a high priority leaves lower
        // ones in force: with 50 at priority 0, -1 at 2 and 80 at 0, the result is 80.
        if (value < 0.0f) continue;
        // Replaces even a larger value found at a lower priority, so the order of the components
        // does not affect the outcome.
        if (own > priority)
        {
            result = value;
            priority = own;
        }
        else if (value > result)
            result = value;
    }
    return result;
}

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis)
{
    return axis == 0 ? GetLayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.MinWidth(); }, 0.0f)
                     : GetLayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.MinHeight(); }, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis)
{
    // The two scans settle priorities separately, so the minimum may come from another component
    // than the preferred size; a minimum of 120 beats a preferred 80.
    if (axis == 0)
        return std::max(GetLayoutProperty(
                            rect, [](const ILayoutElement& e) { return e.MinWidth(); }, 0.0f),
                        GetLayoutProperty(
                            rect, [](const ILayoutElement& e) { return e.PreferredWidth(); }, 0.0f));
    return std::max(GetLayoutProperty(
                        rect, [](const ILayoutElement& e) { return e.MinHeight(); }, 0.0f),
                    GetLayoutProperty(
                        rect, [](const ILayoutElement& e) { return e.PreferredHeight(); }, 0.0f));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis)
{
    return axis == 0 ? GetLayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.FlexibleWidth(); }, 0.0f)
                     : GetLayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.FlexibleHeight(); }, 0.0f);
}

bool LayoutUtility::HasLayoutElement(const RectTransform* rect)
{
    if (rect == nullptr) return false;
    for (const auto& component : rect->GetGameObject()->Components())
        if (const UIBehaviour* ui = component->AsUIBehaviour();
            ui != nullptr && ui->AsLayoutElement() != nullptr && Counts(*component))
            return true;
    return false;
}

} // namespace engine
