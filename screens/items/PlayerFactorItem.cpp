/*
 * Shows one factor line as an icon and reports its id when tapped. The button is wired once in
 * FindParts, and the tap goes through OnBtnClick to OnItemClick, which calls the action stored by
 * the latest SetData. That lets a pooled icon move to another line or owner without touching the
 * button again.
 */
#include "screens/items/PlayerFactorItem.h"

#include "core/helpers/GameHelperComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/small/GrayComp.h"

#include <utility>

void PlayerFactorItem::Register()
{
    engine::ComponentRegistry::Register<PlayerFactorItem>(
        "PlayerFactorItem", [](PlayerFactorItem&, const engine::TemplateSettings&, engine::TemplateRefs&) {});
}

void PlayerFactorItem::Awake()
{
    FindParts();
}

void PlayerFactorItem::FindParts()
{
    // Beyond saving look-ups, this guard keeps the click handler from being added twice, which
    // would report each tap twice.
    if (m_Found) return;
    m_Found = true;
    const engine::Transform* root = GetTransform();
    GameHelper::GetILRComponentAtPath(root, "Icon", icon);
    // The same "Icon" object carries both the image and the component that greys it.
    GameHelper::GetILRComponentAtPath(root, "Icon", iconGray);
    GameHelper::GetILRComponentAtPath(root, "LvTxt", lvTxt);
    if (const engine::Transform* mark = root->Find("Select")) select = mark->GetGameObject();
    btn = GameHelper::GetILRComponent<UIButton>(root);
    if (btn != nullptr)
        btn->OnClickNotify.Add(engine::Action<UIButton*>(this, &PlayerFactorItem::OnBtnClick));
}

void PlayerFactorItem::SetData(std::int32_t id, bool unlock, std::shared_ptr<engine::Sprite> iconSprite,
                               const std::string& lv, bool isSelect, engine::Action<std::int32_t> clickEvent)
{
    // A fresh copy can receive data before its Awake, and the parts must be there by then.
    FindParts();
    OnItemClickEvent = std::move(clickEvent);
    m_Id = id;
    // Both ways: a reused icon may have shown a locked line before.
    if (iconGray != nullptr) iconGray->Gray(!unlock);
    if (icon != nullptr) icon->SetSprite(std::move(iconSprite));
    if (lvTxt != nullptr) lvTxt->SetText(lv);
    if (select != nullptr) select->SetActive(isSelect);
}

void PlayerFactorItem::OnBtnClick(UIButton* button)
{
    (void)button;
    OnItemClick();
}

void PlayerFactorItem::OnItemClick()
{
    // An icon that has not been given a line yet still has a working button; its tap is dropped
    // here.
    if (m_Id == -1) return;
    if (OnItemClickEvent) OnItemClickEvent(m_Id);
}
