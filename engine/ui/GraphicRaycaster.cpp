/*
 * Finds the graphics under a screen point by testing the elements of a UI walk, reusing the last
 * walk when it is still current and making a new one otherwise. RaycastElements drops an element
 * at the first test it fails, then sorts and numbers the hits that are left. It can serve one
 * raycaster or, with a null filter, the elements of all of them.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>

namespace engine
{

Canvas* GraphicRaycaster::GetCanvas() const
{
    const GameObject* object = GetGameObject();
    return object != nullptr ? object->GetComponent<Canvas>() : nullptr;
}

Camera* GraphicRaycaster::EventCamera() const
{
    const Canvas* canvas = GetCanvas();
    return canvas != nullptr ? canvas->EventCamera() : nullptr;
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results)
{
    if (UIWalker::IsCurrent())
    {
        // A walk can hold elements of other raycasters, so this one passes itself as the filter.
        RaycastElements(UIWalker::LastWalk(), eventData.position, results, this);
        return;
    }
    // Walked into a list of its own: the frame's list may be being read by a caller.
    UIElementBuffer buffer;
    UIWalker::Collect(buffer.Elements());
    RaycastElements(buffer.Elements(), eventData.position, results, this);
}

void GraphicRaycaster::RaycastElements(const std::vector<UIElement>& elements, Vector2 screenPoint,
                                       std::vector<RaycastResult>& results, const GraphicRaycaster* only)
{
    // The caller's list may already hold hits; sorting and numbering start here and leave those
    // untouched.
    const std::size_t first = results.size();
    for (const UIElement& element : elements)
    {
        GraphicRaycaster* raycaster = element.raycaster;
        if (raycaster == nullptr || (only != nullptr && raycaster != only) || !raycaster->IsActive())
            continue;
        Graphic* graphic = element.graphic;
        if (!graphic->RaycastTarget() || !element.blocksRaycasts || !graphic->IsActive()) continue;
        // The clip rectangle is in screen pixels, so it is tested on the raw point before the
        // costlier conversion to local space.
        if (element.draw.clipped && !element.draw.clipRect.Contains(screenPoint)) continue;
        Vector2 local;
        Vector3 world;
        if (!RectTransformUtility::ScreenPointToLocalPoint(element.localToWorld, screenPoint, element.camera,
                                                           local, &world))
            continue;
        if (!element.draw.localRect.Contains(local)) continue;
        if (raycaster->m_IgnoreReversed)
        {
            const Vector3 facing = graphic->GetTransform()->Rotation() * Vector3::Forward();
            const Vector3 view = element.camera != nullptr
                                     ? element.camera->GetTransform()->Rotation() * Vector3::Forward()
                                     : Vector3::Forward();
            // A graphic turned 60 degrees from the view gives 0.5 and stays; one turned 180 gives
            // -1 and is skipped, as is one exactly edge-on at 0.
            if (Vector3::Dot(facing, view) <= 0.0f) continue;
        }
        if (element.camera != nullptr)
        {
            const float distance = element.camera->WorldToScreenPoint(world).z;
            // Drops points behind the camera or past its far plane.
            if (distance < 0.0f || distance > element.camera->FarClipPlane()) continue;
        }
        // Asked last, as it climbs the parents and runs their filters.
        if (!graphic->Raycast(screenPoint, element.camera)) continue;
        RaycastResult hit;
        hit.gameObject = Handle<GameObject>(graphic->GetGameObject());
        hit.graphic = Handle<Graphic>(graphic);
        hit.module = Handle<GraphicRaycaster>(raycaster);
        hit.eventCamera = element.camera;
        hit.order = element.draw.order;
        hit.sortingLayer = element.draw.sortingLayerID;
        hit.sortingOrder = element.draw.order.sortingOrder;
        hit.depth = static_cast<int>(element.draw.order.sequence);
        hit.screenPosition = screenPoint;
        hit.worldPosition = world;
        hit.distance = element.camera != nullptr ? element.camera->WorldToScreenPoint(world).z : 0.0f;
        results.push_back(hit);
    }
    // The highest order comes first; equal orders keep the order of the walk.
    std::stable_sort(results.begin() + static_cast<std::ptrdiff_t>(first), results.end(),
                     [](const RaycastResult& a, const RaycastResult& b) { return b.order < a.order; });
    // Numbering restarts with each call: two hits added after three existing ones get 0 and 1.
    for (std::size_t i = first; i < results.size(); ++i)
        results[i].index = static_cast<int>(i - first);
}

} // namespace engine
