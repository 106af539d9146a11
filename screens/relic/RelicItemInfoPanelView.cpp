/*
 * Registers the view under its template name and, in Init, looks up by node path the four parts
 * that the relic screen fills or listens to.
 */
#include "screens/relic/RelicItemInfoPanelView.h"

#include "core/helpers/GameHelperComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/cells/RelicItem.h"

void RelicItemInfoPanelView::Register()
{
    engine::ComponentRegistry::Register<RelicItemInfoPanelView>(
        "RelicItemInfoPanelView", [](RelicItemInfoPanelView& view, const engine::TemplateSettings& s,
                                     engine::TemplateRefs&) { ApplyViewSettings(view, s); });
}

void RelicItemInfoPanelView::Init()
{
    UIViewBase::Init();
    const engine::Transform* root = GetTransform();
    // The paths start at the view's own transform, so a node renamed or moved in the template
    // needs the same change here. The panel tests these pointers before using them.
    GameHelper::GetILRComponentAtPath(root, "Panel/RelicItem", relicItem);
    GameHelper::GetILRComponentAtPath(root, "Panel/NameTxt", nameTxt);
    GameHelper::GetILRComponentAtPath(root, "Panel/DesTxt", desTxt);
    GameHelper::GetILRComponentAtPath(root, "Panel/CloseBtn", CloseBtn);
}
