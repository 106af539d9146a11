#pragma once

#include "engine/core/Action.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class GameObject;
class Image;
class Sprite;
} // namespace engine

class GrayComp;
class MyText;
class UIButton;

// A talent node icon: its state frame, icon, count text, lock mask, select mark, and the lines
// that connect it, yellow once the node is maxed. A tap reports the node id.
class SpItem : public engine::Component
{
public:
    // The node state that turns the lines yellow (SpInfo.CurState: maxed).
    static constexpr int MaxedFrame = 3;

    // Template settings: the images of the node's connecting lines, and their maxed sprite.
    std::vector<engine::Image*> lines;
    std::shared_ptr<engine::Sprite> yellowLine;

    GrayComp* grayComp = nullptr;
    engine::Image* icon = nullptr;
    engine::Image* select = nullptr;
    engine::Image* bgFrame = nullptr;
    MyText* countTxt = nullptr;
    engine::GameObject* lockMask = nullptr;
    // The state frames, children of "Frames" in child order.
    std::vector<engine::Image*> frames;
    // The lines' own sprite, from the first line at creation.
    std::shared_ptr<engine::Sprite> normalLine;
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
