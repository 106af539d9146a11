/*
 * Moves the inherited reward grid into a scroll view by pointing content at another node; making,
 * filling and recycling the cells stays with RewardPanelView.
 */
#include "screens/rewards/CommonRewardPanelView.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void CommonRewardPanelView::Register()
{
    engine::ComponentRegistry::Register<CommonRewardPanelView>(
        "CommonRewardPanelView", [](CommonRewardPanelView& view, const engine::TemplateSettings& s,
                                    engine::TemplateRefs&) { ApplyRewardSettings(view, s); });
}

void CommonRewardPanelView::Init()
{
    // Must come first: it sets content to the grid's own node, which is hidden below before
    // content is replaced.
    RewardPanelView::Init();
    const engine::Transform* root = GetTransform();
    if (content != nullptr) content->GetGameObject()->SetActive(false);
    content = root->Find("Panel/ScrollView/Viewport/Content");
    title = root->Find("Panel/ScrollView");
    if (title != nullptr) title->GetGameObject()->SetActive(true);
}

engine::Vector3 CommonRewardPanelView::FlyPos() const
{
    return title != nullptr ? title->Position() : engine::Vector3{0.0f, 0.0f, 0.0f};
}
