/*
 * Ties the hub's component types to the names its templates use, so that a component built from a
 * template gets its settings. A registration takes the type's name and, where there is something
 * to configure, a function that copies settings into the new component. Plain values are read with
 * the field's current value as the fallback, so the defaults live in the component classes. Links
 * to other components or objects go through TemplateRefs, whose callbacks store them as handles.
 * The registrations must be in place before a template that uses these names is instantiated.
 */
#include "hub/HubComponentTypes.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/TemplateRefs.h"
#include "engine/content/TemplateSettings.h"
#include "hub/MainPanelView.h"
#include "hub/RelicSlotItem.h"
#include "hub/TraitsGeartLvItem.h"
#include "hub/TraitsItem.h"
#include "engine/core/GameObject.h"
#include "ui/widgets/pages/MenuContentItem.h"
#include "ui/widgets/pages/MyScrollViewBtnGroup.h"
#include "ui/widgets/pages/PageView.h"
#include "ui/widgets/pages/SliderBtnContentItem.h"
#include "ui/widgets/pages/SliderBtnGroupComp.h"
#include "ui/widgets/pages/SliderContentsCtrl.h"
#include "ui/widgets/small/UIMoveComp.h"

namespace
{
using engine::TemplateRefs;
using engine::TemplateSettings;

// The frame's widgets as the hub's template sets them.
void RegisterFrameWidgets()
{
    engine::ComponentRegistry::Register<MyScrollViewBtnGroup>(
        "MyScrollViewBtnGroup",
        [](MyScrollViewBtnGroup& group, const TemplateSettings& s, TemplateRefs& refs)
        {
            group.CellScale = s.GetFloat("CellScale", group.CellScale);
            group.CellSelectColor = s.GetColor("CellSelectColor", group.CellSelectColor);
            // The quoted keys have to match the template's spelling exactly, this one included; a
            // key that differs from the template's leaves the field at its default.
            group.ClellNormalColor = s.GetColor("ClellNormalColor", group.ClellNormalColor);
            // The callback holds the group by reference, so the group must still exist when the
            // link is delivered. The same holds for the two links of MenuContentItem.
            refs.BindComponent<PageView>(
                s, "pageView", [&group](PageView* view) { group.pageView = engine::Handle<PageView>(view); });
        });
    engine::ComponentRegistry::Register<PageView>("PageView",
                                                  [](PageView& view, const TemplateSettings& s, TemplateRefs&)
                                                  { view.speed = s.GetFloat("speed", view.speed); });
    engine::ComponentRegistry::Register<MenuContentItem>(
        "MenuContentItem",
        [](MenuContentItem& item, const TemplateSettings& s, TemplateRefs& refs)
        {
            item.Index = s.GetInt("Index", item.Index);
            item.MoveToY = s.GetFloat("MoveToY", item.MoveToY);
            // The curve is replaced only when the setting is present and parses; otherwise the
            // item keeps the curve it was constructed with.
            if (const auto* curve = s.Raw("AnimationCurve"))
                if (auto parsed = engine::AnimationCurve::FromJson(*curve))
                    item.AnimationCurve = std::move(*parsed);
            refs.BindObject(s, "BattleAttributesContent",
                            [&item](engine::GameObject* content)
                            { item.BattleAttributesContent = engine::Handle<engine::GameObject>(content); });
            refs.BindComponent<MyScrollViewBtnGroup>(s, "BtnGroup",
                                                     [&item](MyScrollViewBtnGroup* group) {
                                                         item.BtnGroup =
                                                             engine::Handle<MyScrollViewBtnGroup>(group);
                                                     });
        });
    // Registered by name alone, with no function to read settings, so values written for it in a
    // template would not be applied here.
    engine::ComponentRegistry::Register<SliderContentsCtrl>("SliderContentsCtrl");
    engine::ComponentRegistry::Register<SliderBtnGroupComp>(
        "SliderBtnGroupComp",
        [](SliderBtnGroupComp& group, const TemplateSettings& s, TemplateRefs&)
        {
            group.NormalColor = s.GetColor("NormalColor", group.NormalColor);
            group.SelectColor = s.GetColor("SelectColor", group.SelectColor);
        });
    engine::ComponentRegistry::Register<SliderBtnContentItem>(
        "SliderBtnContentItem", [](SliderBtnContentItem& item, const TemplateSettings& s, TemplateRefs&)
        { item.Index = s.GetInt("Index", item.Index); });
    engine::ComponentRegistry::Register<UIMoveComp>(
        "UIMoveComp",
        [](UIMoveComp& move, const TemplateSettings& s, TemplateRefs&)
        {
            move.Duration = s.GetFloat("Duration", move.Duration);
            move.EndLocalPos = s.GetVector3("EndLocalPos", move.EndLocalPos);
        });
}
} // namespace

// The single entry point: it covers the frame widgets, whatever MainPanelView registers for
// itself, and three item types that take no settings here. A new component type used by the hub's
// template needs its line here or in one of the two calls.
void HubComponentTypes::Register()
{
    RegisterFrameWidgets();
    MainPanelView::Register();
    engine::ComponentRegistry::Register<RelicSlotItem>("RelicSlotItem");
    engine::ComponentRegistry::Register<TraitsItem>("TraitsItem");
    engine::ComponentRegistry::Register<TraitsGeartLvItem>("TraitsGeartLvItem");
}
