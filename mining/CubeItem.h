#pragma once

#include "core/world/HotBehaviour.h"
#include "engine/core/Signal.h"
#include "engine/core/Connection.h"

#include <cstdint>
#include <memory>

namespace engine
{
class Image;
class PointerEventData;
class Sprite;
class Transform;
} // namespace engine

class ChildImage;
class UIButton;

// One cell of the mining screen's board: the kind's icon, the reward it hides, the life bar, the
// hit, hover and lock marks, and the button that digs it. Parts are shown and hidden by scale;
// the cell itself stays active.
class CubeItem : public LumoFrameWork::HotBehaviour
{
public:
    // The cell a widget stands for: id −1 means none.
    struct CubeItemInfo
    {
        std::int32_t id = -1;
        std::int32_t x = 0;
        std::int32_t y = 0;
        std::int32_t offet = 0;
        bool operator==(const CubeItemInfo&) const = default;
    };

    bool isLock = false;
    bool isLive = false;
    bool isSpecialPropSelected = false;
    CubeItemInfo cubeItemInfo;

    engine::Image* icon = nullptr;
    engine::Image* rewardIcon = nullptr;
    ChildImage* fg = nullptr;
    engine::Transform* fgParent = nullptr;
    engine::Image* hitEffect = nullptr;
    engine::Image* selected = nullptr;
    engine::Image* forbidden = nullptr;
    engine::Image* blackImg = nullptr;
    UIButton* clickBtn = nullptr;

    engine::Signal<CubeItem, CubeItemInfo> OnBtnClickEvent;
    engine::Signal<CubeItem, CubeItemInfo> SelectedEvent;

    void Awake() override;

    // Sets the sprite when one is given, and shows the icon in either case.
    void SetIcon(std::shared_ptr<engine::Sprite> sprite);
    void SetIcon(bool show);
    void SetRewardIcon(std::shared_ptr<engine::Sprite> sprite);
    void SetRewardIcon(bool show);
    void SetLock(bool lock);
    // The bar and the hit mark show only while the cell is hit but standing.
    void SetLife(std::int32_t cur, std::int32_t total);
    void SetHitEffect(bool show);
    void SetSelectedEffect(bool select);
    void OnClickBtn();
    void OnPointerEnter();
    void OnPointerExit();

    static void Register();

private:
    engine::Connection m_Click;
};
