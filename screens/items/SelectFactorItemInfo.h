#pragma once

#include "core/world/HotBehaviour.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"

#include <string>

class MyText;

// The detail bubble of the selected own factor: pops in when shown, its texts grey for a line
// not unlocked yet.
class SelectFactorItemInfo : public LumoFrameWork::HotBehaviour
{
public:
    static constexpr float PopFrom = 0.5f;
    static constexpr float PopSeconds = 0.3f;

    // The look-ups are done.
    bool init = false;
    MyText* desTxt = nullptr;
    MyText* commonTxt = nullptr;
    // The two texts' template colours.
    engine::Color desOldColor = engine::Color::White();
    engine::Color commonTxtOldColor = engine::Color::White();
    engine::TweenHandle scaleTweener;

    void Awake() override;
    void OnDestroy() override;

    // Looks its texts up first if that has not been done (the bubble may never have been active).
    void Show(bool show, bool gray, const std::string& des);

    static void Register();

private:
    void Init();
};
