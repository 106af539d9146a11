/*
 * Advances the UI component's skeleton by the frame's delta time.
 */
#include "engine/skeleton/SkeletonGraphic.h"

#include "engine/core/Time.h"

namespace engine
{

void SkeletonGraphic::Update()
{
    m_Instance.Update(Time::DeltaTime());
}

} // namespace engine
