#pragma once

namespace engine
{

class BoneData;

// A posed bone of one skeleton. X, Y, Rotation (degrees counter-clockwise) and the scales are
// the local transform (relative to the parent) that animations write; the world transform is
// relative to the skeleton's own origin (not the scene) and is brought up to date by
// Skeleton::UpdateWorldTransform. A child carries its parent's rotation and scale.
class Bone
{
public:
    Bone(const BoneData& data, Bone* parent);

    const BoneData& Data() const { return *m_Data; }
    Bone* Parent() const { return m_Parent; }

    float X = 0.0f;
    float Y = 0.0f;
    float Rotation = 0.0f;
    float ScaleX = 1.0f;
    float ScaleY = 1.0f;

    float WorldX() const { return m_WorldX; }
    float WorldY() const { return m_WorldY; }
    // The world matrix's linear part: a point (x, y) of the bone lands at
    // (A x + B y + WorldX, C x + D y + WorldY).
    float A() const { return m_A; }
    float B() const { return m_B; }
    float C() const { return m_C; }
    float D() const { return m_D; }
    // A point in the bone's space to the skeleton's space.
    void LocalToWorld(float localX, float localY, float& worldX, float& worldY) const;

    void SetToSetupPose();
    // The parent's world transform applied to the local one; a root bone takes the skeleton's
    // scale (mirroring flips the x side). The parent must be up to date.
    void UpdateWorldTransform(float skeletonScaleX, float skeletonScaleY);

private:
    const BoneData* m_Data;
    Bone* m_Parent;
    float m_WorldX = 0.0f;
    float m_WorldY = 0.0f;
    float m_A = 1.0f;
    float m_B = 0.0f;
    float m_C = 0.0f;
    float m_D = 1.0f;
};

} // namespace engine
