#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ray.h"

#include <cstdint>
#include <vector>

namespace engine
{

// An orthographic camera looking along its +z axis. Its orthographic size is half the height
// it shows, in world units; the default 9.6 shows 100 world units per 1920 pixels, the game's
// 100 pixels per unit at the reference screen. Screen space is pixels from the bottom-left
// corner of the screen (Screen::Width x Screen::Height), y up; the viewport rectangle places
// the camera's picture on the screen as fractions of it.
class Camera : public Component
{
public:
    Camera();
    ~Camera() override;

    bool Orthographic() const { return true; }
    // Only orthographic projection is supported; asking for perspective is refused (logged).
    void SetOrthographic(bool orthographic);
    float OrthographicSize() const { return m_Size; }
    // Positive sizes only (refused, logged, otherwise).
    void SetOrthographicSize(float size);
    float Depth() const { return m_Depth; }
    void SetDepth(float depth) { SetAndMark(m_Depth, depth); }
    // Object layers this camera draws (bit per layer).
    std::uint32_t CullingMask() const { return m_CullingMask; }
    void SetCullingMask(std::uint32_t mask) { m_CullingMask = mask; }
    engine::Rect ViewportRect() const { return m_Viewport; }
    void SetViewportRect(engine::Rect rect) { SetAndMark(m_Viewport, rect); }
    float NearClipPlane() const { return m_Near; }
    void SetNearClipPlane(float distance) { SetAndMark(m_Near, distance); }
    float FarClipPlane() const { return m_Far; }
    void SetFarClipPlane(float distance) { SetAndMark(m_Far, distance); }
    engine::Color BackgroundColor() const { return m_Background; }
    void SetBackgroundColor(engine::Color color) { m_Background = color; }

    // The camera's picture on the screen, in pixels.
    engine::Rect PixelRect() const;
    int PixelWidth() const { return static_cast<int>(PixelRect().width); }
    int PixelHeight() const { return static_cast<int>(PixelRect().height); }
    float Aspect() const;
    // Pixels per world unit at the current screen size.
    float PixelsPerUnit() const;

    // z of a screen point is the distance along the camera's view direction.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // Starts on the near plane, along the view direction.
    Ray ScreenPointToRay(Vector2 screen) const;
    // World to screen pixels (z: distance along the view direction).
    Matrix4x4 WorldToScreenMatrix() const;

    // The first active, enabled camera tagged "MainCamera" (nullptr when none).
    static Camera* Main();
    // Every camera that exists, in creation order.
    static const std::vector<Camera*>& AllCameras();

private:
    // What the camera shows is read by the UI walk: a change moves its tree's change number.
    template <class T> void SetAndMark(T& field, const T& value)
    {
        if (field == value) return;
        field = value;
        MarkChanged();
    }
    void MarkChanged() const;

    float m_Size = 9.6f;
    float m_Depth = 0.0f;
    std::uint32_t m_CullingMask = 0xFFFFFFFFu;
    engine::Rect m_Viewport{0.0f, 0.0f, 1.0f, 1.0f};
    float m_Near = 0.3f;
    float m_Far = 1000.0f;
    engine::Color m_Background = engine::Color::Black();
};

} // namespace engine
