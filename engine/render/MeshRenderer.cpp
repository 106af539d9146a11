/*
 * Draws the skeleton animated on the same object by taking the shared item fields from
 * Renderer::MakeItem and leaving the geometry to SkeletonFigure::Append.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/DrawList.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine
{

void MeshRenderer::AppendDrawItems(DrawList& list, const Matrix4x4& toScreen, const DrawOrder& order)
{
    const SkeletonAnimation* animation = GetGameObject()->GetComponent<SkeletonAnimation>();
    // Must come before the skeleton is dereferenced, and also spares MakeItem's work when there is
    // nothing to draw.
    if (animation == nullptr || !animation->IsValid()) return;
    const Skeleton& skeleton = *animation->GetSkeleton();
    DrawItem item = MakeItem(order);
    // Names the item for tools and logs; the window writes no name over it.
    item.spriteName = skeleton.Data().Name();
    item.color = Tint;
    // The right-hand matrix acts first: the figure goes from local to world space, then to screen
    // pixels.
    SkeletonFigure::Append(list, item, toScreen * GetTransform()->LocalToWorldMatrix(), skeleton, m_Regions,
                           1.0f, Tint);
}

} // namespace engine
