#pragma once

#include "engine/core/Action.h"
#include "engine/core/Connection.h"
#include "engine/core/Handle.h"
#include "ui/panels/UIViewBase.h"

namespace engine
{
class GameObject;
class Transform;
} // namespace engine

class MyText;
class UIButton;

// The first-purchase screen's template: "Panel/CloseBtn", "Panel/BuyBtn", "Panel/NoBuyBtn"
// with its "NoBuyTxt", "Panel/HeroTxt" and the hero anchor "Panel/Hero".
class FirstChargePanelView : public UIViewBase
{
public:
    UIButton* CloseBtn = nullptr;
    UIButton* BuyBtn = nullptr;
    UIButton* NoBuyBtn = nullptr;
    MyText* NoBuyTxt = nullptr;
    MyText* HeroTxt = nullptr;
    engine::Transform* hero = nullptr;
    float scale = 3.2f;
    // The hero figure once loaded (one per view).
    engine::Handle<engine::GameObject> heroSpine;
    bool heroSpineAsked = false;

    // The close and buy buttons' actions.
    engine::Action<> closeAction;
    engine::Action<> buyAction;

    void Init() override;
    void Dispose() override;

    static void Register();

private:
    engine::Connection m_Close;
    engine::Connection m_Buy;
};
