/*
 * Registers the guide's components under the names that templates use, with callbacks that copy
 * template settings into the new component's fields. Types registered by name alone take no
 * settings here. Scalar settings are mostly read with the field's present value as the fallback,
 * so a template needs to list only what differs from the defaults. Values outside a known set are
 * reported and leave the field as it was, and object references go through TemplateRefs.
 */
#include "ui/guide/GuideComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/TemplateRefs.h"
#include "engine/content/TemplateSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/UIContent.h"
#include "ui/guide/GuideCanvasRaycastFilter.h"
#include "ui/guide/GuideCommandItem.h"
#include "ui/guide/GuideItemComp.h"
#include "ui/guide/GuideMaskComp.h"
#include "ui/guide/GuideMaskImage.h"
#include "ui/guide/GuidePanel.h"
#include "ui/guide/GuideScrollViewAutoLocation.h"
#include "ui/guide/HandleShadowComp.h"
#include "ui/guide/SoftGuideIndicator.h"
#include "ui/guide/SoftGuideLocator.h"

#include <vector>

void GuideComponents::Register()
{
    using engine::ComponentRegistry;
    using engine::TemplateRefs;
    using engine::TemplateSettings;

    ComponentRegistry::Register<GuidePanel>("GuidePanel");
    ComponentRegistry::Register<GuideCanvasRaycastFilter>("GuideCanvasRaycastFilter");
    ComponentRegistry::Register<GuideMaskComp>(
        "GuideMaskComp",
        [](GuideMaskComp& mask, const TemplateSettings& s, TemplateRefs&)
        {
            // Keys are matched by their text, so a key renamed on one side only would leave its
            // field at the default.
            mask.hwOffset = s.GetFloat("hwOffset", mask.hwOffset);
            mask.radioOffet = s.GetFloat("radioOffet", mask.radioOffet);
            mask.tweenerTime = s.GetFloat("tweenerTime", mask.tweenerTime);
            mask.handOffset = s.GetFloat("handOffset", mask.handOffset);
            mask.dialogYOffset = s.GetFloat("dialogYOffset", mask.dialogYOffset);
        });
    ComponentRegistry::Register<GuideMaskImage>(
        "GuideMaskImage",
        [](GuideMaskImage& image, const TemplateSettings& s, TemplateRefs& refs)
        {
            // The general image settings are applied through the shared helper, and the mask's own
            // blurRate is added after them.
            engine::UIContent::ApplyImage(image, s, refs);
            image.blurRate = s.GetFloat("blurRate", image.blurRate);
        });
    ComponentRegistry::Register<GuideCommandItem>(
        "GuideCommandItem",
        [](GuideCommandItem& item, const TemplateSettings& s, TemplateRefs&)
        {
            // CommandId is the number the marker broadcasts on a tap, so two markers left at the
            // default answer with the same command.
            item.CommandId = s.GetInt("CommandId", item.CommandId);
            item.IsStatic = s.GetBool("IsStatic", item.IsStatic);
            item.early = s.GetBool("early", item.early);
        });
    ComponentRegistry::Register<GuideScrollViewAutoLocation>("GuideScrollViewAutoLocation");
    ComponentRegistry::Register<HandleShadowComp>("HandleShadowComp");
    ComponentRegistry::Register<GuideItemComp>(
        "GuideItemComp",
        [](GuideItemComp& item, const TemplateSettings& s, TemplateRefs&)
        {
            // Ids are appended in template order to whatever the list already holds.
            for (int id : s.GetIntArray("allGuideIds"))
                item.allGuideIds.push_back(id);
            // A missing GuideType reads as "UI", which takes neither branch and leaves the field
            // at its default. Only "Scene" changes it; another text, such as "scene" in lower
            // case, is reported and the default stays.
            const std::string type = s.GetString("GuideType", "UI");
            if (type == "Scene")
                item.GuideType = LumoFrameWork::GlobalEnum::GuideDataType::Scene;
            else if (type != "UI")
                s.ReportWrongType("GuideType", "UI or Scene");
            item.Condition = s.GetInt("Condition", item.Condition);
            item.GamePause = s.GetBool("GamePause", item.GamePause);
        });
    ComponentRegistry::Register<SoftGuideIndicator>(
        "SoftGuideIndicator",
        [](SoftGuideIndicator& indicator, const TemplateSettings& s, TemplateRefs& refs)
        {
            refs.BindObjects(s, "m_Hands",
                             [&indicator](std::vector<engine::GameObject*> hands)
                             {
                                 // Cleared first, so the bound hands replace earlier ones instead
                                 // of adding to them.
                                 indicator.m_Hands.clear();
                                 // A hand that is null still gets an entry, an empty one, so the
                                 // positions in m_Hands match those in the template's list.
                                 for (engine::GameObject* hand : hands)
                                     indicator.m_Hands.emplace_back(hand != nullptr ? hand->GetRectTransform()
                                                                                    : nullptr);
                             });
        });
    ComponentRegistry::Register<SoftGuideLocator>(
        "SoftGuideLocator",
        [](SoftGuideLocator& locator, const TemplateSettings& s, TemplateRefs&)
        {
            // Read as a plain number and checked before it is stored, since a cast alone would
            // accept a number that names no task type. An undefined number is reported and
            // taskType keeps its earlier value.
            const int taskType = s.GetInt("taskType", static_cast<int>(locator.taskType));
            if (GameEnum::IsDefined(static_cast<GameEnum::TaskType>(taskType)))
                locator.taskType = static_cast<GameEnum::TaskType>(taskType);
            else
                s.ReportWrongType("taskType", "a task type (1000 and up)");
            locator.early = s.GetBool("early", locator.early);
        });
}
