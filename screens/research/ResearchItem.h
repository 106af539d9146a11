#pragma once

#include "engine/core/Action.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine
{
class GameObject;
class Image;
class Slider;
class Sprite;
} // namespace engine

class GrayComp;
class MyText;
class UIButton;

// One node cell of the research tree: state frame, icon, level against the maximum with its
// slider, lock mask, select mark, the running-research clock, and the lines that lead to it
// (yellow once the node is maxed). A tap reports the node id.
class ResearchItem : public engine::Component
{
public:
    // The node state that turns the lines yellow (ResearchInfo.CurState: maxed).
    static constexpr int MaxedFrame = 3;

    // Template settings: the node's line images and their maxed sprite.
    std::vector<engine::Image*> lines;
    std::shared_ptr<engine::Sprite> yellowLine;

    GrayComp* grayComp = nullptr;
    engine::Image* icon = nullptr;
    engine::Image* select_ = nullptr;
    engine::Image* bgFrame = nullptr;
    MyText* countTxt = nullptr;
    engine::GameObject* lockMask = nullptr;
    engine::Image* timer = nullptr;
    engine::Slider* progress = nullptr;
    UIButton* itemBtn = nullptr;
    // The state frames, children of "Frames" in child order.
    std::vector<engine::Image*> frames;
    // The lines' own sprite, from the first line at creation.
    std::shared_ptr<engine::Sprite> normalLine;

    engine::HandlerList<std::int32_t> OnItemClickEvent;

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
