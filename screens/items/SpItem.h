#pragma once

#include "engine/core/Action.h"
#include "screens/items/TreeNodeItem.h"

#include <cstdint>
#include <memory>
#include <string>

class UIButton;

// A talent node icon: the tree node's parts and its select mark. A tap reports the node id.
class SpItem : public TreeNodeItem
{
public:
    engine::Image* select = nullptr;
    engine::Action<std::int32_t> OnItemClickEvent;

    void Awake() override;

    std::int32_t Id() const { return m_Id; }
    // frame: the node state (0 locked, 1 unlocked, 2 levelled, 3 maxed); the background keeps its
    // frame for a state without one.
    void SetData(std::int32_t id, bool isSelect, bool isLock, std::shared_ptr<engine::Sprite> iconSprite,
                 const std::string& countProgress, int frame);
    void OnItemClick();

    static void Register();

private:
    void FindParts();
    void OnBtnClick(UIButton* button);

    bool m_Found = false;
    // -1 until set (and for a node that ignores taps).
    std::int32_t m_Id = -1;
};
