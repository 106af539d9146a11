// Settings of the widgets: selectables, scroll views and recycling lists.

#include "engine/content/TemplateAsset.h"
#include "engine/content/TemplateRefs.h"
#include "engine/content/TemplateSettings.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RecyclingGridView.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIAssetLookup.h"
#include "engine/ui/UIContent.h"

namespace engine
{

// Shared base of button, toggle and slider, called first by each of them.
void UIContent::ApplySelectable(Selectable& selectable, const TemplateSettings& s, TemplateRefs& refs)
{
    selectable.SetInteractable(s.GetBool("interactable", selectable.Interactable()));
    selectable.SetTransition(static_cast<Selectable::Transition>(
        ReadChoice(s, "transition", {"None", "ColorTint"}, static_cast<int>(selectable.GetTransition()))));
    // The target graphic is delivered by callback, so code in these functions cannot count on it
    // being set yet. The captured reference needs the selectable to outlive the callback.
    refs.BindComponent<Graphic>(s, "targetGraphic",
                                [&selectable](Graphic* graphic) { selectable.SetTargetGraphic(graphic); });
}

// A button has no settings beyond the shared ones; its own function gives it a place in the
// registry and for derived components.
void UIContent::ApplyButton(Button& button, const TemplateSettings& s, TemplateRefs& refs)
{
    ApplySelectable(button, s, refs);
}

void UIContent::ApplyToggle(Toggle& toggle, const TemplateSettings& s, TemplateRefs& refs)
{
    ApplySelectable(toggle, s, refs);
    // Uses the setter without notification, because reading the initial state from a template is
    // not a change made by the user. The slider's value is treated the same way.
    toggle.SetIsOnWithoutNotify(s.GetBool("isOn", toggle.IsOn()));
    toggle.SetToggleTransition(static_cast<Toggle::ToggleTransition>(
        ReadChoice(s, "toggleTransition", {"None", "Fade"}, static_cast<int>(toggle.GetToggleTransition()))));
    refs.BindComponent<Graphic>(s, "graphic", [&toggle](Graphic* graphic) { toggle.SetGraphic(graphic); });
    refs.BindComponent<ToggleGroup>(s, "group", [&toggle](ToggleGroup* group) { toggle.SetGroup(group); });
}

void UIContent::ApplyToggleGroup(ToggleGroup& group, const TemplateSettings& s, TemplateRefs&)
{
    group.SetAllowSwitchOff(s.GetBool("allowSwitchOff", group.AllowSwitchOff()));
}

void UIContent::ApplySlider(Slider& slider, const TemplateSettings& s, TemplateRefs& refs)
{
    ApplySelectable(slider, s, refs);
    // The index follows the order of the names, so "BottomToTop" gives 2.
    slider.SetDirection(static_cast<Slider::Direction>(
        ReadChoice(s, "direction", {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"},
                   static_cast<int>(slider.GetDirection()))));
    // The limits and the whole-number flag go in before the value, so a slider from 0 to 100
    // already has that range when its value of 50 arrives. Keep this order when adding settings.
    slider.SetMinValue(s.GetFloat("minValue", slider.MinValue()));
    slider.SetMaxValue(s.GetFloat("maxValue", slider.MaxValue()));
    slider.SetWholeNumbers(s.GetBool("wholeNumbers", slider.WholeNumbers()));
    slider.SetValueWithoutNotify(s.GetFloat("value", slider.Value()));
    refs.BindComponent<RectTransform>(s, "fillRect",
                                      [&slider](RectTransform* rect) { slider.SetFillRect(rect); });
    refs.BindComponent<RectTransform>(s, "handleRect",
                                      [&slider](RectTransform* rect) { slider.SetHandleRect(rect); });
}

// Also the first step for recycling lists and grids, which therefore accept every scroll setting.
void UIContent::ApplyScrollRect(ScrollRect& scroll, const TemplateSettings& s, TemplateRefs& refs)
{
    // Content and viewport are named by reference and bound by callback, like the graphics of the
    // selectables.
    refs.BindComponent<RectTransform>(s, "content",
                                      [&scroll](RectTransform* rect) { scroll.SetContent(rect); });
    refs.BindComponent<RectTransform>(s, "viewport",
                                      [&scroll](RectTransform* rect) { scroll.SetViewport(rect); });
    scroll.SetHorizontal(s.GetBool("horizontal", scroll.Horizontal()));
    scroll.SetVertical(s.GetBool("vertical", scroll.Vertical()));
    // "Elastic" gives 1. Elasticity and deceleration are stored even when the movement type or the
    // inertia flag chosen here is another.
    scroll.SetMovementType(static_cast<ScrollRect::MovementType>(
        ReadChoice(s, "movementType", {"Unrestricted", "Elastic", "Clamped"},
                   static_cast<int>(scroll.GetMovementType()))));
    scroll.SetElasticity(s.GetFloat("elasticity", scroll.Elasticity()));
    scroll.SetInertia(s.GetBool("inertia", scroll.Inertia()));
    scroll.SetDecelerationRate(s.GetFloat("decelerationRate", scroll.DecelerationRate()));
}

void UIContent::ApplyRecyclingList(RecyclingListView& list, const TemplateSettings& s, TemplateRefs& refs)
{
    ApplyScrollRect(list, s, refs);
    // Vertical comes first here, so it is 0; the grid layout group's start axis lists Horizontal
    // first. The two lists are not interchangeable.
    list.SetOrientation(static_cast<RecyclingListView::Orientation>(
        ReadChoice(s, "orientation", {"Vertical", "Horizontal"}, static_cast<int>(list.GetOrientation()))));
    if (s.Has("templates"))
    {
        std::vector<std::shared_ptr<const TemplateAsset>> templates;
        // An address that fails to load is logged and left out, and later ones move up: if the
        // second of three fails, the third ends at index 1.
        for (const std::string& address : s.GetStringArray("templates"))
            if (auto asset = UIAssetLookup::LoadTemplate(address, s.Where("templates")))
                templates.push_back(std::move(asset));
        // Replaces the whole set, even with an empty one when nothing loaded. Without "templates"
        // the list keeps what it has.
        list.SetTemplates(std::move(templates));
    }
    list.SetDefaultItemSize(s.GetFloat("itemSize", list.DefaultItemSize()));
    list.SetSpacing(s.GetFloat("spacing", list.Spacing()));
    list.SetPaddingStart(s.GetFloat("paddingStart", list.PaddingStart()));
    list.SetPaddingEnd(s.GetFloat("paddingEnd", list.PaddingEnd()));
    list.SetMeasureItems(s.GetBool("measureItems", list.MeasureItems()));
    list.SetBufferPixels(s.GetFloat("buffer", list.BufferPixels()));
}

// Settings build up in layers: scroll rect, then list, then grid. The "spacing" read by the list
// and the "cellSpacing" read here are separate values, and a template can give both.
void UIContent::ApplyRecyclingGrid(RecyclingGridView& grid, const TemplateSettings& s, TemplateRefs& refs)
{
    ApplyRecyclingList(grid, s, refs);
    grid.SetCellsPerGroup(s.GetInt("cellsPerGroup", grid.CellsPerGroup()));
    grid.SetCellSize(s.GetVector2("cellSize", grid.CellSize()));
    grid.SetCellSpacing(s.GetFloat("cellSpacing", grid.CellSpacing()));
}

} // namespace engine
