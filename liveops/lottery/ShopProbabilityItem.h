#pragma once

#include "core/world/HotBehaviour.h"

#include <string>

class MyText;

// One quality's row of the draw probability screen: its text "ProbabilityTxt".
class ShopProbabilityItem : public LumoFrameWork::HotBehaviour
{
public:
    MyText* text = nullptr;

    void Awake() override;
    // Sets the text when the part exists.
    void SetData(const std::string& value);

    // A chance (0.05) as the percent the table means ("5%"): the shortest text that reads back
    // as the chance, with the point moved two places, so no float noise shows.
    static std::string PercentText(float chance);

    static void Register();
};
