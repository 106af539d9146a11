#pragma once

#include "core/world/HotBehaviour.h"
#include "engine/core/Connection.h"
#include "engine/core/Math.h"

#include <memory>
#include <string>

namespace engine
{
class GameObject;
class GraphicRaycaster;
class Image;
class Sprite;
} // namespace engine

class MyText;
class UIButton;

// The bubble that tells what a tapped reward is: icon, name and description, with a pointer
// over the tapped cell. Near the left and right edges of the reference screen the bubble
// shifts inward while the pointer stays put. Its close button hides it.
class RewardTipItem : public LumoFrameWork::HotBehaviour
{
public:
    // Template settings.
    engine::Image* icon = nullptr;
    MyText* desText = nullptr;
    MyText* nameText = nullptr;
    engine::GameObject* angleObj = nullptr;
    engine::GameObject* tipRootObj = nullptr;
    UIButton* closeTipBtn = nullptr;
    engine::GraphicRaycaster* _GraphicRaycaster = nullptr;

    void SetData(const std::string& name, std::shared_ptr<engine::Sprite> iconSprite, const std::string& des);
    // Shows the bubble pointing at a world position.
    void SetAnglePos(engine::Vector3 pos);
    // Scale one or zero.
    void _show(bool show);

    void Awake() override;
    void OnDestroy() override;

    static void Register();

private:
    void OnCloseClick(UIButton* button);

    engine::Connection m_CloseClick;
};
