#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

// Removes its object DelayDisableTime seconds after it starts.
class DelayDisable : public engine::Component
{
public:
    float DelayDisableTime = 1.0f;

    void Start() override;

private:
    engine::Routine DestroyLater();
};

// A placeholder that does nothing.
class DelayShow : public engine::Component
{
};
