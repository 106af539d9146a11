#pragma once

#include "engine/core/Signal.h"
#include "engine/core/Component.h"

#include <memory>

namespace engine
{
class GameObject;
}

class CombineItem;
class UIButton;

namespace CustomScrollList
{
class MyRoleGridItemModel;
}

// A stand-alone role cell: shows one role model outside a grid and reports taps on it.
class RoleCellPrefabComp : public engine::Component
{
public:
    engine::Signal<RoleCellPrefabComp, std::shared_ptr<CustomScrollList::MyRoleGridItemModel>>
        OnRoleItemClickNotify;

    void Awake() override;
    void OnBtnClick(UIButton* btn);
    void Active(bool active);
    // An absent model is ignored.
    void SetModel(std::shared_ptr<CustomScrollList::MyRoleGridItemModel> model);

    CombineItem* _combineItem = nullptr;
    UIButton* _clickBtn = nullptr;
    engine::GameObject* _Views = nullptr;
    std::shared_ptr<CustomScrollList::MyRoleGridItemModel> _model;
};
