// Settings of the drawing components: canvases, graphics, masks, cameras.

#include "engine/content/TemplateRefs.h"
#include "engine/content/TemplateSettings.h"
#include "engine/core/LayerMask.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/SpriteAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UIAssetLookup.h"
#include "engine/ui/UIContent.h"
#include "engine/ui/UIText.h"

namespace engine
{

// Settings the template leaves out fall back to what the canvas already holds, so defaults stay
// with the component and are not repeated here. This holds for the other functions too.
void UIContent::ApplyCanvas(Canvas& canvas, const TemplateSettings& s, TemplateRefs& refs)
{
    // The names stand in enumerator order: "ScreenSpaceCamera" is at index 1 and is cast to the
    // RenderMode with value 1.
    canvas.SetRenderMode(static_cast<RenderMode>(
        ReadChoice(s, "renderMode", {"ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"},
                   static_cast<int>(canvas.GetRenderMode()))));
    // The camera arrives through a callback and not as a return value. The callback holds the
    // canvas by reference, so the canvas must still exist when it runs.
    refs.BindComponent<Camera>(s, "camera", [&canvas](Camera* camera) { canvas.SetWorldCamera(camera); });
    canvas.SetPlaneDistance(s.GetFloat("planeDistance", canvas.PlaneDistance()));
    canvas.SetOverrideSorting(s.GetBool("overrideSorting", canvas.OverrideSorting()));
    // The setter runs inside the condition and is skipped when the setting is absent. Its false
    // result means the name was not accepted, which is then reported.
    if (s.Has("sortingLayer") && !canvas.SetSortingLayerName(s.GetString("sortingLayer")))
        s.ReportWrongType("sortingLayer", "a sorting layer name");
    canvas.SetSortingOrder(s.GetInt("sortingOrder", canvas.SortingOrder()));
    canvas.SetPixelPerfect(s.GetBool("pixelPerfect", canvas.PixelPerfect()));
    canvas.SetReferencePixelsPerUnit(s.GetFloat("referencePixelsPerUnit", canvas.ReferencePixelsPerUnit()));
}

void UIContent::ApplyCanvasScaler(CanvasScaler& scaler, const TemplateSettings& s, TemplateRefs&)
{
    scaler.SetUiScaleMode(static_cast<CanvasScaler::ScaleMode>(
        ReadChoice(s, "scaleMode", {"ConstantPixelSize", "ScaleWithScreenSize", "ConstantPhysicalSize"},
                   static_cast<int>(scaler.UiScaleMode()))));
    // With the guard, the setter is not called at all when the setting is missing.
    if (s.Has("referenceResolution"))
        scaler.SetReferenceResolution(s.GetVector2("referenceResolution", scaler.ReferenceResolution()));
    scaler.SetScreenMatchMode(static_cast<CanvasScaler::ScreenMatchMode>(
        ReadChoice(s, "screenMatchMode", {"MatchWidthOrHeight", "Expand", "Shrink"},
                   static_cast<int>(scaler.GetScreenMatchMode()))));
    // The match value and the scale factor are passed on whatever the modes above are, so a
    // template may set them all together.
    scaler.SetMatchWidthOrHeight(s.GetFloat("match", scaler.MatchWidthOrHeight()));
    scaler.SetScaleFactor(s.GetFloat("scaleFactor", scaler.ScaleFactor()));
    scaler.SetReferencePixelsPerUnit(s.GetFloat("referencePixelsPerUnit", scaler.ReferencePixelsPerUnit()));
}

void UIContent::ApplyCanvasGroup(CanvasGroup& group, const TemplateSettings& s, TemplateRefs&)
{
    group.SetAlpha(s.GetFloat("alpha", group.Alpha()));
    group.SetInteractable(s.GetBool("interactable", group.Interactable()));
    group.SetBlocksRaycasts(s.GetBool("blocksRaycasts", group.BlocksRaycasts()));
    group.SetIgnoreParentGroups(s.GetBool("ignoreParentGroups", group.IgnoreParentGroups()));
}

void UIContent::ApplyGraphicRaycaster(GraphicRaycaster& raycaster, const TemplateSettings& s, TemplateRefs&)
{
    raycaster.SetIgnoreReversedGraphics(
        s.GetBool("ignoreReversedGraphics", raycaster.IgnoreReversedGraphics()));
}

// Common part of every graphic: the image, text and non-drawing graphic settings all come through
// here, so a setting added here reaches all three.
void UIContent::ApplyGraphic(Graphic& graphic, const TemplateSettings& s, TemplateRefs&)
{
    graphic.SetColor(s.GetColor("color", graphic.Color()));
    graphic.SetRaycastTarget(s.GetBool("raycastTarget", graphic.RaycastTarget()));
    // The material is replaced only when the look-up succeeds. A failed one is logged by the
    // look-up, with the place given by Where, and the graphic keeps the material it had.
    if (s.Has("material"))
        if (auto material = UIAssetLookup::LoadMaterial(s.GetString("material"), s.Where("material")))
            graphic.SetMaterial(std::move(material));
    // Only a MaskableGraphic has this switch; for any other graphic the cast gives nullptr and
    // "maskable" is not read.
    if (auto* maskable = dynamic_cast<MaskableGraphic*>(&graphic))
        maskable->SetMaskable(s.GetBool("maskable", maskable->Maskable()));
}

// The shared graphic settings go first, then the sprite, then the way it is drawn.
void UIContent::ApplyImage(Image& image, const TemplateSettings& s, TemplateRefs& refs)
{
    ApplyGraphic(image, s, refs);
    if (s.Has("sprite"))
    {
        // "sprite" names a sprite asset, or with "atlas" a sprite of that atlas.
        const std::string name = s.GetString("sprite");
        // "atlas" is read only here, so without "sprite" it changes nothing. Both look-ups block
        // until the asset is there or has failed.
        std::shared_ptr<Sprite> sprite =
            s.Has("atlas") ? UIAssetLookup::LoadAtlasSprite(s.GetString("atlas"), name, s.Where("sprite"))
                           : UIAssetLookup::LoadSprite(name, s.Where("sprite"));
        // After a failed look-up the image keeps its current sprite.
        if (sprite) image.SetSprite(std::move(sprite));
    }
    image.SetType(static_cast<ImageType>(
        ReadChoice(s, "type", {"Simple", "Sliced", "Tiled", "Filled"}, static_cast<int>(image.Type()))));
    image.SetPreserveAspect(s.GetBool("preserveAspect", image.PreserveAspect()));
    image.SetFlatColor(s.GetBool("flatColor", image.FlatColor()));
    image.SetFillCenter(s.GetBool("fillCenter", image.FillCenter()));
    // "Radial180" is at index 3. The fill origin below is a plain number and not a word, so it is
    // not checked against a list here.
    image.SetFillMethod(static_cast<FillMethod>(
        ReadChoice(s, "fillMethod", {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"},
                   static_cast<int>(image.GetFillMethod()))));
    image.SetFillOrigin(s.GetInt("fillOrigin", image.FillOrigin()));
    image.SetFillAmount(s.GetFloat("fillAmount", image.FillAmount()));
    image.SetFillClockwise(s.GetBool("fillClockwise", image.FillClockwise()));
    image.SetPixelsPerUnitMultiplier(s.GetFloat("pixelsPerUnitMultiplier", image.PixelsPerUnitMultiplier()));
    image.SetAlphaHitTestMinimumThreshold(
        s.GetFloat("alphaHitTestMinimumThreshold", image.AlphaHitTestMinimumThreshold()));
    // An action and not a stored value, hence the fixed false as default. It comes last so that
    // the sprite and the pixels-per-unit multiplier set above are already in place.
    if (s.GetBool("nativeSize", false)) image.SetNativeSize();
}

void UIContent::ApplyText(UIText& text, const TemplateSettings& s, TemplateRefs& refs)
{
    ApplyGraphic(text, s, refs);
    text.SetText(s.GetString("text", text.Text()));
    // The font is handed over as text; unlike the material and the sprite sheet, it is not looked
    // up here.
    if (s.Has("font")) text.SetFont(s.GetString("font"));
    if (s.Has("fontSize")) text.SetFontSize(s.GetFloat("fontSize", text.FontSize()));
    // The nine names run row by row, so the index is row * 3 + column: "MiddleCenter" is 1 * 3 + 1
    // = 4.
    text.SetAlignment(static_cast<TextAnchor>(
        ReadChoice(s, "alignment",
                   {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
                    "LowerLeft", "LowerCenter", "LowerRight"},
                   static_cast<int>(text.Alignment()))));
    text.SetRichText(s.GetBool("richText", text.RichText()));
    text.SetWordWrapping(s.GetBool("wordWrapping", text.WordWrapping()));
    text.SetLineSpacing(s.GetFloat("lineSpacing", text.LineSpacing()));
    text.SetEnableVertexGradient(s.GetBool("vertexGradient", text.EnableVertexGradient()));
    // The sprite sheet is an atlas asset. If it fails to load, the text keeps the one it had.
    if (s.Has("spriteSheet"))
        if (auto sheet = UIAssetLookup::LoadAtlas(s.GetString("spriteSheet"), s.Where("spriteSheet")))
            text.SetSpriteAsset(std::move(sheet));
}

void UIContent::ApplyRectMask2D(RectMask2D& mask, const TemplateSettings& s, TemplateRefs&)
{
    // The array is read without asking Has first; a length other than four is reported only if the
    // setting is present, so leaving padding out is no error.
    const std::vector<float> padding = s.GetFloatArray("padding");
    // The order is left, bottom, right, top, unlike the padding of layout groups: in [1, 2, 3, 4]
    // the 2 is the bottom here but the right side there.
    if (padding.size() == 4)
        mask.SetPadding({padding[0], padding[1], padding[2], padding[3]});
    else if (s.Has("padding"))
        s.ReportWrongType("padding", "[left, bottom, right, top]");
}

void UIContent::ApplyMask(Mask& mask, const TemplateSettings& s, TemplateRefs&)
{
    mask.SetShowMaskGraphic(s.GetBool("showMaskGraphic", mask.ShowMaskGraphic()));
}

void UIContent::ApplyCamera(Camera& camera, const TemplateSettings& s, TemplateRefs&)
{
    if (s.Has("orthographicSize"))
        camera.SetOrthographicSize(s.GetFloat("orthographicSize", camera.OrthographicSize()));
    camera.SetDepth(s.GetFloat("depth", camera.Depth()));
    camera.SetNearClipPlane(s.GetFloat("nearClipPlane", camera.NearClipPlane()));
    camera.SetFarClipPlane(s.GetFloat("farClipPlane", camera.FarClipPlane()));
    camera.SetBackgroundColor(s.GetColor("backgroundColor", camera.BackgroundColor()));
    if (s.Has("viewport"))
    {
        // Needs exactly four numbers; with any other count the camera keeps its viewport and the
        // setting is reported.
        const std::vector<float> v = s.GetFloatArray("viewport");
        if (v.size() == 4)
            camera.SetViewportRect({v[0], v[1], v[2], v[3]});
        else
            s.ReportWrongType("viewport", "[x, y, width, height]");
    }
    // The mask is built from zero and replaces the old one. Without this guard, a template that
    // does not mention it would leave the camera with no layers.
    if (s.Has("cullingMask"))
    {
        std::uint32_t mask = 0;
        for (const std::string& name : s.GetStringArray("cullingMask"))
        {
            // A negative result means an unknown name. It is reported and skipped, and must not
            // reach the shift, where a negative count would be undefined; the other names still
            // count.
            const int layer = LayerMask::NameToLayer(name);
            if (layer < 0)
                s.ReportWrongType("cullingMask", "layer names ('" + name + "' is not one)");
            else
                mask |= 1u << static_cast<unsigned>(layer);
        }
        // Layers 0 and 5, for example, give 1 | 32 = 33. An empty list gives 0.
        camera.SetCullingMask(mask);
    }
}

void UIContent::ApplyEventSystem(EventSystem& system, const TemplateSettings& s, TemplateRefs&)
{
    system.SetPixelDragThreshold(s.GetInt("pixelDragThreshold", system.PixelDragThreshold()));
    system.SetMultiTouchEnabled(s.GetBool("multiTouch", system.MultiTouchEnabled()));
}

} // namespace engine
