#pragma once

#include "core/world/HotBehaviour.h"
#include "engine/core/Signal.h"
#include "engine/core/Connection.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <string>

namespace engine
{
class Image;
}

class MyText;
class UIButton;

// One gem offer of the shop (a DiamondTable row): title, amount, price, the extra amount and
// the discount text. Its own button reports the row id with the icon's world position.
class ShopGemItem : public LumoFrameWork::HotBehaviour
{
public:
    // (world position of "Icon", DiamondTable id)
    engine::Signal<ShopGemItem, engine::Vector3, std::int32_t> OnItemClickEvent;
    MyText* titleTxt = nullptr;
    MyText* rewardTxt = nullptr;
    MyText* costTxt = nullptr;
    MyText* extraRewardTxt = nullptr;
    MyText* discountTxt = nullptr;
    UIButton* btn = nullptr;
    engine::Image* icon = nullptr;
    // The DiamondTable id shown; -1 until filled, and a click is ignored until then.
    std::int32_t rewardId = -1;

    void Awake() override;
    void SetData(std::int32_t rewardId, const std::string& title, const std::string& reward,
                 const std::string& cost, const std::string& extraReward, const std::string& discount);
    void OnBtnClick();

    static void Register();

private:
    engine::Connection m_Click;
};
