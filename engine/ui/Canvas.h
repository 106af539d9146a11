#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/UIBehaviour.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class Camera;

enum class RenderMode
{
    ScreenSpaceOverlay, // drawn over everything; its units are screen pixels over the scale factor
    ScreenSpaceCamera,  // placed in front of its camera, drawn and touched through it
    WorldSpace          // a rectangle in the world, drawn by its camera (or the main camera)
};

// The root of a drawn UI tree. A root canvas in screen space is sized to the screen each UI
// pass (divided by its scale factor, which a CanvasScaler sets). A nested canvas draws with its
// parent's sorting unless it overrides sorting. A disabled canvas hides its whole tree: nothing
// under it is drawn or touched.
class Canvas : public UIBehaviour
{
public:
    Canvas();
    ~Canvas() override;

    std::uint32_t Roles() const override { return RoleCanvas; }

    RenderMode GetRenderMode() const { return m_RenderMode; }
    void SetRenderMode(RenderMode mode) { SetAndMark(m_RenderMode, mode); }
    Camera* WorldCamera() const { return m_Camera.Get(); }
    void SetWorldCamera(Camera* camera);
    float PlaneDistance() const { return m_PlaneDistance; }
    void SetPlaneDistance(float distance) { SetAndMark(m_PlaneDistance, distance); }

    bool OverrideSorting() const { return m_OverrideSorting; }
    void SetOverrideSorting(bool value) { SetAndMark(m_OverrideSorting, value); }
    int SortingLayerID() const { return m_SortingLayer; }
    // An id that is not a sorting layer is refused (logged).
    void SetSortingLayerID(int id);
    std::string SortingLayerName() const;
    // A name that is not a sorting layer is refused (logged, false).
    bool SetSortingLayerName(std::string_view name);
    int SortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { SetAndMark(m_SortingOrder, order); }

    float ScaleFactor() const { return m_ScaleFactor; }
    // Positive values only (refused, logged, otherwise).
    void SetScaleFactor(float factor);
    float ReferencePixelsPerUnit() const { return m_ReferencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float value)
    {
        SetAndMark(m_ReferencePixelsPerUnit, value > 0.0f ? value : 100.0f);
    }
    bool PixelPerfect() const { return m_PixelPerfect; }
    void SetPixelPerfect(bool value) { SetAndMark(m_PixelPerfect, value); }

    // The nearest canvas above this one (nullptr for a root canvas).
    Canvas* ParentCanvas() const;
    bool IsRootCanvas() const { return ParentCanvas() == nullptr; }
    Canvas* RootCanvas() const;
    // The canvas whose sorting this one draws with: itself when root or overriding.
    const Canvas* SortingCanvas() const;
    int EffectiveSortingLayerID() const { return SortingCanvas()->m_SortingLayer; }
    int EffectiveSortingOrder() const { return SortingCanvas()->m_SortingOrder; }
    // The mode the root canvas uses (a nested canvas draws the way its root does).
    RenderMode EffectiveRenderMode() const;
    // The camera that draws this canvas and reads its touches; nullptr for an overlay (or a
    // camera-space canvas without a camera, which acts as an overlay).
    Camera* EventCamera() const;

    // Sizes and places a root screen-space canvas on the screen; nothing for others.
    void UpdateRootPlacement();

    // Every canvas that exists, in creation order.
    static const std::vector<Canvas*>& AllCanvases();

private:
    RenderMode m_RenderMode = RenderMode::ScreenSpaceOverlay;
    Handle<Camera> m_Camera;
    float m_PlaneDistance = 100.0f;
    bool m_OverrideSorting = false;
    int m_SortingLayer = 0;
    int m_SortingOrder = 0;
    float m_ScaleFactor = 1.0f;
    float m_ReferencePixelsPerUnit = 100.0f;
    bool m_PixelPerfect = false;
};

} // namespace engine
