#include "engine/skeleton/Bone.h"

#include "engine/skeleton/BoneData.h"

namespace engine
{

Bone::Bone(const BoneData& data, Bone* parent) : m_Data(&data), m_Parent(parent)
{
    SetToSetupPose();
}

void Bone::SetToSetupPose()
{
    X = m_Data->X();
    Y = m_Data->Y();
}

void Bone::UpdateWorldTransform(float skeletonScaleX, float skeletonScaleY)
{
    const float parentX = m_Parent ? m_Parent->m_WorldX : 0.0f;
    const float parentY = m_Parent ? m_Parent->m_WorldY : 0.0f;
    m_WorldX = parentX + X * skeletonScaleX;
    m_WorldY = parentY + Y * skeletonScaleY;
}

} // namespace engine
