#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// Showing and hiding the optional parts of list cells: a part the cell template lacks is skipped.
namespace ListParts
{

inline void Show(engine::Component* part, bool show)
{
    if (part != nullptr) part->GetGameObject()->SetActive(show);
}

inline bool Shown(const engine::Component* part)
{
    return part != nullptr && part->GetGameObject()->ActiveSelf();
}

} // namespace ListParts
