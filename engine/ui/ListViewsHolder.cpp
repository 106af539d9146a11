/*
 * Resolves the rectangle through the root handle on each call; null without a root.
 */
#include "engine/ui/ListViewsHolder.h"

#include "engine/core/RectTransform.h"

namespace engine
{

RectTransform* ListViewsHolder::Rect() const
{
    const GameObject* root = Root();
    return root != nullptr ? root->GetRectTransform() : nullptr;
}

} // namespace engine
