#pragma once

#include "core/world/HotBehaviour.h"
#include "engine/core/Signal.h"
#include "engine/core/Connection.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine
{
class GameObject;
class Image;
class Sprite;
class Transform;
} // namespace engine

class MyText;
class UIButton;

// One day's cell of the sign-in screen: its own button, "CanSign" and "Signed" marks,
// "TitleTxt", "Reward/RewardCountTxt", "Reward/Icon" and "Reward" (where a hero figure stands).
class SignItem : public LumoFrameWork::HotBehaviour
{
public:
    // Parts, found once when the cell is made; a missing one is skipped.
    UIButton* btn = nullptr;
    engine::GameObject* canSignObj = nullptr;
    engine::GameObject* signedObj = nullptr;
    MyText* titleTxt = nullptr;
    MyText* rewardCountTxt = nullptr;
    engine::Image* icon = nullptr;
    engine::Transform* reward = nullptr;

    // A tap on a cell that shows a day: (world position of the icon, day id, reward id).
    engine::Signal<SignItem, engine::Vector3, std::int32_t, std::int32_t> OnSignClick;

    void Awake() override;
    void SetData(std::int32_t id, const std::string& title, bool canSign, bool isSigned,
                 std::int32_t rewardId, const std::string& rewardText,
                 std::shared_ptr<engine::Sprite> sprite);

    std::int32_t Id() const { return m_Id; }
    std::int32_t RewardId() const { return m_RewardId; }

    static void Register();

private:
    void OnBtnClick(UIButton* button);

    std::int32_t m_Id = 0;
    std::int32_t m_RewardId = 0;
    engine::Connection m_Click;
};
