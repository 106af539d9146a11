/*
 * Works out a scale factor from the screen size and the reference resolution, then hands it to the
 * root canvas on the same object. Apply has to run before the canvas is placed, since
 * Canvas::UpdateRootPlacement divides by that factor.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine
{

void CanvasScaler::SetReferenceResolution(Vector2 resolution)
{
    // The negated tests also refuse NaN; ComputeScaleFactor divides by both sides.
    if (!(resolution.x > 0.0f) || !(resolution.y > 0.0f))
    {
        Log::Error("CanvasScaler::SetReferenceResolution: the size must be positive ('" + DebugName() + "')");
        return;
    }
    m_Reference = resolution;
}

float CanvasScaler::ComputeScaleFactor(Vector2 screenSize) const
{
    if (m_Mode != ScaleMode::ScaleWithScreenSize) return m_ScaleFactor;
    if (!(screenSize.x > 0.0f) || !(screenSize.y > 0.0f)) return 1.0f;
    const float widthRatio = screenSize.x / m_Reference.x;
    const float heightRatio = screenSize.y / m_Reference.y;
    switch (m_Match)
    {
    case ScreenMatchMode::MatchWidthOrHeight:
    {
        // Blend in log space so that matching halfway treats doubling and halving alike.
        const float logWidth = std::log2(widthRatio);
        const float logHeight = std::log2(heightRatio);
        // Ratios 2 and 0.5 have logs 1 and -1; matched at 0.5 they blend to 0, a factor of 1,
        // where a plain average would give 1.25.
        return std::exp2(logWidth + (logHeight - logWidth) * m_MatchValue);
    }
    case ScreenMatchMode::Expand:
        return std::min(widthRatio, heightRatio);
    case ScreenMatchMode::Shrink:
        return std::max(widthRatio, heightRatio);
    }
    return 1.0f;
}

void CanvasScaler::Apply()
{
    const GameObject* object = GetGameObject();
    Canvas* canvas = object != nullptr ? object->GetComponent<Canvas>() : nullptr;
    if (canvas == nullptr || !canvas->IsRootCanvas() || canvas->GetRenderMode() == RenderMode::WorldSpace)
        return;
    Vector2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    // A camera may draw to only part of the screen, so its own pixel size counts, as in
    // Canvas::UpdateRootPlacement.
    if (canvas->GetRenderMode() == RenderMode::ScreenSpaceCamera && canvas->WorldCamera() != nullptr)
        screen = canvas->WorldCamera()->PixelRect().Size();
    canvas->SetScaleFactor(ComputeScaleFactor(screen));
    canvas->SetReferencePixelsPerUnit(m_ReferencePixelsPerUnit);
}

} // namespace engine
