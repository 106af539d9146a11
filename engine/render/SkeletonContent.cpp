/*
 * Registers a loader for skeleton data and, for two components, functions that turn template
 * settings into a loaded, animated skeleton. Both go through one helper, which loads the data
 * first and then applies skin, time scale and starting animation to the skeleton and state that
 * loading produced. An empty address or a failed load ends the helper early, with those settings
 * left unapplied.
 */
#include "engine/render/SkeletonContent.h"

#include "engine/content/AssetTypeRegistry.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/TemplateSettings.h"
#include "engine/core/Log.h"
#include "engine/render/SkeletonGraphic.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine
{
namespace
{

// The settings both components share: the data's address, a skin and a starting animation.
template <class T> void ApplySkeletonSettings(T& component, const TemplateSettings& settings)
{
    const std::string address = settings.GetString("skeleton");
    if (address.empty()) return;
    if (!component.InitializeFromAddress(address))
    {
        Log::Error(settings.Where("skeleton") + ": skeleton '" + address + "' could not be loaded");
        return;
    }
    // Both pointers are dereferenced unchecked, relying on the successful initialisation just
    // above.
    Skeleton& skeleton = *component.GetSkeleton();
    AnimationState& state = *component.GetAnimationState();
    const std::string skin = settings.GetString("skin");
    // The slots are reset only when the named skin is accepted, and before the animation is set. A
    // refused skin does not stop the settings that follow.
    if (!skin.empty() && skeleton.SetSkinByName(skin)) skeleton.SetSlotsToSetupPose();
    state.SetTimeScale(settings.GetFloat("timeScale", 1.0f));
    const std::string animation = settings.GetString("animation");
    if (animation.empty()) return;
    if (const TrackEntryResult entry = state.SetAnimation(0, animation, settings.GetBool("loop", true));
        !entry)
        Log::Error(settings.Where("animation") + ": " + entry.Error);
}

} // namespace

void SkeletonContent::Register()
{
    AssetTypeRegistry::Register("Skeleton", &SkeletonData::Load);
    ComponentRegistry::Register<SkeletonAnimation>(
        "SkeletonAnimation", [](SkeletonAnimation& component, const TemplateSettings& settings, TemplateRefs&)
        { ApplySkeletonSettings(component, settings); });
    ComponentRegistry::Register<SkeletonGraphic>(
        "SkeletonGraphic",
        [](SkeletonGraphic& component, const TemplateSettings& settings, TemplateRefs&)
        {
            ApplySkeletonSettings(component, settings);
            // Set outside the helper, so it applies even when the skeleton was not named or did
            // not load.
            component.SetRaycastTarget(settings.GetBool("raycastTarget", true));
        });
}

} // namespace engine
