/*
 * Turns a bone's local pose into a world transform: a 2x2 matrix (m_A, m_B over m_C, m_D) and a
 * world position. The parent's transform is read as it stands, so parents must be updated before
 * their children, and pose changes show only after the next update.
 */
#include "engine/skeleton/Bone.h"

#include "engine/skeleton/BoneData.h"

#include <cmath>
#include <numbers>

namespace engine
{

// Only pointers are kept, so the data and the parent must outlive the bone and stay at the same
// address.
Bone::Bone(const BoneData& data, Bone* parent) : m_Data(&data), m_Parent(parent)
{
    SetToSetupPose();
}

void Bone::SetToSetupPose()
{
    X = m_Data->X();
    Y = m_Data->Y();
    Rotation = m_Data->Rotation();
    ScaleX = m_Data->ScaleX();
    ScaleY = m_Data->ScaleY();
}

void Bone::LocalToWorld(float localX, float localY, float& worldX, float& worldY) const
{
    worldX = m_A * localX + m_B * localY + m_WorldX;
    worldY = m_C * localX + m_D * localY + m_WorldY;
}

void Bone::UpdateWorldTransform(float skeletonScaleX, float skeletonScaleY)
{
    const float radians = Rotation * std::numbers::pi_v<float> / 180.0f;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    // A rotation of 90 with scale 1 gives la 0, lb -1, lc 1 and ld 0, which turns local (1, 0)
    // into (0, 1).
    const float la = cosine * ScaleX;
    const float lb = -sine * ScaleY;
    const float lc = sine * ScaleX;
    const float ld = cosine * ScaleY;
    // The skeleton's own scale stands as the parent of its root bones.
    const float pa = m_Parent ? m_Parent->m_A : skeletonScaleX;
    const float pb = m_Parent ? m_Parent->m_B : 0.0f;
    const float pc = m_Parent ? m_Parent->m_C : 0.0f;
    const float pd = m_Parent ? m_Parent->m_D : skeletonScaleY;
    const float px = m_Parent ? m_Parent->m_WorldX : 0.0f;
    const float py = m_Parent ? m_Parent->m_WorldY : 0.0f;
    m_WorldX = pa * X + pb * Y + px;
    m_WorldY = pc * X + pd * Y + py;
    m_A = pa * la + pb * lc;
    m_B = pa * lb + pb * ld;
    m_C = pc * la + pd * lc;
    m_D = pc * lb + pd * ld;
}

} // namespace engine
