/*
 * Finds the screen's parts by their template paths and turns clicks into calls of two actions
 * supplied by the controller. It makes no decisions about the pack itself.
 */
#include "liveops/gift/FirstChargePanelView.h"

#include "core/helpers/GameHelperComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/TemplateRefs.h"
#include "engine/content/TemplateSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"

void FirstChargePanelView::Register()
{
    engine::ComponentRegistry::Register<FirstChargePanelView>(
        "FirstChargePanelView", [](FirstChargePanelView& view, const engine::TemplateSettings& s,
                                   engine::TemplateRefs&) { ApplyViewSettings(view, s); });
}

void FirstChargePanelView::Init()
{
    UIViewBase::Init();
    const engine::Transform* root = GetTransform();
    // The component type to look for comes from the pointer passed in, so changing a field's type
    // changes the lookup.
    GameHelper::GetILRComponentAtPath(root, "Panel/CloseBtn", CloseBtn);
    GameHelper::GetILRComponentAtPath(root, "Panel/BuyBtn", BuyBtn);
    GameHelper::GetILRComponentAtPath(root, "Panel/NoBuyBtn", NoBuyBtn);
    GameHelper::GetILRComponentAtPath(root, "Panel/NoBuyBtn/NoBuyTxt", NoBuyTxt);
    GameHelper::GetILRComponentAtPath(root, "Panel/HeroTxt", HeroTxt);
    hero = root->Find("Panel/Hero");
    // The buttons call whatever action the controller set, also one set after this.
    if (CloseBtn != nullptr)
        m_Close = CloseBtn->OnClickNotify.Connect([this](UIButton*) { closeAction.Invoke(); });
    // NoBuyBtn gets no handler here, so a tap on it starts no purchase.
    if (BuyBtn != nullptr) m_Buy = BuyBtn->OnClickNotify.Connect([this](UIButton*) { buyAction.Invoke(); });
}

void FirstChargePanelView::Dispose()
{
    // Clicks are cut before the actions are emptied. Emptying them also drops the controller
    // pointer they captured.
    m_Close.Disconnect();
    m_Buy.Disconnect();
    closeAction = {};
    buyAction = {};
    UIViewBase::Dispose();
}
