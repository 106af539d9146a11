/*
 * Looks up the close and redirect buttons of the failure template and leaves their wiring to
 * FailPanel. Init has to run before the panel reads the two pointers, which it tests for null.
 */
#include "battle/dungeonpanels/FailPanelView.h"

#include "core/helpers/GameHelperComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "ui/widgets/buttons/UIButton.h"

void FailPanelView::Register()
{
    engine::ComponentRegistry::Register<FailPanelView>(
        "FailPanelView", [](FailPanelView& view, const engine::TemplateSettings& s, engine::TemplateRefs&)
        { ApplyViewSettings(view, s); });
}

void FailPanelView::Init()
{
    UIViewBase::Init();
    GameHelper::GetILRComponentAtPath<UIButton>(GetTransform(), "Panel/CloseBtn", CloseBtn);
    GameHelper::GetILRComponentAtPath<UIButton>(GetTransform(), "Panel/ToBtn", ToBtn);
}
