#pragma once

#include "platform/minigame/IDynamicProperty.h"

// {"event_count": n}, n counting the calls from 1.
class DynamicDefaultPropertyGetter : public Ferrant::Analytics::IDynamicProperty
{
public:
    int count = 0;

    Ferrant::Analytics::Properties GetDynamicDefaultProperties() override;
};
