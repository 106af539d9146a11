/*
 * Registers the pop-up offer's view and finds its two cards and two buttons by their paths in the
 * template; Dispose also forgets the previews that PopGiftPanel entered in giftSpinDic.
 */
#include "liveops/gift/PopGiftPanelView.h"

#include "core/helpers/GameHelperComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/TemplateRefs.h"
#include "engine/content/TemplateSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "liveops/gift/GiftItem.h"
#include "ui/widgets/buttons/UIButton.h"

void PopGiftPanelView::Register()
{
    engine::ComponentRegistry::Register<PopGiftPanelView>(
        "PopGiftPanelView", [](PopGiftPanelView& view, const engine::TemplateSettings& s,
                               engine::TemplateRefs&) { ApplyViewSettings(view, s); });
}

void PopGiftPanelView::Init()
{
    UIViewBase::Init();
    const engine::Transform* root = GetTransform();
    // These paths must match the template's object names exactly; the panel checks each of the
    // four pointers before using it.
    GameHelper::GetILRComponentAtPath(root, "Panel/GiftItem1", giftItem1);
    GameHelper::GetILRComponentAtPath(root, "Panel/GiftItem2", giftItem2);
    GameHelper::GetILRComponentAtPath(root, "Panel/CloseButton", CloseBtn);
    GameHelper::GetILRComponentAtPath(root, "Panel/Button", SubmitBtn);
}

void PopGiftPanelView::Dispose()
{
    UIViewBase::Dispose();
    // Markers of loads still on their way go too, so an id looked up after this counts as never
    // asked for.
    giftSpinDic.clear();
}
