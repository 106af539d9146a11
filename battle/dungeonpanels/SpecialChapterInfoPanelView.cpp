/*
 * Binds the entry panel's template to typed pointers. Register enters the class in the component
 * registry with a function that applies the template's settings, and Init then looks up each
 * widget by its path below the view's transform.
 */
#include "battle/dungeonpanels/SpecialChapterInfoPanelView.h"

#include "core/helpers/GameHelperComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"

void SpecialChapterInfoPanelView::Register()
{
    engine::ComponentRegistry::Register<SpecialChapterInfoPanelView>(
        "SpecialChapterInfoPanelView",
        [](SpecialChapterInfoPanelView& view, const engine::TemplateSettings& s, engine::TemplateRefs&)
        { ApplyViewSettings(view, s); });
}

void SpecialChapterInfoPanelView::Init()
{
    UIViewBase::Init();
    const engine::Transform* t = GetTransform();
    // The paths must match the object names in the template. The panel tests each of these
    // pointers before using it, so a widget whose pointer is null is just not filled or wired.
    GameHelper::GetILRComponentAtPath<UIButton>(t, "Panel/ToBtn", ToBtn);
    GameHelper::GetILRComponentAtPath<UIButton>(t, "Panel/CloseBtn", CloseBtn);
    GameHelper::GetILRComponentAtPath<MyText>(t, "Panel/RecardTotalHurtTxt", recardTotalHurtTxt);
    GameHelper::GetILRComponentAtPath<MyText>(t, "Panel/RecardMaxHpCountTxt", recardMaxHpCountTxt);
    GameHelper::GetILRComponentAtPath<engine::Image>(t, "Panel/Info/RewardIcon", rewardIcon);
    GameHelper::GetILRComponentAtPath<engine::Image>(t, "Panel/Info/CostIcon", costIcon);
    GameHelper::GetILRComponentAtPath<MyText>(t, "Panel/Info/CostTxt", costTxt);
}
