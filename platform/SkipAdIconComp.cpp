/*
 * Remembers the Image of its own object in Awake and puts a given sprite on it later. SetNoAdIcon
 * does nothing while adIcon is null, as it is before Awake.
 */
#include "platform/SkipAdIconComp.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

#include <utility>

void SkipAdIconComp::Awake()
{
    adIcon = GetGameObject()->GetComponent<engine::Image>();
}

void SkipAdIconComp::SetNoAdIcon(std::shared_ptr<engine::Sprite> noAdIcon)
{
    if (adIcon != nullptr) adIcon->SetSprite(std::move(noAdIcon));
}

void SkipAdIconComp::Register()
{
    engine::ComponentRegistry::Register<SkipAdIconComp>(
        "SkipAdIconComp", [](SkipAdIconComp&, const engine::TemplateSettings&, engine::TemplateRefs&) {});
}
