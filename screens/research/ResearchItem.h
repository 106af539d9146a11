#pragma once

#include "engine/core/Signal.h"
#include "screens/items/TreeNodeItem.h"

#include <cstdint>
#include <memory>

namespace engine
{
class Slider;
} // namespace engine

class UIButton;

// One node cell of the research tree: the tree node's parts, its level against the maximum with
// its slider, select mark and the running-research clock. A tap reports the node id.
class ResearchItem : public TreeNodeItem
{
public:
    engine::Image* select_ = nullptr;
    engine::Image* timer = nullptr;
    engine::Slider* progress = nullptr;
    UIButton* itemBtn = nullptr;

    engine::Signal<ResearchItem, std::int32_t> OnItemClickEvent;

    void Awake() override;

    std::int32_t Id() const { return m_Id; }
    // frame: the node state (0 locked ... 3 maxed); icon none keeps the icon; the clock shows
    // while remainingTime > 0. A maximum of 0 or less shows a full slider.
    void SetData(std::int32_t id, bool select, bool isLock, std::shared_ptr<engine::Sprite> iconSprite,
                 std::int32_t current, std::int32_t max, int frame, std::int64_t remainingTime);
    void OnItemClick();

    static void Register();

private:
    void FindParts();
    void OnBtnClick(UIButton* button);

    bool m_Found = false;
    // -1 until set (and for the card's cell, which ignores taps).
    std::int32_t m_Id = -1;
};
