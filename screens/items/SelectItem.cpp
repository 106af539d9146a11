/*
 * Extends the selectable frame with an icon, lock, amount and free mark. Show stores the id and
 * sets the marks at once, while the icon is requested by name and arrives through OnIconLoaded.
 * Taps are connected in OnEnable and dropped in OnDisable, and go out through OnItemClickEvent
 * with the id of the latest Show.
 */
#include "screens/items/SelectItem.h"

#include "core/GameEnum.h"
#include "core/helpers/GameHelperComponents.h"
#include "core/view/ToolsSprite.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"

#include <string>
#include <utility>

void SelectItem::Register()
{
    engine::ComponentRegistry::Register<SelectItem>(
        "SelectItem", [](SelectItem&, const engine::TemplateSettings&, engine::TemplateRefs&) {});
}

void SelectItem::OnCreate()
{
    // The base step comes first: it finds the frame image and sprites and calls Select(false), all
    // before the parts below are looked up.
    SelectCommonItem::OnCreate();
    const engine::Transform* root = GetTransform();
    GameHelper::GetILRComponentAtPath(root, "ItemIcon", m_ItemIcon);
    GameHelper::GetILRComponentAtPath(root, "Lock", lockImg);
    GameHelper::GetILRComponentAtPath(root, "ItemNum", itemNum);
    btn = GameHelper::GetILRComponent<UIButton>(root);
    GameHelper::GetILRComponentAtPath(root, "FreeIcon", freeIcon);
}

void SelectItem::OnEnable()
{
    // The button has to be found before it can be connected.
    EnsureCreated();
    if (btn != nullptr)
        m_Click = btn->OnClickNotify.Connect(engine::Action<UIButton*>(this, &SelectItem::OnBtnClick));
}

void SelectItem::OnDisable()
{
    m_Click.Disconnect();
}

void SelectItem::OnDestroy()
{
    // Also drops the listeners and the part pointers; with m_ItemIcon null, OnIconLoaded returns
    // without drawing.
    m_Click.Disconnect();
    btn = nullptr;
    OnItemClickEvent.Clear();
    m_ItemIcon = nullptr;
}

void SelectItem::Show(std::int32_t iconId, std::int32_t id, bool isLock, const std::string& num, bool free)
{
    EnsureCreated();
    itemId = id;
    // The sprite's name in the atlas is the icon id in decimal, so 1203 asks for "1203".
    Tools::SetSprite(GameEnum::AtlasType::Icon, std::to_string(iconId),
                     Tools::SpriteCallBack(this, &SelectItem::OnIconLoaded));
    // The marks are switched by enabling the component, not the object, so their objects stay
    // active.
    if (lockImg != nullptr) lockImg->SetEnabled(isLock);
    if (itemNum != nullptr) itemNum->SetText(num);
    if (freeIcon != nullptr) freeIcon->SetEnabled(free);
}

void SelectItem::OnIconLoaded(std::shared_ptr<engine::Sprite> sprite)
{
    if (m_ItemIcon == nullptr) return;
    // The arriving icon also activates the cell, so Show itself does not have to.
    Active(true);
    m_ItemIcon->SetSprite(std::move(sprite));
}

void SelectItem::ActiveIcon(bool active)
{
    EnsureCreated();
    if (m_ItemIcon != nullptr) m_ItemIcon->SetEnabled(active);
}

void SelectItem::ActiveClick(bool active)
{
    EnsureCreated();
    if (btn != nullptr) btn->SetInteractable(active);
}

void SelectItem::Hide()
{
    Active(false);
}

void SelectItem::OnBtnClick(UIButton* button)
{
    (void)button;
    OnItemClick();
}

void SelectItem::OnItemClick()
{
    // Unlike the other icons here, no id is filtered out: a tap before the first Show reports the
    // initial 0.
    OnItemClickEvent.Invoke(itemId);
}
