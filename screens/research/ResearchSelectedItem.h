#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine
{
class GameObject;
class Image;
class Sprite;
} // namespace engine

class MyText;
class ResearchItem;

// The card of the selected research node: the node's cell (which ignores taps here), its
// bonus now and at the next level, and the time a research of it takes.
class ResearchSelectedItem : public engine::Component
{
public:
    ResearchItem* researchItem = nullptr;
    MyText* NameTxt = nullptr;
    MyText* TimerTxt = nullptr;
    engine::Image* Timer = nullptr;
    MyText* lockDesc = nullptr;
    MyText* unlockDesc = nullptr;
    MyText* unlockNextDesc = nullptr;

    void Awake() override;
    // researchTime in seconds. The locked block shows at the maximum or while locked, the
    // unlocked block otherwise; the clock hides at the maximum.
    void SetData(const std::string& name, bool locked, std::int32_t current, std::int32_t max,
                 const std::string& desc, const std::string& nextDesc, std::shared_ptr<engine::Sprite> icon,
                 int frame, std::int64_t researchTime);

    static void Register();

private:
    void FindParts();
    static engine::GameObject* Block(MyText* text);

    bool m_Found = false;
};
