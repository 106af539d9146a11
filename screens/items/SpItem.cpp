/*
 * Puts a select mark and a tap on top of the parts that TreeNodeItem finds and draws. The
 * template's line settings are bound at registration, FindParts looks up the rest once, and
 * SetData then draws a node's state. A tap reaches OnItemClickEvent, which the owner assigns
 * itself, as SetData leaves it alone.
 */
#include "screens/items/SpItem.h"

#include "core/helpers/GameHelperComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/TemplateRefs.h"
#include "engine/content/TemplateSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"

#include <utility>

void SpItem::Register()
{
    engine::ComponentRegistry::Register<SpItem>(
        "SpItem", [](SpItem& item, const engine::TemplateSettings& s, engine::TemplateRefs& refs)
        { BindLineSettings(item, s, refs); });
}

void SpItem::Awake()
{
    FindParts();
}

void SpItem::FindParts()
{
    // Keeps the click handler from being added more than once, as both Awake and SetData come
    // through here.
    if (m_Found) return;
    m_Found = true;
    const engine::Transform* root = GetTransform();
    FindNodeParts(root);
    GameHelper::GetILRComponentAtPath(root, "Select", select);
    if (auto* btn = GameHelper::GetILRComponent<UIButton>(root))
        btn->OnClickNotify.Add(engine::Action<UIButton*>(this, &SpItem::OnBtnClick));
}

void SpItem::SetData(std::int32_t id, bool isSelect, bool isLock, std::shared_ptr<engine::Sprite> iconSprite,
                     const std::string& countProgress, int frame)
{
    FindParts();
    m_Id = id;
    if (lockMask != nullptr) lockMask->SetActive(isLock);
    if (select != nullptr) select->GetGameObject()->SetActive(isSelect);
    // A null sprite leaves the shown icon in place.
    if (icon != nullptr && iconSprite) icon->SetSprite(std::move(iconSprite));
    ShowNodeState(frame);
    if (countTxt != nullptr) countTxt->SetText(countProgress);
}

void SpItem::OnBtnClick(UIButton* button)
{
    (void)button;
    OnItemClick();
}

void SpItem::OnItemClick()
{
    // An owner can pass -1 as the id to draw a node that does not react to taps.
    if (m_Id == -1) return;
    if (OnItemClickEvent) OnItemClickEvent(m_Id);
}
