/*
 * Drives a battle view's skeleton and mesh renderer: sorting, mirroring, pausing and the hit
 * flash. InitSpineView finds both components and keeps them in handles, which the other methods
 * read through the accessors. Until it has run, or once a component is gone, those methods skip
 * the skeleton work and OrderInLayer gives 0. The flash and its reset share one property block, so
 * shader values are changed per renderer and not on the material.
 */
#include "battle/views/GameView.h"

#include "battle/views/SkeletonFixedTimestep.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/TweenShortcuts.h"

namespace
{
constexpr const char* BloodProperty = "_blood";
constexpr const char* BloodSpeedProperty = "_bloodSpeed";
constexpr float HitFlashSpeed = 0.6f;
constexpr float HitFlashDuration = 0.8f;
} // namespace

void GameView::SetSortingLayer(GameEnum::SortingLayer layer)
{
    if (auto* renderer = SpineMeshRenderer()) renderer->SetSortingLayerName(GameEnum::ToString(layer));
}

void GameView::SetOrderInLayer(int order)
{
    if (auto* renderer = SpineMeshRenderer()) renderer->SetSortingOrder(order);
}

int GameView::OrderInLayer() const
{
    const auto* renderer = SpineMeshRenderer();
    return renderer != nullptr ? renderer->SortingOrder() : 0;
}

// The base call comes first because the scale is read from mirrorX, not from the argument.
void GameView::SetMirrorX(bool mirror)
{
    TriggerView::SetMirrorX(mirror);
    auto* anim = SpineAnimation();
    if (anim != nullptr && anim->GetSkeleton() != nullptr)
        anim->GetSkeleton()->ScaleX = mirrorX ? 1.0f : -1.0f;
}

// A time scale of 0 holds the current pose, and 1 lets the animation go on from there.
void GameView::Pause(bool pause)
{
    TriggerView::Pause(pause);
    auto* anim = SpineAnimation();
    if (anim != nullptr && anim->GetAnimationState() != nullptr)
        anim->GetAnimationState()->SetTimeScale(pause ? 0.0f : 1.0f);
}

void GameView::Init()
{
    TriggerView::Init();
}

void GameView::Dispose()
{
    TriggerView::Dispose();
    m_SpineAnimation = {};
    m_SpineMeshRenderer = {};
    m_FixedTimestep = {};
}

engine::SkeletonAnimation* GameView::SpineAnimation() const
{
    return m_SpineAnimation.Get();
}

engine::MeshRenderer* GameView::SpineMeshRenderer() const
{
    return m_SpineMeshRenderer.Get();
}

SkeletonFixedTimestep* GameView::SkeletonAnimationFixedTimestep() const
{
    return m_FixedTimestep.Get();
}

void GameView::InitSpineView(bool isOptimized)
{
    engine::GameObject* object = GetGameObject();
    if (object == nullptr) return;
    // The driver is reused when the object already has one, so a second call does not add another.
    // It sits on the view's own object even when the skeleton is on the child.
    if (isOptimized)
    {
        auto* driver = object->GetComponent<SkeletonFixedTimestep>();
        if (driver == nullptr) driver = object->AddComponent<SkeletonFixedTimestep>();
        driver->timeConstraint = 0.1f;
        driver->maxSkippedFrames = 4;
        driver->frameskipMeshUpdate = false;
        m_FixedTimestep = engine::Handle<SkeletonFixedTimestep>(driver);
    }

    auto* anim = object->GetComponent<engine::SkeletonAnimation>();
    auto* renderer = object->GetComponent<engine::MeshRenderer>();
    // If either component is missing on the object, both are taken from the first child, so a
    // skeleton and a renderer from different objects are never paired. A null child ends the
    // lookup before the handles are written.
    if ((anim == nullptr || renderer == nullptr) && GetTransform() != nullptr &&
        GetTransform()->ChildCount() > 0)
    {
        engine::Transform* child = GetTransform()->GetChild(0);
        if (child == nullptr || child->GetGameObject() == nullptr) return;
        anim = child->GetGameObject()->GetComponent<engine::SkeletonAnimation>();
        renderer = child->GetGameObject()->GetComponent<engine::MeshRenderer>();
    }
    m_SpineAnimation = engine::Handle<engine::SkeletonAnimation>(anim);
    m_SpineMeshRenderer = engine::Handle<engine::MeshRenderer>(renderer);
    if (renderer != nullptr) SpineMat = renderer->GetMaterial();

    // Starting from an empty block drops values left by an earlier flash; "_blood" 0 then puts the
    // renderer in its unflashed state.
    m_CopyMaterialPropertyBlock = engine::MaterialPropertyBlock();
    if (renderer != nullptr)
    {
        m_CopyMaterialPropertyBlock.SetInt(BloodProperty, 0);
        renderer->SetPropertyBlock(m_CopyMaterialPropertyBlock);
    }

    if (anim != nullptr && renderer != nullptr && isOptimized)
    {
        // The component's own update is switched off so that the driver alone steps the skeleton;
        // with both running it would advance twice.
        anim->SetEnabled(false);
        if (auto* driver = m_FixedTimestep.Get()) driver->SetSkeleton(anim);
    }
}

void GameView::HitColor()
{
    engine::MeshRenderer* renderer = SpineMeshRenderer();
    if (renderer == nullptr) return;
    // Reading the renderer's current block first keeps the properties others have set on it, since
    // SetPropertyBlock replaces the whole block.
    renderer->GetPropertyBlock(m_CopyMaterialPropertyBlock);
    m_CopyMaterialPropertyBlock.SetInt(BloodProperty, 1);
    m_CopyMaterialPropertyBlock.SetFloat(BloodSpeedProperty, HitFlashSpeed);
    renderer->SetPropertyBlock(m_CopyMaterialPropertyBlock);

    // Each flash runs its own tween to its end; the renderer is its target, so a renderer that
    // goes stops the tween before it writes again.
    auto value = std::make_shared<float>(HitFlashSpeed);
    engine::Handle<engine::MeshRenderer> target(renderer);
    engine::Handle<GameView> self(this);
    engine::TweenHandle tween =
        engine::To([value] { return *value; },
                   [value, target, self](float speed)
                   {
                       *value = speed;
                       engine::MeshRenderer* mesh = target.Get();
                       GameView* view = self.Get();
                       // The view owns the block and the mesh receives it, so both must still
                       // exist. Only the speed is written here; "_blood" stays 1 after the tween
                       // until InitSpineView sets it to 0.
                       if (mesh == nullptr || view == nullptr) return;
                       view->m_CopyMaterialPropertyBlock.SetFloat(BloodSpeedProperty, speed);
                       mesh->SetPropertyBlock(view->m_CopyMaterialPropertyBlock);
                   },
                   0.0f, HitFlashDuration);
    tween.SetTarget(renderer);
}
