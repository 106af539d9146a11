#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <vector>

namespace engine
{
class GameObject;
class RectTransform;
} // namespace engine

class UIButton;

// A collapsible column of items on a background: the shown items are packed into the top slots
// and the background shrinks to them; the arrow button collapses the column to its first shown
// item and opens it again.
class AutoShowItemsComp : public engine::Component
{
public:
    // The items in slot order.
    std::vector<engine::Handle<engine::GameObject>> Items;
    // The background behind the items, with a child "Arrow" that carries the collapse button.
    engine::Handle<engine::RectTransform> ItemsBgRectTransform;
    // Height of one slot.
    float item2Len = 0.0f;
    engine::Vector2 originalSizeDelta;
    // Each item's local position when started: the slots.
    std::vector<engine::Vector3> itemsPos;
    UIButton* arrowBtn = nullptr;

    bool IsUp() const { return isUp; }
    void SetIsUp(bool value);

    void Start() override;
    void Update() override;

    void OnArrowBtnClick();
    // Collapsed: only the first item shown at that moment stays shown; open: every item shows.
    void Show(bool up);
    void SetActive(int index);

private:
    void UpdateItems();

    bool isUp = false;
};
