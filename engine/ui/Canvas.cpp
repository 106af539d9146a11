/*
 * Keeps the list of existing canvases, resolves what a nested canvas takes from those above it,
 * and fits a root canvas to the screen or its camera. Sorting comes from the nearest overriding
 * canvas upward, while render mode and event camera come from the root. UpdateRootPlacement
 * rewrites the root's rectangle on each call, so values set there by hand do not last in screen
 * space.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/SortingLayer.h"
#include "engine/ui/UISystem.h"

#include <algorithm>

namespace engine
{
namespace
{

// A local static is built on first use, so a canvas constructed during static initialisation still
// finds the list. The pointers are not owned: the constructor adds them and the destructor removes
// them.
std::vector<Canvas*>& Registry()
{
    static std::vector<Canvas*> canvases;
    return canvases;
}

// Sets the world scale of a transform whatever its parents' scale is.
void SetWorldScale(Transform& transform, Vector3 scale)
{
    Vector3 parentScale = Vector3::One();
    if (const Transform* parent = transform.Parent()) parentScale = parent->LossyScale();
    // The local scale is the world scale over the parent's: 2 wanted under a parent of 4 gives
    // 0.5. A zero parent scale leaves the value undivided, which avoids infinities.
    auto divide = [](float value, float by) { return by != 0.0f ? value / by : value; };
    transform.SetLocalScale(
        {divide(scale.x, parentScale.x), divide(scale.y, parentScale.y), divide(scale.z, parentScale.z)});
}

} // namespace

Canvas::Canvas()
{
    Registry().push_back(this);
}

Canvas::~Canvas()
{
    std::erase(Registry(), this);
}

const std::vector<Canvas*>& Canvas::AllCanvases()
{
    return Registry();
}

void Canvas::SetWorldCamera(Camera* camera)
{
    if (m_Camera.Get() == camera) return;
    m_Camera = Handle<Camera>(camera);
    MarkChanged();
}

void Canvas::SetSortingLayerID(int id)
{
    if (!SortingLayer::IsValid(id))
    {
        Log::Error("Canvas::SetSortingLayerID: " + std::to_string(id) + " is not a sorting layer ('" +
                   DebugName() + "')");
        return;
    }
    SetAndMark(m_SortingLayer, id);
}

std::string Canvas::SortingLayerName() const
{
    return SortingLayer::IDToName(m_SortingLayer);
}

bool Canvas::SetSortingLayerName(std::string_view name)
{
    const int id = SortingLayer::NameToID(name);
    if (id < 0)
    {
        Log::Error("Canvas::SetSortingLayerName: '" + std::string(name) + "' is not a sorting layer ('" +
                   DebugName() + "')");
        return false;
    }
    SetAndMark(m_SortingLayer, id);
    return true;
}

void Canvas::SetScaleFactor(float factor)
{
    // Written as a negated test so that NaN is refused too; UpdateRootPlacement divides by this
    // factor.
    if (!(factor > 0.0f))
    {
        Log::Error("Canvas::SetScaleFactor: " + std::to_string(factor) + " is not a positive factor ('" +
                   DebugName() + "')");
        return;
    }
    SetAndMark(m_ScaleFactor, factor);
}

Canvas* Canvas::ParentCanvas() const
{
    const GameObject* object = GetGameObject();
    // The walk starts at the parent object, so a canvas never finds itself.
    for (const GameObject* up = object != nullptr ? object->Parent() : nullptr; up != nullptr;
         up = up->Parent())
        if (Canvas* canvas = up->GetComponent<Canvas>()) return canvas;
    return nullptr;
}

Canvas* Canvas::RootCanvas() const
{
    Canvas* root = const_cast<Canvas*>(this);
    for (Canvas* up = ParentCanvas(); up != nullptr; up = up->ParentCanvas())
        root = up;
    return root;
}

const Canvas* Canvas::SortingCanvas() const
{
    const Canvas* canvas = this;
    // With C inside an overriding B inside root A, C stops at B and never reaches A's sorting.
    while (!canvas->m_OverrideSorting)
    {
        const Canvas* parent = canvas->ParentCanvas();
        if (parent == nullptr) break;
        canvas = parent;
    }
    return canvas;
}

RenderMode Canvas::EffectiveRenderMode() const
{
    return RootCanvas()->m_RenderMode;
}

Camera* Canvas::EventCamera() const
{
    const Canvas* root = RootCanvas();
    // Only a world-space root falls back to the main camera; a camera-space root without a camera
    // gives nullptr.
    switch (root->m_RenderMode)
    {
    case RenderMode::ScreenSpaceOverlay:
        return nullptr;
    case RenderMode::ScreenSpaceCamera:
        return root->m_Camera.Get();
    case RenderMode::WorldSpace:
        return root->m_Camera ? root->m_Camera.Get() : Camera::Main();
    }
    return nullptr;
}

void Canvas::UpdateRootPlacement()
{
    RectTransform* rect = GetRectTransform();
    if (rect == nullptr || !IsRootCanvas() || m_RenderMode == RenderMode::WorldSpace) return;
    // A camera-space canvas without a camera leaves this null and takes the overlay branch below.
    const Camera* camera = m_RenderMode == RenderMode::ScreenSpaceCamera ? m_Camera.Get() : nullptr;
    engine::Rect pixels{0.0f, 0.0f, static_cast<float>(Screen::Width()),
                        static_cast<float>(Screen::Height())};
    if (camera != nullptr) pixels = camera->PixelRect();

    // With both anchors on one point the size delta is the size itself, and the centred pivot
    // makes SetPosition place the middle of the canvas.
    rect->SetPivot(Vector2::Half());
    rect->SetAnchorMin(Vector2::Half());
    rect->SetAnchorMax(Vector2::Half());
    // 2160 x 3840 pixels at factor 2 give 1080 x 1920 units; the world scale set below multiplies
    // the factor back in.
    rect->SetSizeDelta({pixels.width / m_ScaleFactor, pixels.height / m_ScaleFactor});
    if (camera == nullptr)
    {
        // Overlay: one world unit is one screen pixel.
        rect->SetRotation(Quaternion::Identity());
        SetWorldScale(*rect, {m_ScaleFactor, m_ScaleFactor, 1.0f});
        rect->SetPosition({pixels.x + pixels.width * 0.5f, pixels.y + pixels.height * 0.5f, 0.0f});
        return;
    }
    const Transform* view = camera->GetTransform();
    // World size of one canvas unit: factor 2 at 100 pixels per unit gives 0.02.
    const float unit = m_ScaleFactor / camera->PixelsPerUnit();
    rect->SetRotation(view->Rotation());
    SetWorldScale(*rect, {unit, unit, unit});
    // The canvas centre sits on the view axis through the centre of the camera's picture.
    rect->SetPosition(view->Position() +
                      view->TransformVector(Vector3::Forward()).Normalized() * m_PlaneDistance);
}

} // namespace engine
