/*
 * Binds the ad button by its path in the template and writes the coin amount, leaving the shared
 * parts to PlacementRewardView.
 */
#include "liveops/placement/ExtraPanelView.h"

#include "core/helpers/GameHelperComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"

void ExtraPanelView::Register()
{
    engine::ComponentRegistry::Register<ExtraPanelView>(
        "ExtraPanelView", [](ExtraPanelView& view, const engine::TemplateSettings& s, engine::TemplateRefs&)
        { ApplyViewSettings(view, s); });
}

// The base binds its own parts first; ExtraPanel tests AdBtn for null before wiring it.
void ExtraPanelView::Init()
{
    PlacementRewardView::Init();
    GameHelper::GetILRComponentAtPath(GetTransform(), "Panel/AdBtn", AdBtn);
}

void ExtraPanelView::ShowInfo(double rewardCoinCount)
{
    if (RewardTxt != nullptr) RewardTxt->SetText(CoinText(rewardCoinCount));
}
