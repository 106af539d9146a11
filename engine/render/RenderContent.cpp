/*
 * Carries template settings over to the world renderers. Register pairs each component name with
 * an apply function, which copies the settings onto the component. The sprite and mesh functions
 * both run ApplyRenderer first for the shared sorting and material settings, then read their own.
 * A renderer's current value serves as the fallback, so a setting the template leaves out changes
 * nothing.
 */
#include "engine/render/RenderContent.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/TemplateSettings.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Sprite.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkeletonContent.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIAssetLookup.h"
#include "engine/ui/UIContent.h"

namespace engine
{

void RenderContent::Register()
{
    ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer", &ApplySpriteRenderer);
    ComponentRegistry::Register<MeshRenderer>("MeshRenderer", &ApplyMeshRenderer);

    SkeletonContent::Register();
}

void RenderContent::ApplyRenderer(Renderer& renderer, const TemplateSettings& s)
{
    // An unknown layer name leaves the renderer on its current layer and is also reported against
    // the template setting.
    if (s.Has("sortingLayer") && !renderer.SetSortingLayerName(s.GetString("sortingLayer")))
        s.ReportWrongType("sortingLayer", "a sorting layer name");
    renderer.SetSortingOrder(s.GetInt("sortingOrder", renderer.SortingOrder()));
    // A material that fails to load leaves the current one in place.
    if (s.Has("material"))
        if (auto material = UIAssetLookup::LoadMaterial(s.GetString("material"), s.Where("material")))
            renderer.SetMaterial(std::move(material));
}

void RenderContent::ApplySpriteRenderer(SpriteRenderer& renderer, const TemplateSettings& s, TemplateRefs&)
{
    ApplyRenderer(renderer, s);
    if (s.Has("sprite"))
    {
        // As for images: a sprite asset, or with "atlas" a sprite of that atlas.
        const std::string name = s.GetString("sprite");
        std::shared_ptr<Sprite> sprite =
            s.Has("atlas") ? UIAssetLookup::LoadAtlasSprite(s.GetString("atlas"), name, s.Where("sprite"))
                           : UIAssetLookup::LoadSprite(name, s.Where("sprite"));
        // A failed load keeps the sprite the renderer already has.
        if (sprite) renderer.SetSprite(std::move(sprite));
    }
    renderer.SetColor(s.GetColor("color", renderer.Color()));
    renderer.SetFlipX(s.GetBool("flipX", renderer.FlipX()));
    renderer.SetFlipY(s.GetBool("flipY", renderer.FlipY()));
    // The position in this list is cast straight to SpriteDrawMode, so the names must stay in the
    // enum's order: "Sliced" is index 1.
    renderer.SetDrawMode(static_cast<SpriteDrawMode>(UIContent::ReadChoice(
        s, "drawMode", {"Simple", "Sliced", "Tiled"}, static_cast<int>(renderer.DrawMode()))));
    if (s.Has("size")) renderer.SetSize(s.GetVector2("size", renderer.Size()));
}

void RenderContent::ApplyMeshRenderer(MeshRenderer& renderer, const TemplateSettings& s, TemplateRefs&)
{
    ApplyRenderer(renderer, s);
    renderer.Tint = s.GetColor("tint", renderer.Tint);
}

} // namespace engine
