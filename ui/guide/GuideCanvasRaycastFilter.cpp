/*
 * Decides for a touch whether the guide overlay keeps it or lets it through to what lies below.
 * SetData stores the step, and IsRaycastLocationValid tests the point against that step's target:
 * the control's rectangle, or a box around the stored centre for a scene or spine target. The
 * answer is the reverse of the hit, since a valid location is one the overlay takes.
 */
#include "ui/guide/GuideCanvasRaycastFilter.h"

#include "core/GlobalEnum.h"
#include "core/helpers/ToolsDebugLog.h"
#include "core/helpers/ToolsGeometry.h"
#include "engine/core/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "ui/guide/GuideData.h"

#include <string>

namespace
{

using Decorator = LumoFrameWork::GlobalEnum::DecoratorType;

} // namespace

void GuideCanvasRaycastFilter::SetData(const GuideData& guideData)
{
    // Keeps its own copy, so assigning new values to the caller's object later does not change the
    // step tested here.
    m_GuideData = std::make_shared<GuideData>(guideData);
}

bool GuideCanvasRaycastFilter::IsRaycastLocationValid(engine::Vector2 screenPoint,
                                                      const engine::Camera* eventCamera)
{
    if (!m_GuideData) return true;
    const GuideData& data = *m_GuideData;
    bool hit = false;
    if (const engine::RectTransform* target = data.UITarget())
    {
        // The target is seen through its own canvas's camera, which need not be the overlay's.
        const engine::GameObject* object = target->GetGameObject();
        const engine::Canvas* canvas = object->GetComponent<engine::Canvas>();
        if (canvas == nullptr) canvas = object->GetComponentInParent<engine::Canvas>(true);
        const engine::Canvas* root = canvas != nullptr ? canvas->RootCanvas() : nullptr;
        const engine::Camera* camera = root != nullptr ? root->EventCamera() : eventCamera;
        hit = engine::RectTransformUtility::RectangleContainsScreenPoint(target, screenPoint, camera);
    }
    if (data.SceneTarge() != nullptr || data.SpineTarget() != nullptr)
    {
        // The pointer relative to the screen centre, in 1080-wide units, as the step's centre is.
        const float width = static_cast<float>(engine::Screen::Width());
        // On a screen 540 wide and 960 high the factor is 2: the point (405, 480) becomes (270,
        // 0).
        const float factor = width > 0.0f ? 1080.0f / width : 1.0f;
        const engine::Vector3 point(
            screenPoint.x * factor - factor * width / 2.0f,
            screenPoint.y * factor - factor * static_cast<float>(engine::Screen::Height()) / 2.0f, 0.0f);
        // This result replaces the UI target's, so when a step has both, only this box counts.
        hit = Tools::InRect(data.CenterPos(), data.Rect.y - data.BlurOffset, data.Rect.x - data.BlurOffset,
                            point);
    }
    if (data.DecoratorType == static_cast<int>(Decorator::OnlyDialog)) return true;
    if (hit) Tools::Log("contains --->" + std::string(hit ? "True" : "False"));
    return !hit;
}
