/*
 * Makes the monthly-card view usable: Register tells the engine how to fill it from a template,
 * Init finds the widgets by path and prepares the pool of reward cells, and Dispose takes the pool
 * down. The registered function has to set monthlyItem before Init runs, because Init fills the
 * pool from it.
 */
#include "liveops/gift/MonthlyPanelView.h"

#include "core/helpers/GameHelperComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/TemplateRefs.h"
#include "engine/content/TemplateSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"

void MonthlyPanelView::Register()
{
    engine::ComponentRegistry::Register<MonthlyPanelView>(
        "MonthlyPanelView",
        [](MonthlyPanelView& view, const engine::TemplateSettings& s, engine::TemplateRefs&)
        {
            ApplyViewSettings(view, s);
            view.monthlyItem = TemplateCopy::FromReference(s, "monthlyItem");
        });
}

void MonthlyPanelView::Init()
{
    UIViewBase::Init();
    const engine::Transform* root = GetTransform();
    GameHelper::GetILRComponentAtPath(root, "Panel/CloseBtn", CloseBtn);
    GameHelper::GetILRComponentAtPath(root, "Panel/BuyBtn", BuyBtn);
    GameHelper::GetILRComponentAtPath(root, "Panel/TodayTakeBtn", TodayTakeBtn);
    GameHelper::GetILRComponentAtPath(root, "Panel/BuyBtn/BuyTxt", BuyTxt);
    GameHelper::GetILRComponentAtPath(root, "Panel/TitleTxt", TitleTxt);
    GameHelper::GetILRComponentAtPath(root, "Panel/RemainTimeTxt", RemainTimeTxt);
    // A template without this object leaves TodayTaked null, which the panel checks before use.
    if (const engine::Transform* taked = root->Find("Panel/TodayTaked")) TodayTaked = taked->GetGameObject();
    itemParent = root->Find("Panel/ItemView/Viewport/Content");
    // The pool object is made in any case, but gets its 4 starting cells only when both the cell
    // template and the parent are there.
    itemPool = std::make_unique<ScrollViewItemCachePool<RewardItem>>();
    if (monthlyItem.IsSet() && itemParent != nullptr) itemPool->Init(InitCells, monthlyItem, itemParent);
}

void MonthlyPanelView::Dispose()
{
    // The free cells stand under the pool's own root, which the screen's object does not hold.
    if (itemPool != nullptr)
        if (engine::GameObject* spare = itemPool->CachePoolRoot()) engine::GameObject::Destroy(spare);
    // Comes after the root was fetched and destroyed, since the pool is the only way to it from
    // here.
    itemPool.reset();
    UIViewBase::Dispose();
}
