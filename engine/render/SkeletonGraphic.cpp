#include "engine/render/SkeletonGraphic.h"

#include "engine/core/Time.h"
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
    // Names the item for tools and logs; the window writes no name over it.
    item.spriteName = skeleton.Data().Name();
    SkeletonFigure::Append(list, item, context.toScreen, skeleton, m_Regions, UnitsPerSkeletonUnit,
                           item.color);
}

} // namespace engine
