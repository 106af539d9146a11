/*
 * Adds a close button and a shorter way of filling to the inherited item card. OnCreate finds the
 * button and routes its click to OnCloseBtnEvent, while SetData leaves level and count to
 * ShowLevelAndCount and sets the two sprites itself.
 */
#include "screens/items/WillReplaceOtherInfoItem.h"

#include "core/helpers/GameHelperComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "ui/widgets/buttons/UIButton.h"

#include <utility>

void WillReplaceOtherInfoItem::Register()
{
    // No template setting is read for this component, so the callback is empty.
    engine::ComponentRegistry::Register<WillReplaceOtherInfoItem>(
        "WillReplaceOtherInfoItem",
        [](WillReplaceOtherInfoItem&, const engine::TemplateSettings&, engine::TemplateRefs&) {});
}

void WillReplaceOtherInfoItem::OnCreate()
{
    CurEquipItem::OnCreate();
    GameHelper::GetILRComponentAtPath(GetTransform(), "Views/CloseBtn", CloseBtn);
    if (CloseBtn != nullptr)
        CloseBtn->OnClickNotify.Add(
            engine::Action<UIButton*>(this, &WillReplaceOtherInfoItem::OnCloseBtnClick));
}

void WillReplaceOtherInfoItem::SetData(std::int32_t id, std::int32_t lv, std::int32_t curCount,
                                       std::int32_t totalCount, std::shared_ptr<engine::Sprite> iconSprite,
                                       std::shared_ptr<engine::Sprite> quality)
{
    // The card must be created before the widgets below are used.
    EnsureCreated();
    equipId = id;
    ShowLevelAndCount(lv, curCount, totalCount);
    if (icon != nullptr && iconSprite) icon->SetSprite(std::move(iconSprite));
    // Unlike the icon, a null quality sprite is still passed on to the image.
    if (bg != nullptr) bg->SetSprite(std::move(quality));
}

void WillReplaceOtherInfoItem::OnCloseBtnClick(UIButton* button)
{
    (void)button;
    // With no handler set, the click does nothing.
    if (OnCloseBtnEvent) OnCloseBtnEvent();
}
