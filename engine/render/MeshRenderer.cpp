#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/DrawList.h"
#include "engine/render/ScreenMesh.h"
#include "engine/render/SkeletonFigure.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine
{

void MeshRenderer::AppendDrawItems(DrawList& list, const Matrix4x4& toScreen, const DrawOrder& order)
{
    const SkeletonAnimation* animation = GetGameObject()->GetComponent<SkeletonAnimation>();
    if (animation == nullptr || !animation->IsValid()) return;
    const Skeleton& skeleton = *animation->GetSkeleton();
    ScreenMesh mesh(toScreen * GetTransform()->LocalToWorldMatrix(), {1.0f, 1.0f}, Tint);
    SkeletonFigure::Append(mesh, skeleton, 1.0f, Tint);
    DrawItem item = MakeItem(order);
    item.spriteName = skeleton.Data().Name();
    item.placeholderColor = Color::White();
    item.color = Tint;
    if (mesh.MoveInto(item, SkeletonFigure::Outline(skeleton, 1.0f))) list.Add(std::move(item));
}

} // namespace engine
