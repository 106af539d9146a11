#pragma once

namespace engine
{

class MeshRenderer;
class Renderer;
class SpriteRenderer;
class TemplateRefs;
class TemplateSettings;

// Makes the world renderers known to view templates: the components "SpriteRenderer" and
// "MeshRenderer" with their settings (docs/content.md, "World renderers"), and the skeleton
// types and components. Call once at start-up, after UIContent::Register (sprites and materials are
// the UI's asset types); calling again is harmless.
class RenderContent
{
public:
    static void Register();

    static void ApplyRenderer(Renderer& renderer, const TemplateSettings& settings);
    static void ApplySpriteRenderer(SpriteRenderer& renderer, const TemplateSettings& settings,
                                    TemplateRefs& refs);
    static void ApplyMeshRenderer(MeshRenderer& renderer, const TemplateSettings& settings,
                                  TemplateRefs& refs);
};

} // namespace engine
