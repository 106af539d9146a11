#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <memory>
#include <string>
#include <vector>

namespace engine
{
class Image;
class Sprite;
} // namespace engine

class MyText;

// One row of the race-set screen: the race, its set level and one line per step, the reached
// step's line in the highlight colour.
class TraitsGearItem : public engine::Component
{
public:
    engine::Image* icon = nullptr;
    engine::Image* iconBg = nullptr;
    MyText* nameTxt = nullptr;
    MyText* lvTxt = nullptr;
    std::vector<MyText*> desTxts;
    // The first line's colour when the row was made.
    engine::Color defaultColor = engine::Color::White();

    void Awake() override;
    // Line i shows dess[i], in `color` when lv is i + 1; lines past dess are hidden.
    void SetData(std::shared_ptr<engine::Sprite> sprite, const std::vector<std::string>& dess,
                 const std::string& name, int lv, engine::Color color);

    static void Register();

private:
    void FindParts();

    bool m_Found = false;
};
