#pragma once

#include "engine/core/Component.h"

#include <memory>
#include <string>

namespace engine
{
class GameObject;
class Sprite;
} // namespace engine

class MyText;
class SpItem;

// The card of the selected talent node: the node itself (which ignores taps here) and its
// description, as the locked text or as the unlocked text with the next level's.
class CurSpItem : public engine::Component
{
public:
    MyText* lockDesTxt = nullptr;
    MyText* unLockDesTxt = nullptr;
    MyText* nextLvDesTxt = nullptr;
    SpItem* spItem = nullptr;

    void Awake() override;
    // lv is the node's count text.
    void SetData(bool isLock, const std::string& lv, const std::string& des, const std::string& nextLvDes,
                 std::shared_ptr<engine::Sprite> icon, int frame);

    static void Register();

private:
    void FindParts();
    static engine::GameObject* Block(MyText* text);

    bool m_Found = false;
};
