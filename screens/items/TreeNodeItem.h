#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine
{
class GameObject;
class Image;
class Sprite;
class TemplateRefs;
class TemplateSettings;
class Transform;
} // namespace engine

class GrayComp;
class MyText;

// A node cell of a tree screen (talents, research): its state frame, icon, count text, lock
// mask, and the lines that lead to it, which turn yellow once the node is maxed.
class TreeNodeItem : public engine::Component
{
public:
    // The node state that turns the lines yellow (maxed).
    static constexpr int MaxedFrame = 3;

    // Template settings: the images of the node's lines, and their maxed sprite.
    std::vector<engine::Image*> lines;
    std::shared_ptr<engine::Sprite> yellowLine;

    GrayComp* grayComp = nullptr;
    engine::Image* icon = nullptr;
    engine::Image* bgFrame = nullptr;
    MyText* countTxt = nullptr;
    engine::GameObject* lockMask = nullptr;
    // The state frames, children of "Frames" in child order.
    std::vector<engine::Image*> frames;
    // The lines' own sprite, from the first line at creation.
    std::shared_ptr<engine::Sprite> normalLine;

protected:
    // Reads the settings "lines" and "yellowLine" of a node's template.
    static void BindLineSettings(TreeNodeItem& item, const engine::TemplateSettings& s,
                                 engine::TemplateRefs& refs);
    // Finds the parts every node has under root.
    void FindNodeParts(const engine::Transform* root);
    // The background takes the state's frame (kept for a state without one); the lines are
    // yellow for the maxed state, their own sprite otherwise.
    void ShowNodeState(int frame);
};
