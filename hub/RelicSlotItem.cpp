/*
 * Fills one slot widget and turns a tap on its button into an event carrying the slot's id.
 * FindParts does its work once, from Awake or SetData, whichever comes first, and adds the tap
 * handler that OnDestroy removes. SetData stores the id that OnItemClick later reports.
 */
#include "hub/RelicSlotItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"

namespace
{
template <class T> T* At(const engine::GameObject* root, const char* path)
{
    const engine::GameObject* child = root->Find(path);
    return child != nullptr ? child->GetComponent<T>() : nullptr;
}

void SetActive(engine::Component* part, bool active)
{
    if (part != nullptr) part->GetGameObject()->SetActive(active);
}

// A null sprite keeps the picture the image already has.
void SetSprite(engine::Image* image, const std::shared_ptr<engine::Sprite>& sprite)
{
    if (image != nullptr && sprite != nullptr) image->SetSprite(sprite);
}
} // namespace

void RelicSlotItem::Awake()
{
    FindParts();
}

void RelicSlotItem::FindParts()
{
    // A second pass would add the tap handler again, and each tap would then be reported twice.
    if (m_Found) return;
    m_Found = true;
    const engine::GameObject* root = GetGameObject();
    lvTxt = At<MyText>(root, "LvTxt");
    if (const engine::GameObject* child = root->Find("Mask")) mask = child->GetTransform();
    icon = At<engine::Image>(root, "Icon");
    typeIcon = At<engine::Image>(root, "TypeIcon");
    maskTypeIcon = At<engine::Image>(root, "Mask/Type");
    unLockBg = At<engine::Image>(root, "UnLockBg");
    bg = At<engine::Image>(root, "Bg");
    btn = root->GetComponent<UIButton>();
    m_Btn = engine::Handle<UIButton>(btn);
    if (btn != nullptr) btn->OnClickNotify.Add(engine::Action<UIButton*>(this, &RelicSlotItem::OnItemClick));
}

void RelicSlotItem::OnDestroy()
{
    // The handle tells whether the button still exists. Remove needs the same object and method
    // pair that FindParts gave to Add.
    if (UIButton* button = m_Btn.Get())
        button->OnClickNotify.Remove(engine::Action<UIButton*>(this, &RelicSlotItem::OnItemClick));
    btn = nullptr;
}

void RelicSlotItem::SetData(int groupId, bool isLock, std::shared_ptr<engine::Sprite> iconSprite,
                            std::shared_ptr<engine::Sprite> typeSprite, const std::string& lv)
{
    FindParts();
    id = groupId;
    if (mask != nullptr) mask->GetGameObject()->SetActive(isLock);
    SetActive(typeIcon, !isLock);
    SetActive(lvTxt, !isLock);
    SetActive(icon, !isLock);
    SetActive(unLockBg, !isLock);
    // Text and sprites are set for a locked slot too, though only maskTypeIcon, which lies under
    // the mask, is then in sight.
    if (lvTxt != nullptr) lvTxt->SetText(lv);
    SetSprite(icon, iconSprite);
    SetSprite(typeIcon, typeSprite);
    SetSprite(maskTypeIcon, typeSprite);
}

void RelicSlotItem::OnItemClick(UIButton*)
{
    if (id == -1) return;
    OnItemClickEvent.Invoke(id);
}
