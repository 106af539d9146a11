/*
 * Gives a skeleton graphic a companion component that draws it as a mesh item. The two are linked
 * only by sharing one object: the skeleton is looked up there at each draw, so no pointer between
 * them is stored.
 */
#include "engine/render/SkeletonGraphicFigure.h"

#include "engine/core/GameObject.h"
#include "engine/render/ScreenMesh.h"
#include "engine/render/SkeletonFigure.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonGraphic.h"

namespace engine
{

SkeletonGraphicFigure* SkeletonGraphicFigure::Attach(SkeletonGraphic& skeleton)
{
    // The object is used without a check, so the skeleton must already belong to one. Repeated
    // calls return the figure found there and do not add a second.
    GameObject* object = skeleton.GetGameObject();
    if (auto* figure = object->GetComponent<SkeletonGraphicFigure>())
        return figure;
    return object->AddComponent<SkeletonGraphicFigure>();
}

void SkeletonGraphicFigure::AppendDrawItems(DrawList& list, const GraphicDrawContext& context)
{
    const SkeletonGraphic* skeletonGraphic = GetGameObject()->GetComponent<SkeletonGraphic>();
    if (skeletonGraphic == nullptr)
        return;
    // Touches follow the skeleton's own switch.
    SetRaycastTarget(skeletonGraphic->RaycastTarget);
    if (!skeletonGraphic->IsValid())
        return;
    const Skeleton& skeleton = *skeletonGraphic->GetSkeleton();
    DrawItem item = MakeItem(context);
    item.kind = DrawItemKind::Mesh;
    item.spriteName = skeleton.Data().Name();
    item.placeholderColor = engine::Color::White();
    ScreenMesh mesh(context.toScreen, {1.0f, 1.0f}, item.color);
    SkeletonFigure::Append(mesh, skeleton, UnitsPerSkeletonUnit, item.color);
    // The item enters the list only when the mesh reports something to draw.
    if (mesh.MoveInto(item, SkeletonFigure::Outline(skeleton, UnitsPerSkeletonUnit)))
        list.Add(std::move(item));
}

} // namespace engine
