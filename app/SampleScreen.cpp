/*
 * Puts one template from the content on screen. It tries the two addresses in order, passes over
 * one that is absent or does not load, and stops at the first it can instantiate. The content
 * system has to be initialized before the call; otherwise it only logs and returns.
 */
#include "SampleScreen.h"

#include "engine/content/ContentSystem.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/TemplateInstantiator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <string>

namespace app
{

void SampleScreen::Build()
{
    if (!engine::ContentSystem::IsInitialized())
    {
        engine::Log::Info("SampleScreen: no content, nothing to show");
        return;
    }
    for (const char* address : {Address, UiRootAddress})
    {
        if (!engine::ContentSystem::Exists(address))
            continue;
        const auto handle = engine::ContentSystem::LoadSync<engine::TemplateAsset>(address);
        const auto asset = handle.Result();
        if (!asset)
            continue; // the content system logged why
        engine::GameObject* root = engine::Instantiate(*asset);
        engine::Log::Info(std::string("SampleScreen: showing ") + address + " (" + root->Name() + ")");
        // The instance keeps no reference to its template.
        handle.Release();
        // One screen is enough: the UI root is tried only when the sample template gave nothing.
        return;
    }
    engine::Log::Info(std::string("SampleScreen: the content has no ") + Address + " or " + UiRootAddress +
                      " template; nothing to show");
}

} // namespace app
