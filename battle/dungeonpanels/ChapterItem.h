#pragma once

#include "core/world/HotBehaviour.h"
#include "engine/core/Signal.h"
#include "engine/core/Connection.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine
{
class Image;
class Sprite;
} // namespace engine

class MyText;
class UIButton;

// One entry of the hub's dungeon list: name, background, reward image, key (or ad) cost, and a
// button that raises OnToChapterBtnClickEvent with the dungeon's id once it is set.
class ChapterItem : public LumoFrameWork::HotBehaviour
{
public:
    engine::Image* bg = nullptr;
    engine::Image* adIcon = nullptr;
    engine::Image* rewardBg = nullptr;
    engine::Image* costBg = nullptr;
    MyText* costTxt = nullptr;
    MyText* titleTxt = nullptr;
    UIButton* toChapterBtn = nullptr;
    // The dungeon's id; -1 until set.
    std::int32_t id = -1;
    engine::Signal<ChapterItem, std::int32_t> OnToChapterBtnClickEvent;

    void Awake() override;

    // A key entry: title, cost text and the three sprites (each image when present).
    void SetData(std::int32_t chapterId, const std::string& title, const std::string& cost,
                 std::shared_ptr<engine::Sprite> bgSprite, std::shared_ptr<engine::Sprite> rewardSprite,
                 std::shared_ptr<engine::Sprite> costSprite);
    // An ad entry: the cost icon takes the ad icon's sprite at its native size.
    void SetAdData(std::int32_t chapterId, const std::string& title, const std::string& cost,
                   std::shared_ptr<engine::Sprite> bgSprite, std::shared_ptr<engine::Sprite> rewardSprite);

    static void Register();

private:
    void OnToChapterBtnClick();

    engine::Connection m_Click;
};
