#pragma once

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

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

// One strengthened battle attribute of the hub's attribute list: level, name, value, the cost
// of the next level on the strengthen button (greyed while it cannot be paid), a max mark, a
// lock block, and the flash of a level-up.
class AttributeItem : public engine::Component
{
public:
    static constexpr float SelectFrom = 0.965f;
    static constexpr float SelectSeconds = 0.15f;
    static constexpr float TxtFrom = 1.3f;
    static constexpr float TxtSeconds = 0.2f;

    // Strengthen request: (attribute id, the button's refresh flag as it came).
    engine::Action<std::int32_t, bool> OnStrengthBtnClickEvent;

    UIButton* strengthBtn = nullptr;
    GrayComp* strengthGray = nullptr;
    UIButton* maxBtn = nullptr;
    MyText* costTxt = nullptr;
    MyText* lvTxt = nullptr;
    MyText* desTxt = nullptr;
    MyText* desValueTxt = nullptr;
    // The strengthen button's label: the first text under it.
    MyText* btnTxt = nullptr;
    engine::Image* select = nullptr;
    engine::Image* icon = nullptr;
    MyText* unlockTxt = nullptr;
    // The lock block: the parent of "Lock/UnlockTxt".
    engine::GameObject* lockObj = nullptr;
    // The grey state last applied.
    bool curGray = false;
    engine::TweenHandle selectTweener;
    engine::TweenHandle txtTweener;

    void Awake() override;
    void OnDestroy() override;

    std::int32_t Id() const { return m_Id; }
    void SetData(std::int32_t id, bool unlock, const std::string& unlockDes, std::int32_t lv,
                 const std::string& des, const std::string& desValue, const std::string& cost,
                 std::shared_ptr<engine::Sprite> iconSprite, bool gray, bool isMax);
    // The level-up flash; a running one is completed first, then both play again.
    void Tween();
    void OnStrengthBtnClick(UIButton* btn, bool refreshData);

    static void Register();

private:
    void FindParts();
    void HideSelect();

    bool m_Found = false;
    // -1 until set.
    std::int32_t m_Id = -1;
};
