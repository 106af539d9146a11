#pragma once

#include "core/world/HotBehaviour.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine
{
class GameObject;
class Image;
class Sprite;
} // namespace engine

class ChildImage;
class MyText;
class RedPointItem;
class UIButton;

// One task row of the magic book: "Views/Reward/Icon", "Views/Reward/RewardCountTxt",
// "Views/TaskProgress/NeedCountTxt", "Views/Taked", "Views/TaskProgress/Fg", "Views/TakeBtn",
// "Views/hongdian"; the lock object is a template reference ("lockObj").
class MagicBookItem : public LumoFrameWork::HotBehaviour
{
public:
    static constexpr const char* KeyPrefix = "Game.MagicBook.";
    // Text shown before the level name of a level task.
    static constexpr std::int32_t LevelTaskTextId = 11191;

    std::int32_t taskId = 0;
    engine::Image* icon = nullptr;
    MyText* rewardCountTxt = nullptr;
    MyText* needCountTxt = nullptr;
    engine::GameObject* taked = nullptr;
    ChildImage* fg = nullptr;
    UIButton* takedBtn = nullptr;
    RedPointItem* hongdian = nullptr;
    engine::GameObject* lockObj = nullptr;

    void Awake() override;

    void SetIcon(std::shared_ptr<engine::Sprite> sprite, const std::string& num);
    // A level task shows its level name after text 11191; any other fills {0} and {1}.
    void SetData(const std::string& txt, std::int32_t curData, std::int32_t totalData, bool isSpecial);
    // Finished: the take button is live and lit; otherwise dimmed and dead.
    void SetFinish(bool isFinish);
    void SetCollect(bool isCollect);
    void SetLock(bool isLock);
    // The dot follows "Game.MagicBook." + taskId.
    void SetRedPoint(std::int32_t id);

    static void Register();

private:
    void FindParts();
    bool m_Found = false;
};
