#pragma once

#include <functional>

namespace engine
{

class ILayoutElement;
class RectTransform;

// The sizes the layout sees for a rectangle: of all active layout elements on its object, the
// highest priority's value (the largest among equal priorities; negative values do not count).
// Axis 0 is horizontal, 1 vertical.
class LayoutUtility
{
public:
    static float GetMinSize(const RectTransform* rect, int axis);
    // At least the minimum size.
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);
    static float GetMinWidth(const RectTransform* rect) { return GetMinSize(rect, 0); }
    static float GetPreferredWidth(const RectTransform* rect) { return GetPreferredSize(rect, 0); }
    static float GetFlexibleWidth(const RectTransform* rect) { return GetFlexibleSize(rect, 0); }
    static float GetMinHeight(const RectTransform* rect) { return GetMinSize(rect, 1); }
    static float GetPreferredHeight(const RectTransform* rect) { return GetPreferredSize(rect, 1); }
    static float GetFlexibleHeight(const RectTransform* rect) { return GetFlexibleSize(rect, 1); }
    static float GetLayoutProperty(const RectTransform* rect,
                                   const std::function<float(const ILayoutElement&)>& property,
                                   float defaultValue);
    // True when the object carries an active layout element or group.
    static bool HasLayoutElement(const RectTransform* rect);
};

} // namespace engine
