#pragma once

#include "battle/views/TriggerView.h"
#include "engine/core/Handle.h"
#include "engine/render/MaterialPropertyBlock.h"

#include <memory>

namespace engine
{
class Material;
class MeshRenderer;
class SkeletonAnimation;
class Texture;
} // namespace engine

class SkeletonFixedTimestep;

// A battle view drawn by a skeleton: sorting, mirroring and pausing act on the skeleton and its
// mesh renderer; HitColor flashes it through the "_blood" shader values.
class GameView : public TriggerView
{
public:
    // Last values shown, copied from the entity's model after each change.
    double Hp = 0.0;
    double HpMax = 0.0;
    double Atk = 0.0;

    // The renderer's material, used by the entities' dress-up; the dress-up results.
    std::shared_ptr<engine::Material> SpineMat;
    std::shared_ptr<engine::Material> RuntimeMaterial;
    std::shared_ptr<engine::Texture> RuntimeAtlas;

    void SetSortingLayer(GameEnum::SortingLayer layer) override;
    void SetOrderInLayer(int order) override;
    int OrderInLayer() const override;
    bool MirrorX() const override { return mirrorX; }
    // Stores the flag, then the skeleton's horizontal scale: +1 when true, -1 when false.
    void SetMirrorX(bool mirror) override;
    // Base, then the animation's time scale: 0 when paused, 1 otherwise.
    void Pause(bool pause) override;
    void Init() override;
    // TriggerView's disposal, then the skeleton references are dropped.
    void Dispose() override;

    engine::MaterialPropertyBlock& CopyMaterialPropertyBlock() { return m_CopyMaterialPropertyBlock; }
    // nullptr when the template has none (or it is gone).
    engine::SkeletonAnimation* SpineAnimation() const;
    engine::MeshRenderer* SpineMeshRenderer() const;
    SkeletonFixedTimestep* SkeletonAnimationFixedTimestep() const;
    // Finds the skeleton and its renderer on the object or its first child and resets the hit
    // flash; optimised mode steps the skeleton at a fixed rate through a driver.
    void InitSpineView(bool isOptimized);

    // The hit flash: "_blood" 1 and "_bloodSpeed" tweened from 0.6 to 0 over 0.8 s.
    virtual void HitColor();

private:
    engine::Handle<engine::SkeletonAnimation> m_SpineAnimation;
    engine::Handle<engine::MeshRenderer> m_SpineMeshRenderer;
    engine::Handle<SkeletonFixedTimestep> m_FixedTimestep;
    engine::MaterialPropertyBlock m_CopyMaterialPropertyBlock;
};
