/*
 * Finds the close button and the day cells in the template and passes the taps of all cells on
 * through one signal, so the panel needs a single connection.
 */
#include "liveops/sign/SignPanelView.h"

#include "core/helpers/GameHelperComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "liveops/sign/SignItem.h"
#include "ui/widgets/buttons/UIButton.h"

void SignPanelView::Register()
{
    engine::ComponentRegistry::Register<SignPanelView>(
        "SignPanelView", [](SignPanelView& view, const engine::TemplateSettings& s, engine::TemplateRefs&)
        { ApplyViewSettings(view, s); });
}

void SignPanelView::Init()
{
    UIViewBase::Init();
    GameHelper::GetILRComponentAtPath<UIButton>(GetTransform(), "Panel/CloseBtn", CloseBtn);
    // Inactive cells are left out, so they lower the cell count that SignPanel compares with the
    // days.
    Items = GameHelper::GetILRComponentsInChildren<SignItem>(GetTransform(), false);
    // Drops the connections of an earlier Init; otherwise one tap would be passed on twice.
    m_ItemClicks.clear();
    for (SignItem* item : Items)
        m_ItemClicks.push_back(
            item->OnSignClick.Connect([this](engine::Vector3 position, std::int32_t id, std::int32_t rewardId)
                                      { OnSignItemClick.Invoke(position, id, rewardId); }));
}
