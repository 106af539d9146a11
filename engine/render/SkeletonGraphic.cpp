#include "engine/render/SkeletonGraphic.h"

#include "engine/core/Time.h"
#include "engine/render/ScreenMesh.h"
#include "engine/render/SkeletonFigure.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine
{

void SkeletonGraphic::Update()
{
    m_Instance.Update(Time::DeltaTime());
}

void SkeletonGraphic::AppendDrawItems(DrawList& list, const GraphicDrawContext& context)
{
    if (!IsValid()) return;
    const Skeleton& skeleton = *GetSkeleton();
    DrawItem item = MakeItem(context);
    item.kind = DrawItemKind::Mesh;
    item.spriteName = skeleton.Data().Name();
    item.placeholderColor = engine::Color::White();
    ScreenMesh mesh(context.toScreen, {1.0f, 1.0f}, item.color);
    SkeletonFigure::Append(mesh, skeleton, UnitsPerSkeletonUnit, item.color);
    if (mesh.MoveInto(item, SkeletonFigure::Outline(skeleton, UnitsPerSkeletonUnit)))
        list.Add(std::move(item));
}

} // namespace engine
