/*
 * Creates a skeleton and an animation state from one data object and, each update, runs events
 * first, then the pose, then the world transforms.
 */
#include "engine/skeleton/SkeletonInstance.h"

#include "engine/content/ContentSystem.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine
{

void SkeletonInstance::Initialize(std::shared_ptr<const SkeletonData> data)
{
    ReleaseContent();
    m_Data = std::move(data);
    m_Skeleton = m_Data ? std::make_shared<Skeleton>(m_Data) : nullptr;
    m_State = m_Data ? std::make_shared<AnimationState>(m_Data) : nullptr;
}

bool SkeletonInstance::InitializeFromAddress(std::string_view address)
{
    ContentHandle<SkeletonData> content = ContentSystem::LoadSync<SkeletonData>(address);
    // The handle stays in a local during this call because Initialize releases m_Content; storing
    // it first would give the new content back at once.
    Initialize(content.Result());
    m_Content = std::move(content);
    return IsValid();
}

void SkeletonInstance::ReleaseContent()
{
    m_Content.Release();
    m_Content = {};
}

void SkeletonInstance::Update(float delta)
{
    if (!m_State) return;
    // Held here: a handler raised below may replace or clear them.
    const std::shared_ptr<AnimationState> state = m_State;
    const std::shared_ptr<Skeleton> skeleton = m_Skeleton;
    state->Update(delta);
    // A changed state means a handler re-initialised the instance, so the old pair is not posed
    // any further.
    if (state != m_State) return;
    state->Apply(*skeleton);
    skeleton->UpdateWorldTransform();
}

} // namespace engine
