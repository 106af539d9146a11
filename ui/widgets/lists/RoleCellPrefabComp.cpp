/*
 * Shows one role model in a cell of its own, applying the model's dress-up sprites and passing
 * taps on together with the model. Awake finds the picture and the button, so it has to run before
 * SetModel for the sprites to be applied.
 */
#include "ui/widgets/lists/RoleCellPrefabComp.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ListViewsHolder.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/cells/CombineItem.h"
#include "ui/widgets/lists/RoleGridAdapter.h"

void RoleCellPrefabComp::Awake()
{
    _Views = GetGameObject()->Find("Views");
    _combineItem = engine::ListViewsHolder::Find<CombineItem>(_Views, "CombineItem");
    _clickBtn = engine::ListViewsHolder::Find<UIButton>(_Views, "ClickBtn");
    if (_clickBtn != nullptr)
        _clickBtn->OnClickNotify.Add(engine::Action<UIButton*>(this, &RoleCellPrefabComp::OnBtnClick));
}

void RoleCellPrefabComp::OnBtnClick(UIButton*)
{
    if (_model != nullptr) OnRoleItemClickNotify.Invoke(_model);
}

void RoleCellPrefabComp::Active(bool active)
{
    GetGameObject()->SetActive(active);
}

void RoleCellPrefabComp::SetModel(std::shared_ptr<CustomScrollList::MyRoleGridItemModel> model)
{
    if (model == nullptr) return;
    Active(true);
    // The parameter is empty after this move, so the loop below has to read _model.
    _model = std::move(model);
    for (const SpineDressUpData& record : _model->dressDatas)
        if (_combineItem != nullptr) _combineItem->SetSprite(record.ToName, record.Sprite);
}
