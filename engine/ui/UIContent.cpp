/*
 * Ties the names used in templates to the code that loads assets and configures UI components.
 * Registration hands the content registries a loader for each asset type and, for nearly every
 * component type, a function that copies template settings onto a component. Those functions share
 * one pattern: the component's current value goes in as the fallback, and settings that are words
 * pass through ReadChoice, which turns a word into an enum number.
 */
#include "engine/ui/UIContent.h"

#include "engine/content/AssetTypeRegistry.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/TemplateRefs.h"
#include "engine/content/TemplateSettings.h"
#include "engine/ui/Button.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/graphics/FontAsset.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/graphics/Material.h"
#include "engine/ui/NonDrawingGraphic.h"
#include "engine/ui/RecyclingGridView.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/graphics/SpriteAtlas.h"
#include "engine/graphics/SpriteDescription.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIText.h"

#include <string>

namespace engine
{

void UIContent::Register()
{
    RegisterAssetTypes();
    RegisterComponents();
}

void UIContent::RegisterAssetTypes()
{
    AssetTypeRegistry::Register("Atlas",
                                [](const AssetLoadContext& context) -> std::shared_ptr<Asset>
                                {
                                    // The atlas is announced through Registered() before the
                                    // loader returns, so listeners are called before the requester
                                    // has it. The cast gives nullptr for a null asset, so a load
                                    // that yields nothing is not announced.
                                    std::shared_ptr<Asset> asset = SpriteAtlas::Load(context);
                                    if (auto* atlas = dynamic_cast<SpriteAtlas*>(asset.get()))
                                        SpriteAtlas::Registered().Invoke(*atlas);
                                    return asset;
                                });
    AssetTypeRegistry::Register("Sprite", &SpriteDescription::Load);
    AssetTypeRegistry::Register("Font", &FontAsset::Load);
    AssetTypeRegistry::Register("Material", &Material::Load);
}

// The result is a position in `names`, which callers cast straight to an enum, so each list must
// follow the order of its enumerators, starting at 0. For the image types, "Tiled" is the third
// name and gives 2. A missing member returns the fallback silently; an unknown word is reported
// first. The comparison is exact, including case.
int UIContent::ReadChoice(const TemplateSettings& settings, std::string_view member,
                          std::initializer_list<std::string_view> names, int fallback)
{
    if (!settings.Has(member)) return fallback;
    const std::string value = settings.GetString(member);
    int index = 0;
    for (std::string_view name : names)
    {
        if (name == value) return index;
        ++index;
    }
    // Only reached when no name matched: joins the names for the message, such as "one of None,
    // Fade".
    std::string expected;
    for (std::string_view name : names)
        expected += (expected.empty() ? "" : ", ") + std::string(name);
    settings.ReportWrongType(member, "one of " + expected);
    return fallback;
}

// The type argument decides which component is registered under the name, and the function
// receives that same type. The names are what templates write, so renaming one breaks the
// templates that use it.
void UIContent::RegisterComponents()
{
    ComponentRegistry::Register<Canvas>("Canvas", &ApplyCanvas);
    ComponentRegistry::Register<CanvasScaler>("CanvasScaler", &ApplyCanvasScaler);
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup", &ApplyCanvasGroup);
    ComponentRegistry::Register<GraphicRaycaster>("GraphicRaycaster", &ApplyGraphicRaycaster);
    ComponentRegistry::Register<Image>("Image", &ApplyImage);
    ComponentRegistry::Register<UIText>("Text", &ApplyText);
    // ApplyGraphic takes the Graphic base, so a lambda with the exact component type passes the
    // object on. The horizontal and vertical layout groups below do the same with their common
    // base.
    ComponentRegistry::Register<NonDrawingGraphic>(
        "NonDrawingGraphic", [](NonDrawingGraphic& graphic, const TemplateSettings& s, TemplateRefs& refs)
        { ApplyGraphic(graphic, s, refs); });
    ComponentRegistry::Register<RectMask2D>("RectMask2D", &ApplyRectMask2D);
    ComponentRegistry::Register<Mask>("Mask", &ApplyMask);
    ComponentRegistry::Register<Camera>("Camera", &ApplyCamera);
    ComponentRegistry::Register<EventSystem>("EventSystem", &ApplyEventSystem);
    // Registered without a settings function, so no settings are applied to it here.
    ComponentRegistry::Register<EventTrigger>("EventTrigger");
    ComponentRegistry::Register<Button>("Button", &ApplyButton);
    ComponentRegistry::Register<Toggle>("Toggle", &ApplyToggle);
    ComponentRegistry::Register<ToggleGroup>("ToggleGroup", &ApplyToggleGroup);
    ComponentRegistry::Register<Slider>("Slider", &ApplySlider);
    ComponentRegistry::Register<ScrollRect>("ScrollRect", &ApplyScrollRect);
    ComponentRegistry::Register<RecyclingListView>("RecyclingListView", &ApplyRecyclingList);
    ComponentRegistry::Register<RecyclingGridView>("RecyclingGridView", &ApplyRecyclingGrid);
    ComponentRegistry::Register<LayoutElement>("LayoutElement", &ApplyLayoutElement);
    ComponentRegistry::Register<HorizontalLayoutGroup>(
        "HorizontalLayoutGroup",
        [](HorizontalLayoutGroup& group, const TemplateSettings& s, TemplateRefs& refs)
        { ApplyHorizontalOrVerticalLayoutGroup(group, s, refs); });
    ComponentRegistry::Register<VerticalLayoutGroup>(
        "VerticalLayoutGroup", [](VerticalLayoutGroup& group, const TemplateSettings& s, TemplateRefs& refs)
        { ApplyHorizontalOrVerticalLayoutGroup(group, s, refs); });
    ComponentRegistry::Register<GridLayoutGroup>("GridLayoutGroup", &ApplyGridLayoutGroup);
    ComponentRegistry::Register<ContentSizeFitter>("ContentSizeFitter", &ApplyContentSizeFitter);
}

} // namespace engine
