/*
 * Places child elements in wrapping rows every frame and writes the resulting height to its own
 * size. Awake measures the scroll view once, so later changes of its width are not picked up;
 * Update then walks the children in order, using up the row's remaining width.
 */
#include "ui/widgets/layout/CustomContent.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

void CustomContent::Awake()
{
    engine::GridLayoutGroup::Awake();
    selfRectTransform = GetGameObject()->GetRectTransform();
    if (const engine::RectTransform* scrollView = ParentScrollViewRectTrans.Get())
        contentSize = scrollView->Rect().Size();
    startHorLocalPosX = -contentSize.x / 2.0f;
}

void CustomContent::Update()
{
    if (selfRectTransform == nullptr) return;
    const engine::GameObject* self = GetGameObject();
    nowChildCount = static_cast<std::int32_t>(self->ChildCount());
    nowContentSizeY = 0.0f;
    float remaining = contentSize.x - PaddingLeft;
    int column = 0;
    for (std::size_t i = 0; i < self->ChildCount(); ++i)
    {
        engine::RectTransform* child = self->GetChild(i)->GetRectTransform();
        if (child == nullptr) continue;
        const engine::Vector2 size = child->Rect().Size();
        remaining -= size.x;
        // An exact fit stays in the row: with a width of 300 and no padding, three children of 100
        // leave 0, and the fourth wraps.
        if (remaining < 0.0f)
        {
            remaining = contentSize.x - PaddingLeft;
            nowContentSizeY += size.y + Spacing.y;
            column = 0;
            child->SetAnchoredPosition({0.0f, nowContentSizeY - size.y / 2.0f});
        }
        else
        {
            ++column;
            child->SetAnchoredPosition(
                {size.x * static_cast<float>(column) + startHorLocalPosX, nowContentSizeY - size.y / 2.0f});
        }
    }
    selfRectTransform->SetSizeDelta({selfRectTransform->SizeDelta().x, nowContentSizeY});
}
