#pragma once

#include "core/world/HotBehaviour.h"
#include "engine/core/Action.h"
#include "engine/core/Connection.h"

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

// One hero cell of the hero change screen: "Icon" (greyed while not owned), "QualityIcon",
// "Select", "LvTxt", "NoHaveLabel", "EquippedLabel", "NameTxt" and its own button.
class HeroItem : public LumoFrameWork::HotBehaviour
{
public:
    // The hero shown; -1 until set, and a cell of -1 reports no click.
    std::int32_t id = -1;
    engine::Action<std::int32_t> OnItemClickEvent;

    engine::Image* icon = nullptr;
    GrayComp* iconGray = nullptr;
    engine::Image* qualityIcon = nullptr;
    engine::GameObject* select_ = nullptr;
    MyText* lvTxt = nullptr;
    MyText* noHaveLabel = nullptr;
    MyText* equippedLabel = nullptr;
    MyText* nameTxt = nullptr;
    UIButton* itemBtn = nullptr;

    void Awake() override;
    void SetData(std::int32_t heroId, std::shared_ptr<engine::Sprite> iconSprite,
                 std::shared_ptr<engine::Sprite> qualitySprite, const std::string& name,
                 const std::string& lv, bool lvMax, bool select, bool isEquipped, bool isHave,
                 engine::Action<std::int32_t> itemClickCbk);
    void OnItemClick();

    static void Register();

private:
    // Once, in Awake or in a first SetData that comes before it.
    void FindParts();

    bool m_Found = false;
    engine::Connection m_Click;
};
