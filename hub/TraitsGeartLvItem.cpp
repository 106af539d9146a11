/*
 * Puts a level text and an icon on one badge, looking both parts up once, at the first Awake or
 * SetData.
 */
#include "hub/TraitsGeartLvItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "ui/text/MyText.h"

void TraitsGeartLvItem::Awake()
{
    FindParts();
}

void TraitsGeartLvItem::FindParts()
{
    if (m_Found) return;
    m_Found = true;
    icon = GetGameObject()->GetComponent<engine::Image>();
    if (const engine::GameObject* child = GetGameObject()->Find("LvTxt"))
        lvTxt = child->GetComponent<MyText>();
}

void TraitsGeartLvItem::SetData(const std::string& lv, std::shared_ptr<engine::Sprite> iconSprite)
{
    FindParts();
    if (lvTxt == nullptr) return;
    lvTxt->SetText(lv);
    // A null sprite leaves the earlier picture in place, while the text has already changed.
    if (icon != nullptr && iconSprite != nullptr) icon->SetSprite(std::move(iconSprite));
}
