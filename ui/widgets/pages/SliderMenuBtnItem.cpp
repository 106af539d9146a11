/*
 * Changes one button's picture when the button group above it reports that button pressed or
 * released. Start finds the button, the group and three child images; two of these only supply the
 * sprites that are copied to the third.
 */
#include "ui/widgets/pages/SliderMenuBtnItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/pages/MyScrollViewBtnGroup.h"

namespace
{

// Gives nullptr both when the child is missing and when it has no image, so callers need a single
// check.
engine::Image* ImageAt(const engine::GameObject* root, const char* path)
{
    const engine::GameObject* child = root->Find(path);
    return child != nullptr ? child->GetComponent<engine::Image>() : nullptr;
}

} // namespace

void SliderMenuBtnItem::Start()
{
    const engine::GameObject* self = GetGameObject();
    _btn = self->GetComponent<UIButton>();
    _btnGroup = self->GetComponentInParent<MyScrollViewBtnGroup>();
    if (MyScrollViewBtnGroup* group = _btnGroup.Get())
        group->OnBtnClickEvent.Add(engine::Action<UIButton*, bool>(this, &SliderMenuBtnItem::OnBtnClick));
    _item = ImageAt(self, "Item");
    _itemSelected = ImageAt(self, "ItemSelected");
    _itemNormal = ImageAt(self, "ItemNormal");
}

void SliderMenuBtnItem::OnDestroy()
{
    if (MyScrollViewBtnGroup* group = _btnGroup.Get())
        group->OnBtnClickEvent.Remove(engine::Action<UIButton*, bool>(this, &SliderMenuBtnItem::OnBtnClick));
}

void SliderMenuBtnItem::OnBtnClick(UIButton* btn, bool pressed)
{
    // The group reports on its other buttons too, so only this object's own button gets through.
    if (btn == nullptr || btn != _btn || _item == nullptr) return;
    const engine::Image* source = pressed ? _itemSelected : _itemNormal;
    // Without a source image the present picture stays.
    if (source != nullptr) _item->SetSprite(source->Sprite());
}
