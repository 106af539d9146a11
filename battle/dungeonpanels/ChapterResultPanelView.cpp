/*
 * Finds the reward icon, the amount text and the confirm button of the victory template, and fills
 * the first two on request. Init has to run before SetData; the button is only exposed here, and
 * the panel that owns the view connects it.
 */
#include "battle/dungeonpanels/ChapterResultPanelView.h"

#include "core/helpers/GameHelperComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"

void ChapterResultPanelView::Register()
{
    engine::ComponentRegistry::Register<ChapterResultPanelView>(
        "ChapterResultPanelView", [](ChapterResultPanelView& view, const engine::TemplateSettings& s,
                                     engine::TemplateRefs&) { ApplyViewSettings(view, s); });
}

void ChapterResultPanelView::Init()
{
    UIViewBase::Init();
    GameHelper::GetILRComponentAtPath<engine::Image>(GetTransform(), "Panel/Info/RewardIcon", rewardIcon);
    GameHelper::GetILRComponentAtPath<MyText>(GetTransform(), "Panel/Info/RewardTxt", rewardTxt);
    GameHelper::GetILRComponentAtPath<UIButton>(GetTransform(), "Panel/SubmitBtn", SubmitBtn);
}

void ChapterResultPanelView::SetData(std::shared_ptr<engine::Sprite> icon, const std::string& count)
{
    // A null icon leaves the template's present sprite in place, while the amount below is still
    // updated.
    if (rewardIcon != nullptr && icon) rewardIcon->SetSprite(std::move(icon));
    if (rewardTxt != nullptr) rewardTxt->SetText(count);
}
