/*
 * Finds the probability screen's parts by path and fills them on request. Init must run before
 * Refresh, which sets the level text, the next button and one text per row, leaving out parts that
 * were not found.
 */
#include "liveops/lottery/ShopProbabilityPanelView.h"

#include "core/helpers/GameHelperComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "liveops/lottery/ShopProbabilityItem.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"

#include <string>

void ShopProbabilityPanelView::Register()
{
    engine::ComponentRegistry::Register<ShopProbabilityPanelView>(
        "ShopProbabilityPanelView", [](ShopProbabilityPanelView& view, const engine::TemplateSettings& s,
                                       engine::TemplateRefs&) { ApplyViewSettings(view, s); });
}

void ShopProbabilityPanelView::Init()
{
    UIViewBase::Init();
    const engine::Transform* root = GetTransform();
    GameHelper::GetILRComponentAtPath(root, "Panel/CloseBtn", CloseBtn);
    GameHelper::GetILRComponentAtPath(root, "Panel/PreLvBtn", PreLvBtn);
    GameHelper::GetILRComponentAtPath(root, "Panel/NextLvBtn", NextLvBtn);
    GameHelper::GetILRComponentAtPath(root, "Panel/LvTxt", lvTxt);
    // The rows' order decides which chance each one shows, so moving rows in the template changes
    // their meaning.
    items = GameHelper::GetILRComponentsInChildren<ShopProbabilityItem>(root, false);
}

void ShopProbabilityPanelView::Refresh(std::int32_t lv, bool isMax, const std::vector<float>& percents)
{
    if (lvTxt != nullptr) lvTxt->SetText("Lv" + std::to_string(lv));
    if (NextLvBtn != nullptr) NextLvBtn->GetGameObject()->SetActive(!isMax);
    // Chances are matched to rows by position alone. With five rows and four chances no row is
    // written, rather than some showing new values beside old ones.
    if (items.empty() || items.size() != percents.size()) return;
    for (std::size_t k = 0; k < items.size(); ++k)
        items[k]->SetData(ShopProbabilityItem::PercentText(percents[k]));
}

void ShopProbabilityPanelView::Dispose()
{
    // These are plain pointers to components the view does not own, so they are dropped, not
    // deleted.
    items.clear();
    UIViewBase::Dispose();
}
