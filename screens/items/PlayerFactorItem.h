#pragma once

#include "core/world/HotBehaviour.h"
#include "engine/core/Action.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine
{
class GameObject;
class Image;
class Sprite;
} // namespace engine

class GrayComp;
class MyText;
class UIButton;

// One own-factor icon of a hero: the icon (grey while the line is locked), its unlock level and
// a select mark; a tap reports the line index.
class PlayerFactorItem : public LumoFrameWork::HotBehaviour
{
public:
    engine::Image* icon = nullptr;
    GrayComp* iconGray = nullptr;
    MyText* lvTxt = nullptr;
    engine::GameObject* select = nullptr;
    UIButton* btn = nullptr;
    // Replaced by each SetData.
    engine::Action<std::int32_t> OnItemClickEvent;

    void Awake() override;

    std::int32_t Id() const { return m_Id; }
    void SetData(std::int32_t id, bool unlock, std::shared_ptr<engine::Sprite> iconSprite,
                 const std::string& lv, bool isSelect, engine::Action<std::int32_t> clickEvent);
    void OnItemClick();

    static void Register();

private:
    void FindParts();
    void OnBtnClick(UIButton* button);

    bool m_Found = false;
    // The factor line index; -1 until set.
    std::int32_t m_Id = -1;
};
