#pragma once

#include "ui/widgets/buttons/UIButton.h"

// A button that takes touches only where its image is at least alpahThreshold opaque.
class UIIgnoreAlphaButton : public UIButton
{
public:
    float alpahThreshold = 0.1f;

    void Awake() override;
};
