#pragma once

#include <initializer_list>
#include <string_view>

namespace engine
{

class Button;
class Camera;
class Canvas;
class CanvasGroup;
class CanvasScaler;
class ContentSizeFitter;
class EventSystem;
class Graphic;
class GraphicRaycaster;
class GridLayoutGroup;
class HorizontalOrVerticalLayoutGroup;
class Image;
class LayoutElement;
class LayoutGroup;
class Mask;
class RecyclingGridView;
class RecyclingListView;
class RectMask2D;
class ScrollRect;
class Selectable;
class Slider;
class TemplateRefs;
class TemplateSettings;
class Toggle;
class ToggleGroup;
class UIText;

// Makes the UI known to the content system: the asset types "Atlas", "Sprite", "Font" and
// "Material", and every UI component type under its name ("Canvas", "Image", "Text",
// "Button", "ScrollRect", ...) with its settings (docs/content.md, "UI components"). Call once
// at start-up before templates are instantiated; calling again is harmless.
//
// The settings functions are public so that a game component derived from a UI component
// reads the base's settings with the same function.
class UIContent
{
public:
    static void Register();
    static void RegisterAssetTypes();
    static void RegisterComponents();

    static void ApplyCanvas(Canvas& canvas, const TemplateSettings& settings, TemplateRefs& refs);
    static void ApplyCanvasScaler(CanvasScaler& scaler, const TemplateSettings& settings, TemplateRefs& refs);
    static void ApplyCanvasGroup(CanvasGroup& group, const TemplateSettings& settings, TemplateRefs& refs);
    static void ApplyGraphicRaycaster(GraphicRaycaster& raycaster, const TemplateSettings& settings,
                                      TemplateRefs& refs);
    static void ApplyGraphic(Graphic& graphic, const TemplateSettings& settings, TemplateRefs& refs);
    static void ApplyImage(Image& image, const TemplateSettings& settings, TemplateRefs& refs);
    static void ApplyText(UIText& text, const TemplateSettings& settings, TemplateRefs& refs);
    static void ApplyRectMask2D(RectMask2D& mask, const TemplateSettings& settings, TemplateRefs& refs);
    static void ApplyMask(Mask& mask, const TemplateSettings& settings, TemplateRefs& refs);
    static void ApplyCamera(Camera& camera, const TemplateSettings& settings, TemplateRefs& refs);
    static void ApplyEventSystem(EventSystem& system, const TemplateSettings& settings, TemplateRefs& refs);

    static void ApplySelectable(Selectable& selectable, const TemplateSettings& settings, TemplateRefs& refs);
    static void ApplyButton(Button& button, const TemplateSettings& settings, TemplateRefs& refs);
    static void ApplyToggle(Toggle& toggle, const TemplateSettings& settings, TemplateRefs& refs);
    static void ApplyToggleGroup(ToggleGroup& group, const TemplateSettings& settings, TemplateRefs& refs);
    static void ApplySlider(Slider& slider, const TemplateSettings& settings, TemplateRefs& refs);
    static void ApplyScrollRect(ScrollRect& scroll, const TemplateSettings& settings, TemplateRefs& refs);
    static void ApplyRecyclingList(RecyclingListView& list, const TemplateSettings& settings,
                                   TemplateRefs& refs);
    static void ApplyRecyclingGrid(RecyclingGridView& grid, const TemplateSettings& settings,
                                   TemplateRefs& refs);

    static void ApplyLayoutElement(LayoutElement& element, const TemplateSettings& settings,
                                   TemplateRefs& refs);
    static void ApplyLayoutGroup(LayoutGroup& group, const TemplateSettings& settings, TemplateRefs& refs);
    static void ApplyHorizontalOrVerticalLayoutGroup(HorizontalOrVerticalLayoutGroup& group,
                                                     const TemplateSettings& settings, TemplateRefs& refs);
    static void ApplyGridLayoutGroup(GridLayoutGroup& group, const TemplateSettings& settings,
                                     TemplateRefs& refs);
    static void ApplyContentSizeFitter(ContentSizeFitter& fitter, const TemplateSettings& settings,
                                       TemplateRefs& refs);

    // The index of the member's text among `names` (logged, fallback, when it is none of them).
    static int ReadChoice(const TemplateSettings& settings, std::string_view member,
                          std::initializer_list<std::string_view> names, int fallback);
};

} // namespace engine
