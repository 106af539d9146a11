#pragma once

namespace engine
{

class BoneData;

// A posed bone of one skeleton. X and Y are the local position (relative to the parent) that
// animations write; the world position is relative to the skeleton's own origin (not the
// scene) and is brought up to date by Skeleton::UpdateWorldTransform.
class Bone
{
public:
    Bone(const BoneData& data, Bone* parent);

    const BoneData& Data() const { return *m_Data; }
    Bone* Parent() const { return m_Parent; }

    float X = 0.0f;
    float Y = 0.0f;

    float WorldX() const { return m_WorldX; }
    float WorldY() const { return m_WorldY; }

    void SetToSetupPose();
    // Parent's world position plus the local position, in the skeleton's scale (mirroring flips
    // the x side). The parent must be up to date.
    void UpdateWorldTransform(float skeletonScaleX, float skeletonScaleY);

private:
    const BoneData* m_Data;
    Bone* m_Parent;
    float m_WorldX = 0.0f;
    float m_WorldY = 0.0f;
};

} // namespace engine
