#pragma once

namespace engine
{

// Makes skeletons known to the content system: the "Skeleton" asset type and the
// "SkeletonAnimation" and "SkeletonGraphic" template components (settings in
// docs/content.md). Call once at start-up, before templates are instantiated; calling again
// is harmless.
class SkeletonContent
{
public:
    static void Register();
};

} // namespace engine
