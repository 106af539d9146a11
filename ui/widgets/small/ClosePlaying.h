#pragma once

#include "engine/core/Component.h"

// A marker for the editor: in the running game it switches its object off when it starts.
class ClosePlaying : public engine::Component
{
public:
    void Start() override;
    // A development check of the number formats, logged at error level.
    void Test(double d);
};
