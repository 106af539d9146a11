/*
 * Advances the scene component's skeleton by the frame's delta time.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include "engine/core/Time.h"

namespace engine
{

void SkeletonAnimation::Update()
{
    m_Instance.Update(Time::DeltaTime());
}

} // namespace engine
