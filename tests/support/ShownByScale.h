#pragma once

// What GameHelper::Show leaves: views the game hides by scale stay active, so a test reads them
// by their scale (one shows, zero hides).

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace testing_support
{

inline bool ShownByScale(const engine::GameObject* object)
{
    return object != nullptr && object->GetTransform()->LocalScale().x > 0.5f;
}

inline bool ShownByScale(const engine::Component* part)
{
    return part != nullptr && ShownByScale(part->GetGameObject());
}

} // namespace testing_support
