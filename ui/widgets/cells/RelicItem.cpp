/*
 * Finds the cell's parts in Awake, fills them in SetData and turns a tap on the inner button into
 * OnItemClickEvent with the stored id. Awake has to run before SetData, because a part not yet
 * found is skipped without a message. OnDestroy takes the tap handler off again.
 */
#include "ui/widgets/cells/RelicItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "ui/widgets/buttons/UIButton.h"

namespace
{
engine::Transform* TransformAt(const engine::GameObject* root, const char* path)
{
    const engine::GameObject* child = root->Find(path);
    return child != nullptr ? child->GetTransform() : nullptr;
}

void Show(engine::Transform* mark, bool show)
{
    if (mark != nullptr) mark->GetGameObject()->SetActive(show);
}
} // namespace

void RelicItem::Awake()
{
    const engine::GameObject* root = GetGameObject();
    select = TransformAt(root, "Select");
    unLock = TransformAt(root, "UnLock");
    equipped = TransformAt(root, "Equipped");
    if (const engine::GameObject* child = root->Find("Icon")) icon = child->GetComponent<engine::Image>();
    itemBtn = root->GetComponentInChildren<UIButton>(true);
    // The handle is kept beside the raw pointer because OnDestroy must be able to tell whether the
    // button still exists.
    m_Btn = engine::Handle<UIButton>(itemBtn);
    if (itemBtn != nullptr)
        itemBtn->OnClickNotify.Add(engine::Action<UIButton*>(this, &RelicItem::OnItemClick));
}

// Removal relies on an equal Action, with the same object and method as in Awake, so the two must
// change together.
void RelicItem::OnDestroy()
{
    // The button may go first when the whole cell is destroyed.
    if (UIButton* button = m_Btn.Get())
        button->OnClickNotify.Remove(engine::Action<UIButton*>(this, &RelicItem::OnItemClick));
    itemBtn = nullptr;
}

void RelicItem::SetData(int relicId, bool isLock, bool isEquipped, bool isSelect,
                        std::shared_ptr<engine::Sprite> sprite)
{
    id = relicId;
    if (icon != nullptr)
    {
        if (sprite != nullptr) icon->SetSprite(std::move(sprite));
        // An item without a picture (the trait book's) shows none rather than a blank square.
        icon->GetGameObject()->SetActive(icon->Sprite() != nullptr);
    }
    // The child called UnLock is shown when isLock is true, not when it is false.
    Show(unLock, isLock);
    Show(equipped, isEquipped);
    Show(select, isSelect);
}

void RelicItem::OnItemClick(UIButton*)
{
    // SetData with a relicId of -1 silences the cell again.
    if (id == -1) return;
    OnItemClickEvent.Invoke(id);
}
