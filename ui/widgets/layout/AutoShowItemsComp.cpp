/*
 * Packs the active items of a column into its top slots and sizes the background to match. Start
 * records the slot positions and the slot height, which UpdateItems then applies every frame; Show
 * merely switches items on or off, and the next update closes the gaps. The up state means
 * collapsed.
 */
#include "ui/widgets/layout/AutoShowItemsComp.h"

#include "core/helpers/ToolsRandom.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/dev/DevelopmentKeys.h"

void AutoShowItemsComp::SetIsUp(bool value)
{
    isUp = value;
    Show(value);
}

void AutoShowItemsComp::Start()
{
    if (engine::RectTransform* background = ItemsBgRectTransform.Get())
    {
        originalSizeDelta = background->SizeDelta();
        // One slot more than there are items, leaving room for the arrow or margin: a height of
        // 500 with 4 items gives 100 per slot.
        item2Len = background->Rect().height / static_cast<float>(Items.size() + 1);
        if (const engine::GameObject* arrow = background->GetGameObject()->Find("Arrow"))
            arrowBtn = arrow->GetComponent<UIButton>();
        if (arrowBtn != nullptr)
            arrowBtn->ClickListeners().AddListener(
                engine::Action<>(this, &AutoShowItemsComp::OnArrowBtnClick));
    }
    // Taken before UpdateItems first moves anything. A missing item still gets an entry, which
    // keeps the indices in step with Items.
    itemsPos.clear();
    for (const auto& item : Items)
        itemsPos.push_back(item ? item->GetTransform()->LocalPosition() : engine::Vector3::Zero());
    isUp = false;
    Show(false);
}

void AutoShowItemsComp::Update()
{
    UpdateItems();
#if GAME_DEVELOPMENT
    if (DevelopmentKeys::GetKeyDown('H') && !Items.empty())
    {
        const auto index = Tools::RandomInt(0, static_cast<std::int32_t>(Items.size()), false);
        if (engine::GameObject* item = Items[static_cast<std::size_t>(index)].Get()) item->SetActive(false);
    }
#endif
}

void AutoShowItemsComp::UpdateItems()
{
    // Starts at 1 to count the extra slot, so two shown items end at 3 and the background is three
    // slots high.
    std::size_t slot = 1;
    for (const auto& item : Items)
    {
        engine::GameObject* object = item.Get();
        if (object == nullptr || !object->ActiveSelf()) continue;
        // Items added after Start have no recorded slot beyond the list's end; the check leaves
        // such an item where it is.
        if (slot - 1 < itemsPos.size()) object->GetTransform()->SetLocalPosition(itemsPos[slot - 1]);
        ++slot;
    }
    if (engine::RectTransform* background = ItemsBgRectTransform.Get())
        background->SetSizeDelta({originalSizeDelta.x, item2Len * static_cast<float>(slot)});
}

void AutoShowItemsComp::OnArrowBtnClick()
{
    isUp = !isUp;
    Show(isUp);
}

// Does not store the state; callers set isUp themselves. Opening also activates items that were
// hidden individually, while collapsing activates none, so a column with no active item stays
// empty.
void AutoShowItemsComp::Show(bool up)
{
    if (arrowBtn != nullptr) arrowBtn->GetTransform()->SetLocalEulerAngles({0.0f, 0.0f, up ? 180.0f : 0.0f});
    bool firstShown = false;
    for (const auto& item : Items)
    {
        engine::GameObject* object = item.Get();
        if (object == nullptr) continue;
        if (!up)
        {
            object->SetActive(true);
            continue;
        }
        if (object->ActiveSelf() && !firstShown)
        {
            firstShown = true;
            continue;
        }
        object->SetActive(false);
    }
}

void AutoShowItemsComp::SetActive(int /*index*/) {}
